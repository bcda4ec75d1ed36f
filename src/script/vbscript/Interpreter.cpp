/*
 * Runs parsed VBScript units. Each unit is installed into the module's global table, every name in
 * it is bound to a slot by Resolver, and then its statements run through exec and eval over a
 * chain of Frames. The Interpreter holds the globals, the current frame pointer, the With stack,
 * the Err state and the set of live class instances. EntryGuard brackets each host entry point and
 * sets the stack base and deadline. Calls go through callProcedure (argument expressions, with
 * ByRef binding) or callProcedureWithValues (ready values); both build FrameSlots and then call
 * runFrame. Errors travel as ScriptException, and execBlock stamps their position or, under Resume
 * Next, stores them in Err.
 */
#include "Interpreter.h"

#include "Parser.h"

#include "script/HostBridge.h"

#include <QObject>

#include <cmath>
#include <new>

namespace vbs {

// ===============================================================================================================
// The Err object

namespace {

// The script-visible Err object, registered as the constant global "Err" by the Interpreter
// constructor. It keeps no state of its own: each read and write goes straight to the
// interpreter's err fields, which setErr and clearErr also change.
class ErrObject final : public Object {
public:
    explicit ErrObject(Interpreter& in) : m_in(in) {}
    enum Member { Number, Description, Source, HelpFile, HelpContext, Raise, Clear };
    [[nodiscard]] QString typeName() const override { return QStringLiteral("ErrObject"); }
    // Expects a name already lowercased by the caller. An unknown name yields NoMember, which
    // MemberExpr turns into error 438 naming the member.
    [[nodiscard]] int memberId(const QString& lower) const override {
        static const QHash<QString, int> ids = {{QStringLiteral("number"), Number},
                                                {QStringLiteral("description"), Description},
                                                {QStringLiteral("source"), Source},
                                                {QStringLiteral("helpfile"), HelpFile},
                                                {QStringLiteral("helpcontext"), HelpContext},
                                                {QStringLiteral("raise"), Raise},
                                                {QStringLiteral("clear"), Clear}};
        return ids.value(lower, NoMember);
    }
    // Number is the default member, so an unqualified use of Err through its default member reads
    // the error number.
    [[nodiscard]] int defaultMemberId() const override { return Number; }
    // The same key for every ErrObject, so MemberExpr can reuse a member id it cached from another
    // evaluation.
    [[nodiscard]] const void* memberTableKey() const override { return &typeid(ErrObject); }

    // Raise does not fall through into Clear, because raiseError is noreturn. HelpFile and
    // HelpContext always read as an empty string and 0.
    Value invoke(Context& c, int id, Args args) override {
        switch (id) {
        case Number:
            return Value::longValue(m_in.err.number);
        case Description:
            return m_in.err.description;
        case Source:
            return m_in.err.source;
        case HelpFile:
            return QString();
        case HelpContext:
            return Value::longValue(0);
        case Raise:
            raiseError(c, args);
        case Clear:
            m_in.clearErr();
            return {};
        default:
            raise(Err::NoSuchMember);
        }
    }

    // Values pass through defaultValue before conversion, so assigning an object stores its
    // default member. HelpFile and HelpContext accept writes and discard them. Raise, Clear and
    // unknown ids give error 450, and any arguments are ignored.
    void assign(Context& c, int id, Args, const Value& value, bool) override {
        switch (id) {
        case Number:
            m_in.err.number = value.defaultValue(c).toLong();
            return;
        case Description:
            m_in.err.description = value.defaultValue(c).toString();
            return;
        case Source:
            m_in.err.source = value.defaultValue(c).toString();
            return;
        case HelpFile:
        case HelpContext:
            return;
        default:
            raise(Err::WrongArgumentCount);
        }
    }

private:
    // Err.Raise number[, source[, description]]: the catalogue's text when none is given.
    [[noreturn]] static void raiseError(Context& c, Args args) {
        // Err.Raise with no arguments is error 450, and number 0 is error 5, so an Err.Number of 0
        // always means that no error is set.
        if (args.empty()) raise(Err::WrongArgumentCount);
        const std::int32_t number = arg::longValue(c, args, 0);
        if (number == 0) raise(Err::InvalidCall);
        // Without a third argument the catalogue text is used. Err.Raise 9 gets the row-9 text,
        // while Err.Raise 9999 gets "" from the catalogue and then the generic text on the next
        // line.
        QString description = arg::string(c, args, 2, errorDescription(number));
        if (description.isEmpty()) description = QStringLiteral("Unbekannter Laufzeitfehler");
        // Thrown like any runtime error with a non-empty source, so nameInError leaves it alone
        // and execBlock either propagates it or stores it in Err.
        throw ScriptException(number, description, arg::string(c, args, 1, RuntimeSource));
    }

    Interpreter& m_in;
};

// Appends the callee's name to a catalogue message that does not name anything yet.
void nameInError(ScriptException& e, const QString& name) {
    // Only a catalogue error that is still untouched gets a name appended: empty source and the
    // catalogue's exact text. An exception from Err.Raise (always with a source), custom text or
    // an earlier appended name is skipped, so nested calls name only the innermost callee.
    if (e.source.isEmpty() && e.description == errorDescription(e.number))
        e.description += QStringLiteral(": '") + name + u'\'';
}

// Storage for a frame's locals: inline for small procedures, so most calls allocate nothing.
class FrameSlots {
public:
    // Procedures whose slotCount is 8 or less (parameters, locals and result) use the member
    // arrays. Larger ones get two heap arrays of exactly slotCount entries.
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
        // Every ref starts at its own value. callProcedure later points a ByRef parameter's ref at
        // the caller's variable, so reads and writes through Frame::refs reach the caller's
        // storage. The slots live in the caller's stack frame and must not outlive the call.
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

// Swaps the interpreter's current frame pointer and restores it on destruction, also while an
// exception unwinds. So when an error leaves a procedure, m_frame is back at the caller's frame
// before the caller's execBlock checks resumeNext. Copying is deleted because two restores would
// overwrite each other.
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

// The arguments of a call as values, in a small buffer.
class ArgValues {
public:
    // Evaluates the arguments left to right. An omitted argument, as in f(1,,3), has a null item
    // and becomes Value::missing(). With more than 4 arguments the values go to the vector and not
    // the inline array.
    ArgValues(Interpreter& in, ArgList& args) {
        const std::size_t count = args.items.size();
        if (count > Inline) m_heap.resize(count);
        m_values = count > Inline ? m_heap.data() : m_inline;
        for (std::size_t i = 0; i < count; ++i) {
            Expr* a = args.items[i].get();
            m_values[i] = a ? a->eval(in) : Value::missing();
        }
        m_count = count;
    }
    [[nodiscard]] Args span() const { return {m_values, m_count}; }

private:
    static constexpr std::size_t Inline = 4;
    Value m_inline[Inline];
    std::vector<Value> m_heap;
    Value* m_values;
    std::size_t m_count;
};

} // namespace

// ===============================================================================================================
// Resolver: binds every name of a unit to its slot before the unit runs.

class Resolver {
public:
    Resolver(Interpreter& in, bool explicitDeclarations) : in(in), explicitDeclarations(explicitDeclarations) {}

