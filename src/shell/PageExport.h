#pragma once

#include <QString>

#include <optional>

class frmSummary;

// Writes the page of one result window to `file`, titled with the main window's caption. Returns nothing on
// success, or a German message naming the file when it could not be written (the previous page is then kept).
[[nodiscard]] std::optional<QString> writePage(const frmSummary& window, const QString& mainCaption,
                                               const QString& file);
