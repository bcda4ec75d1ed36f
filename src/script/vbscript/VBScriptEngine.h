// The VBScript engine behind script::ScriptControl: our own interpreter (lexer, parser, resolver, code generator,
// the loop that runs the code, built-in library) reached only through this factory.
#pragma once

#include "script/ScriptControl.h"

#include <functional>
#include <memory>

namespace script {

struct VBScriptOptions {
    // Verifies the stack and every jump at each instruction: slower, for tests, which run every script both ways.
    bool checkedExecution = false;
    // Receives a listing of the code of every procedure and text as it is compiled (the title is the procedure's
    // name, "Class.Name" in a class, empty for module-level code, "Eval" for an expression).
    std::function<void(const QString& title, const QString& listing)> codeListener;
};

[[nodiscard]] std::unique_ptr<ScriptControl> createVBScriptEngine(const VBScriptOptions& options = {});

} // namespace script
