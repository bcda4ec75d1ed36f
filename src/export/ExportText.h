// The text export: the active result window as a plain-text page (UTF-8), results.txt beside results.html.
//
// Read from top to bottom: captions underlined, the entries of value displays as label and value in aligned
// columns (the entries of one row side by side), the label of a text display with its text indented below, a bar
// as the shares of its pieces in percent, and the list of active plugins at the end. Colour keys are left out.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace result {
class SummaryModel;
}

namespace exporttext {

// The page as text, lines ending in CR LF, as the page export ends its lines.
[[nodiscard]] QString resultsText(const result::SummaryModel& window);

} // namespace exporttext

// Writes the page to `path` in UTF-8. Returns nothing on success, or a German message naming the file when it could
// not be written; the previous file at `path` is then left as it was.
[[nodiscard]] std::optional<QString> writeResultsText(const result::SummaryModel& window, const QString& path);
