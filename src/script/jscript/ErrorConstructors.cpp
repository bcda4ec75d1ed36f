/*
 * Replaces the engine's global error constructors with native objects of one class, whose call and
 * construct callbacks both go through makeError, so `Error(...)` and `new Error(...)` give the
 * same kind of object. installErrorConstructors reads each existing constructor's prototype and
 * passes it to install, which builds the new constructor, links it to Function.prototype,
 * cross-links constructor and prototype, and puts it on the global object under the old name. The
 * first prototype found, Error's, becomes the parent of a fresh RegExpError prototype. hasInstance
 * walks a value's prototype chain, so `instanceof` still matches any error whose chain reaches the
 * kept prototype.
 */
#include "ErrorConstructors.h"

#include "JsString.h"

#include <cmath>

namespace script::jscript {
namespace {

void setProperty(JSContextRef ctx, JSObjectRef object, const char* name, JSValueRef value,
                 JSPropertyAttributes attributes) {
    JSObjectSetProperty(ctx, object, JsString(name).get(), value, attributes, nullptr);
}

// JScript's forms: Error(), Error(number), Error(number, description), and Error(description) when the first
// argument does not read as a number. The message is enumerable, as JScript's is.
JSObjectRef makeError(JSContextRef ctx, JSObjectRef constructor, size_t argumentCount, const JSValueRef arguments[],
                      JSValueRef* exception) {
    // Defaults when there is no usable first argument: number 0 and an empty description.
    double number = 0;
    JSValueRef description = nullptr;
    if (argumentCount > 0 && !JSValueIsUndefined(ctx, arguments[0])) {
        // A script's valueOf may throw here; the exception is left where it is and null is
        // returned, which the engine takes as a failed construction.
        const double first = JSValueToNumber(ctx, arguments[0], exception);
        if (*exception) return nullptr;
        // Worked cases: Error("bad") reads as NaN, giving number 0 and description "bad"; Error(5,
        // "x") gives 5 and "x"; Error(5) gives 5 and ""; Error("12") reads as 12, so it becomes
        // the number with no description.
        if (std::isnan(first)) {
            description = arguments[0];
        } else {
            number = first;
            if (argumentCount > 1 && !JSValueIsUndefined(ctx, arguments[1])) description = arguments[1];
        }
    }
    // JSValueToStringCopy returns null when the description's own toString throws, with the
    // exception already set, so the check below just passes it on.
    JSStringRef text =
        description ? JSValueToStringCopy(ctx, description, exception) : JSStringCreateWithUTF8CString("");
    if (!text) return nullptr;
    // JSValueMakeString copies the text into an engine value, so the string can be released right
    // after.
    const JSValueRef message = JSValueMakeString(ctx, text);
    JSStringRelease(text);

    // The new error first gets the engine's own Error.prototype; the line below moves it onto the
    // prototype of whichever constructor was called.
    JSObjectRef error = JSObjectMakeError(ctx, 0, nullptr, exception);
    if (!error) return nullptr;
    // The constructor's prototype is read-only and cannot be deleted.
    JSObjectSetPrototype(ctx, error, getProperty(ctx, constructor, "prototype"));
    // number and description are hidden from enumeration while message, holding the same string,
    // is not.
    setProperty(ctx, error, "number", JSValueMakeNumber(ctx, number), kJSPropertyAttributeDontEnum);
    setProperty(ctx, error, "description", message, kJSPropertyAttributeDontEnum);
    setProperty(ctx, error, "message", message, kJSPropertyAttributeNone);
    return error;
}

// A plain call builds a new error exactly as `new` would; the this value is ignored.
JSValueRef callError(JSContextRef ctx, JSObjectRef function, JSObjectRef, size_t argumentCount,
                     const JSValueRef arguments[], JSValueRef* exception) {
    return makeError(ctx, function, argumentCount, arguments, exception);
}

// Backs `instanceof`: non-objects are never instances; otherwise each prototype up the chain is
// compared strictly with the constructor's prototype property, so `new TypeError() instanceof
// Error` is true because TypeError.prototype inherits from Error.prototype.
bool hasInstance(JSContextRef ctx, JSObjectRef constructor, JSValueRef value, JSValueRef*) {
    if (!JSValueIsObject(ctx, value)) return false;
    const JSValueRef own = getProperty(ctx, constructor, "prototype");
    JSValueRef prototype = JSObjectGetPrototype(ctx, JSValueToObject(ctx, value, nullptr));
    while (JSValueIsObject(ctx, prototype)) {
        if (JSValueIsStrictEqual(ctx, prototype, own)) return true;
        prototype = JSObjectGetPrototype(ctx, JSValueToObject(ctx, prototype, nullptr));
    }
    return false;
}

void install(JSContextRef ctx, JSObjectRef global, JSClassRef constructorClass, const char* name,
             JSObjectRef prototype) {
    // The object gets the class's call, construct and hasInstance callbacks and carries no private
    // data.
    JSObjectRef constructor = JSObjectMake(ctx, constructorClass, nullptr);
    const auto hidden = kJSPropertyAttributeDontEnum;
    setProperty(ctx, constructor, "name", makeString(ctx, QString::fromLatin1(name)),
                kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontEnum);
    // A function to scripts: Error.call(this, text) and Error.apply work as on the engine's constructors. (After
    // `name`: Function.prototype's read-only name would keep the constructor from getting its own.)
    JSObjectRef function = JSValueToObject(ctx, getProperty(ctx, global, "Function"), nullptr);
    JSObjectSetPrototype(ctx, constructor, getProperty(ctx, function, "prototype"));
    // Read-only and not deletable, so no script can cut the link between constructor and the
    // prototype its errors use.
    setProperty(ctx, constructor, "prototype", prototype,
                kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontEnum | kJSPropertyAttributeDontDelete);
    setProperty(ctx, prototype, "constructor", constructor, hidden);
    // Stored under the engine's own name, so the original constructor is no longer reachable from
    // the global object.
    setProperty(ctx, global, name, constructor, hidden);
}

} // namespace

JSClassRef createErrorConstructorClass() {
    JSClassDefinition definition = kJSClassDefinitionEmpty;
    definition.className = "Function";
    definition.callAsFunction = callError;
    definition.callAsConstructor = makeError;
    definition.hasInstance = hasInstance;
    return JSClassCreate(&definition);
}

// Each original constructor is read before install overwrites its global name; the prototypes are
// reused, not copied.
void installErrorConstructors(JSContextRef ctx, JSObjectRef global, JSClassRef constructorClass) {
    JSObjectRef errorPrototype = nullptr;
    for (const char* name :
         {"Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError"}) {
        const JSValueRef existing = getProperty(ctx, global, name);
        JSObjectRef prototype =
            JSValueToObject(ctx, getProperty(ctx, JSValueToObject(ctx, existing, nullptr), "prototype"), nullptr);
        // Error comes first in the list, so errorPrototype ends up as Error.prototype.
        if (!errorPrototype) errorPrototype = prototype;
        install(ctx, global, constructorClass, name, prototype);
    }
    // JScript raises RegExpError for a pattern that does not compile.
    JSObjectRef regExpPrototype = JSObjectMake(ctx, nullptr, nullptr);
    JSObjectSetPrototype(ctx, regExpPrototype, errorPrototype);
    setProperty(ctx, regExpPrototype, "name", makeString(ctx, u"RegExpError"), kJSPropertyAttributeDontEnum);
    setProperty(ctx, regExpPrototype, "message", makeString(ctx, u""), kJSPropertyAttributeDontEnum);
    install(ctx, global, constructorClass, "RegExpError", regExpPrototype);
}

} // namespace script::jscript
