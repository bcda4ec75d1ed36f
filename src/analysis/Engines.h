// The two script engines of the analysis and the rule that picks one for a script file.
#pragma once

#include "script/ScriptControl.h"

#include <QString>

#include <memory>

namespace analysis {

// True when the file belongs to the VBScript engine: its last three characters are exactly "vbs" (so "A.VBS"
// goes to JScript).
[[nodiscard]] bool isVBScriptFile(const QString& fileName);

// The engines as the analysis uses them: time-out of ScriptControl::DefaultTimeoutMs, message and input boxes
// through the toolkit's seams. When an engine is not built into the program, an engine that refuses every script
// with a clear error stands in for it.
[[nodiscard]] std::unique_ptr<script::ScriptControl> createVBScriptControl();
[[nodiscard]] std::unique_ptr<script::ScriptControl> createJScriptControl();

// Routes a script's MsgBox and InputBox to the toolkit's seams.
[[nodiscard]] script::ScriptUi seamScriptUi();

} // namespace analysis
