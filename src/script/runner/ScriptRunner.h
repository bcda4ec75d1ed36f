// Runs one script file the way the program runs a plugin, and reports its error in the script-error message.
#pragma once

#include "script/ScriptControl.h"

#include <QString>
#include <QStringList>

namespace runner {

// The engine for a file name: VBScript when its last three characters are exactly "vbs", JScript otherwise.
[[nodiscard]] bool isVBScriptFile(const QString& path);

// The script-error message as text: the error's Source, then the lines the program shows.
[[nodiscard]] QString scriptErrorText(const script::ScriptError& error, const QString& file);

// Runs the file with `arguments` in WScript.Arguments; returns the exit status (0, 1 after an error, or the
// status given to WScript.Quit, which ends the process itself). With `dumpCode`, a VBScript file's compiled code
// is printed to standard output as it is compiled.
int runScriptFile(const QString& path, const QStringList& arguments, bool dumpCode = false);

} // namespace runner
