#include "script/vbscript/compiler/Generator.h"

#include "script/vbscript/compiler/Borrowing.h"
#include "script/vbscript/compiler/Fusion.h"

#include <cstring>

namespace vbs {
namespace {

// The passes over a unit's finished code (Borrowing.h, Fusion.h); neither changes where jumps go.
void finishCode(Code& code) {
    const std::vector<bool> targets = jumpTargets(code);
    borrowLocals(code, targets);
    markInPlaceUpdates(code, targets);
}

} // namespace

// ===============================================================================================================
// Whole units

Generator::Generator(Code& code, int initialDepth) : m_code(code), m_depth(initialDepth) {
    m_code.maxStack = std::max(m_code.maxStack, initialDepth);
}

void Generator::procedure(Procedure& procedure) {
    Generator(procedure.code).declarationsThenBody(procedure.dims, procedure.body);
}

void Generator::module(Unit& unit) {
    Generator g(unit.code);
    g.m_dynamicWith = unit.dynamic;
    g.declarationsThenBody(unit.globalDims, unit.body);
}

// Constants are set up first, then the statements run; the tree is dropped afterwards.
void Generator::declarationsThenBody(Block& declarations, Block& body) {
    block(declarations);
    block(body);
    put(Op::Return);
    finishCode(m_code);
    declarations.clear();
    body.clear();
}

void Generator::expression(Unit& unit) {
    Generator g(unit.code);
    g.m_dynamicWith = unit.dynamic;
    // no line of its own: an error is reported at the statement that called Eval
    const int whole = g.beginPart(0, 0);
    g.value(*unit.expression);
    g.put(Op::ReturnValue);
    g.endPart(whole, g.here());
    finishCode(unit.code);
    unit.expression.reset();
}

void Generator::fields(ClassDef& cls) {
    if (cls.fieldDims.empty()) return;
    Generator g(cls.fieldCode);
    g.block(cls.fieldDims);
    g.put(Op::Return);
    cls.fieldDims.clear();
}

// ===============================================================================================================
// Emitting

int Generator::put(Op op, int a, int b, int c) {
    if (m_statement < 0) beginPart(0, 0); // code outside any statement (an Eval expression) gets an entry
    m_code.instructions.push_back({op, a, b, c});
    m_code.statementOf.push_back(m_statement);
    adjustDepth(op, a, b);
    return here() - 1;
}

// The depth counts how many values the code may hold at once (its maxStack).
void Generator::adjustDepth(Op op, int a, int b) {
    m_depth += stackEffect(op, a, b);
    m_code.maxStack = std::max(m_code.maxStack, m_depth);
}

void Generator::patch(int at, int target) {
    Instruction& i = m_code.instructions[std::size_t(at)];
    switch (jumpOperand(i.op)) {
    case JumpOperand::A:
        i.a = target;
        return;
    case JumpOperand::B:
        i.b = target;
        return;
    case JumpOperand::C:
        i.c = target;
        return;
    case JumpOperand::None:
        break;
    }
    throw ScriptException(Err::InternalError, QStringLiteral("patch of %1").arg(QLatin1String(opName(i.op))));
}

void Generator::patchToHere(const std::vector<int>& jumps) {
    for (int at : jumps)
        patch(at, here());
}

void Generator::block(Block& b) {
    for (auto& s : b)
        statement(*s);
}

// Each statement gets an entry; by default On Error Resume Next goes on after all of its code.
void Generator::statement(Stmt& s) {
    const int saved = beginPart(s.line, s.column);
    const int own = m_statement;
    s.generate(*this);
    if (m_code.statements[std::size_t(own)].resume < 0) m_code.statements[std::size_t(own)].resume = here();
    m_statement = saved;
}

int Generator::beginPart(int line, int column) {
    const int saved = m_statement;
    m_code.statements.push_back({line, column, here(), -1, m_depth});
    m_statement = int(m_code.statements.size() - 1);
    return saved;
}

void Generator::endPart(int saved, int resume) {
    m_code.statements[std::size_t(m_statement)].resume = resume;
    m_statement = saved;
}

void Generator::setResume(int resume) {
    setResumeOf(m_statement, resume);
}

void Generator::setResumeOf(int part, int resume) {
    m_code.statements[std::size_t(part)].resume = resume;
}

// ===============================================================================================================
// Tables

int Generator::constant(const Value& v) {
    m_code.constants.push_back(v);
    return int(m_code.constants.size() - 1);
}

int Generator::name(const NameExpr& n) {
    m_code.names.push_back({n.name, n.binding, n.explicitDeclarations, n.asStatement});
    return int(m_code.names.size() - 1);
}

int Generator::member(const QString& memberName, const QString& lowerName) {
    m_code.members.push_back({memberName, lowerName});
    return int(m_code.members.size() - 1);
}

int Generator::allocateTemps(int count) {
    const int first = m_temps;
    m_temps += count;
    m_code.temps = std::max(m_code.temps, m_temps);
    return first;
}

void Generator::freeTemps(int count) {
    m_temps -= count;
}

int Generator::allocateIterator() {
    m_code.iterators = std::max(m_code.iterators, m_iterators + 1);
    return m_iterators++;
}

void Generator::freeIterator() {
    --m_iterators;
}

Generator::Scope Generator::popScope() {
    Scope s = std::move(m_scopes.back());
    m_scopes.pop_back();
    return s;
}

void Generator::exitLoop(Flow flow) {
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
        const bool target = flow == Flow::ExitDo ? it->kind == Scope::Kind::Do
                                                 : it->kind == Scope::Kind::For || it->kind == Scope::Kind::ForEach;
        if (target) {
            it->exits.push_back(put(Op::Jump, -1));
            return;
        }
        if (it->kind == Scope::Kind::With) put(Op::WithEnd, it->slot);
        if (it->kind == Scope::Kind::Select) put(Op::ClearTemp, it->slot);
        if (it->kind == Scope::Kind::ForEach) put(Op::ForEachEnd, it->slot);
    }
    put(Op::Raise, int(Err::InvalidExit)); // the parser lets no such Exit through
}

