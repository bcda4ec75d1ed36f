// The compiler's one entry: source text → parse → declarations into the module → name binding → compact code.
// The interpreter hands it every text it runs (AddCode, Execute, ExecuteGlobal, Eval) and runs what comes back.
#pragma once

#include "script/vbscript/compiler/Resolver.h"

#include <functional>
#include <memory>

namespace vbs {

enum class TextKind {
    Module,     // AddCode: the module keeps the unit
    Dynamic,    // Execute, ExecuteGlobal: kept only when it declares procedures or classes
    Expression, // Eval
};

// The running procedure whose locals (and Me's members) a text given to Execute or Eval sees.
struct CompileScope {
    Procedure* procedure = nullptr;
    ClassDef* cls = nullptr;
};

// Receives the listing of every piece of code compiled (the procedure's name, "Class.Name", "" or "Eval").
using CodeListener = std::function<void(const QString& title, const Code& code)>;

// A compiled text. `unit` is owned by the module when it must outlive the run, else by `temporary`.
struct CompiledText {
    std::unique_ptr<Unit> temporary;
    Unit* unit = nullptr;
};

// Throws ScriptException on a compile error; whatever entered the module by then is kept by it. Every piece of
// code compiled carries `sourceName`, so that its runtime errors can name the file.
[[nodiscard]] CompiledText compileText(const QString& source, TextKind kind, ModuleNames& module,
                                       const CompileScope* scope, const CodeListener& listener,
                                       const QString& sourceName = {});

} // namespace vbs
