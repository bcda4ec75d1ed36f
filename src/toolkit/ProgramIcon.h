// The program's icon: a quill pen over a small bar chart, drawn in code so that it scales to every size the
// desktop asks for without image files.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace toolkit {

// The icon at the usual sizes (16 to 256 pixels). Cheap to call more than once: the pixmaps are drawn once.
[[nodiscard]] QIcon programIcon();

// One rendering of the icon, square, `size` pixels wide.
[[nodiscard]] QPixmap programIconPixmap(int size);

} // namespace toolkit