int Generator::withTemp() const {
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it)
        if (it->kind == Scope::Kind::With) return it->slot;
    return -1;
}

// The object of `object.member`, or for `.member` the object of the innermost With block around it. Code from
// Execute or Eval may use the With block around the statement that ran it; elsewhere `.member` outside any With
// block fails when it runs.
void Generator::withObject(const MemberExpr& m) {
    if (m.object)
        value(*m.object);
    else if (const int with = withTemp(); with >= 0)
        put(Op::LoadTemp, with);
    else if (m_dynamicWith)
        put(Op::LoadWith);
    else {
        put(Op::Raise, int(Err::InvalidReference));
        put(Op::PushMissing);
    }
}

// ===============================================================================================================
// Arguments and stores

namespace {

bool isVariableBinding(Binding::Kind kind) {
    return kind == Binding::Kind::Local || kind == Binding::Kind::Field || kind == Binding::Kind::Global ||
           kind == Binding::Kind::Dynamic;
}

} // namespace

int Generator::arguments(ArgList& args, bool mayGoByRef) {
    CallSite site;
    for (std::size_t i = 0; i < args.items.size(); ++i) {
        Expr* a = args.items[i].get();
        if (!a) {
            put(Op::PushMissing);
            continue;
        }
        auto* n = a->kind == Expr::Kind::Name ? static_cast<NameExpr*>(a) : nullptr;
        if (mayGoByRef && n && isVariableBinding(n->binding.kind)) {
            if (!n->args.present) {
                put(Op::PushRef, name(*n));
                continue;
            }
            // An element: copied in, and stored back after the call when the callee takes it ByRef.
            CallSite::ElementArgument element;
            element.argument = int(i);
            element.base = {n->name, n->binding, n->explicitDeclarations, false};
            element.writeBack = std::make_shared<Code>();
            element.writeBack->fragment = true;
            Generator back(*element.writeBack, 1);
            back.beginPart(0, 0); // an error is reported at the statement that made the call
            back.store(*n, store::SetIfObject);
            back.put(Op::Return);
            site.elements.push_back(std::move(element));
        }
        value(*a);
    }
    if (site.elements.empty()) return 0;
    m_code.calls.push_back(std::move(site));
    return int(m_code.calls.size());
}

