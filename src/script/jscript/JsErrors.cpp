/*
 * Turns JavaScriptCore exceptions into JScript's error numbers and German texts, and builds error
 * objects that look like JScript's own. The catalogue array and the Err enum both expand
 * QM_JSCRIPT_ERRORS in the same order, so an Err's value is its index in kCatalogue. classify
 * matches an engine error's name and message fragments to an Err, and nativeErrorInfo and
 * jscriptError wrap it. describeException fills a ScriptError from a thrown value: it uses a
 * nonzero number already on the object first, and classifies only when there is none.
 */
#include "JsErrors.h"

#include "JsString.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace script::jscript {
namespace {

struct CatalogueEntry {
    int number;
    const char* text;
};

// Has the same order as Err because both come from one macro; numbers repeat (429 twice), so any
// search by number stops at the first entry.
constexpr std::array kCatalogue = {
#define QM_ENTRY(name, number, text) CatalogueEntry{number, text},
    QM_JSCRIPT_ERRORS(QM_ENTRY)
#undef QM_ENTRY
};

// 0x800A0000 does not fit a positive int, so this is negative; OR-ing a plain number into it gives
// the HRESULT, e.g. 5009 becomes 0x800A1391.
constexpr int kFacilityControl = static_cast<int>(0x800A0000u);

// Gives 0 for a missing or non-numeric value, NaN, an infinity, or a magnitude of 2^32 or more.
// Otherwise it truncates, and narrowing to int keeps the low 32 bits, so a positive 0x800A1391
// read back equals kFacilityControl | 5009.
int numberProperty(JSContextRef ctx, JSObjectRef object, const char* name) {
    const JSValueRef value = getProperty(ctx, object, name);
    if (!JSValueIsNumber(ctx, value)) return 0;
    const double number = JSValueToNumber(ctx, value, nullptr);
    return std::isfinite(number) && std::abs(number) < 4294967296.0 ? static_cast<int>(static_cast<qint64>(number)) : 0;
}

// JScript's numbers come as HRESULTs (0x800Annnn); a script may also set a plain number.
int plainNumber(int number) {
    // 0x800A1391 gives 5009, and a plain 5009 comes through unchanged; any number whose high half
    // is not 0x800A, such as Timeout's, stays whole.
    const auto bits = static_cast<quint32>(number);
    return (bits & 0xFFFF0000u) == 0x800A0000u ? static_cast<int>(bits & 0xFFFFu) : number;
}

// A null name means jscriptError keeps the engine's name.
struct Classified {
    Err kind;
    QString argument;
    const char16_t* name = nullptr; // JScript's name of the error, where it is not the engine's
};

// Fragments are tested in order and the first hit wins; all of them report the name RegExpError.
Classified classifyRegExp(const QString& message) {
    const char16_t* name = u"RegExpError";
    if (message.contains(u"missing )")) return {Err::RegExpParenthesis, {}, name};
    if (message.contains(u"missing terminating ]")) return {Err::RegExpBracket, {}, name};
    if (message.contains(u"nothing to repeat")) return {Err::RegExpQuantifier, {}, name};
    if (message.contains(u"range out of order")) return {Err::RegExpRange, {}, name};
    return {Err::RegExpSyntax, {}, name};
}

// The JScript error of one of JavaScriptCore's own exceptions, from its kind and message.
Classified classify(const QString& name, const QString& message) {
    // Compiled once; its capture is the variable name that fills Undefined's %1.
    static const QRegularExpression undefinedName(QStringLiteral("^Can't find variable: (.+)$"));
    if (name == u"SyntaxError") {
        if (message.startsWith(u"Invalid regular expression") || message.startsWith(u"Invalid flags supplied"))
            return classifyRegExp(message);
        return {(message.contains(u"Unterminated string") || message == u"Unexpected EOF") ? Err::UnterminatedString
                                                                                           : Err::SyntaxError,
                {}};
    }
    if (name == u"ReferenceError") {
        const auto match = undefinedName.match(message);
        // e.g. "Can't find variable: foo" gives 5009 with "'foo' ist undefiniert", under the name
        // TypeError.
        if (match.hasMatch()) return {Err::Undefined, match.captured(1), u"TypeError"};
        return {Err::IllegalAssignment, {}};
    }
    if (name == u"RangeError") {
        if (message.contains(u"call stack")) return {Err::OutOfStackSpace, {}, u"Error"};
        if (message.contains(u"Out of memory")) return {Err::OutOfMemory, {}, u"Error"};
        // The exact message must be tested before the looser "array length" match on the next
        // line, which would otherwise take it.
        if (message == u"Invalid array length") return {Err::ArrayLengthAssigned, {}};
        if (message.contains(u"Array length") || message.contains(u"array length")) return {Err::ArrayLength, {}};
        if (message.startsWith(u"toFixed()")) return {Err::FractionDigits, {}};
        if (message.startsWith(u"toPrecision()") || message.startsWith(u"toExponential()")) return {Err::Precision, {}};
        return {Err::InvalidArgument, {}};
    }
    if (name == u"TypeError") {
        if (message.contains(u"is not a function") || message.contains(u"to be a function"))
            return {Err::FunctionExpected, {}};
        if (message.contains(u"is not a constructor")) return {Err::ActionNotSupported, {}};
        if (message.contains(u"is not an object") || message.contains(u"null or undefined"))
            return {Err::ObjectExpected, {}};
        return {Err::TypeMismatch, {}};
    }
    if (name == u"URIError") return {message.contains(u"UTF-16") ? Err::UriToEncode : Err::UriToDecode, {}};
    // EvalError and any name not tested above fall back to InvalidArgument.
    return {Err::InvalidArgument, {}};
}

void fillPosition(JSContextRef ctx, JSObjectRef object, ScriptError& error) {
    error.Line = numberProperty(ctx, object, "line");
    error.Column = numberProperty(ctx, object, "column");
}

} // namespace

