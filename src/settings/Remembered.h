// What the program remembers between starts: the main window's place and size and the file dialogs' last folder,
// kept in a section of their own in setup.ini ([desktop]); the file's other content stays byte for byte.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

namespace remembered {

struct WindowPlacement {
    QRect geometry; // the window's normal (not maximised) frame geometry, in pixels
    bool maximized = false;
};

// The main window's placement from the last run, or nothing when none is stored or it is unreadable.
[[nodiscard]] std::optional<WindowPlacement> mainWindow();
void setMainWindow(const WindowPlacement& placement);

// The folder the last file dialog ended in, or an empty text.
[[nodiscard]] QString lastFolder();
void setLastFolder(const QString& folder);

} // namespace remembered
