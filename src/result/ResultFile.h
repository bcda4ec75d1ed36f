// Result files: a result window saved as a file and opened again ("Speichern...", "Öffnen").
//
// The format is UTF-8 JSON, described in docs/ergebnisdatei.md: a format name and version, the analysed log's
// path, the time of the analysis, the plugin list, the layout state, and every element of the seven arrays with its
// geometry, tag, text, font and colours. A window opened from a file lays itself out as the saved one did, so it
// looks, scrolls and exports the same.
#pragma once

#include "result/SummaryModel.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace result {

// What result files are called in file dialogs, and their name ending.
inline const QString ResultFileFilter = QStringLiteral("Quillmeter-Ergebnis (*.qmr)");
inline const QString ResultFileSuffix = QStringLiteral("qmr");
inline constexpr int ResultFileVersion = 1;

[[nodiscard]] QByteArray resultFileBytes(const SavedSummary& summary);

// The window a file holds, or a German message saying why it cannot be opened (not a result file, damaged, of a
// newer version). `fileName` names the file in the message.
[[nodiscard]] std::variant<SavedSummary, QString> readResultFile(const QByteArray& bytes, const QString& fileName);

// Saves a window to `path`, replacing a file there only once the new one is complete. Returns nothing on success,
// or a German message naming the file.
[[nodiscard]] std::optional<QString> saveResultFile(const SummaryModel& window, const QString& path);
// Reads the file at `path`: the window it holds, or a German message naming the file.
[[nodiscard]] std::variant<SavedSummary, QString> openResultFile(const QString& path);

} // namespace result