// Needs no bounds check, since every Err value is a valid catalogue index.
int errorNumber(Err error) {
    return kCatalogue[static_cast<size_t>(error)].number;
}

QString errorText(Err error, const QString& argument) {
    QString text = QString::fromUtf8(kCatalogue[static_cast<size_t>(error)].text);
    // arg runs only when the text has a placeholder; an empty argument leaves "%1" filled with
    // nothing.
    return text.contains(u"%1") ? text.arg(argument) : text;
}

// Searches linearly; for 429 it returns CannotCreateObject's text, never UnsafeObject's.
QString errorTextOf(int number, const QString& argument) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.number != number) continue;
        QString text = QString::fromUtf8(entry.text);
        return text.contains(u"%1") ? text.arg(argument) : text;
    }
    return {};
}

JSValueRef makeErrorValue(JSContextRef ctx, int number, const QString& description) {
    // As JScript's own errors: the message is enumerable, number and description are not.
    const JSValueRef message = makeString(ctx, description);
    JSObjectRef error = JSObjectMakeError(ctx, 0, nullptr, nullptr);
    // Stored as the negative HRESULT; plainNumber strips it back to the plain number when
    // describeException reads it.
    JSObjectSetProperty(ctx, error, JsString("number").get(), JSValueMakeNumber(ctx, kFacilityControl | number),
                        kJSPropertyAttributeDontEnum, nullptr);
    JSObjectSetProperty(ctx, error, JsString("description").get(), message, kJSPropertyAttributeDontEnum, nullptr);
    JSObjectSetProperty(ctx, error, JsString("message").get(), message, kJSPropertyAttributeNone, nullptr);
    return error;
}

std::pair<int, QString> nativeErrorInfo(const QString& name, const QString& message) {
    static const QStringList nativeKinds = {QStringLiteral("SyntaxError"), QStringLiteral("ReferenceError"),
                                            QStringLiteral("RangeError"),  QStringLiteral("TypeError"),
                                            QStringLiteral("URIError"),    QStringLiteral("EvalError")};
    // A name outside the list (Error, or a script's own kind) counts as uncaught; an empty message
    // falls back to the catalogue text.
    if (!nativeKinds.contains(name)) // an Error the script made itself: its message is the text
        return {errorNumber(Err::Uncaught), message.isEmpty() ? errorText(Err::Uncaught) : message};
    const Classified classified = classify(name, message);
    return {errorNumber(classified.kind), errorText(classified.kind, classified.argument)};
}

JScriptError jscriptError(const QString& name, const QString& message) {
    const auto [number, text] = nativeErrorInfo(name, message);
    // classify runs a second time here only for the name; for a name outside the list it has no
    // name of its own, so the engine's name stays.
    const Classified classified = classify(name, message);
    return {number, text, classified.name ? QString::fromUtf16(classified.name) : name};
}

void describeException(JSContextRef ctx, JSValueRef exception, ScriptError& error) {
    error.Source = kRuntimeSource;
    error.Line = 0;
    error.Column = 0;
    // A primitive exception converts to no object.
    JSObjectRef object = JSValueIsObject(ctx, exception) ? JSValueToObject(ctx, exception, nullptr) : nullptr;
    if (!object) {
        // `throw "text"` and the like: JScript reports the uncaught exception, not the value.
        error.Number = errorNumber(Err::Uncaught);
        error.Description = errorText(Err::Uncaught);
        return;
    }
    fillPosition(ctx, object, error);
    const int number = numberProperty(ctx, object, "number");
    // An object that carries a number, from makeErrorValue or __jscriptCatch__ for example, keeps
    // it. Its description is used, or its message when the description is undefined.
    if (number != 0) {
        if (toQString(ctx, getProperty(ctx, object, "name")) == u"SyntaxError") error.Source = kCompileSource;
        const JSValueRef description = getProperty(ctx, object, "description");
        error.Number = plainNumber(number);
        error.Description =
            toQString(ctx, JSValueIsUndefined(ctx, description) ? getProperty(ctx, object, "message") : description);
        return;
    }
    // JavaScriptCore's own errors (their `number` and `description` come from Error.prototype, see the prelude).
    const QString name = toQString(ctx, getProperty(ctx, object, "name"));
    // No usable number, so the name and message choose the catalogue entry.
    const auto [nativeNumber, description] = nativeErrorInfo(name, toQString(ctx, getProperty(ctx, object, "message")));
    if (name == u"SyntaxError") error.Source = kCompileSource;
    error.Number = nativeNumber;
    error.Description = description;
}

} // namespace script::jscript
