/*
 * Walks a parsed tree and fixes, for each name, where its value lives. Each node's resolve visits
 * its subexpressions in source order and its nested blocks through Resolver::block, and every
 * NameExpr ends in Resolver::bind. The scope comes from the resolver's proc, cls and fixedLocals
 * fields, which the caller sets before walking a body. declareReDimmed turns a procedure's ReDim
 * names into ordinary locals.
 */
#include "script/vbscript/compiler/Resolver.h"

#include "script/vbscript/library/Builtins.h"

namespace vbs {

void Resolver::bind(NameExpr& n) {
    n.explicitDeclarations = explicitDeclarations;
    Binding& b = n.binding;
    if (proc) {
        // The procedure's own name refers to its result slot only when written without arguments.
        // With arguments it skips the locals and is looked up among members and globals.
        const bool isResult = proc->resultSlot >= 0 && n.lowerName == proc->name.toLower();
        if (isResult && !n.args.present) {
            b = {Binding::Kind::Local, proc->resultSlot};
            return;
        }
        if (!isResult) {
            if (auto found = proc->locals.constFind(n.lowerName); found != proc->locals.constEnd()) {
                b = {Binding::Kind::Local, *found};
                return;
            }
        }
    }
    if (cls) {
        if (auto found = cls->memberIndex.constFind(n.lowerName); found != cls->memberIndex.constEnd()) {
            const ClassMember& member = cls->members[std::size_t(*found)];
            // A member backed by a field binds straight to the field's slot; any other member
            // binds to its index in the member table.
            if (member.field >= 0)
                b = {Binding::Kind::Field, member.field};
            else
                b = {Binding::Kind::Member, *found};
            return;
        }
    }
    // This order sets precedence: a declared global hides a built-in function of the same name,
    // and a built-in function hides a built-in constant.
    const int existing = module.declaredGlobal(n.lowerName);
    if (existing >= 0) {
        b.kind = Binding::Kind::Global;
        b.global = existing;
        return;
    }
    if (const BuiltinFunction* f = registry().function(n.lowerName)) {
        b.kind = Binding::Kind::Builtin;
        b.builtin = f;
        return;
    }
    if (const Value* c = registry().constant(n.lowerName)) {
        b.kind = Binding::Kind::Constant;
        b.constant = c;
        return;
    }
    if (proc && fixedLocals) {
        // code run by Execute or Eval inside a procedure: the frame exists, so no new locals
        const auto implicit = proc->locals.constFind(QChar(1) + n.lowerName);
        if (implicit != proc->locals.constEnd()) {
            b.kind = Binding::Kind::Dynamic;
            // A Dynamic binding records both a global index and the slot of the implicit local.
            b.global = module.globalIndex(n.name);
            b.slot = *implicit;
            return;
        }
    }
    // The name is found nowhere, so it is entered as an undeclared global. Inside a procedure
    // still being compiled it also gets a new implicit local; at module level, or in a running
    // frame, it stays a plain global.
    const int g = module.globalIndex(n.name);
    if (proc && !fixedLocals) {
        b.kind = Binding::Kind::Dynamic;
        b.global = g;
        b.slot = proc->addLocal(QChar(1) + n.name); // the implicit local, out of reach of declared names
    } else {
        b.kind = Binding::Kind::Global;
        b.global = g;
    }
}

void Resolver::declareReDimmed(Procedure& p) {
    // A name that is already a local, a member of the current class or a declared global is left
    // alone. Any other name becomes a new local. The list is cleared afterwards, so a second call
    // adds nothing.
    for (const QString& name : p.reDimNames) {
        const QString lower = name.toLower();
        const bool known =
            p.locals.contains(lower) || (cls && cls->memberIndex.contains(lower)) || module.declaredGlobal(lower) >= 0;
        if (!known) p.addLocal(name);
    }
    p.reDimNames.clear();
}

// ===============================================================================================================
// Name resolution of the tree's nodes

void ArgList::resolve(Resolver& r) {
    for (auto& a : items)
        if (a) a->resolve(r);
}

void NameExpr::resolve(Resolver& r) {
    r.bind(*this);
    args.resolve(r);
}

void MemberExpr::resolve(Resolver& r) {
    // Only the object and the arguments are resolved; the member name itself is left unbound here.
    if (object) object->resolve(r);
    args.resolve(r);
}

void IndexExpr::resolve(Resolver& r) {
    base->resolve(r);
    args.resolve(r);
}

void UnaryExpr::resolve(Resolver& r) {
    operand->resolve(r);
}

void BinaryExpr::resolve(Resolver& r) {
    left->resolve(r);
    right->resolve(r);
}

void MeExpr::resolve(Resolver& r) {
    // Me is valid only while resolving inside a class; elsewhere compiling fails with
    // InvalidUseOfMe at this expression's line and column.
    if (!r.cls) Resolver::fail(Err::InvalidUseOfMe, *this);
}

void CallStmt::resolve(Resolver& r) {
    call->resolve(r);
}

void AssignStmt::resolve(Resolver& r) {
    target->resolve(r);
    value->resolve(r);
}

void IfStmt::resolve(Resolver& r) {
    for (auto& [condition, body] : branches) {
        condition->resolve(r);
        r.block(body);
    }
    r.block(elseBlock);
}

void SelectStmt::resolve(Resolver& r) {
    subject->resolve(r);
    for (auto& c : cases) {
        for (auto& t : c.tests) {
            t.value->resolve(r);
            if (t.upper) t.upper->resolve(r);
        }
        r.block(c.body);
    }
    r.block(elseBlock);
}

void ForStmt::resolve(Resolver& r) {
    // The counter binds like any other name, so an undeclared counter becomes an implicit
    // variable.
    counter->resolve(r);
    from->resolve(r);
    to->resolve(r);
    if (step) step->resolve(r);
    r.block(body);
}

void ForEachStmt::resolve(Resolver& r) {
    element->resolve(r);
    group->resolve(r);
    r.block(body);
}

void DoStmt::resolve(Resolver& r) {
    if (condition) condition->resolve(r);
    r.block(body);
}

void WithStmt::resolve(Resolver& r) {
    object->resolve(r);
    r.block(body);
}

void ReDimStmt::resolve(Resolver& r) {
    for (auto& t : targets) {
        // If declareReDimmed has already run for this procedure, the name is found among its
        // locals; otherwise it takes the implicit-variable path in bind.
        t.variable->resolve(r);
        for (auto& b : t.bounds)
            b->resolve(r);
    }
}

void EraseStmt::resolve(Resolver& r) {
    variable->resolve(r);
}

void ConstStmt::resolve(Resolver& r) {
    for (auto& [target, value] : items) {
        target->resolve(r);
        value->resolve(r);
    }
}

void DimStmt::resolve(Resolver& r) {
    for (auto& t : arrays) {
        t.variable->resolve(r);
        for (auto& b : t.bounds)
            b->resolve(r);
    }
}

} // namespace vbs