// A plain variable is stored by one instruction, which also takes an object's default value for a Let; then the
// assignment needs no LetValue before it.
bool Generator::storesDirectly(const Expr& target) {
    if (target.kind != Expr::Kind::Name) return false;
    const auto& n = static_cast<const NameExpr&>(target);
    const Binding::Kind kind = n.binding.kind;
    return !n.args.present &&
           (kind == Binding::Kind::Local || kind == Binding::Kind::Field || kind == Binding::Kind::Global);
}

void Generator::store(Expr& target, int mode) {
    switch (target.kind) {
    case Expr::Kind::Name: {
        auto& n = static_cast<NameExpr&>(target);
        if (storesDirectly(n)) {
            const int let = mode == store::Let ? 1 : 0;
            if (n.binding.kind == Binding::Kind::Local)
                put(Op::StoreLocal, n.binding.slot, let);
            else if (n.binding.kind == Binding::Kind::Field)
                put(Op::StoreField, n.binding.slot, let);
            else
                put(Op::StoreGlobal, name(n), let);
            return;
        }
        arguments(n.args, false);
        put(Op::StoreName, name(n), int(n.args.items.size()), mode | (n.args.present ? store::Subscripted : 0));
        return;
    }
    case Expr::Kind::Member: {
        auto& m = static_cast<MemberExpr&>(target);
        withObject(m);
        arguments(m.args, false);
        put(Op::StoreMember, member(m.name, m.lowerName), int(m.args.items.size()), mode);
        return;
    }
    case Expr::Kind::Index: {
        auto& x = static_cast<IndexExpr&>(target);
        value(*x.base);
        arguments(x.args, false);
        put(Op::StoreIndex, int(x.args.items.size()), mode);
        return;
    }
    default:
        put(Op::Raise, int(Err::IllegalAssignment));
        put(Op::Pop);
        return;
    }
}

// ===============================================================================================================
// Expressions

void LiteralExpr::generate(Generator& g) {
    g.put(Op::PushConst, g.constant(value));
}

namespace {

// A built-in used where it cannot be: Randomize for a value, a conversion such as CInt as a statement.
void checkBuiltinUse(Generator& g, const NameExpr& n) {
    const CallUse use = n.binding.builtin->use;
    if (use == CallUse::StatementOnly && !n.asStatement) g.put(Op::Raise, int(Err::TypeMismatch));
    if (use == CallUse::ValueOnly && n.asStatement) g.put(Op::Raise, int(Err::UnsupportedVariableType));
}

} // namespace

void NameExpr::generate(Generator& g) {
    if (!args.present) {
        switch (binding.kind) {
        case Binding::Kind::Local:
            g.put(Op::LoadLocal, binding.slot);
            return;
        case Binding::Kind::Field:
            g.put(Op::LoadField, binding.slot);
            return;
        case Binding::Kind::Constant:
            g.put(Op::PushConst, g.constant(*binding.constant));
            return;
        case Binding::Kind::Global:
            g.put(Op::LoadGlobal, g.name(*this));
            return;
        default:
            g.put(Op::LoadName, g.name(*this));
            if (binding.kind == Binding::Kind::Builtin) checkBuiltinUse(g, *this);
            return;
        }
    }
    if (binding.kind == Binding::Kind::Builtin) {
        g.arguments(args, false);
        g.put(Op::CallBuiltin, g.name(*this), int(args.items.size()));
        checkBuiltinUse(g, *this);
        return;
    }
    // a global or a member of Me may be a script procedure, which takes its arguments ByRef by default
    const bool mayBeProcedure = binding.kind == Binding::Kind::Global || binding.kind == Binding::Kind::Dynamic ||
                                binding.kind == Binding::Kind::Member;
    const int call = g.arguments(args, mayBeProcedure);
    g.put(Op::CallName, g.name(*this), int(args.items.size()), call);
}

