// The interpreter: the global module, the running frames, calls, and the loop that runs compiled code (Code.h).
#pragma once

#include "script/HostBridge.h"
#include "script/vbscript/compiler/Compiler.h"
#include "script/vbscript/library/ErrObject.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

class QObject;

namespace vbs {

class Interpreter;

// One name of the global module. Every name a script uses outside a procedure, and every undeclared name inside
// one, has an entry from the moment it is compiled; what the entry is may change as later code declares it.
struct GlobalEntry {
    enum class Kind : std::uint8_t {
        Undeclared, // used but never declared (Empty until assigned, 500 under Option Explicit)
        Variable,
        Constant,
        Procedure,
        HostMember, // a method or property of an object added with add-members
    };
    QString name;
    Kind kind = Kind::Undeclared;
    Value value;
    Procedure* procedure = nullptr;
    QPointer<QObject> host;
};

// The global module's entries, in blocks of a fixed power-of-two size: references to entries stay valid as the
// module grows, and the running code finds an entry by its index with a shift and a mask (a std::deque of entries
// this size holds five to a block and divides on every access).
class GlobalTable {
public:
    GlobalEntry& operator[](std::size_t index) { return m_blocks[index >> Shift][index & Mask]; }
    const GlobalEntry& operator[](std::size_t index) const { return m_blocks[index >> Shift][index & Mask]; }
    [[nodiscard]] std::size_t size() const { return m_size; }
    void push_back(GlobalEntry entry) {
        if ((m_size & Mask) == 0) m_blocks.push_back(std::make_unique<GlobalEntry[]>(BlockSize));
        (*this)[m_size] = std::move(entry);
        ++m_size;
    }

private:
    static constexpr std::size_t Shift = 6;
    static constexpr std::size_t BlockSize = std::size_t(1) << Shift;
    static constexpr std::size_t Mask = BlockSize - 1;
    std::vector<std::unique_ptr<GlobalEntry[]>> m_blocks;
    std::size_t m_size = 0;
};

// An instance of a script class.
class ClassInstance final : public Object {
public:
    ClassInstance(Interpreter& interpreter, ClassDef& cls);
    ~ClassInstance() override;
    [[nodiscard]] QString typeName() const override;
    [[nodiscard]] int memberId(const QString& lowerName) const override;
    [[nodiscard]] int defaultMemberId() const override { return m_class.defaultMember; }
    Value invoke(Context& context, int id, Args args) override;
    void assign(Context& context, int id, Args args, const Value& value, bool isSet) override;
    [[nodiscard]] const void* memberTableKey() const override { return &m_class; }
    [[nodiscard]] bool isClassInstance() const override { return true; }

    [[nodiscard]] ClassDef& classDef() const { return m_class; }
    std::vector<Value> fields;

protected:
    void lastReferenceGone() noexcept override;

private:
    friend class Interpreter;
    Interpreter* m_interpreter;
    ClassDef& m_class;
};

// The arguments of a call as they lie on the caller's stack: a value each, and for a variable that may go ByRef
// the variable itself (then its value slot is unused until the arguments are materialised).
struct CallArgs {
    Value* values = nullptr;
    Value** refs = nullptr;
    std::size_t count = 0;
};

// The running procedure (or top-level code) and what its names refer to.
struct Frame {
    Value** refs = nullptr; // locals; ByRef parameters point at the caller's variables
    Procedure* procedure = nullptr;
    ClassInstance* me = nullptr;
    bool resumeNext = false;
    std::size_t withBase = 0; // With blocks entered before this frame began are not its own
    // Which slots are a caller's variable (a ByRef parameter given one): bit k for slot k, bit 63 for every slot
    // from 63 on. Other code can assign such a slot behind the frame's back; no other code can reach the rest.
    std::uint64_t sharedSlots = ~std::uint64_t(0);
    [[nodiscard]] bool ownsSlot(int slot) const { return !((sharedSlots >> std::min(slot, 63)) & 1); }
};

class Interpreter final : public Context, public ModuleNames {
public:
    static constexpr int MaxCallDepth = 3000;
    static constexpr int TickBudget = 2000; // loop rounds and calls between two readings of the clock
    static constexpr std::ptrdiff_t MaxStackBytes = 3 * 1024 * 1024;
    static constexpr int CallsPerMemoryCheck = 64; // calls from the host between two looks at the memory guard

