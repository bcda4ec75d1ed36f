// The page export.
//
// Owns the page writer: the active result window as one XHTML 1.1 page in ISO 8859-1, every element at its
// pixel position, written beside the previous page and renamed over it so a failed export keeps the old one.
// The markup of each element comes from GetHTML (Markup.h); the page needs only the summary model, no window.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace result {
class SummaryModel;
}

namespace exporthtml {

// The page's bytes: the header lines, one write per element in the window's element order, the closing line;
// every write ends with CR LF. `mainCaption` is the main window's caption, shown in the page title.
[[nodiscard]] QByteArray resultsPage(const result::SummaryModel& window, const QString& mainCaption);

} // namespace exporthtml

// Writes the page to `path`. Returns nothing on success, or a German message naming the file when it could not be
// written; the previous file at `path` is then left as it was.
[[nodiscard]] std::optional<QString> writeResultsPage(const result::SummaryModel& window, const QString& mainCaption,
                                                      const QString& path);