void MemberExpr::generate(Generator& g) {
    g.withObject(*this);
    const int call = g.arguments(args, true); // the object may be a script class instance
    g.put(Op::CallMember, g.member(name, lowerName), int(args.items.size()), call);
}

void IndexExpr::generate(Generator& g) {
    g.value(*base);
    g.arguments(args, false);
    g.put(Op::Index, int(args.items.size()));
}

void UnaryExpr::generate(Generator& g) {
    g.value(*operand);
    if (op == Op::Negate) g.put(vbs::Op::Negate);
    if (op == Op::Not) g.put(vbs::Op::Not);
}

void BinaryExpr::generate(Generator& g) {
    g.value(*left);
    g.value(*right);
    if (op == BinaryOp::Is)
        g.put(Op::Is);
    else
        g.put(Op::Binary, int(op));
}

void NewExpr::generate(Generator& g) {
    g.put(Op::New, g.constant(Value(className)));
}

void MeExpr::generate(Generator& g) {
    g.put(Op::Me);
}

// ===============================================================================================================
// Statements

void CallStmt::generate(Generator& g) {
    g.value(*call);
    g.put(Op::Pop);
}

// The value is evaluated first, then the target's object and subscripts.
void AssignStmt::generate(Generator& g) {
    g.value(*value);
    if (isSet)
        g.put(Op::SetValue);
    else if (!Generator::storesDirectly(*target))
        g.put(Op::LetValue);
    g.store(*target, isSet ? store::Set : store::Let);
}

// Under On Error Resume Next a condition that fails goes on with the statement after it, and that is the first
// statement of its branch: the branch runs, as VBScript has always done. The same holds for the header line of
// every block statement: a Do While, For, For Each, With or Select Case whose line fails runs its body (a For
// then stops at its Next with 92, a For Each with 451).
void IfStmt::generate(Generator& g) {
    std::vector<int> toEnd;
    for (std::size_t k = 0; k < branches.size(); ++k) {
        auto& [condition, body] = branches[k];
        const int saved = g.beginPart(line, column);
        g.value(*condition);
        const int skip = g.put(Op::JumpIfFalse, -1);
        g.endPart(saved, g.here());
        g.block(body);
        // the last branch without an Else ends where the If ends: a jump there would go to the next instruction
        if (k + 1 < branches.size() || !elseBlock.empty()) toEnd.push_back(g.put(Op::Jump, -1));
        g.patch(skip, g.here());
    }
    g.block(elseBlock);
    g.patchToHere(toEnd);
}

// The subject is evaluated once into a hidden local; the tests run in order until one matches.
void SelectStmt::generate(Generator& g) {
    const int subjectTemp = g.allocateTemps(1);
    const int saved = g.beginPart(line, column);
    const int subjectPart = g.currentPart();
    g.value(*subject);
    g.put(Op::DefaultValue);
    g.put(Op::StoreTemp, subjectTemp);
    g.endPart(saved, -1); // the first body, known below
    std::vector<std::vector<int>> toBody(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        for (auto& t : cases[k].tests) {
            g.put(Op::LoadTemp, subjectTemp);
            g.value(*t.value);
            if (t.kind == Test::Kind::Range) {
                g.value(*t.upper);
                g.put(Op::CaseRange);
            } else {
                g.put(Op::CaseCompare, int(t.kind == Test::Kind::Equal ? BinaryOp::Eq : t.compareOp));
            }
            toBody[k].push_back(g.put(Op::JumpIfTrue, -1));
        }
    }
    const int toElse = g.put(Op::Jump, -1);
    g.pushScope(Generator::Scope::Kind::Select, subjectTemp);
    std::vector<int> toEnd;
    g.setResumeOf(subjectPart, g.here());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        g.patchToHere(toBody[k]);
        g.block(cases[k].body);
        toEnd.push_back(g.put(Op::Jump, -1));
    }
    g.patch(toElse, g.here());
    g.block(elseBlock);
    g.popScope();
    g.patchToHere(toEnd);
    g.setResume(g.put(Op::ClearTemp, subjectTemp));
    g.freeTemps(1);
}

