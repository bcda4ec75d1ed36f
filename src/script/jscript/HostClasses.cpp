/*
 * Supplies the JavaScriptCore callbacks for wrapped host QObjects, for their methods as standalone
 * functions and for the native helpers the prelude calls, and creates these classes along with the
 * error-constructor class. Reads, writes and calls on a wrapper go to HostBridge, with values
 * crossing through the Engine's toJs and fromJs, and each one first calls noteHostAccess so that
 * RunEach stops after the current call. The host work runs inside guarded, which turns any C++
 * exception into the script's exception and yields an empty value that the callback replaces with
 * undefined. Finalizers free the private data; owned objects go to Engine::deleteWhenIdle rather
 * than being deleted inside the collector.
 */
#include "HostClasses.h"

#include "Engine.h"
#include "ErrorConstructors.h"
#include "JsErrors.h"
#include "JsString.h"
#include "SourceRewriter.h"
#include "script/HostBridge.h"
#include "script/ObjectFactory.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QVariantList>

#include <cmath>
#include <exception>
#include <new>
#include <vector>

namespace script::jscript {
namespace {

// Names the engine itself looks up on any object (conversions, JSON, printing); they stay with Object.prototype
// instead of being taken for host members.
bool isBuiltinName(const QString& name) {
    // Built once on first use. hostGet and hostSet decline these names, which leaves them to the
    // engine's normal lookup through the prototype chain.
    static const QSet<QString> names = {
        QStringLiteral("toString"),         QStringLiteral("valueOf"),          QStringLiteral("toLocaleString"),
        QStringLiteral("hasOwnProperty"),   QStringLiteral("isPrototypeOf"),    QStringLiteral("propertyIsEnumerable"),
        QStringLiteral("constructor"),      QStringLiteral("toJSON"),           QStringLiteral("then"),
        QStringLiteral("__proto__"),        QStringLiteral("__defineGetter__"), QStringLiteral("__defineSetter__"),
        QStringLiteral("__lookupGetter__"), QStringLiteral("__lookupSetter__"), QString::fromUtf16(kPutHelper),
    };
    // Well-known symbols reach the callbacks under their descriptions ("Symbol.toPrimitive").
    return names.contains(name) || name.startsWith(u"Symbol.");
}

// The script's exception from converting a host call's arguments (a toString of its own that throws): the call
// fails with it, as a call of a script function would.
struct ConversionThrew {
    // The value the script threw, passed out unchanged by guarded instead of being replaced with a
    // new error.
    JSValueRef exception;
};

// A null exception pointer means the caller wants no exception raised, so nothing is set.
void throwError(JSContextRef ctx, JSValueRef* exception, int number, const QString& description) {
    if (exception) *exception = makeErrorValue(ctx, number, description);
}

// Maps the error code to its number and message; argument is filled into the message text.
void throwError(JSContextRef ctx, JSValueRef* exception, Err error, const QString& argument = {}) {
    throwError(ctx, exception, errorNumber(error), errorText(error, argument));
}

// Runs a host access; a HostError (or running out of memory) becomes the script's exception.
template <typename Access> auto guarded(JSContextRef ctx, JSValueRef* exception, Access access) -> decltype(access()) {
    // Handlers run from most to least specific: bad_alloc must come before std::exception, from
    // which it derives.
    try {
        return access();
    } catch (const ConversionThrew& thrown) {
        if (exception) *exception = thrown.exception;
    } catch (const HostError& error) {
        throwError(ctx, exception, error.number(), error.description());
    } catch (const std::bad_alloc&) {
        throwError(ctx, exception, Err::OutOfMemory);
    } catch (const std::exception& error) {
        // Nothing may unwind through the engine's own frames.
        throwError(ctx, exception, errorNumber(Err::InvalidArgument), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        throwError(ctx, exception, Err::InvalidArgument);
    }
    // Any failure yields a value-initialised result (a null JSValueRef, false), which the callers
    // turn into undefined.
    return decltype(access()){};
}

// The arguments of a host call as the script writes them: String(value), as JScript converts to text.
class JsArgumentText final : public HostBridge::ArgumentText {
public:
    // Keeps only a pointer to the callback's argument array, so an instance is valid only while
    // that callback runs.
    JsArgumentText(JSContextRef ctx, const JSValueRef* values, size_t count)
        : m_ctx(ctx), m_values(values), m_count(count) {}
    [[nodiscard]] QString text(qsizetype index) const override {
        // An index past the end gives an empty string, not an error: a call with one argument
        // asked for text(2) gets "".
        return size_t(index) < m_count ? toQString(m_ctx, m_values[index]) : QString();
    }
    [[nodiscard]] bool isObject(qsizetype index) const override {
        return size_t(index) < m_count && JSValueIsObject(m_ctx, m_values[index]);
    }

private:
    JSContextRef m_ctx;
    const JSValueRef* m_values;
    size_t m_count;
};

// Converts in order and stops at the first argument whose conversion throws; the enclosing guarded
// catches the ConversionThrew, so later arguments are never converted and the host is never
// called.
QVariantList argumentList(Engine& engine, JSContextRef ctx, size_t count, const JSValueRef arguments[]) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        JSValueRef thrown = nullptr;
        list.append(engine.fromJs(ctx, arguments[i], 0, &thrown));
        if (thrown) throw ConversionThrew{thrown};
    }
    return list;
}

// --- wrapped host objects ---------------------------------------------------------------------------------

JSValueRef hostGet(JSContextRef ctx, JSObjectRef object, JSStringRef propertyName, JSValueRef* exception) {
    // With no private data or a builtin name, returning null leaves the property to the engine's
    // default lookup.
    auto* data = static_cast<HostObjectData*>(JSObjectGetPrivate(object));
    const QString name = toQString(propertyName);
    if (!data || isBuiltinName(name)) return nullptr;
    QObject* target = data->object.data();
    // The wrapper outlived its host object: the script gets "object required" instead of a lookup.
    if (!target) {
        throwError(ctx, exception, Err::ObjectRequired);
        return JSValueMakeUndefined(ctx);
    }
    data->engine->noteHostAccess();
    const JSValueRef value = guarded(ctx, exception, [&]() -> JSValueRef {
        // A name unknown to the host raises NoSuchMember instead of reading as undefined; a method
        // read as a property comes back as a callable function from methodFunction, so `var f =
        // obj.Foo; f()` works.
        switch (HostBridge::findMember(target, name)) {
        case HostBridge::MemberKind::None:
            throw HostError(errorText(Err::NoSuchMember, name), errorNumber(Err::NoSuchMember));
        case HostBridge::MemberKind::Method:
            return data->engine->methodFunction(target, name, data->owned);
        case HostBridge::MemberKind::Property:
            return data->engine->toJs(ctx, HostBridge::get(target, name));
        }
        return nullptr;
    });
    // Null here means guarded caught an error and set the exception; the script still gets
    // undefined as the value.
    return value ? value : JSValueMakeUndefined(ctx);
}

bool hostSet(JSContextRef ctx, JSObjectRef object, JSStringRef propertyName, JSValueRef value, JSValueRef* exception) {
    auto* data = static_cast<HostObjectData*>(JSObjectGetPrivate(object));
    const QString name = toQString(propertyName);
    // Returning false lets the engine store the property on the wrapper itself.
    if (!data || isBuiltinName(name)) return false;
    QObject* target = data->object.data();
    if (!target) {
        throwError(ctx, exception, Err::ObjectRequired);
        // True keeps the engine from storing the value on the wrapper while the exception reports
        // the dead object.
        return true;
    }
    data->engine->noteHostAccess();
    guarded(ctx, exception, [&] {
        // The value goes to HostBridge::set both converted and as its script text, so the host can
        // use either form.
        JSValueRef thrown = nullptr;
        const QVariant converted = data->engine->fromJs(ctx, value, 0, &thrown);
        if (thrown) throw ConversionThrew{thrown};
        const JsArgumentText text(ctx, &value, 1);
        HostBridge::set(target, name, converted, &text);
        return true;
    });
    // Always handled, even when guarded caught an error, so a host property write never falls back
    // to a plain property.
    return true;
}

void hostNames(JSContextRef, JSObjectRef object, JSPropertyNameAccumulatorRef names) {
    auto* data = static_cast<HostObjectData*>(JSObjectGetPrivate(object));
    // A dead host object lists no names.
    if (!data || !data->object) return;
    for (const QString& name : HostBridge::memberNames(data->object.data()))
        JSPropertyNameAccumulatorAddName(names, JsString(name).get());
}

// Calling the object itself calls its default member, a method named Item, as COM collections allow (`Arguments(0)`).
JSValueRef hostCall(JSContextRef ctx, JSObjectRef function, JSObjectRef, size_t argumentCount,
                    const JSValueRef arguments[], JSValueRef* exception) {
    auto* data = static_cast<HostObjectData*>(JSObjectGetPrivate(function));
    QObject* target = data ? data->object.data() : nullptr;
    if (!target) {
        throwError(ctx, exception, Err::ObjectRequired);
        return JSValueMakeUndefined(ctx);
    }
    data->engine->noteHostAccess();
    const JSValueRef result = guarded(ctx, exception, [&]() -> JSValueRef {
        const QVariantList args = argumentList(*data->engine, ctx, argumentCount, arguments);
        // Looked up only after the arguments convert, so a throwing argument wins over a missing
        // default member. Example: `Arguments(0)` calls the default method (Item) with the list
        // [0].
        const QString member = HostBridge::defaultMember(target, HostBridge::DefaultMemberKinds::MethodOnly);
        if (member.isEmpty()) throw HostError(errorText(Err::FunctionExpected), errorNumber(Err::FunctionExpected));
        const JsArgumentText text(ctx, arguments, argumentCount);
        return data->engine->toJs(ctx, HostBridge::call(target, member, args, &text));
    });
    return result ? result : JSValueMakeUndefined(ctx);
}

// Runs inside the collector: an owned object is only queued for deletion, while the wrapper's own
// data is freed now.
void hostFinalize(JSObjectRef object) {
    auto* data = static_cast<HostObjectData*>(JSObjectGetPrivate(object));
    if (!data) return;
    if (data->owned && data->object) Engine::deleteWhenIdle(data->object.data());
    delete data;
}

// --- host methods as functions -----------------------------------------------------------------------------

JSValueRef methodCall(JSContextRef ctx, JSObjectRef function, JSObjectRef, size_t argumentCount,
                      const JSValueRef arguments[], JSValueRef* exception) {
    // The this value is ignored: the function always calls data->name on the object it was made
    // for.
    auto* data = static_cast<HostMethodData*>(JSObjectGetPrivate(function));
    QObject* target = data ? data->object.data() : nullptr;
    if (!target) {
        throwError(ctx, exception, Err::ObjectRequired);
        return JSValueMakeUndefined(ctx);
    }
    data->engine->noteHostAccess();
    const JSValueRef result = guarded(ctx, exception, [&] {
        const QVariantList args = argumentList(*data->engine, ctx, argumentCount, arguments);
        const JsArgumentText text(ctx, arguments, argumentCount);
        return data->engine->toJs(ctx, HostBridge::call(target, data->name, args, &text));
    });
    return result ? result : JSValueMakeUndefined(ctx);
}

void methodFinalize(JSObjectRef object) {
    delete static_cast<HostMethodData*>(JSObjectGetPrivate(object));
}

// --- the prelude's native helpers --------------------------------------------------------------------------

JSValueRef createObject(Engine& engine, JSContextRef ctx, const QString& progId, JSValueRef* exception) {
    // The check refuses an unsafe ProgID under the safe subset and an unknown one with separate
    // errors; create can still fail afterwards, which gets the same error as an unknown name.
    switch (ObjectFactory::check(progId, engine.UseSafeSubset())) {
    case ObjectFactory::Refusal::Unsafe:
        throwError(ctx, exception, hostErrorNumber(HostErr::UnsafeObject),
                   hostErrorText(HostErr::UnsafeObject, {progId}));
        return JSValueMakeUndefined(ctx);
    case ObjectFactory::Refusal::Unknown:
        throwError(ctx, exception, Err::CannotCreateObject, progId);
        return JSValueMakeUndefined(ctx);
    case ObjectFactory::Refusal::None:
        break;
    }
    std::unique_ptr<QObject> object = ObjectFactory::create(progId, engine.UseSafeSubset());
    if (!object) {
        throwError(ctx, exception, Err::CannotCreateObject, progId);
        return JSValueMakeUndefined(ctx);
    }
    // Ownership passes to the wrapper (owned is true), so the object is deleted through
    // deleteWhenIdle once the wrapper is collected.
    return engine.wrap(object.release(), true);
}

// `host.Name(args) = value` (see SourceRewriter): arguments come as an array, the value last.
JSValueRef putWithArguments(Engine& engine, JSContextRef ctx, QObject* host, size_t argumentCount,
                            const JSValueRef arguments[], JSValueRef* exception) {
    // arguments[0] is the host object nativeCall already read, [1] the member name, [2] the array
    // of arguments, [3] the value; fewer than four or a non-object array does nothing.
    if (argumentCount < 4 || !JSValueIsObject(ctx, arguments[2])) return JSValueMakeUndefined(ctx);
    JSObjectRef array = JSValueToObject(ctx, arguments[2], nullptr);
    // The value is appended after the array's entries: for [2] and value 5 the values are {2, 5};
    // only the first length entries become args, while the text view covers both.
    const auto length = static_cast<unsigned>(JSValueToNumber(ctx, getProperty(ctx, array, "length"), nullptr));
    std::vector<JSValueRef> values;
    values.reserve(length + 1);
    for (unsigned i = 0; i < length; ++i)
        values.push_back(JSObjectGetPropertyAtIndex(ctx, array, i, nullptr));
    values.push_back(arguments[3]);
    guarded(ctx, exception, [&] {
        const QVariantList args = argumentList(engine, ctx, length, values.data());
        const JsArgumentText text(ctx, values.data(), values.size());
        // The value is converted apart from args and without an exception pointer.
        HostBridge::put(host, toQString(ctx, arguments[1]), args, engine.fromJs(ctx, arguments[3]), &text);
        return true;
    });
    return JSValueMakeUndefined(ctx);
}

// A date and time in the user's regional format: its long date and its time without the time zone.
QString localeDateText(double milliseconds, int part) {
    const QDateTime when = dateFromTimeValue(milliseconds);
    const QLocale locale;
    // Removes the time-zone marker: " t" first so no space is left before it, then any remaining
    // t, and trimmed() clears what is left at the ends; "h:mm:ss AP t" becomes "h:mm:ss AP".
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QStringLiteral(" t"));
    timeFormat.remove(u't');
    const QString date = locale.toString(when.date(), QLocale::LongFormat);
    const QString time = locale.toString(when.time(), timeFormat.trimmed());
    // part 1 gives the date, 2 the time, and any other value both joined by a space.
    return part == 1 ? date : part == 2 ? time : date + u' ' + time;
}

