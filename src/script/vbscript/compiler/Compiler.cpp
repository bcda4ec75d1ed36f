#include "script/vbscript/compiler/Compiler.h"

#include "script/vbscript/compiler/Generator.h"
#include "script/vbscript/compiler/Parser.h"

namespace vbs {

namespace {

void report(const CodeListener& listener, const QString& title, const Code& code) {
    if (listener) listener(title, code);
}

// Binds the names of a procedure (inside `cls` when it is a class member) and generates its code.
void compileProcedure(Procedure& p, ClassDef* cls, ModuleNames& module, bool explicitDeclarations,
                      const CodeListener& listener) {
    Resolver r(module, explicitDeclarations);
    r.proc = &p;
    r.cls = cls;
    r.declareReDimmed(p);
    r.block(p.dims);
    r.block(p.body);
    Generator::procedure(p);
    report(listener, cls ? cls->name + u'.' + p.name : p.name, p.code);
}

// Binds the unit's names and generates its code; with a scope, top-level names see that running procedure's
// locals.
void compileUnit(Unit& unit, ModuleNames& module, const CompileScope* scope, const CodeListener& listener) {
    Resolver top(module, unit.explicitDeclarations);
    if (scope) {
        top.proc = scope->procedure;
        top.cls = scope->cls;
        top.fixedLocals = true;
    }
    top.block(unit.globalDims);
    top.block(unit.body);
    if (unit.expression) unit.expression->resolve(top);
    for (auto& p : unit.procedures)
        compileProcedure(*p, nullptr, module, unit.explicitDeclarations, listener);
    for (auto& c : unit.classes) {
        Resolver r(module, unit.explicitDeclarations);
        r.cls = c.get();
        r.block(c->fieldDims);
        Generator::fields(*c);
        for (auto& p : c->procedures)
            compileProcedure(*p, c.get(), module, unit.explicitDeclarations, listener);
    }
    if (unit.expression) {
        Generator::expression(unit);
        report(listener, QStringLiteral("Eval"), unit.code);
    } else {
        Generator::module(unit);
        report(listener, QString(), unit.code);
    }
}

} // namespace

CompiledText compileText(const QString& source, TextKind kind, ModuleNames& module, const CompileScope* scope,
                         const CodeListener& listener) {
    CompiledText out;
    out.temporary = kind == TextKind::Expression ? parseExpression(source) : parseProgram(source);
    out.unit = out.temporary.get();
    out.unit->dynamic = kind != TextKind::Module;
    if (kind != TextKind::Expression) {
        // Procedures and classes entered into the module must live as long as it does, even when a later step
        // of this compilation fails.
        if (kind == TextKind::Module || !out.unit->procedures.empty() || !out.unit->classes.empty())
            module.keep(std::move(out.temporary));
        module.install(*out.unit);
    }
    compileUnit(*out.unit, module, scope, listener);
    return out;
}

} // namespace vbs