// For counter = from To to [Step step]: the end and the step are kept in two hidden locals; the counter is read
// back each round, so the body may change it.
void ForStmt::generate(Generator& g) {
    const int bounds = g.allocateTemps(2);
    const int counterName = g.name(static_cast<NameExpr&>(*counter));
    const int saved = g.beginPart(line, column);
    g.put(Op::ClearTemp, bounds + 1); // a step left Empty tells Next that this line failed
    g.value(*from);
    g.value(*to);
    if (step)
        g.value(*step);
    else
        g.put(Op::PushConst, g.constant(Value::integer(1)));
    const int prep = g.put(Op::ForPrep, counterName, bounds, -1);
    const int body = g.here();
    g.endPart(saved, body);
    g.pushScope(Generator::Scope::Kind::For);
    g.block(this->body);
    Generator::Scope scope = g.popScope();
    g.put(Op::ForNext, counterName, bounds, body);
    g.patch(prep, g.here());
    g.patchToHere(scope.exits);
    g.freeTemps(2);
}

void ForEachStmt::generate(Generator& g) {
    const int iterator = g.allocateIterator();
    const int saved = g.beginPart(line, column);
    g.value(*group);
    const int prep = g.put(Op::ForEachPrep, iterator, -1);
    const int body = g.here();
    g.store(*element, store::SetIfObject);
    g.endPart(saved, g.here());
    g.pushScope(Generator::Scope::Kind::ForEach, iterator);
    g.block(this->body);
    Generator::Scope scope = g.popScope();
    g.put(Op::ForEachNext, iterator, body);
    g.patch(prep, g.here());
    g.patchToHere(scope.exits);
    g.setResume(g.put(Op::ForEachEnd, iterator));
    g.freeIterator();
}

void DoStmt::generate(Generator& g) {
    const int top = g.here();
    int leave = -1;
    if (test != Test::None && testFirst) {
        const int saved = g.beginPart(line, column);
        g.value(*condition);
        leave = g.put(test == Test::While ? Op::JumpIfFalse : Op::JumpIfTrue, -1);
        g.endPart(saved, g.here());
    }
    g.pushScope(Generator::Scope::Kind::Do);
    g.block(body);
    Generator::Scope scope = g.popScope();
    if (test != Test::None && !testFirst) {
        g.value(*condition);
        g.put(test == Test::While ? Op::JumpIfTrue : Op::JumpIfFalse, top);
    } else {
        g.put(Op::Jump, top);
    }
    if (leave >= 0) g.patch(leave, g.here());
    g.patchToHere(scope.exits);
}

void ExitStmt::generate(Generator& g) {
    if (flow == Flow::ExitProcedure)
        g.put(Op::Return);
    else
        g.exitLoop(flow);
}

void WithStmt::generate(Generator& g) {
    const int temp = g.allocateTemps(1);
    const int saved = g.beginPart(line, column);
    g.value(*object);
    g.put(Op::WithBegin, temp);
    g.endPart(saved, g.here());
    g.pushScope(Generator::Scope::Kind::With, temp);
    g.block(body);
    g.popScope();
    g.setResume(g.put(Op::WithEnd, temp));
    g.freeTemps(1);
}

void OnErrorStmt::generate(Generator& g) {
    g.put(Op::OnError, resumeNext ? 1 : 0);
}

void ReDimStmt::generate(Generator& g) {
    for (auto& t : targets) {
        for (auto& b : t.bounds)
            g.value(*b);
        g.put(Op::ReDim, g.name(static_cast<NameExpr&>(*t.variable)), int(t.bounds.size()), preserve ? 1 : 0);
    }
}

void EraseStmt::generate(Generator& g) {
    g.put(Op::Erase, g.name(static_cast<NameExpr&>(*variable)));
}

void ConstStmt::generate(Generator& g) {
    for (auto& [target, value] : items) {
        g.value(*value);
        g.put(Op::SetConst, g.name(static_cast<NameExpr&>(*target)));
    }
}