// A number in the user's number format with two decimals, as the regional settings give by default.
QString localeNumberText(double value) {
    // Non-finite values are spelled out rather than passed to QLocale; otherwise 1234.5 gives
    // "1,234.50" in an English locale.
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QLocale().toString(value, 'f', 2);
}

JSValueRef nativeCall(JSContextRef ctx, JSObjectRef function, JSObjectRef, size_t argumentCount,
                      const JSValueRef arguments[], JSValueRef* exception) {
    // The helper kind stored when the function was made selects the case; host is null whenever
    // the first argument is not a wrapped host object.
    auto* data = static_cast<NativeData*>(JSObjectGetPrivate(function));
    Engine& engine = *data->engine;
    const JSValueRef first = argumentCount > 0 ? arguments[0] : JSValueMakeUndefined(ctx);
    QObject* host = engine.hostObject(ctx, first);
    if (host) engine.noteHostAccess();
    switch (data->helper) {
    case NativeHelper::IsHost:
        return JSValueMakeBoolean(ctx, engine.isHostObject(ctx, first));
    case NativeHelper::IsCollection:
        return JSValueMakeBoolean(ctx, HostBridge::isCollection(host));
    case NativeHelper::Count: {
        const JSValueRef count =
            guarded(ctx, exception, [&] { return JSValueMakeNumber(ctx, HostBridge::count(host)); });
        return count ? count : JSValueMakeUndefined(ctx);
    }
    case NativeHelper::Item: {
        // The index is truncated to an int; with no second argument it is 0.
        const int index = argumentCount > 1 ? static_cast<int>(JSValueToNumber(ctx, arguments[1], nullptr)) : 0;
        const JSValueRef item =
            guarded(ctx, exception, [&] { return engine.toJs(ctx, HostBridge::item(host, index)); });
        return item ? item : JSValueMakeUndefined(ctx);
    }
    case NativeHelper::CreateObject:
        // Creating an object counts as host access even though no host object was passed in.
        engine.noteHostAccess();
        return createObject(engine, ctx, toQString(ctx, first), exception);
    case NativeHelper::ErrorNumber:
    case NativeHelper::ErrorText: {
        // (name, message) of one of the engine's own errors
        const QString message = argumentCount > 1 ? toQString(ctx, arguments[1]) : QString();
        const auto [number, text] = nativeErrorInfo(toQString(ctx, first), message);
        if (data->helper == NativeHelper::ErrorText) return makeString(ctx, text);
        // The number is combined with the bits 0x800A0000 and read as a signed int, so number 5
        // gives 0x800A0005, a negative value.
        return JSValueMakeNumber(ctx, static_cast<int>(0x800A0000u | static_cast<unsigned>(number)));
    }
    case NativeHelper::ErrorInfo: {
        const QString message = argumentCount > 1 ? toQString(ctx, arguments[1]) : QString();
        const JScriptError error = jscriptError(toQString(ctx, first), message);
        const JSValueRef info[] = {
            JSValueMakeNumber(ctx, static_cast<int>(0x800A0000u | static_cast<unsigned>(error.number))),
            makeString(ctx, error.text), makeString(ctx, error.name)};
        // A three-entry array in the order number, text, name.
        return JSObjectMakeArray(ctx, 3, info, nullptr);
    }
    case NativeHelper::Fail: {
        // Raises the error numbered by the first argument, with an optional second argument filled
        // into its message.
        const int number = static_cast<int>(JSValueToNumber(ctx, first, nullptr));
        const QString argument = argumentCount > 1 ? toQString(ctx, arguments[1]) : QString();
        throwError(ctx, exception, number, errorTextOf(number, argument));
        return JSValueMakeUndefined(ctx);
    }
    case NativeHelper::Put:
        return putWithArguments(engine, ctx, host, argumentCount, arguments, exception);
    case NativeHelper::FormatDate: {
        const double part = argumentCount > 1 ? JSValueToNumber(ctx, arguments[1], nullptr) : 0;
        return makeString(ctx, localeDateText(JSValueToNumber(ctx, first, nullptr), static_cast<int>(part)));
    }
    case NativeHelper::FormatNumber:
        return makeString(ctx, localeNumberText(JSValueToNumber(ctx, first, nullptr)));
    }
    return JSValueMakeUndefined(ctx);
}

