// How script errors reach the user: the one script-error message, and its once-per-run form for the analysis.
#pragma once

#include "script/ScriptControl.h"

#include <QHash>
#include <QSet>
#include <QString>

class PluginEntry;

// Shows the engine's pending error, if any, in the script-error message (title: the error's Source) and clears
// it. Returns true when it showed an error, false when none was pending. A `note` is added below the message.
bool ReportScriptError(script::ScriptError& error, const QString& file, const QString& note = {});

namespace analysis {

// The text of the script-error message, lines separated by CR LF.
[[nodiscard]] QString scriptErrorText(const script::ScriptError& error, const QString& file);

// Whether a call was stopped from outside rather than failing by itself: the time-out ended it, or it took the
// memory the program allows (error 7). Such a plugin would only fail the same way at its next call.
[[nodiscard]] bool isStoppedCall(const script::ScriptError& error);

// The errors of one analysis, and the plugins it has switched off.
//
// A procedure failing on every line of a long log brings one message, not one per line: an entry's first failure
// in the run shows the script-error message; later failures of the same entry are cleared and counted, and
// finish() shows each count once. A call stopped by the time-out or the memory guard switches its plugin off for
// the rest of the run (every entry registered with its ID: the settings switch them together too); its message
// says so, even when the entry failed before.
class RunErrorLog {
public:
    // Reports the engine's pending error for the entry, if any.
    void report(const PluginEntry& entry, script::ScriptError& error);
    // False once the entry's plugin was switched off in this run.
    [[nodiscard]] bool takesPart(const PluginEntry& entry) const;
    // Shows one message per entry whose later failures were counted, then forgets them.
    void finish();

    [[nodiscard]] long long suppressed(const PluginEntry& entry) const;

private:
    struct EntryFailures {
        long long count = 0; // failures in this run, the first (shown) one included
        QString file;
        QString pluginName;
        int order = 0; // when the entry first failed, so that finish() reports in that order
    };
    QHash<const PluginEntry*, EntryFailures> m_entries;
    QSet<QString> m_switchedOff; // IDs
};

} // namespace analysis
