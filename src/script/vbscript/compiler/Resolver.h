// The resolver: binds every name of a parsed unit to its slot (local, field, member, global, built-in, constant)
// before code is generated, so that nothing is looked up by name while the code runs.
#pragma once

#include "script/vbscript/compiler/Ast.h"

#include <memory>

namespace vbs {

// The global module as the compiler sees it; the interpreter owns it.
class ModuleNames {
public:
    virtual ~ModuleNames() = default;
    // Enters a unit's declarations (variables, constants, procedures, classes) before its names are bound.
    virtual void install(Unit& unit) = 0;
    // Takes a unit whose procedures and classes the module refers to, for as long as the module lives.
    virtual void keep(std::unique_ptr<Unit> unit) = 0;
    // The index of a declared global (variable, constant, procedure, host member), or -1.
    [[nodiscard]] virtual int declaredGlobal(const QString& lowerName) const = 0;
    // The index of a global, entered as undeclared when the name is new.
    virtual int globalIndex(const QString& name) = 0;
};

class Resolver {
public:
    Resolver(ModuleNames& module, bool explicitDeclarations)
        : module(module), explicitDeclarations(explicitDeclarations) {}

    void block(Block& b) {
        for (auto& s : b)
            s->resolve(*this);
    }

    // Binds a name: the procedure's locals (and its result), the class's members, declared globals, built-in
    // functions and constants, then an implicit variable.
    void bind(NameExpr& n);
    // A name a procedure's ReDim sizes is a local of that procedure unless it names something already.
    void declareReDimmed(Procedure& p);

    [[noreturn]] static void fail(Err error, const Expr& at) {
        ScriptException e(error);
        e.line = at.line;
        e.column = at.column;
        throw e;
    }

    ModuleNames& module;
    bool explicitDeclarations;
    Procedure* proc = nullptr;
    ClassDef* cls = nullptr;
    bool fixedLocals = false; // resolving into a running frame: unknown names are globals
};

} // namespace vbs
