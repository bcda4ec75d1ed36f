#include "ScriptErrors.h"

#include "toolkit/Seams.h"

#include <QStringList>

namespace analysis {

QString scriptErrorText(const script::ScriptError& error, const QString& file) {
    return script::scriptErrorLines(error, file).join(QStringLiteral("\r\n"));
}

void RunErrorLog::report(int entryIndex, script::ScriptError& error, const QString& file, const QString& pluginName) {
    if (!error.pending() || entryIndex < 0) return;
    if (static_cast<size_t>(entryIndex) >= m_entries.size()) m_entries.resize(static_cast<size_t>(entryIndex) + 1);
    EntryFailures& failures = m_entries[static_cast<size_t>(entryIndex)];
    if (failures.count++ == 0) {
        failures.file = file;
        failures.pluginName = pluginName;
        ReportScriptError(error, file);
    } else {
        error.Clear();
    }
}

void RunErrorLog::finish() {
    for (const EntryFailures& failures : m_entries) {
        const long long more = failures.count - 1;
        if (more <= 0) continue;
        const QString text =
            QStringLiteral("Das Plugin \"%1\" (Datei: %2) hat bei dieser Auswertung %3 weitere Fehler verursacht, "
                           "die nicht einzeln angezeigt wurden.")
                .arg(failures.pluginName, failures.file, QString::number(more));
        toolkit::MessageBox(text, QStringLiteral("Fehler"), toolkit::MessageIcon::Error);
    }
    m_entries.clear();
}

long long RunErrorLog::suppressed(int entryIndex) const {
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= m_entries.size()) return 0;
    return std::max(0LL, m_entries[static_cast<size_t>(entryIndex)].count - 1);
}

} // namespace analysis

bool ReportScriptError(script::ScriptError& error, const QString& file) {
    if (error.Number == 0) return false;
    toolkit::MessageBox(analysis::scriptErrorText(error, file), error.Source, toolkit::MessageIcon::Error);
    error.Clear();
    return true;
}