void DimStmt::generate(Generator& g) {
    for (auto& t : arrays) {
        for (auto& b : t.bounds)
            g.value(*b);
        g.put(Op::DimArray, g.name(static_cast<NameExpr&>(*t.variable)), int(t.bounds.size()));
    }
}

// ===============================================================================================================
// The dump

namespace {

struct OpInfo {
    const char* name;
    JumpOperand jump;
    const char* operands[3];
};

constexpr OpInfo opInfo[] = {
#define VBS_OPCODE_INFO(name, effect, jump, a, b, c) {#name, JumpOperand::jump, {a, b, c}},
    VBS_OPCODES(VBS_OPCODE_INFO)
#undef VBS_OPCODE_INFO
};

QString constantText(const Value& v) {
    if (v.isString()) return u'"' + v.asString() + u'"';
    if (v.isEmpty()) return QStringLiteral("Empty");
    try {
        return v.toString() + u' ' + v.typeName();
    } catch (const ScriptException&) {
        return v.typeName();
    }
}

} // namespace

const char* opName(Op op) {
    return opInfo[std::size_t(op)].name;
}

JumpOperand jumpOperand(Op op) {
    return opInfo[std::size_t(op)].jump;
}

std::vector<bool> jumpTargets(const Code& code) {
    std::vector<bool> targets(code.instructions.size() + 1, false);
    for (const Instruction& ins : code.instructions) {
        int target = -1;
        switch (jumpOperand(ins.op)) {
        case JumpOperand::A:
            target = ins.a;
            break;
        case JumpOperand::B:
            target = ins.b;
            break;
        case JumpOperand::C:
            target = ins.c;
            break;
        case JumpOperand::None:
            break;
        }
        if (target >= 0 && std::size_t(target) < targets.size()) targets[std::size_t(target)] = true;
    }
    return targets;
}

int stackEffect(Op op, int a, int b) {
    switch (op) {
#define VBS_OPCODE_EFFECT(name, effect, jump, operandA, operandB, operandC)                                            \
    case Op::name:                                                                                                     \
        return effect;
        VBS_OPCODES(VBS_OPCODE_EFFECT)
#undef VBS_OPCODE_EFFECT
    }
    return 0;
}

// An operand as the listing shows it: the number, and what it refers to where it refers to a table.
QString Code::operandText(const char* kind, int value) const {
    const QLatin1String k(kind);
    const QString number = QString::number(value);
    if (k == QLatin1String("constant")) return number + u' ' + constantText(constants[std::size_t(value)]);
    if (k == QLatin1String("name")) return number + u' ' + names[std::size_t(value)].name;
    if (k == QLatin1String("member")) return number + u' ' + members[std::size_t(value)].name;
    if (k == QLatin1String("op")) return QLatin1String(binaryOperatorSpelling(BinaryOp(value)));
    if (k == QLatin1String("error")) return number + u' ' + errorDescription(value);
    return number;
}

QString Code::dump() const {
    QString out;
    for (std::size_t pc = 0; pc < instructions.size(); ++pc) {
        const Instruction& i = instructions[pc];
        const OpInfo& info = opInfo[std::size_t(i.op)];
        const int line = statements[std::size_t(statementOf[pc])].line;
        QStringList parts;
        const int operands[3] = {i.a, i.b, i.c};
        for (int k = 0; k < 3; ++k) {
            const char* kind = info.operands[k];
            if (*kind == 0 || (std::strcmp(kind, "call") == 0 && operands[k] == 0)) continue;
            parts.append(QLatin1String(kind) + u'=' + operandText(kind, operands[k]));
        }
        const QString head = QStringLiteral("%1  %2  %3").arg(pc, 4).arg(line, 4).arg(QLatin1String(info.name));
        out += parts.isEmpty() ? head : QStringLiteral("%1 %2").arg(head, -30).arg(parts.join(QStringLiteral(", ")));
        out += u'\n';
    }
    return out;
}

} // namespace vbs