    Interpreter();
    ~Interpreter() override;
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // --- what the engine calls (each is an entry: it arms the time-out) ---------------------------------------
    // `fileName` names the script in the errors of this code and of the procedures it defines.
    void addCode(const QString& code, const QString& fileName = {});
    [[nodiscard]] Value evalExpression(const QString& expression);
    // A global Sub or Function by name (35 when there is none).
    Value run(const QString& name, Args args);
    // The global procedure of that name, or nullptr.
    [[nodiscard]] Procedure* globalProcedure(const QString& name) const;
    // Calls a procedure of one parameter from the host with a value it may keep (the hot path of Run with a line).
    Value runProcedure(Procedure& procedure, Value&& argument);
    void addObject(const QString& name, QObject* object, bool addMembers);
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setSafeSubset(bool safe) { m_safe = safe; }
    void setUi(script::ScriptUi ui) { m_ui = std::move(ui); }

    // --- Context ----------------------------------------------------------------------------------------------
    [[nodiscard]] const script::ScriptUi& ui() const override { return m_ui; }
    [[nodiscard]] bool safeSubset() const override { return m_safe; }
    Value createObject(const QString& progId) override;
    Value evaluate(const QString& expression) override;
    void execute(const QString& code, bool global) override;
    Object& errObject() override;
    LibraryState& library() override { return m_library; }

    // --- used by the running code and the library ------------------------------------------------------------
    Frame& frame() { return *m_frame; }
    GlobalEntry& global(int index) { return m_globals[std::size_t(index)]; }
    int globalIndex(const QString& name) override; // creates an Undeclared entry for a new name
    [[nodiscard]] int findGlobal(const QString& lowerName) const;
    ClassDef* scriptClass(const QString& lowerName) const;
    // Changes whenever code is added, so that a caller may keep a procedure it looked up until then.
    [[nodiscard]] std::uint64_t moduleVersion() const { return m_moduleVersion; }
    // Checked execution verifies the stack and the jumps at every instruction (tests run every script both ways).
    void setCheckedExecution(bool checked) { m_checked = checked; }
    // Called with a listing of every piece of code compiled from now on.
    void setCodeListener(CodeListener listener) { m_codeListener = std::move(listener); }

    // Runs code in the current frame: the value of an Eval expression, Empty otherwise.
    Value runCode(Code& code, Value* initial = nullptr);
    Value callProcedure(Procedure& procedure, ClassInstance* me, CallArgs args, const QString& name,
                        const CallSite* site);
    Value callProcedureWithValues(Procedure& procedure, ClassInstance* me, Args args);
    Value callBuiltin(const BuiltinFunction& function, Args args);
    Value callHostMember(GlobalEntry& entry, Args args);
    // A member of a script class instance: field, property or method.
    Value callClassMember(ClassInstance& instance, int member, CallArgs args, const CallSite* site);
    Value invokeClassMember(ClassInstance& instance, int member, Args values);
    void assignClassMember(ClassInstance& instance, int member, Args args, const Value& value, bool isSet);
    Value newObject(const QString& className);

    // What a name in the code stands for (NameSite): its variable, its value, a call with arguments, a store.
    Value* variable(const NameSite& n);
    Value loadName(const NameSite& n);
    // With `args.values` null the name was written without parentheses (loadName); otherwise with them, even empty.
    Value callName(const NameSite& n, CallArgs args, const CallSite* site);
    void storeName(const NameSite& n, Args args, const Value& value, int mode);

