// The built-in library of the VBScript interpreter: functions, constants and object classes, registered in
// tables the compiler consults once per name.
//
// How to add a function: write it in a BuiltinsXxx.cpp as `Value fn(Context&, Args)` (5-30 lines, starting with
// a sentence saying what it does), fetch its arguments through the helpers in `namespace arg` (they raise the
// standard errors; the caller adds the function's name to the message), and list it in that file's
// `registerXxx(Registry&)` with its minimum and maximum argument count. A new file adds one X(Xxx) line to
// VBS_LIBRARY_PARTS below.
//
// How to add an object: derive from BuiltinObject<YourObject> (BuiltinObject.h): list the members once in its
// `static const MemberTable table` (name, id, fewest and most arguments, whether it can be assigned), implement
// `call` (property get or method call) and, for assignable members, `let` (property let/set) by id; the argument
// counts are checked before they run. Answer `typeName`, `defaultMemberId` for `obj(x)`, and `enumerate` for
// For Each. Register a factory with `Registry::addClass`:
// its ProgID for CreateObject ("Scripting.Dictionary"), optionally a class name for `New` ("RegExp"), and
// whether it is safe for scripting (CreateObject of an unsafe class fails with 429 in the safe subset).
#pragma once

#include "script/vbscript/runtime/Value.h"

#include "script/ScriptControl.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace vbs {

// State of the library that lives as long as one engine (the random sequence, the locale id, ...).
struct LibraryState {
    std::uint32_t rndSeed = 0x50000;              // the sequence Rnd starts with before Randomize
    float lastRnd = float(0x50000) / 16777216.0f; // what Rnd(0) repeats: the seed before any Rnd()
    int localeId = 0;                             // 0: the user's locale
};

// What a built-in may ask of the engine that runs it.
class Context {
public:
    virtual ~Context() = default;
    [[nodiscard]] virtual const script::ScriptUi& ui() const = 0;
    [[nodiscard]] virtual bool safeSubset() const = 0;
    // CreateObject: a registered class by ProgID; 429 for unknown or (in the safe subset) unsafe ones.
    virtual Value createObject(const QString& progId) = 0;
    // Eval, Execute, ExecuteGlobal on the running engine.
    virtual Value evaluate(const QString& expression) = 0;
    virtual void execute(const QString& code, bool global) = 0;
    // The Err object of the engine.
    virtual Object& errObject() = 0;
    virtual LibraryState& library() = 0;
};

using BuiltinFn = Value (*)(Context&, Args);

// Where a built-in may be called. Most give a value and may be called as statements too (`Call MsgBox(...)`).
enum class CallUse : std::uint8_t {
    Any,
    StatementOnly, // gives no value: using it as one is a type mismatch (13), as for Randomize
    ValueOnly,     // a conversion that fails with 458 when called as a statement (`Call CInt(1)`)
};

struct BuiltinFunction {
    const char* name;
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
    CallUse use = CallUse::Any;
    // Runs script text in the caller's scope (Eval, Execute), so it may assign the caller's variables while its
    // arguments are in use: it is never given a borrowed variable.
    bool runsCallerCode = false;
};

struct ObjectClass {
    QString progId;    // for CreateObject, compared without regard to case; may be empty
    QString className; // for `New`, or empty
    bool safeForScripting = true;
    std::function<Ref<Object>(Context&)> create;
};

class Registry {
public:
    void add(std::initializer_list<BuiltinFunction> functions);
    void addConstant(const QString& name, Value value);
    void addClass(ObjectClass objectClass);

    [[nodiscard]] const BuiltinFunction* function(const QString& lowerName) const;
    [[nodiscard]] const Value* constant(const QString& lowerName) const;
    [[nodiscard]] const ObjectClass* classByProgId(const QString& progId) const;
    [[nodiscard]] const ObjectClass* classByName(const QString& lowerName) const;

private:
    QHash<QString, BuiltinFunction> m_functions;
    QHash<QString, Value> m_constants;
    std::vector<ObjectClass> m_classes;
};

// The complete library, built on first use from every part below.
[[nodiscard]] const Registry& registry();

// Every file of the library, one X(Part) each; the file defines `void registerPart(Registry&)`.
#define VBS_LIBRARY_PARTS(X) X(Core) X(String) X(Convert) X(Math) X(Date) X(Array) X(Misc)

#define VBS_DECLARE_PART(part) void register##part(Registry& registry);
VBS_LIBRARY_PARTS(VBS_DECLARE_PART)
#undef VBS_DECLARE_PART

// Uniform argument access for built-ins. Index i is 0-based; a missing or absent argument takes the fallback
// where one is given. Conversions raise the catalogue's errors (13, 6, 94, 5).
namespace arg {
[[nodiscard]] inline bool given(Args args, std::size_t i) {
    return i < args.size() && !args[i].isMissing();
}
[[nodiscard]] QString string(Context& c, Args args, std::size_t i);
[[nodiscard]] QString string(Context& c, Args args, std::size_t i, const QString& fallback);
[[nodiscard]] double number(Context& c, Args args, std::size_t i);
[[nodiscard]] double number(Context& c, Args args, std::size_t i, double fallback);
[[nodiscard]] std::int32_t longValue(Context& c, Args args, std::size_t i);
[[nodiscard]] std::int32_t longValue(Context& c, Args args, std::size_t i, std::int32_t fallback);
[[nodiscard]] bool boolean(Context& c, Args args, std::size_t i, bool fallback);
// The argument with an object's default value taken; Empty when absent.
[[nodiscard]] Value value(Context& c, Args args, std::size_t i);
// The argument must not be Null (94 otherwise).
void notNull(Args args, std::size_t i);
} // namespace arg

} // namespace vbs
