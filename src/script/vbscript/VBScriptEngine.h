// The VBScript engine behind script::ScriptControl: our own interpreter (lexer, parser, resolver, execution of
// the resolved tree, built-in library) reached only through this factory.
#pragma once

#include "script/ScriptControl.h"

#include <memory>

namespace script {

[[nodiscard]] std::unique_ptr<ScriptControl> createVBScriptEngine();

} // namespace script
