// How script errors reach the user: the one script-error message, and its once-per-run form for the analysis.
#pragma once

#include "script/ScriptControl.h"

#include <QString>

#include <vector>

// Shows the engine's pending error, if any, in the script-error message (title: the error's Source) and clears
// it. Returns true when it showed an error, false when none was pending.
bool ReportScriptError(script::ScriptError& error, const QString& file);

namespace analysis {

// The text of the script-error message, lines separated by CR LF.
[[nodiscard]] QString scriptErrorText(const script::ScriptError& error, const QString& file);

// Reports the errors of one analysis so that a procedure failing on every line of a long log brings one message,
// not one per line: an entry's first failure in the run shows the script-error message; later failures of the
// same entry are cleared and counted, and finish() shows each count once.
class RunErrorLog {
public:
    // Reports the engine's pending error for the entry at `entryIndex` (0-based, registration order).
    void report(int entryIndex, script::ScriptError& error, const QString& file, const QString& pluginName);
    // Shows one message per entry whose later failures were counted, then forgets them.
    void finish();

    [[nodiscard]] long long suppressed(int entryIndex) const;

private:
    struct EntryFailures {
        long long count = 0; // failures in this run, the first (shown) one included
        QString file;
        QString pluginName;
    };
    std::vector<EntryFailures> m_entries;
};

} // namespace analysis
