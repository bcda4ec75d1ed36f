// Late binding over QMetaObject: how both engines reach host objects.
//
// Members are Q_INVOKABLE methods and Q_PROPERTYs, found by name without regard to case. Arguments arrive as
// QVariants and are converted to the parameter types; a QObject* travels as QVariant::fromValue<QObject*>.
// Collections are objects with a Count property (or method) and an Item(int) method taking a 1-based index.
// Every failure throws HostError with the VBScript error number of the fault.
//
// A value the script passes where the host takes text is written as the script's own language writes it: the
// engine hands its ArgumentText along (CStr in VBScript, String(value) in JScript). Without one, Qt's conversion
// applies.
#pragma once

#include "ScriptControl.h"

#include <QMetaObject>
#include <QStringList>

#include <cstdint>

namespace script::HostBridge {

enum class MemberKind { None, Method, Property };

// The calling engine's view of the arguments of one host call, in the call's order (for a property put, the
// value is the last).
class ArgumentText {
public:
    // The argument as the script's language converts it to text; an object gives its default value.
    [[nodiscard]] virtual QString text(qsizetype index) const = 0;
    // Whether the argument is an object in the script's language (Nothing and null are not).
    [[nodiscard]] virtual bool isObject(qsizetype index) const = 0;

protected:
    ~ArgumentText() = default;
};

// While a host method runs, the ArgumentText of its call (nullptr when the engine gave none). For members that
// take any value and write it as text themselves, as the script runner's Echo does.
[[nodiscard]] const ArgumentText* callerText();

// How many times a script of this thread read, wrote or called a host member (any engine, any object). An engine
// that runs several calls at once compares it before and after each call to see whether the host was reached.
[[nodiscard]] std::uint64_t accesses();

[[nodiscard]] MemberKind findMember(const QObject* object, const QString& name);

// The names of every script-visible method and property of the object (as declared, without duplicates).
[[nodiscard]] QStringList memberNames(const QObject* object);

// Reads a property; for a method name, calls the method without arguments.
[[nodiscard]] QVariant get(QObject* object, const QString& name);

// Writes a property; a method name with one argument is called with it (Property Let semantics are the caller's).
void set(QObject* object, const QString& name, const QVariant& value, const ArgumentText* text = nullptr);

// A property put with arguments (`obj.Name(args) = value`): a method is called with the arguments and the value
// last; a property takes no arguments (450).
void put(QObject* object, const QString& name, const QVariantList& args, const QVariant& value,
         const ArgumentText* text = nullptr);

// Calls a method, or reads a property when no arguments are given. A property given arguments is read and then
// indexed by the engine, not here: passing arguments to a property throws 450.
[[nodiscard]] QVariant call(QObject* object, const QString& name, const QVariantList& args,
                            const ArgumentText* text = nullptr);

// Collections: Count plus Item(i) with 1-based i. A class whose Item counts from 0 (as some host objects of the
// platform do) says so with Q_CLASSINFO("ScriptItemBase", "0"); item() still takes the 1-based position.
[[nodiscard]] bool isCollection(const QObject* object);
[[nodiscard]] int count(QObject* object);
[[nodiscard]] QVariant item(QObject* object, int oneBasedIndex);
[[nodiscard]] int itemBase(const QObject* object);

// The default member: the one a script reaches by using the object itself as a function (`col(2)`,
// `Arguments(0)`). It is the member named Item; which kinds of member may serve differs between the engines, and
// each names its own.
enum class DefaultMemberKinds {
    MethodOrProperty, // VBScript: a property named Item serves as well, as for the platform's collections
    MethodOnly,       // JScript: only a method makes the object callable
};
// The declared name of the object's default member, or an empty string when it has none of `kinds`.
[[nodiscard]] QString defaultMember(const QObject* object, DefaultMemberKinds kinds);

// A QVariant holding a QObject* (of any QObject subclass pointer type), or nullptr.
[[nodiscard]] QObject* asObject(const QVariant& value);

// Objects a host method makes for the script alone (a TextStream that FileSystemObject opens) belong to the script
// once returned: the engine deletes them when the script lets go. Their class says so with
// Q_CLASSINFO("ScriptOwned", "true"), and they come without a parent.
[[nodiscard]] bool isScriptOwned(const QObject* object);

} // namespace script::HostBridge
