#include "script/vbscript/runtime/Interpreter.h"

#include "script/HostBridge.h"
#include "script/MemoryGuard.h"
#include "script/ObjectFactory.h"

#include <QObject>

#include <cmath>
#include <new>

namespace vbs {

namespace {

// Storage for a frame's locals: inline for small procedures, so most calls allocate nothing.
class FrameSlots {
public:
    static constexpr int Inline = 8;
    explicit FrameSlots(int count) {
        if (count <= Inline) {
            values = m_inlineValues;
            refs = m_inlineRefs;
        } else {
            m_heapValues = std::make_unique<Value[]>(std::size_t(count));
            m_heapRefs = std::make_unique<Value*[]>(std::size_t(count));
            values = m_heapValues.get();
            refs = m_heapRefs.get();
        }
        for (int i = 0; i < count; ++i)
            refs[i] = &values[i];
    }
    Value* values;
    Value** refs;

private:
    Value m_inlineValues[Inline];
    Value* m_inlineRefs[Inline];
    std::unique_ptr<Value[]> m_heapValues;
    std::unique_ptr<Value*[]> m_heapRefs;
};

// Counts nested calls and watches the native stack, so that runaway recursion ends in error 28.
class CallDepth {
public:
    CallDepth(int& depth, const char* base, int maxDepth, std::ptrdiff_t maxBytes) : m_depth(depth) {
        char here;
        ++m_depth;
        if (m_depth > maxDepth || (base && base - &here > maxBytes)) {
            --m_depth;
            raise(Err::OutOfStackSpace);
        }
    }
    ~CallDepth() { --m_depth; }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;

private:
    int& m_depth;
};

class FrameSwitch {
public:
    FrameSwitch(Frame*& current, Frame* next) : m_current(current), m_saved(current) { current = next; }
    ~FrameSwitch() { m_current = m_saved; }
    FrameSwitch(const FrameSwitch&) = delete;
    FrameSwitch& operator=(const FrameSwitch&) = delete;

private:
    Frame*& m_current;
    Frame* m_saved;
};

} // namespace

void stopForTimeout() {
    ScriptException e(TimeoutNumber, script::hostErrorText(script::HostErr::Timeout));
    e.stop = true;
    throw e;
}

void stopForMemory() {
    ScriptException e(Err::OutOfMemory);
    e.stop = true;
    throw e;
}

void reserveLargeMemory(std::int64_t bytes) {
    if (script::memoryGuard().wouldExceed(bytes)) stopForMemory();
}

void nameInError(ScriptException& e, const QString& name) {
    if (e.source.isEmpty() && e.detail.isEmpty() && e.description == errorDescription(e.number)) e.detail = name;
}

// ===============================================================================================================
// Class instances

ClassInstance::ClassInstance(Interpreter& interpreter, ClassDef& cls)
    : fields(std::size_t(cls.fieldCount)), m_interpreter(&interpreter), m_class(cls) {
    interpreter.instances.insert(this);
}

ClassInstance::~ClassInstance() {
    if (m_interpreter) m_interpreter->instances.erase(this);
}

QString ClassInstance::typeName() const {
    return m_class.name;
}

int ClassInstance::memberId(const QString& lowerName) const {
    return m_class.memberIndex.value(lowerName, NoMember);
}

Value ClassInstance::invoke(Context&, int id, Args args) {
    return m_interpreter->invokeClassMember(*this, id, args);
}

void ClassInstance::assign(Context&, int id, Args args, const Value& value, bool isSet) {
    m_interpreter->assignClassMember(*this, id, args, value, isSet);
}

// Class_Terminate runs when the last reference goes; the instance is kept alive meanwhile (and survives when the
// handler stored Me somewhere).
void ClassInstance::lastReferenceGone() noexcept {
    if (m_interpreter && m_class.terminate && !m_interpreter->shuttingDown) {
        m_refs = 1;
        try {
            m_interpreter->callProcedureWithValues(*m_class.terminate, this, {});
        } catch (...) { // errors in Class_Terminate have nowhere to go
        }
        if (--m_refs > 0) return;
    }
    destroy(this);
}

// ===============================================================================================================
// Interpreter: set-up and the global module

Interpreter::Interpreter() : m_errObject(makeErrObject(err)) {
    GlobalEntry& err = global(globalIndex(QStringLiteral("Err")));
    err.kind = GlobalEntry::Kind::Constant;
    err.value = Value::object(m_errObject);
}

Interpreter::~Interpreter() {
    // Let Class_Terminate run for what the module holds, then break the cycles that remain without running
    // script code.
    try {
        EntryGuard entry(*this);
        for (std::size_t k = 0; k < m_globals.size(); ++k)
            m_globals[k].value = Value();
    } catch (...) {
    }
    shuttingDown = true;
    std::vector<Ref<ClassInstance>> alive(instances.begin(), instances.end());
    for (auto& instance : alive) {
        std::vector<Value> fields = std::move(instance->fields);
        instance->fields.clear();
    }
    for (auto& instance : alive)
        instance->m_interpreter = nullptr;
    instances.clear();
}

int Interpreter::findGlobal(const QString& lowerName) const {
    return m_globalIndex.value(lowerName, -1);
}

int Interpreter::globalIndex(const QString& name) {
    const QString lower = name.toLower();
    if (auto found = m_globalIndex.constFind(lower); found != m_globalIndex.constEnd()) return *found;
    GlobalEntry entry;
    entry.name = name;
    m_globals.push_back(std::move(entry));
    m_globalIndex.insert(lower, int(m_globals.size() - 1));
    return int(m_globals.size() - 1);
}

ClassDef* Interpreter::scriptClass(const QString& lowerName) const {
    return m_classes.value(lowerName, nullptr);
}

Object& Interpreter::errObject() {
    return *m_errObject;
}

void Interpreter::setErr(const ScriptException& e) {
    err.number = e.number;
    err.description = e.description;
    err.source = e.source.isEmpty() ? (e.isCompile() ? CompileSource : RuntimeSource) : e.source;
}

void Interpreter::clearErr() {
    err = ErrState{};
}

void Interpreter::addObject(const QString& name, QObject* object, bool addMembers) {
    GlobalEntry& entry = global(globalIndex(name));
    entry.kind = GlobalEntry::Kind::Constant;
    entry.value = wrapHostObject(object);
    if (!addMembers) return;
    for (const QString& member : script::HostBridge::memberNames(object)) {
        GlobalEntry& g = global(globalIndex(member));
        if (g.kind != GlobalEntry::Kind::Undeclared && g.kind != GlobalEntry::Kind::HostMember)
            continue; // the script's own declarations win
        g.kind = GlobalEntry::Kind::HostMember;
        g.name = member;
        g.host = object;
    }
}

// Enters a unit's declarations into the module: variables, procedures (a later definition replaces an earlier
// one), classes.
void Interpreter::install(Unit& unit) {
    ++m_moduleVersion;
    for (const Unit::GlobalVariable& v : unit.globalVariables) {
        GlobalEntry& g = global(globalIndex(v.name));
        if (g.kind == GlobalEntry::Kind::Undeclared || g.kind == GlobalEntry::Kind::HostMember) {
            g.kind = v.isConstant ? GlobalEntry::Kind::Constant : GlobalEntry::Kind::Variable;
            g.host = nullptr;
        }
    }
    for (auto& p : unit.procedures) {
        GlobalEntry& g = global(globalIndex(p->name));
        g.kind = GlobalEntry::Kind::Procedure;
        g.procedure = p.get();
        g.host = nullptr;
        g.value = Value();
    }
    for (auto& c : unit.classes)
        m_classes.insert(c->name.toLower(), c.get());
}

int Interpreter::declaredGlobal(const QString& lowerName) const {
    const int index = findGlobal(lowerName);
    return index >= 0 && m_globals[std::size_t(index)].kind != GlobalEntry::Kind::Undeclared ? index : -1;
}

void Interpreter::keep(std::unique_ptr<Unit> unit) {
    m_units.push_back(std::move(unit));
}

CompiledText Interpreter::compile(const QString& text, TextKind kind, const Frame* scope, const QString& sourceName) {
    CompileScope compileScope;
    if (scope) {
        compileScope.procedure = scope->procedure;
        compileScope.cls = scope->me ? &scope->me->classDef() : nullptr;
    }
    try {
        return compileText(text, kind, *this, scope ? &compileScope : nullptr, m_codeListener, sourceName);
    } catch (ScriptException& e) {
        if (e.file.isEmpty()) e.file = sourceName;
        throw;
    }
}

void Interpreter::runUnit(Unit& unit) {
    Frame top;
    top.withBase = m_frame->withBase;
    FrameSwitch use(m_frame, &top);
    runCode(unit.code);
}

void Interpreter::addCode(const QString& code, const QString& fileName) {
    EntryGuard entry(*this);
    const CompiledText compiled = compile(code, TextKind::Module, nullptr, fileName);
    runUnit(*compiled.unit);
    checkMemoryAfterCall();
}

Value Interpreter::evalExpression(const QString& expression) {
    EntryGuard entry(*this);
    return evaluate(expression);
}

// Eval inside a procedure sees its locals (and Me's members), as the code written there would. Eval and Execute
// count against the same depth and native-stack limits as calls, so that text that runs itself again ends in
// error 28 as recursion through a procedure does.
Value Interpreter::evaluate(const QString& expression) {
    CallDepth depth(m_callDepth, m_stackBase, MaxCallDepth, MaxStackBytes);
    const bool local = m_frame->procedure != nullptr;
    const CompiledText compiled = compile(expression, TextKind::Expression, local ? m_frame : nullptr);
    Frame scope = local ? *m_frame : Frame{};
    scope.resumeNext = false;
    FrameSwitch use(m_frame, &scope);
    return runCode(compiled.unit->code);
}

// Execute runs in the scope of its caller, ExecuteGlobal in the global module; procedures and classes they
// declare stay in the module. Errors are reported at the statement that called them.
void Interpreter::execute(const QString& code, bool global) {
    CallDepth depth(m_callDepth, m_stackBase, MaxCallDepth, MaxStackBytes);
    try {
        const bool local = !global && m_frame->procedure != nullptr;
        const CompiledText compiled = compile(code, TextKind::Dynamic, local ? m_frame : nullptr);
        Unit& kept = *compiled.unit;
        if (local) {
            Frame scope = *m_frame;
            scope.resumeNext = false;
            FrameSwitch use(m_frame, &scope);
            runCode(kept.code);
        } else {
            runUnit(kept);
        }
    } catch (ScriptException& e) {
        e.line = 0;
        e.column = 0;
        e.file.clear();
        throw;
    }
}

Procedure* Interpreter::globalProcedure(const QString& name) const {
    const int index = findGlobal(name.toLower());
    if (index < 0) return nullptr;
    const GlobalEntry& g = m_globals[std::size_t(index)];
    return g.kind == GlobalEntry::Kind::Procedure ? g.procedure : nullptr;
}

Value Interpreter::run(const QString& name, Args args) {
    EntryGuard entry(*this);
    Procedure* procedure = globalProcedure(name);
    if (!procedure) raise(Err::UndefinedProcedure, name);
    Value result = callProcedureWithValues(*procedure, nullptr, args);
    checkMemoryAfterCall();
    return result;
}

Value Interpreter::runProcedure(Procedure& procedure, Value&& argument) {
    EntryGuard entry(*this);
    if (procedure.params.size() != 1) raise(Err::WrongArgumentCount, procedure.name);
    FrameSlots locals(procedure.slotCount());
    locals.values[0] = std::move(argument);
    Value result = runFrame(procedure, nullptr, locals.refs, 0);
    checkMemoryAfterCall();
    return result;
}

EntryGuard::EntryGuard(Interpreter& in) : m_in(in), m_savedFrame(in.m_frame) {
    if (in.m_entryDepth++ == 0) {
        char here;
        in.m_stackBase = &here;
        // The clock is first read after a budget of work, so a short call (the usual Run of a line procedure)
        // never reads it; the time-out counts from that first reading.
        in.m_budget = Interpreter::TickBudget;
        in.m_deadlineArmed = false;
    }
}

EntryGuard::~EntryGuard() {
    --m_in.m_entryDepth;
    m_in.m_frame = m_savedFrame;
}

void Interpreter::checkDeadline() {
    m_budget = TickBudget;
    if (script::memoryGuard().check()) stopForMemory();
    if (m_timeoutMs <= 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (!m_deadlineArmed) {
        m_deadline = now + std::chrono::milliseconds(m_timeoutMs);
        m_deadlineArmed = true;
        return;
    }
    if (now > m_deadline) stopForTimeout();
}

// Short calls never reach the regular checks, and a plugin may grow a little with every line: every few calls
// the memory is looked at once more at the end of a call, which then fails as if stopped in its last statement.
void Interpreter::checkMemoryAfterCall() {
    if (--m_callsUntilMemoryCheck > 0) return;
    m_callsUntilMemoryCheck = CallsPerMemoryCheck;
    if (script::memoryGuard().check()) stopForMemory();
}

// The library's own objects first, then the host objects both languages share (script::ObjectFactory).
Value Interpreter::createObject(const QString& progId) {
    if (const ObjectClass* c = registry().classByProgId(progId)) {
        if (m_safe && !c->safeForScripting) raise(Err::CannotCreateObject, progId);
        return Value::object(c->create(*this));
    }
    std::unique_ptr<QObject> object = script::ObjectFactory::create(progId, m_safe);
    if (!object) raise(Err::CannotCreateObject, progId);
    return wrapOwnedHostObject(std::move(object));
}

// A built-in class (RegExp) comes first: a script class of the same name does not replace it.
Value Interpreter::newObject(const QString& className) {
    const QString lower = className.toLower();
    if (const ObjectClass* c = registry().classByName(lower)) return Value::object(c->create(*this));
    if (ClassDef* cls = scriptClass(lower)) {
        Ref<ClassInstance> instance(new ClassInstance(*this, *cls));
        if (!cls->fieldCode.empty()) {
            Frame f;
            f.me = instance.get();
            FrameSwitch use(m_frame, &f);
            runCode(cls->fieldCode);
        }
        if (cls->initialize) callProcedureWithValues(*cls->initialize, instance.get(), {});
        return Value::object(Ref<Object>(instance.get()));
    }
    raise(Err::ClassNotDefined, className);
}

// ===============================================================================================================
// Statements and calls

Value Interpreter::runFrame(Procedure& procedure, ClassInstance* me, Value** refs, std::uint64_t sharedSlots) {
    CallDepth depth(m_callDepth, m_stackBase, MaxCallDepth, MaxStackBytes);
    tick();
    Frame f;
    f.refs = refs;
    f.procedure = &procedure;
    f.me = me;
    f.sharedSlots = sharedSlots;
    f.withBase = m_withObjects.size();
    Ref<Object> keepMe(me);
    FrameSwitch use(m_frame, &f);
    runCode(procedure.code);
    return procedure.resultSlot >= 0 ? std::move(*refs[procedure.resultSlot]) : Value();
}

// The caller's argument slots become the callee's parameters: a variable given to a ByRef parameter is shared,
// everything else is the callee's own copy in the caller's slot. Array elements given to a ByRef parameter are
// copied in and written back after the call.
Value Interpreter::callProcedure(Procedure& procedure, ClassInstance* me, CallArgs args, const QString& name,
                                 const CallSite* site) {
    if (args.count != procedure.params.size()) raise(Err::WrongArgumentCount, name);
    FrameSlots locals(procedure.slotCount());
    std::uint64_t shared = 0;
    for (std::size_t i = 0; i < args.count; ++i) {
        if (args.refs[i]) {
            if (procedure.params[i].byRef) {
                locals.refs[i] = args.refs[i];
                shared |= std::uint64_t(1) << std::min<std::size_t>(i, 63);
                continue;
            }
            args.values[i] = *args.refs[i];
            args.refs[i] = nullptr;
        }
        locals.refs[i] = &args.values[i];
    }
    std::uint64_t writeBack = 0;
    if (site) {
        for (std::size_t k = 0; k < site->elements.size() && k < 64; ++k) {
            const CallSite::ElementArgument& element = site->elements[k];
            if (!procedure.params[std::size_t(element.argument)].byRef) continue;
            const Value* base = variable(element.base);
            if (base && base->isArray()) writeBack |= std::uint64_t(1) << k;
        }
    }
    Value result = runFrame(procedure, me, locals.refs, shared);
    for (std::size_t k = 0; writeBack; ++k, writeBack >>= 1) {
        if (!(writeBack & 1)) continue;
        const CallSite::ElementArgument& element = site->elements[k];
        Value final = args.values[element.argument];
        runCode(*element.writeBack, &final);
    }
    return result;
}

Value Interpreter::callProcedureWithValues(Procedure& procedure, ClassInstance* me, Args args) {
    if (args.size() != procedure.params.size()) raise(Err::WrongArgumentCount, procedure.name);
    FrameSlots locals(procedure.slotCount());
    for (std::size_t i = 0; i < args.size(); ++i)
        locals.values[i] = args[i];
    return runFrame(procedure, me, locals.refs, 0);
}

Value Interpreter::callBuiltin(const BuiltinFunction& function, Args args) {
    const int count = int(args.size());
    if (count < function.minArgs || count > function.maxArgs)
        raise(Err::WrongArgumentCount, QString::fromLatin1(function.name));
    try {
        return function.fn(*this, args);
    } catch (ScriptException& e) {
        nameInError(e, QString::fromLatin1(function.name));
        throw;
    }
}

Value Interpreter::callHostMember(GlobalEntry& entry, Args args) {
    if (!entry.host) raise(Err::ObjectRequired, entry.name);
    try {
        // A property given arguments is read, and the arguments index what it returned.
        if (!args.empty() &&
            script::HostBridge::findMember(entry.host, entry.name) == script::HostBridge::MemberKind::Property)
            return applyArguments(*this, fromVariant(script::HostBridge::get(entry.host, entry.name)), args);
        QVariantList list;
        for (const Value& v : args)
            list.append(toVariant(v.isMissing() ? Value() : v));
        const HostArgumentText text(*this, args);
        return fromVariant(script::HostBridge::call(entry.host, entry.name, list, &text));
    } catch (const script::HostError& e) {
        throw ScriptException(e.number(), e.description());
    }
}

namespace {

// The member an id names in a script class instance (438 for an id it does not have).
const ClassMember& memberOf(const ClassInstance& instance, int id) {
    const ClassDef& cls = instance.classDef();
    if (id < 0 || id >= int(cls.members.size())) raise(Err::NoSuchMember);
    return cls.members[std::size_t(id)];
}

// What reading a member that is not a field runs: its Sub or Function, else its Property Get.
Procedure& readerOf(const ClassMember& member) {
    Procedure* p = member.method ? member.method : member.get;
    if (!p) raise(Err::NoSuchMember, member.name);
    return *p;
}

} // namespace

Value Interpreter::callClassMember(ClassInstance& instance, int id, CallArgs args, const CallSite* site) {
    const ClassMember& member = memberOf(instance, id);
    if (member.field >= 0) return applyArguments(*this, instance.fields[std::size_t(member.field)], materialize(args));
    return callProcedure(readerOf(member), &instance, args, member.name, site);
}

Value Interpreter::invokeClassMember(ClassInstance& instance, int id, Args values) {
    const ClassMember& member = memberOf(instance, id);
    if (member.field >= 0) return applyArguments(*this, instance.fields[std::size_t(member.field)], values);
    Procedure& p = readerOf(member);
    if (values.size() != p.params.size()) raise(Err::WrongArgumentCount, member.name);
    return callProcedureWithValues(p, &instance, values);
}

void Interpreter::assignClassMember(ClassInstance& instance, int id, Args args, const Value& value, bool isSet) {
    const ClassMember& member = memberOf(instance, id);
    if (member.field >= 0) {
        Value& field = instance.fields[std::size_t(member.field)];
        if (args.empty()) {
            field = value;
        } else if (field.isArray()) {
            ArrayData& array = mutableArray(field);
            array.items[array.offsetOf(args)] = value;
        } else if (field.isObjectType()) {
            field.toObject().assign(*this, field.toObject().defaultMemberId(), args, value, isSet);
        } else {
            raise(Err::TypeMismatch);
        }
        return;
    }
    Procedure* p = isSet ? member.set : member.let;
    if (!p) p = isSet ? member.let : member.set;
    if (!p) raise(Err::WrongArgumentCount, member.name);
    std::vector<Value> all(args.begin(), args.end());
    all.push_back(value);
    if (all.size() != p->params.size()) raise(Err::WrongArgumentCount, member.name);
    callProcedureWithValues(*p, &instance, all);
}

} // namespace vbs