    // Counts work done; now and then compares the clock with the deadline and stops a run past it.
    void tick() {
        if (--m_budget < 0) checkDeadline();
    }
    void setErr(const ScriptException& e);
    void clearErr();

    ErrState err;

    // Class instances alive, so that reference cycles can be broken when the engine goes away.
    std::unordered_set<ClassInstance*> instances;
    bool shuttingDown = false;

private:
    friend class EntryGuard;
    friend class CallGuard;
    // --- ModuleNames: what the compiler asks of the module --------------------------------------------------------
    void install(Unit& unit) override;
    void keep(std::unique_ptr<Unit> unit) override;
    [[nodiscard]] int declaredGlobal(const QString& lowerName) const override;

    // Compiles a text; with a scope, its top-level names see that running procedure's locals.
    CompiledText compile(const QString& text, TextKind kind, const Frame* scope, const QString& sourceName = {});
    void runUnit(Unit& unit);
    void checkDeadline();
    void checkMemoryAfterCall();
    Value runFrame(Procedure& procedure, ClassInstance* me, Value** refs, std::uint64_t sharedSlots);
    template <bool Checked> Value execute(Code& code, Value* initial);
    void forPrepare(const NameSite& counter, Value* bounds, Value* operands);
    bool forContinues(const NameSite& counter, const Value* bounds);
    void forStep(const NameSite& counter, const Value* bounds);
    bool forAdvance(const NameSite& counter, const Value* bounds);

    GlobalTable m_globals;
    QHash<QString, int> m_globalIndex;
    QHash<QString, ClassDef*> m_classes;
    std::vector<std::unique_ptr<Unit>> m_units;
    Frame m_topFrame;
    Frame* m_frame = &m_topFrame;
    std::uint64_t m_moduleVersion = 0;
    std::vector<Value*> m_withObjects; // the With blocks being run, innermost last
    bool m_checked = false;
    CodeListener m_codeListener;
    Ref<Object> m_errObject;
    LibraryState m_library;
    script::ScriptUi m_ui;
    bool m_safe = false;
    int m_timeoutMs = 10000;
    int m_entryDepth = 0;
    int m_callDepth = 0;
    const char* m_stackBase = nullptr;

    int m_budget = 0;
    int m_callsUntilMemoryCheck = CallsPerMemoryCheck;
    bool m_deadlineArmed = false;
    std::chrono::steady_clock::time_point m_deadline;
};

// Brackets every call from the host: arms the deadline on the outermost one.
class EntryGuard {
public:
    explicit EntryGuard(Interpreter& in);
    ~EntryGuard();
    EntryGuard(const EntryGuard&) = delete;
    EntryGuard& operator=(const EntryGuard&) = delete;

private:
    Interpreter& m_in;
    Frame* m_savedFrame;
};

// Arguments that are still variables become values (for anything but a script procedure).
Args materialize(CallArgs args);
// Names the callee in a catalogue error that does not name anything yet.
void nameInError(ScriptException& e, const QString& name);

// Converts between host QVariants and values; QObjects become late-bound host objects.
[[nodiscard]] Value fromVariant(const QVariant& v);
[[nodiscard]] QVariant toVariant(const Value& v);
[[nodiscard]] Value wrapHostObject(QObject* object);
// A host object the script created (CreateObject through script::ObjectFactory): deleted with the last reference.
[[nodiscard]] Value wrapOwnedHostObject(std::unique_ptr<QObject> object);

// A host call's arguments as VBScript writes them as text, for host members that take text: CStr in the user's
// format, an object by its default value.
class HostArgumentText final : public script::HostBridge::ArgumentText {
public:
    HostArgumentText(Context& context, Args values) : m_context(&context), m_values(values) {}
    [[nodiscard]] QString text(qsizetype index) const override;
    [[nodiscard]] bool isObject(qsizetype index) const override;

private:
    Context* m_context;
    Args m_values;
};

} // namespace vbs