    void block(Block& b) {
        for (auto& s : b)
            s->resolve(*this);
    }

    // Lookup order: the function's result variable, declared locals, class fields and members,
    // declared globals, built-in functions, built-in constants, and finally an implicit variable.
    // A local therefore shadows a global of the same name, and a declared global hides a built-in
    // of that name.
    void bind(NameExpr& n) {
        n.explicitDeclarations = explicitDeclarations;
        Binding& b = n.binding;
        if (proc) {
            // Inside Function f, a bare "f" is the result slot. "f(...)" is treated as a call, so
            // it also skips the locals lookup and goes on to the global procedure.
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
                // A field binds to its storage slot. A property or method binds to its member
                // index and is run through invokeClassMember on Me.
                if (member.field >= 0)
                    b = {Binding::Kind::Field, member.field};
                else
                    b = {Binding::Kind::Member, *found};
                return;
            }
        }
        const int existing = in.findGlobal(n.lowerName);
        // Entries of kind Undeclared exist for names that globalIndex has merely seen, so they do
        // not count as declarations. Such a name continues down the lookup order.
        if (existing >= 0 && in.global(existing).kind != GlobalEntry::Kind::Undeclared) {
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
        // For Execute or Eval inside a procedure, the frame's slots are already allocated. An
        // implicit local created when the procedure itself was resolved is reused, found under the
        // same QChar(1)-prefixed key that the procedure's own resolution gives it.
        if (proc && fixedLocals) {
            // code run by Execute or Eval inside a procedure: the frame exists, so no new locals
            const auto implicit = proc->locals.constFind(QChar(1) + n.lowerName);
            if (implicit != proc->locals.constEnd()) {
                b.kind = Binding::Kind::Dynamic;
                b.global = in.globalIndex(n.name);
                b.slot = *implicit;
                return;
            }
        }
        // globalIndex creates the global entry if needed. A Dynamic binding keeps both the global
        // index and the local slot, and at run time the global wins once something has declared
        // it, for example ExecuteGlobal.
        const int g = in.globalIndex(n.name);
        if (proc && !fixedLocals) {
            b.kind = Binding::Kind::Dynamic;
            b.global = g;
            // addLocal grows the procedure's slot count before it runs, so FrameSlots later has
            // room for the slot. This is why fixedLocals forbids it for a frame that already
            // exists.
            b.slot = proc->addLocal(QChar(1) + n.name); // the implicit local, out of reach of declared names
        } else {
            b.kind = Binding::Kind::Global;
            b.global = g;
        }
    }

    // Resolution errors have no enclosing statement to stamp them, so the position comes from the
    // expression.
    [[noreturn]] static void fail(Err error, const Expr& at) {
        ScriptException e(error);
        e.line = at.line;
        e.column = at.column;
        throw e;
    }