void nativeFinalize(JSObjectRef object) {
    delete static_cast<NativeData*>(JSObjectGetPrivate(object));
}

} // namespace

// Creates the four classes; they stay valid until release is called.
HostClasses HostClasses::create() {
    HostClasses classes;

    JSClassDefinition object = kJSClassDefinitionEmpty;
    object.className = "HostObject";
    object.getProperty = hostGet;
    object.setProperty = hostSet;
    object.getPropertyNames = hostNames;
    object.callAsFunction = hostCall;
    object.finalize = hostFinalize;
    classes.hostObject = JSClassCreate(&object);

    JSClassDefinition method = kJSClassDefinitionEmpty;
    method.className = "HostMethod";
    method.callAsFunction = methodCall;
    method.finalize = methodFinalize;
    classes.hostMethod = JSClassCreate(&method);

    JSClassDefinition native = kJSClassDefinitionEmpty;
    native.className = "NativeHelper";
    native.callAsFunction = nativeCall;
    native.finalize = nativeFinalize;
    classes.native = JSClassCreate(&native);
    classes.errorConstructor = createErrorConstructorClass();
    return classes;
}

void HostClasses::release() {
    // Each reference is cleared after releasing, so a second release does nothing.
    for (JSClassRef* jsClass : {&hostObject, &hostMethod, &native, &errorConstructor}) {
        if (*jsClass) JSClassRelease(*jsClass);
        *jsClass = nullptr;
    }
}

} // namespace script::jscript
