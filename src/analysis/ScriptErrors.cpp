/*
 * Turns script errors into message boxes. ReportScriptError shows one pending error and clears it.
 * RunErrorLog applies it across an analysis run: keyed by entry pointer, it shows an entry's first
 * failure, counts and clears later ones, and switches off the IDs of plugins whose call was
 * stopped by the time-out or the memory guard. finish() reports the counts in first-failure order
 * and resets everything for the next run.
 */
#include "ScriptErrors.h"

#include "PluginEntry.h"
#include "script/MemoryGuard.h"
#include "toolkit/Seams.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace analysis {
namespace {

QString switchedOffNote(const PluginEntry& entry, const script::ScriptError& error) {
    // The memory error number selects the memory reason; any other stopped call is reported as a
    // time-out.
    const QString reason = error.Number == script::OutOfMemoryErrorNumber
                               ? QStringLiteral("zu viel Arbeitsspeicher belegt hat")
                               : QStringLiteral("die erlaubte Laufzeit überschritten hat");
    return QStringLiteral("Das Plugin \"%1\" wurde für den Rest dieser Auswertung abgeschaltet, weil es %2.")
        .arg(entry.Name, reason);
}

} // namespace

QString scriptErrorText(const script::ScriptError& error, const QString& file) {
    return script::scriptErrorLines(error, file).join(QStringLiteral("\r\n"));
}

bool isStoppedCall(const script::ScriptError& error) {
    return error.Number == script::TimeoutErrorNumber || error.Number == script::OutOfMemoryErrorNumber;
}

bool RunErrorLog::takesPart(const PluginEntry& entry) const {
    return m_switchedOff.isEmpty() || !m_switchedOff.contains(entry.ID);
}

void RunErrorLog::report(const PluginEntry& entry, script::ScriptError& error) {
    // Without a pending error, nothing is recorded.
    if (!error.pending()) return;
    auto failures = m_entries.find(&entry);
    if (failures == m_entries.end())
        failures = m_entries.insert(&entry, EntryFailures{0, entry.file, entry.Name, int(m_entries.size())});
    // Post-increment: first is true only when this entry had no failure yet in the run.
    const bool first = failures->count++ == 0;
    if (isStoppedCall(error)) {
        m_switchedOff.insert(entry.ID);
        // After a memory stop, the guard is settled before the message appears.
        if (error.Number == script::OutOfMemoryErrorNumber) script::memoryGuard().settle();
        // An entry that failed twice (count 2) and is then stopped goes to 3 and back to 2, so
        // finish() reports one unshown failure.
        if (!first) --failures->count; // shown now, so not counted among the unshown ones
        ReportScriptError(error, entry.file, switchedOffNote(entry, error));
    } else if (first) {
        ReportScriptError(error, entry.file);
    } else {
        // Later ordinary failures are cleared without a message but stay counted.
        error.Clear();
    }
}

void RunErrorLog::finish() {
    std::vector<const EntryFailures*> ordered;
    for (const EntryFailures& failures : std::as_const(m_entries))
        ordered.push_back(&failures);
    // QHash iterates in no defined order; sorting by order restores first-failure order.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (const EntryFailures* failures : ordered) {
        // count includes the shown first failure, so a count of 1 reports nothing.
        const long long more = failures->count - 1;
        if (more <= 0) continue;
        const QString text =
            QStringLiteral("Das Plugin \"%1\" (Datei: %2) hat bei dieser Auswertung %3 weitere Fehler verursacht, "
                           "die nicht einzeln angezeigt wurden.")
                .arg(failures->pluginName, failures->file, QString::number(more));
        toolkit::MessageBox(text, QStringLiteral("Fehler"), toolkit::MessageIcon::Error);
    }
    // Cleared only after the loop, because ordered points into m_entries.
    m_entries.clear();
    m_switchedOff.clear();
}

long long RunErrorLog::suppressed(const PluginEntry& entry) const {
    const auto failures = m_entries.constFind(&entry);
    // Unshown failures are count minus the shown one, never below zero; an entry that never failed
    // gives 0.
    return failures == m_entries.constEnd() ? 0 : std::max(0LL, failures->count - 1);
}

} // namespace analysis

bool ReportScriptError(script::ScriptError& error, const QString& file, const QString& note) {
    // Number 0 means no error is pending: no message, and the result is false.
    if (error.Number == 0) return false;
    QString text = analysis::scriptErrorText(error, file);
    if (!note.isEmpty()) text += QStringLiteral("\r\n\r\n") + note;
    toolkit::MessageBox(text, error.Source, toolkit::MessageIcon::Error);
    // Cleared after showing, so the same error is not reported twice.
    error.Clear();
    return true;
}