    Interpreter& in;
    bool explicitDeclarations;
    Procedure* proc = nullptr;
    ClassDef* cls = nullptr;
    bool fixedLocals = false; // resolving into a running frame: unknown names are globals
};

// ===============================================================================================================
// Class instances

ClassInstance::ClassInstance(Interpreter& interpreter, ClassDef& cls)
    : fields(std::size_t(cls.fieldCount)), m_interpreter(&interpreter), m_class(cls) {
    // Every live instance is recorded so the destructor can reach instances still held by
    // reference cycles once the globals are cleared.
    interpreter.instances.insert(this);
}

ClassInstance::~ClassInstance() {
    // The destructor nulls m_interpreter for instances that outlive the interpreter, so they skip
    // this erase.
    if (m_interpreter) m_interpreter->instances.erase(this);
}

QString ClassInstance::typeName() const {
    return m_class.name;
}

int ClassInstance::memberId(const QString& lowerName) const {
    return m_class.memberIndex.value(lowerName, NoMember);
}

// Host and built-in callers pass evaluated values, so no ArgList is given.
Value ClassInstance::invoke(Context&, int id, Args args) {
    return m_interpreter->invokeClassMember(*this, id, nullptr, args);
}

void ClassInstance::assign(Context&, int id, Args args, const Value& value, bool isSet) {
    m_interpreter->assignClassMember(*this, id, args, value, isSet);
}

// Class_Terminate runs when the last reference goes; the instance is kept alive meanwhile (and survives when the
// handler stored Me somewhere).
void ClassInstance::lastReferenceGone() noexcept {
    // Class_Terminate is skipped while the interpreter shuts down. Setting m_refs to 1 keeps the
    // instance alive while the handler runs, including while Me values inside it are dropped. If
    // the count is still above 0 afterwards, the handler stored Me somewhere and the instance
    // survives.
    if (m_interpreter && m_class.terminate && !m_interpreter->shuttingDown) {
        m_refs = 1;
        try {
            m_interpreter->callProcedureWithValues(*m_class.terminate, this, {});
        } catch (...) { // errors in Class_Terminate have nowhere to go
        }
        if (--m_refs > 0) return;
    }
    delete this;
}

// ===============================================================================================================
// Interpreter: set-up and the global module

Interpreter::Interpreter() : m_errObject(new ErrObject(*this)) {
    // Err is a Constant, so "Err = x" raises error 501 in NameExpr::assign. The object is also
    // held in m_errObject for errObject().
    GlobalEntry& err = global(globalIndex(QStringLiteral("Err")));
    err.kind = GlobalEntry::Kind::Constant;
    err.value = Value::object(m_errObject);
}

Interpreter::~Interpreter() {
    // Let Class_Terminate run for what the module holds, then break the cycles that remain without running
    // script code.
    try {
        // The EntryGuard gives Class_Terminate handlers a stack base and a deadline. Clearing
        // every global drops the module's references, so Terminate runs for instances held only
        // there. The try block keeps a timeout or script error from escaping the destructor.
        EntryGuard entry(*this);
        for (GlobalEntry& g : m_globals)
            g.value = Value();
    } catch (...) {
    }
    shuttingDown = true;
    // Snapshot first: clearing fields destroys instances, which erase themselves from the set. The
    // Refs keep each instance alive while its fields are moved out and released with shuttingDown
    // set, so no Terminate runs. Nulling m_interpreter lets the last Ref release instances without
    // touching this interpreter.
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

// Case-insensitive: the key is the lowercase name, and the entry keeps the spelling of its first
// use. Entries are only ever appended, so an index once returned stays valid.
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
    // An explicit source, from Err.Raise or a host, is kept. Otherwise the error number decides
    // between the compile and runtime source.
    err.source = e.source.isEmpty() ? (e.isCompile() ? CompileSource : RuntimeSource) : e.source;
}

void Interpreter::clearErr() {
    err = ErrState{};
}

const Value& Interpreter::withObject() const {
    // With the With stack empty (a ".member" outside a With block), this is error 505.
    if (m_with.empty()) raise(Err::InvalidReference);
    return m_with.back();
}

void Interpreter::addObject(const QString& name, QObject* object, bool addMembers) {
    GlobalEntry& entry = global(globalIndex(name));
    entry.kind = GlobalEntry::Kind::Constant;
    entry.value = wrapHostObject(object);
    if (!addMembers) return;
    // Each host member becomes a global that forwards to the object. A member name the script
    // already declared is skipped; a repeated addObject moves an existing host-member entry to the
    // new object.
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
    for (const Unit::GlobalVariable& v : unit.globalVariables) {
        GlobalEntry& g = global(globalIndex(v.name));
        // A variable only claims an entry that is undeclared or a host member. It never replaces a
        // procedure or an earlier Dim or Const.
        if (g.kind == GlobalEntry::Kind::Undeclared || g.kind == GlobalEntry::Kind::HostMember) {
            g.kind = v.isConstant ? GlobalEntry::Kind::Constant : GlobalEntry::Kind::Variable;
            g.host = nullptr;
        }
    }
    for (auto& p : unit.procedures) {
        GlobalEntry& g = global(globalIndex(p->name));
        // A procedure always takes the entry, even over a variable of the same name, and drops
        // that variable's value.
        g.kind = GlobalEntry::Kind::Procedure;
        g.procedure = p.get();
        g.host = nullptr;
        g.value = Value();
    }
    // Classes are keyed by lowercase name, and a later unit's class replaces an earlier one of
    // that name.
    for (auto& c : unit.classes)
        m_classes.insert(c->name.toLower(), c.get());
}

// With a scope (Execute or Eval inside a procedure), the unit's top-level code resolves against
// that procedure's locals and Me's class. Its own procedures and classes resolve as usual.
void Interpreter::resolveUnit(Unit& unit, const Frame* scope) {
    Resolver top(*this, unit.explicitDeclarations);
    if (scope) {
        top.proc = scope->procedure;
        top.cls = scope->me ? &scope->me->classDef() : nullptr;
        top.fixedLocals = true;
    }
    top.block(unit.globalDims);
    top.block(unit.body);
    if (unit.expression) unit.expression->resolve(top);
    // Each procedure gets a fresh Resolver, so its locals are invisible to other procedures.
    // Procedures inside a class also see that class's members.
    auto resolveProcedure = [&](Procedure& p, ClassDef* cls) {
        Resolver r(*this, unit.explicitDeclarations);
        r.proc = &p;
        r.cls = cls;
        r.block(p.dims);
        r.block(p.body);
    };
    for (auto& p : unit.procedures)
        resolveProcedure(*p, nullptr);
    for (auto& c : unit.classes) {
        Resolver r(*this, unit.explicitDeclarations);
        r.cls = c.get();
        // Field Dims see only the class. newObject runs them in a frame whose me is the new
        // instance.
        r.block(c->fieldDims);
        for (auto& p : c->procedures)
            resolveProcedure(*p, c.get());
    }
}

// The top frame has no procedure, so the unit's names were bound as globals and its refs are never
// read.
void Interpreter::runUnit(Unit& unit) {
    Frame top;
    FrameSwitch use(m_frame, &top);
    execBlock(unit.globalDims);
    execBlock(unit.body);
}

void Interpreter::addCode(const QString& code) {
    EntryGuard entry(*this);
    auto unit = parseProgram(code);
    Unit& kept = *unit;
    // The unit must be owned before install, which stores raw pointers to its procedures and
    // classes. A parse error throws before anything is installed. Install comes before resolve
    // because binding reads the entry kinds that install sets.
    m_units.push_back(std::move(unit)); // procedures and classes live as long as the module
    install(kept);
    resolveUnit(kept);
    runUnit(kept);
}

Value Interpreter::evalExpression(const QString& expression) {
    EntryGuard entry(*this);
    return evaluate(expression);
}

// Eval inside a procedure sees its locals (and Me's members), as the code written there would.
Value Interpreter::evaluate(const QString& expression) {
    auto unit = parseExpression(expression);
    const bool local = m_frame->procedure != nullptr;
    resolveUnit(*unit, local ? m_frame : nullptr);
    // The copy shares the caller's refs, so the evaluated code reads and writes the caller's
    // locals. Resetting resumeNext in the copy keeps the caller's On Error setting out of the
    // evaluated code.
    Frame scope = local ? *m_frame : Frame{};
    scope.resumeNext = false;
    FrameSwitch use(m_frame, &scope);
    return unit->expression->eval(*this);
}

// Execute runs in the scope of its caller, ExecuteGlobal in the global module; procedures and classes they
// declare stay in the module. Errors are reported at the statement that called them.
void Interpreter::execute(const QString& code, bool global) {
    try {
        auto unit = parseProgram(code);
        Unit& kept = *unit;
        // A unit with only statements is not kept, and it is destroyed at the end of the try block
        // once it has run.
        if (!kept.procedures.empty() || !kept.classes.empty())
            m_units.push_back(std::move(unit)); // the module keeps what it declares
        install(kept);
        // ExecuteGlobal, or Execute at top level, runs like addCode in a fresh top frame.
        const bool local = !global && m_frame->procedure != nullptr;
        resolveUnit(kept, local ? m_frame : nullptr);
        if (local) {
            Frame scope = *m_frame;
            scope.resumeNext = false;
            FrameSwitch use(m_frame, &scope);
            execBlock(kept.globalDims);
            execBlock(kept.body);
        } else {
            runUnit(kept);
        }
    } catch (ScriptException& e) {
        // The zeroed position makes the caller's execBlock stamp the Execute statement's position.
        e.line = 0;
        e.column = 0;
        throw;
    }
}

Procedure* Interpreter::globalProcedure(const QString& name) const {
    const int index = findGlobal(name.toLower());
    if (index < 0) return nullptr;
    const GlobalEntry& g = m_globals[std::size_t(index)];
    return g.kind == GlobalEntry::Kind::Procedure ? g.procedure : nullptr;
}

// The host calls a Sub or Function by name. A name that is not a global procedure gives error 35
// with the name.
Value Interpreter::run(const QString& name, Args args) {
    EntryGuard entry(*this);
    Procedure* procedure = globalProcedure(name);
    if (!procedure) raise(Err::UndefinedProcedure, name);
    return callProcedureWithValues(*procedure, nullptr, args);
}

Value Interpreter::runProcedure(Procedure& procedure, Args args) {
    EntryGuard entry(*this);
    return callProcedureWithValues(procedure, nullptr, args);
}

EntryGuard::EntryGuard(Interpreter& in) : m_in(in), m_savedFrame(in.m_frame) {
    // Only the outermost entry records the stack base, zeroes the budget and sets the deadline. A
    // nested entry, such as a host callback that calls run again, shares the outer entry's
    // deadline and stack measurement.
    if (in.m_entryDepth++ == 0) {
        char here;
        in.m_stackBase = &here;
        in.m_budget = 0;
        in.m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(in.m_timeoutMs);
    }
}

EntryGuard::~EntryGuard() {
    --m_in.m_entryDepth;
    // The frame is restored even when the entry point throws, so a failed call never leaves
    // m_frame pointing into a destroyed frame.
    m_in.m_frame = m_savedFrame;
}

void Interpreter::checkDeadline() {
    // Refills the budget to 2000. A timeout of 0 or less disables the check, and otherwise passing
    // the deadline throws the uncatchable timeout.
    m_budget = 2000;
    if (m_timeoutMs > 0 && std::chrono::steady_clock::now() > m_deadline)
        throw ScriptException(TimeoutNumber, TimeoutDescription);
}

Value Interpreter::createObject(const QString& progId) {
    const ObjectClass* c = registry().classByProgId(progId);
    // An unknown ProgID, or in safe mode a class not marked safe for scripting, gives error 429
    // naming the ProgID.
    if (!c || (m_safe && !c->safeForScripting)) raise(Err::CannotCreateObject, progId);
    return Value::object(c->create(*this));
}

Value Interpreter::newObject(const QString& className) {
    const QString lower = className.toLower();
    if (ClassDef* cls = scriptClass(lower)) {
        // The Ref keeps the instance alive before anything else can release it. Field Dims run in
        // a frame with me set, so they reach the new instance's fields, and Class_Initialize runs
        // only after that.
        Ref<ClassInstance> instance(new ClassInstance(*this, *cls));
        {
            Frame f;
            f.me = instance.get();
            FrameSwitch use(m_frame, &f);
            execBlock(cls->fieldDims);
        }
        if (cls->initialize) callProcedureWithValues(*cls->initialize, instance.get(), {});
        return Value::object(Ref<Object>(instance.get()));
    }
    if (const ObjectClass* c = registry().classByName(lower)) return Value::object(c->create(*this));
    // Script classes are checked before registry classes of the same name. A name that neither
    // knows is error 506.
    raise(Err::ClassNotDefined, className);
}

// ===============================================================================================================
// Statements and calls

Flow Interpreter::execBlock(Block& block) {
    // Returns at the first non-Normal flow (Exit Sub, Exit For and the like), so the enclosing
    // loop or procedure handles it.
    for (auto& s : block) {
        try {
            const Flow flow = s->exec(*this);
            if (flow != Flow::Normal) return flow;
        } catch (ScriptException& e) {
            // Only an unstamped error takes this statement's position, so the innermost statement
            // that failed is the one reported.
            if (e.line == 0) {
                e.line = s->line;
                e.column = s->column;
            }
            // Under Resume Next the error goes into Err and the block continues with the next
            // statement. The flag is per frame, so an error in a callee without On Error unwinds
            // to the caller's statement and its setting.
            if (!m_frame->resumeNext || e.isTimeout()) throw;
            setErr(e);
        } catch (const std::bad_alloc&) {
            ScriptException e(Err::OutOfMemory);
            e.line = s->line;
            e.column = s->column;
            if (!m_frame->resumeNext) throw e;
            setErr(e);
        }
    }
    return Flow::Normal;
}

namespace {

// Counts nested calls and watches the native stack, so that runaway recursion ends in error 28.
class CallDepth {
public:
    // Measures stack use as the stack base minus the current local's address. When the depth or
    // that distance is over its limit, the increment is undone before error 28, so the
    // destructor's decrement stays balanced.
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

} // namespace

// Runs one call: depth check, tick, a new Frame over the given refs, Dims then body, and finally
// the result slot moved out.
Value Interpreter::runFrame(Procedure& procedure, ClassInstance* me, Value** refs) {
    CallDepth depth(m_callDepth, m_stackBase, MaxCallDepth, MaxStackBytes);
    tick();
    Frame f;
    f.refs = refs;
    f.procedure = &procedure;
    f.me = me;
    // Holds the instance for the whole call, so a method that drops the last outside reference to
    // its object still runs to the end.
    Ref<Object> keepMe(me);
    FrameSwitch use(m_frame, &f);
    if (!procedure.dims.empty()) execBlock(procedure.dims);
    execBlock(procedure.body);
    // A Sub has no result slot and returns Empty. For a Function, the value in its result slot is
    // moved out.
    return procedure.resultSlot >= 0 ? std::move(*refs[procedure.resultSlot]) : Value();
}

Value Interpreter::callProcedure(Procedure& procedure, ClassInstance* me, ArgList& args, const QString& name) {
    const std::size_t count = args.items.size();
    // The argument count must equal the parameter count exactly. A fixed count can only be met
    // with missing values, as in f(1,,3).
    if (count != procedure.params.size()) raise(Err::WrongArgumentCount, name);
    FrameSlots locals(procedure.slotCount());
    // Array elements passed ByRef are copied in and written back after the call.
    std::vector<std::size_t> writeBack;
    for (std::size_t i = 0; i < count; ++i) {
        Expr* a = args.items[i].get();
        if (!a) {
            locals.values[i] = Value::missing();
            continue;
        }
        if (procedure.params[i].byRef) {
            // A ByRef plain variable: the parameter aliases the caller's storage, so writes are
            // visible at once. Expressions, constants and calls give no reference and are passed
            // by value.
            if (Value* ref = a->reference(*this)) {
                locals.refs[i] = ref;
                continue;
            }
            // A ByRef a(i): an element cannot be aliased, so it is copied in here and assigned
            // back after the call. The probe checks whether the bare name is an array; otherwise,
            // as with a function call f(x), the value is passed one way only.
            if (a->kind == Expr::Kind::Name && static_cast<NameExpr*>(a)->args.present) {
                NameExpr* n = static_cast<NameExpr*>(a);
                NameExpr probe; // the variable without its subscripts
                probe.binding = n->binding;
                probe.explicitDeclarations = n->explicitDeclarations;
                probe.name = n->name;
                Value* base = n->binding.kind == Binding::Kind::Member ? nullptr : probe.reference(*this);
                if (base && base->isArray()) writeBack.push_back(i);
            }
        }
        locals.values[i] = a->eval(*this);
    }
    Value result = runFrame(procedure, me, locals.refs);
    for (std::size_t i : writeBack)
        args.items[i]->assign(*this, locals.values[i], locals.values[i].isObjectType());
    return result;
}

Value Interpreter::callProcedureWithValues(Procedure& procedure, ClassInstance* me, Args args) {
    // By-value entry for hosts, Class_Initialize, Class_Terminate and property assignments. The
    // count must match exactly.
    if (args.size() != procedure.params.size()) raise(Err::WrongArgumentCount, procedure.name);
    FrameSlots locals(procedure.slotCount());
    for (std::size_t i = 0; i < args.size(); ++i)
        locals.values[i] = args[i];
    return runFrame(procedure, me, locals.refs);
}

void Interpreter::evaluateArgs(ArgList& args, std::vector<Value>& out) {
    out.clear();
    out.reserve(args.items.size());
    for (auto& a : args.items)
        out.push_back(a ? a->eval(*this) : Value::missing());
}

Value Interpreter::callBuiltin(const BuiltinFunction& function, ArgList& args) {
    const int count = int(args.items.size());
    // The range check comes before any argument is evaluated, so a wrong count never runs argument
    // code.
    if (count < function.minArgs || count > function.maxArgs)
        raise(Err::WrongArgumentCount, QString::fromLatin1(function.name));
    constexpr int Inline = 6;
    Value inlineValues[Inline];
    std::vector<Value> heap;
    Value* values = inlineValues;
    if (count > Inline) {
        heap.resize(std::size_t(count));
        values = heap.data();
    }
    for (int i = 0; i < count; ++i) {
        Expr* a = args.items[std::size_t(i)].get();
        values[i] = a ? a->eval(*this) : Value::missing();
    }
    try {
        return function.fn(*this, Args(values, std::size_t(count)));
    } catch (ScriptException& e) {
        // An untouched catalogue error from the built-in gets the function's name appended, for
        // example "Typen unverträglich: 'f'".
        nameInError(e, QString::fromLatin1(function.name));
        throw;
    }
}

Value Interpreter::callHostMember(GlobalEntry& entry, ArgList& args) {
    // A host-member entry without an object is error 424 with the member's name.
    if (!entry.host) raise(Err::ObjectRequired, entry.name);
    ArgValues values(*this, args);
    try {
        // A property given arguments is read, and the arguments index what it returned.
        if (!args.items.empty() &&
            script::HostBridge::findMember(entry.host, entry.name) == script::HostBridge::MemberKind::Property)
            return applyArguments(*this, fromVariant(script::HostBridge::get(entry.host, entry.name)), values.span());
        QVariantList list;
        for (const Value& v : values.span())
            list.append(toVariant(v.isMissing() ? Value() : v));
        return fromVariant(script::HostBridge::call(entry.host, entry.name, list));
    } catch (const script::HostError& e) {
        // Host failures become script errors with the host's number and text, so On Error can
        // handle them.
        throw ScriptException(e.number(), e.description());
    }
}

Value Interpreter::invokeClassMember(ClassInstance& instance, int id, ArgList* args, Args values) {
    ClassDef& cls = instance.classDef();
    // Ids outside the member table give error 438.
    if (id < 0 || id >= int(cls.members.size())) raise(Err::NoSuchMember);
    ClassMember& member = cls.members[std::size_t(id)];
    if (member.field >= 0) {
        const Value& field = instance.fields[std::size_t(member.field)];
        // A field named with arguments from Me's code, for example arr(2) inside the class: the
        // subscripts are evaluated and applied to the field's value.
        if (args) {
            std::vector<Value> subscripts;
            evaluateArgs(*args, subscripts);
            return applyArguments(*this, field, subscripts);
        }
        return applyArguments(*this, field, values);
    }
    // A method takes precedence over a Property Get of the same member. A member with neither, for
    // example a Let-only property, is error 438.
    Procedure* p = member.method ? member.method : member.get;
    if (!p) raise(Err::NoSuchMember, member.name);
    if (args) return callProcedure(*p, &instance, *args, member.name);
    if (values.size() != p->params.size()) raise(Err::WrongArgumentCount, member.name);
    return callProcedureWithValues(*p, &instance, values);
}

void Interpreter::assignClassMember(ClassInstance& instance, int id, Args args, const Value& value, bool isSet) {
    ClassDef& cls = instance.classDef();
    if (id < 0 || id >= int(cls.members.size())) raise(Err::NoSuchMember);
    ClassMember& member = cls.members[std::size_t(id)];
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
    // Set prefers Property Set and Let prefers Property Let, each falling back to the other. The
    // value is appended as the last argument, so Property Let P(i, v) receives the index and then
    // the value.
    Procedure* p = isSet ? member.set : member.let;
    if (!p) p = isSet ? member.let : member.set;
    if (!p) raise(Err::WrongArgumentCount, member.name);
    std::vector<Value> all(args.begin(), args.end());
    all.push_back(value);
    if (all.size() != p->params.size()) raise(Err::WrongArgumentCount, member.name);
    callProcedureWithValues(*p, &instance, all);
}

// ===============================================================================================================
// Expressions

void Expr::assign(Interpreter&, const Value&, bool) {
    raise(Err::IllegalAssignment);
}

void ArgList::resolve(Resolver& r) {
    for (auto& a : items)
        if (a) a->resolve(r);
}

void NameExpr::resolve(Resolver& r) {
    r.bind(*this);
    args.resolve(r);
}

namespace {

// Without parentheses the value is returned as it is. One subscript on an array takes the fast
// path, and anything else is evaluated with ArgValues and applied through applyArguments.
Value indexed(Interpreter& in, const Value& base, ArgList& args) {
    if (!args.present) return base;
    if (base.isArray() && args.items.size() == 1 && args.items[0]) {
        const Value subscript = args.items[0]->eval(in);
        // the subscript may have run code that replaced the array
        if (base.isArray()) {
            const ArrayData& array = *base.asArray();
            return array.items[array.offsetOf(Args(&subscript, 1))];
        }
        return applyArguments(in, base, Args(&subscript, 1));
    }
    ArgValues values(in, args);
    return applyArguments(in, base, values.span());
}

// An array target has one element written. An object target is written through its default member,
// held by keep so the assignment cannot destroy it midway. Any other target is error 13.
void assignIndexed(Interpreter& in, Value& target, ArgList& args, const Value& value, bool isSet) {
    ArgValues values(in, args);
    if (target.isArray()) {
        ArrayData& array = mutableArray(target);
        array.items[array.offsetOf(values.span())] = value;
        return;
    }
    if (target.isObjectType()) {
        Object& object = target.toObject();
        Ref<Object> keep(&object);
        const int id = object.defaultMemberId();
        if (id == Object::NoMember) raise(Err::NoSuchMember);
        object.assign(in, id, values.span(), value, isSet);
        return;
    }
    raise(Err::TypeMismatch);
}

} // namespace

// Dispatches on the binding that the Resolver set. Unresolved only reaches the end as error 51.
Value NameExpr::eval(Interpreter& in) {
    switch (binding.kind) {
    case Binding::Kind::Local:
        return indexed(in, *in.frame().refs[binding.slot], args);
    case Binding::Kind::Field:
        return indexed(in, in.frame().me->fields[std::size_t(binding.slot)], args);
    case Binding::Kind::Dynamic:
        // A Dynamic name uses its implicit local until the global is declared. Under Option
        // Explicit the implicit local is error 500, and using it with parentheses or as a
        // statement (a call of an unknown name) is error 13.
        if (in.global(binding.global).kind == GlobalEntry::Kind::Undeclared) {
            if (explicitDeclarations) raise(Err::UndefinedVariable, name);
            if (args.present || asStatement) raise(Err::TypeMismatch, name);
            return indexed(in, *in.frame().refs[binding.slot], args);
        }
        [[fallthrough]];
    case Binding::Kind::Global: {
        GlobalEntry& g = in.global(binding.global);
        switch (g.kind) {
        case GlobalEntry::Kind::Variable:
        case GlobalEntry::Kind::Constant:
            return indexed(in, g.value, args);
        case GlobalEntry::Kind::Procedure:
            return in.callProcedure(*g.procedure, nullptr, args, g.name);
        case GlobalEntry::Kind::HostMember:
            return in.callHostMember(g, args);
        // An undeclared global read without Option Explicit gives Empty and does not declare the
        // name.
        case GlobalEntry::Kind::Undeclared:
            if (explicitDeclarations) raise(Err::UndefinedVariable, name);
            if (args.present || asStatement) raise(Err::TypeMismatch, name);
            return {};
        }
        return {};
    }
    case Binding::Kind::Member:
        return in.invokeClassMember(*in.frame().me, binding.slot, &args, {});
    case Binding::Kind::Builtin:
        return in.callBuiltin(*binding.builtin, args);
    case Binding::Kind::Constant:
        return indexed(in, *binding.constant, args);
    case Binding::Kind::Unresolved:
        break;
    }
    raise(Err::InternalError);
}

Value* NameExpr::reference(Interpreter& in) {
    // Only plain names have a reference. Procedures, host members, constants and built-ins yield
    // nullptr, so callers pass them by value or raise.
    if (args.present) return nullptr;
    switch (binding.kind) {
    case Binding::Kind::Local:
        return in.frame().refs[binding.slot];
    case Binding::Kind::Field:
        return &in.frame().me->fields[std::size_t(binding.slot)];
    case Binding::Kind::Dynamic:
        if (in.global(binding.global).kind == GlobalEntry::Kind::Undeclared) {
            if (explicitDeclarations) raise(Err::UndefinedVariable, name);
            return in.frame().refs[binding.slot];
        }
        [[fallthrough]];
    case Binding::Kind::Global: {
        GlobalEntry& g = in.global(binding.global);
        if (g.kind == GlobalEntry::Kind::Undeclared) {
            if (explicitDeclarations) raise(Err::UndefinedVariable, name);
            // The first reference to an undeclared global declares it implicitly as a variable.
            g.kind = GlobalEntry::Kind::Variable;
        }
        return g.kind == GlobalEntry::Kind::Variable ? &g.value : nullptr;
    }
    default:
        return nullptr;
    }
}

void NameExpr::assign(Interpreter& in, const Value& value, bool isSet) {
    // A class member is assigned through its Property Let or Set on Me, with the evaluated
    // subscripts as leading arguments.
    if (binding.kind == Binding::Kind::Member) {
        ArgValues values(in, args);
        in.assignClassMember(*in.frame().me, binding.slot, values.span(), value, isSet);
        return;
    }
    if (binding.kind == Binding::Kind::Global || binding.kind == Binding::Kind::Dynamic) {
        GlobalEntry& g = in.global(binding.global);
        // A host property write takes no arguments. Host failures become script errors.
        if (g.kind == GlobalEntry::Kind::HostMember) {
            if (args.present && !args.items.empty()) raise(Err::WrongArgumentCount, name);
            try {
                script::HostBridge::set(g.host, g.name, toVariant(value));
            } catch (const script::HostError& e) {
                throw ScriptException(e.number(), e.description());
            }
            return;
        }
        // Assigning to a constant or procedure entry is error 501 with the name.
        if (g.kind == GlobalEntry::Kind::Constant || g.kind == GlobalEntry::Kind::Procedure)
            raise(Err::IllegalAssignment, name);
    }
    if (binding.kind == Binding::Kind::Builtin || binding.kind == Binding::Kind::Constant)
        raise(Err::IllegalAssignment, name);
    NameExpr* self = this;
    Value* target = nullptr;
    // For a(i) = v, args.present is cleared for a moment so reference returns the bare variable,
    // and it is restored on any exception. A name without storage is error 13.
    if (args.present) {
        const bool saved = self->args.present;
        self->args.present = false;
        try {
            target = reference(in);
        } catch (...) {
            self->args.present = saved;
            throw;
        }
        self->args.present = saved;
        if (!target) raise(Err::TypeMismatch, name);
        assignIndexed(in, *target, args, value, isSet);
        return;
    }
    target = reference(in);
    if (!target) raise(Err::IllegalAssignment, name);
    *target = value;
}

void MemberExpr::resolve(Resolver& r) {
    if (object) object->resolve(r);
    args.resolve(r);
}

namespace {

ClassInstance* asClassInstance(Object& o) {
    // Checking for a non-null table key avoids the dynamic_cast for objects that have no member
    // table key.
    return o.memberTableKey() && dynamic_cast<ClassInstance*>(&o) ? static_cast<ClassInstance*>(&o) : nullptr;
}

} // namespace

Value MemberExpr::eval(Interpreter& in) {
    const Value target = object ? object->eval(in) : in.withObject();
    Object& o = target.toObject();
    int id;
    // The member id cached at this expression is reused when the object reports the same non-null
    // table key as last time. Otherwise the name is looked up and the cache refilled.
    if (cachedTable && o.memberTableKey() == cachedTable) {
        id = cachedId;
    } else {
        id = o.memberId(lowerName);
        if (id == Object::NoMember) raise(Err::NoSuchMember, name);
        cachedTable = o.memberTableKey();
        cachedId = id;
    }
    if (ClassInstance* instance = asClassInstance(o)) {
        const ClassMember& member = instance->classDef().members[std::size_t(id)];
        // A private member is reachable only from code whose Me is this same instance. Otherwise
        // it reads as missing, error 438.
        if (!member.isPublic && in.frame().me != instance) raise(Err::NoSuchMember, name);
        return in.invokeClassMember(*instance, id, &args, {});
    }
    ArgValues values(in, args);
    try {
        return o.invoke(in, id, values.span());
    } catch (ScriptException& e) {
        // Untouched catalogue errors from a native object get the member name appended.
        nameInError(e, name);
        throw;
    }
}

void MemberExpr::assign(Interpreter& in, const Value& value, bool isSet) {
    const Value target = object ? object->eval(in) : in.withObject();
    Object& o = target.toObject();
    // Assignments look the id up every time and do not use the read cache.
    const int id = o.memberId(lowerName);
    if (id == Object::NoMember) raise(Err::NoSuchMember, name);
    if (ClassInstance* instance = asClassInstance(o)) {
        const ClassMember& member = instance->classDef().members[std::size_t(id)];
        if (!member.isPublic && in.frame().me != instance) raise(Err::NoSuchMember, name);
    }
    ArgValues values(in, args);
    o.assign(in, id, values.span(), value, isSet);
}

void IndexExpr::resolve(Resolver& r) {
    base->resolve(r);
    args.resolve(r);
}

Value IndexExpr::eval(Interpreter& in) {
    return indexed(in, base->eval(in), args);
}

void IndexExpr::assign(Interpreter& in, const Value& value, bool isSet) {
    Value target = base->eval(in);
    // Only an object can take an indexed assignment here. An array value would be a temporary
    // copy, so that is error 501.
    if (!target.isObjectType()) raise(Err::IllegalAssignment);
    assignIndexed(in, target, args, value, isSet);
}

void UnaryExpr::resolve(Resolver& r) {
    operand->resolve(r);
}

Value UnaryExpr::eval(Interpreter& in) {
    Value v = operand->eval(in);
    // Unary plus returns the operand unconverted, objects included. Negation and Not first take
    // the default value.
    if (op == Op::Plus) return v;
    v = v.defaultValue(in);
    return op == Op::Negate ? negate(v) : logicalNot(v);
}

void BinaryExpr::resolve(Resolver& r) {
    left->resolve(r);
    right->resolve(r);
}

Value BinaryExpr::eval(Interpreter& in) {
    Value l = left->eval(in);
    Value r = right->eval(in);
    // Is compares object identity, and Nothing counts as a null identity, so Nothing Is Nothing is
    // True. A non-object operand is error 424.
    if (op == BinaryOp::Is) {
        if (!l.isObjectType() || !r.isObjectType()) raise(Err::ObjectRequired);
        const void* a = l.isNothing() ? nullptr : l.asObject()->identity();
        const void* b = r.isNothing() ? nullptr : r.asObject()->identity();
        return Value::boolean(a == b);
    }
    // the common cases first: sums of Integer, Long and Double
    if (op == BinaryOp::Add) {
        const Type lt = l.type();
        const Type rt = r.type();
        // Fast path for whole numbers: Integer 32767 + Integer 1 sums to 32768, outside the
        // Integer range, so a Long comes back. A Long sum beyond 32 bits becomes a Double.
        if ((lt == Type::Integer || lt == Type::Long) && (rt == Type::Integer || rt == Type::Long)) {
            const std::int64_t sum = std::int64_t(l.wholeNumber()) + r.wholeNumber();
            if (lt == Type::Integer && rt == Type::Integer && sum >= -32768 && sum <= 32767)
                return Value::integer(std::int16_t(sum));
            if (sum >= INT32_MIN && sum <= INT32_MAX) return Value::longValue(std::int32_t(sum));
            return Value::dbl(double(sum));
        }
        if (lt == Type::Double && (rt == Type::Double || rt == Type::Integer || rt == Type::Long)) {
            const double sum = l.asDouble() + (rt == Type::Double ? r.asDouble() : double(r.wholeNumber()));
            // A sum that is not finite falls through to binary, which decides the outcome.
            if (std::isfinite(sum)) return Value::dbl(sum);
        }
    }
    if (l.isObjectType()) l = l.defaultValue(in);
    if (r.isObjectType()) r = r.defaultValue(in);
    return binary(op, l, r);
}

Value NewExpr::eval(Interpreter& in) {
    return in.newObject(className);
}

void MeExpr::resolve(Resolver& r) {
    // Me outside a class is rejected while resolving, error 1037 at Me's position.
    if (!r.cls) Resolver::fail(Err::InvalidUseOfMe, *this);
}

Value MeExpr::eval(Interpreter& in) {
    return Value::object(Ref<Object>(in.frame().me));
}

// ===============================================================================================================
// Statements

void CallStmt::resolve(Resolver& r) {
    call->resolve(r);
}

Flow CallStmt::exec(Interpreter& in) {
    (void)call->eval(in);
    return Flow::Normal;
}

void AssignStmt::resolve(Resolver& r) {
    target->resolve(r);
    value->resolve(r);
}

Flow AssignStmt::exec(Interpreter& in) {
    Value v = value->eval(in);
    // Set requires an object (error 424 otherwise). A plain assignment of an object stores its
    // default value.
    if (isSet) {
        if (!v.isObjectType()) raise(Err::ObjectRequired);
    } else if (v.isObjectType()) {
        v = v.defaultValue(in);
    }
    target->assign(in, v, isSet);
    return Flow::Normal;
}

void IfStmt::resolve(Resolver& r) {
    for (auto& [condition, body] : branches) {
        condition->resolve(r);
        r.block(body);
    }
    r.block(elseBlock);
}

namespace {

// Under On Error Resume Next a condition that fails goes on with the statement after it, and that is the first
// statement of its branch: the branch runs, as VBScript has always done.
bool branchTaken(Interpreter& in, Expr& condition, const Stmt& at) {
    try {
        return isTrue(condition.eval(in).defaultValue(in));
    } catch (ScriptException& e) {
        if (!in.frame().resumeNext || e.isTimeout()) throw;
        if (e.line == 0) {
            e.line = at.line;
            e.column = at.column;
        }
        in.setErr(e);
        // The error is recorded in Err and the branch is taken.
        return true;
    }
}

} // namespace

Flow IfStmt::exec(Interpreter& in) {
    for (auto& [condition, body] : branches)
        if (branchTaken(in, *condition, *this)) return in.execBlock(body);
    return in.execBlock(elseBlock);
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

Flow SelectStmt::exec(Interpreter& in) {
    // The subject is evaluated once. Each test value is evaluated lazily, so tests after the first
    // match never run.
    const Value v = subject->eval(in).defaultValue(in);
    for (auto& c : cases) {
        for (auto& t : c.tests) {
            const Value a = t.value->eval(in).defaultValue(in);
            bool match = false;
            switch (t.kind) {
            case Test::Kind::Equal:
                match = isTrue(binary(BinaryOp::Eq, v, a));
                break;
            case Test::Kind::Compare:
                match = isTrue(binary(t.compareOp, v, a));
                break;
            case Test::Kind::Range: {
                const Value b = t.upper->eval(in).defaultValue(in);
                // Example: Case 1 To 5 with subject 3 matches, because 3 >= 1 and 3 <= 5.
                match = isTrue(binary(BinaryOp::Ge, v, a)) && isTrue(binary(BinaryOp::Le, v, b));
                break;
            }
            }
            if (match) return in.execBlock(c.body);
        }
    }
    return in.execBlock(elseBlock);
}

void ForStmt::resolve(Resolver& r) {
    counter->resolve(r);
    from->resolve(r);
    to->resolve(r);
    if (step) step->resolve(r);
    r.block(body);
}

// For counter = from To to [Step step]: the bounds and the step are evaluated once; the counter is read back each
// round, so the body may change it.
Flow ForStmt::exec(Interpreter& in) {
    const Value start = from->eval(in).defaultValue(in).toNumeric();
    const Value end = to->eval(in).defaultValue(in).toNumeric();
    const Value increment = step ? step->eval(in).defaultValue(in).toNumeric() : Value::integer(1);
    // A Null bound or step is error 94, raised before the counter is assigned.
    if (start.isNull() || end.isNull() || increment.isNull()) raise(Err::InvalidUseOfNull);
    // The direction comes from the step's sign. A step of 0 counts as upward.
    const bool down = increment.toDouble() < 0;
    counter->assign(in, start, false);
    // Example: For i = 1 To 3 compares int32 values directly. The counter takes 1, 2 and 3, and at
    // 4 the test c > e ends the loop.
    const bool wholeLoop = end.isWholeNumber() && increment.isWholeNumber();
    for (;;) {
        Value* var = counter->reference(in);
        if (wholeLoop && var && var->isWholeNumber()) {
            const std::int32_t c = var->wholeNumber();
            const std::int32_t e = end.wholeNumber();
            if (down ? c < e : c > e) break;
        } else {
            const Value current = var ? *var : counter->eval(in);
            const auto cmp = compareValues(current, end);
            // Values that cannot be compared end the loop.
            if (!cmp || (down ? *cmp < 0 : *cmp > 0)) break;
        }
        const Flow flow = in.execBlock(body);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
        in.tick();
        // Fetched again because the body may have changed what the counter refers to.
        var = counter->reference(in);
        if (var) {
            if (wholeLoop && var->type() == increment.type() && var->isWholeNumber()) {
                *var = Value::fromInt64(std::int64_t(var->wholeNumber()) + increment.wholeNumber());
                if (increment.type() == Type::Long && var->type() == Type::Integer)
                    *var = Value::longValue(var->wholeNumber());
            } else {
                *var = binary(BinaryOp::Add, *var, increment);
            }
        } else {
            // A counter without storage, such as a property, is read, incremented and written back
            // through its own assign.
            counter->assign(in, binary(BinaryOp::Add, counter->eval(in), increment), false);
        }
    }
    return Flow::Normal;
}

void ForEachStmt::resolve(Resolver& r) {
    element->resolve(r);
    group->resolve(r);
    r.block(body);
}

Flow ForEachStmt::exec(Interpreter& in) {
    const Value g = group->eval(in);
    auto runBody = [&](const Value& item) -> std::optional<Flow> {
        element->assign(in, item, item.isObjectType());
        const Flow flow = in.execBlock(body);
        in.tick();
        // Exit For ends only this loop. Other flows propagate.
        if (flow == Flow::ExitFor) return Flow::Normal;
        if (flow != Flow::Normal) return flow;
        return std::nullopt;
    };
    if (g.isArray()) {
        const Value snapshot = g; // shared until the body writes to the array
        for (const Value& item : snapshot.asArray()->items)
            if (auto flow = runBody(item)) return *flow;
        return Flow::Normal;
    }
    if (!g.isObjectType()) raise(Err::NotACollection);
    Object& o = g.toObject();
    std::unique_ptr<Enumerator> items = o.enumerate(in);
    // A non-array, non-object group, or an object without an enumerator, is error 451.
    if (!items) raise(Err::NotACollection);
    Value item;
    while (items->next(item))
        if (auto flow = runBody(item)) return *flow;
    return Flow::Normal;
}

void DoStmt::resolve(Resolver& r) {
    if (condition) condition->resolve(r);
    r.block(body);
}

Flow DoStmt::exec(Interpreter& in) {
    auto keepGoing = [&] {
        // Without a test, a Do ... Loop runs until an Exit Do or another flow leaves it.
        if (test == Test::None) return true;
        const bool value = isTrue(condition->eval(in).defaultValue(in));
        return test == Test::While ? value : !value;
    };
    for (;;) {
        // Do While c ... Loop tests first and may run the body zero times. Do ... Loop While c
        // always runs the body once.
        if (testFirst && !keepGoing()) break;
        const Flow flow = in.execBlock(body);
        if (flow == Flow::ExitDo) break;
        if (flow != Flow::Normal) return flow;
        in.tick();
        if (!testFirst && !keepGoing()) break;
    }
    return Flow::Normal;
}

void WithStmt::resolve(Resolver& r) {
    object->resolve(r);
    r.block(body);
}

Flow WithStmt::exec(Interpreter& in) {
    in.pushWith(object->eval(in));
    // The destructor pops even when the body throws, so the With stack stays balanced.
    struct Pop {
        Interpreter& in;
        ~Pop() { in.popWith(); }
    } pop{in};
    return in.execBlock(body);
}

Flow OnErrorStmt::exec(Interpreter& in) {
    // Each frame has its own flag. Both On Error Resume Next and On Error GoTo 0 also clear Err.
    in.frame().resumeNext = resumeNext;
    in.clearErr();
    return Flow::Normal;
}

namespace {

std::vector<int> upperBounds(Interpreter& in, std::vector<ExprPtr>& bounds) {
    std::vector<int> result;
    for (auto& b : bounds)
        result.push_back(b->eval(in).defaultValue(in).toLong());
    return result;
}

Value* variableOf(Interpreter& in, Expr& e) {
    Value* target = e.reference(in);
    if (!target) raise(Err::TypeMismatch);
    return target;
}

} // namespace

void ReDimStmt::resolve(Resolver& r) {
    for (auto& t : targets) {
        t.variable->resolve(r);
        for (auto& b : t.bounds)
            b->resolve(r);
    }
}

Flow ReDimStmt::exec(Interpreter& in) {
    for (auto& t : targets) {
        const std::vector<int> bounds = upperBounds(in, t.bounds);
        Value* target = variableOf(in, *t.variable);
        // A fixed-size array (declared with bounds in Dim) cannot be redimensioned, error 10.
        if (target->isArray() && target->asArray()->fixedSize) raise(Err::ArrayLocked);
        // With Preserve, an existing array keeps its elements. Otherwise, or when the target is
        // not yet an array, a fresh array replaces the value.
        if (preserve && target->isArray())
            mutableArray(*target).resizePreserving(bounds);
        else
            *target = Value::array(ArrayData::create(bounds));
    }
    return Flow::Normal;
}

void EraseStmt::resolve(Resolver& r) {
    variable->resolve(r);
}

// Erase: a fixed array keeps its size with every element reset; a dynamic one loses its elements.
Flow EraseStmt::exec(Interpreter& in) {
    Value* target = variableOf(in, *variable);
    if (!target->isArray()) raise(Err::TypeMismatch);
    // The fixed-size array keeps its dimensions and only its elements become Empty.
    if (target->asArray()->fixedSize) {
        ArrayData& array = mutableArray(*target);
        for (Value& item : array.items)
            item = Value();
    } else {
        *target = Value::array(Ref<ArrayData>(new ArrayData));
    }
    return Flow::Normal;
}

void ConstStmt::resolve(Resolver& r) {
    for (auto& [target, value] : items) {
        target->resolve(r);
        value->resolve(r);
    }
}

Flow ConstStmt::exec(Interpreter& in) {
    for (auto& [target, value] : items) {
        auto& name = static_cast<NameExpr&>(*target);
        Value v = value->eval(in).defaultValue(in);
        // A global constant's value is written directly. NameExpr::assign would reject the
        // Constant kind with error 501.
        if (name.binding.kind == Binding::Kind::Global)
            in.global(name.binding.global).value = std::move(v);
        else if (Value* slot = name.reference(in))
            *slot = std::move(v);
    }
    return Flow::Normal;
}

void DimStmt::resolve(Resolver& r) {
    for (auto& t : arrays) {
        t.variable->resolve(r);
        for (auto& b : t.bounds)
            b->resolve(r);
    }
}

Flow DimStmt::exec(Interpreter& in) {
    for (auto& t : arrays) {
        Ref<ArrayData> array =
            t.bounds.empty() ? Ref<ArrayData>(new ArrayData) : ArrayData::create(upperBounds(in, t.bounds));
        // Dim a(3) gives a fixed-size array, and Dim a() a dynamic one that ReDim may resize.
        array->fixedSize = !t.bounds.empty();
        Value* target = variableOf(in, *t.variable);
        // A variable that is already an array keeps it, so running the same Dim again leaves its
        // contents alone.
        if (!target->isArray()) *target = Value::array(array);
    }
    return Flow::Normal;
}

} // namespace vbs
