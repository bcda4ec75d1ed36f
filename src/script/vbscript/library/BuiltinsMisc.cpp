// The remaining built-ins: GetRef, the engine's name and version, GetLocale/SetLocale, MsgBox and InputBox
// (through the host's dialog hooks), every vb... constant, and the registration of the built-in objects.
#include "script/vbscript/library/Dictionary.h"
#include "script/vbscript/library/FileSystemObject.h"
#include "script/vbscript/library/LibraryHelpers.h"
#include "script/vbscript/library/RegExp.h"
#include "script/vbscript/runtime/Interpreter.h"

#include <QLocale>

namespace vbs {
namespace {
using namespace lib;

// What GetRef returns: an object whose default method calls a global Sub or Function of the engine.
class ProcedureReference final : public Object {
public:
    ProcedureReference(Interpreter& interpreter, Procedure& procedure)
        : m_interpreter(interpreter), m_procedure(procedure) {}
    [[nodiscard]] QString typeName() const override { return QStringLiteral("Object"); }
    [[nodiscard]] int defaultMemberId() const override { return 0; }
    Value invoke(Context& context, int id, Args args) override {
        if (id != 0) return Object::invoke(context, id, args);
        return m_interpreter.callProcedureWithValues(m_procedure, nullptr, args);
    }

private:
    Interpreter& m_interpreter;
    Procedure& m_procedure;
};

// GetRef(name): a reference to the global procedure of that name (5 when there is none).
Value fnGetRef(Context& c, Args a) {
    arg::notNull(a, 0);
    const QString name = arg::string(c, a, 0);
    auto* interpreter = dynamic_cast<Interpreter*>(&c);
    Procedure* procedure = interpreter ? interpreter->globalProcedure(name) : nullptr;
    if (!procedure) raise(Err::InvalidCall);
    return Value::object(Ref<Object>(new ProcedureReference(*interpreter, *procedure)));
}

Value fnScriptEngine(Context&, Args) {
    return QStringLiteral("VBScript");
}
Value fnScriptEngineMajorVersion(Context&, Args) {
    return Value::longValue(5);
}
Value fnScriptEngineMinorVersion(Context&, Args) {
    return Value::longValue(8);
}
Value fnScriptEngineBuildVersion(Context&, Args) {
    return Value::longValue(16384);
}

// The locale ids scripts may name, with the language they stand for.
struct KnownLocale {
    int id;
    const char16_t* name;
};
constexpr KnownLocale Locales[] = {
    {1031, u"de-de"}, {3079, u"de-at"}, {2055, u"de-ch"}, {1033, u"en-us"}, {2057, u"en-gb"},
    {1036, u"fr-fr"}, {1040, u"it-it"}, {1034, u"es-es"}, {1043, u"nl-nl"}, {1045, u"pl-pl"},
};

int localeIdOf(const QLocale& locale) {
    const QString name = locale.bcp47Name().toLower();
    for (const KnownLocale& l : Locales)
        if (name == QStringView(l.name)) return l.id;
    if (locale.language() == QLocale::German) return 1031;
    return 1033;
}

// GetLocale(): the locale id in effect (the user's unless SetLocale chose another).
Value fnGetLocale(Context& c, Args) {
    const int id = c.library().localeId;
    return Value::longValue(id != 0 ? id : localeIdOf(QLocale()));
}

// SetLocale(id or name): records the locale and returns the previous one; 0 returns to the user's. Unknown
// ids are invalid (5). Number and date texts keep following the user's format.
Value fnSetLocale(Context& c, Args a) {
    const Value previous = fnGetLocale(c, {});
    const Value v = arg::value(c, a, 0);
    if (v.isNull()) raise(Err::InvalidUseOfNull);
    int id = -1;
    if (v.isString() && !text::parseNumber(v.asString(), text::RadixText::VBScript)) {
        const QString name = v.asString().trimmed().toLower();
        for (const KnownLocale& l : Locales)
            if (name == QStringView(l.name)) id = l.id;
    } else {
        const std::int32_t n = v.isEmpty() ? 0 : v.toLong();
        if (n == 0) id = 0;
        for (const KnownLocale& l : Locales)
            if (n == l.id) id = n;
    }
    if (id < 0) raise(Err::InvalidCall);
    c.library().localeId = id;
    return previous;
}

// MsgBox(prompt[, buttons[, title[, helpFile, context]]]): shows the message through the host and returns the
// button pressed (vbOK when the host shows no dialogs).
Value fnMsgBox(Context& c, Args a) {
    arg::notNull(a, 0);
    const QString prompt = arg::string(c, a, 0);
    const std::int32_t buttons = arg::longValue(c, a, 1, 0);
    const QString title = arg::string(c, a, 2, QStringLiteral("VBScript"));
    const auto& show = c.ui().messageBox;
    return Value::integer(std::int16_t(show ? show(prompt, buttons, title) : 1));
}

// InputBox(prompt[, title[, default[, x, y[, helpFile, context]]]]): the text the user entered, "" when cancelled.
Value fnInputBox(Context& c, Args a) {
    arg::notNull(a, 0);
    const QString prompt = arg::string(c, a, 0);
    const QString title = arg::string(c, a, 1, QStringLiteral("VBScript"));
    const QString initial = arg::string(c, a, 2, QString());
    const auto& ask = c.ui().inputBox;
    if (!ask) return QString();
    return ask(prompt, title, initial).value_or(QString());
}

// clang-format off
// Every numeric vb... constant: X(name, value). VBScript types most of them Integer; the colours, the larger
// MsgBox flags and vbObjectError are Long.
#define VBS_INTEGER_CONSTANTS(X)                                                                                       \
    X(vbBinaryCompare, 0) X(vbTextCompare, 1) X(vbDatabaseCompare, 2)                                                   \
    X(vbUseDefault, -2) X(vbTrue, -1) X(vbFalse, 0)                                                                     \
    X(vbGeneralDate, 0) X(vbLongDate, 1) X(vbShortDate, 2) X(vbLongTime, 3) X(vbShortTime, 4)                            \
    X(vbUseSystemDayOfWeek, 0) X(vbSunday, 1) X(vbMonday, 2) X(vbTuesday, 3) X(vbWednesday, 4) X(vbThursday, 5)         \
    X(vbFriday, 6) X(vbSaturday, 7)                                                                                     \
    X(vbUseSystem, 0) X(vbFirstJan1, 1) X(vbFirstFourDays, 2) X(vbFirstFullWeek, 3)                                     \
    X(vbEmpty, 0) X(vbNull, 1) X(vbInteger, 2) X(vbLong, 3) X(vbSingle, 4) X(vbDouble, 5) X(vbCurrency, 6)              \
    X(vbDate, 7) X(vbString, 8) X(vbObject, 9) X(vbError, 10) X(vbBoolean, 11) X(vbVariant, 12)                         \
    X(vbDataObject, 13) X(vbDecimal, 14) X(vbByte, 17) X(vbArray, 8192)                                                 \
    X(vbOKOnly, 0) X(vbOKCancel, 1) X(vbAbortRetryIgnore, 2) X(vbYesNoCancel, 3) X(vbYesNo, 4) X(vbRetryCancel, 5)      \
    X(vbCritical, 16) X(vbQuestion, 32) X(vbExclamation, 48) X(vbInformation, 64)                                       \
    X(vbDefaultButton1, 0) X(vbDefaultButton2, 256) X(vbDefaultButton3, 512) X(vbDefaultButton4, 768)                   \
    X(vbApplicationModal, 0) X(vbSystemModal, 4096)                                                                     \
    X(vbOK, 1) X(vbCancel, 2) X(vbAbort, 3) X(vbRetry, 4) X(vbIgnore, 5) X(vbYes, 6) X(vbNo, 7)

#define VBS_LONG_CONSTANTS(X)                                                                                          \
    X(vbBlack, 0x000000) X(vbRed, 0x0000FF) X(vbGreen, 0x00FF00) X(vbYellow, 0x00FFFF) X(vbBlue, 0xFF0000)             \
    X(vbMagenta, 0xFF00FF) X(vbCyan, 0xFFFF00) X(vbWhite, 0xFFFFFF)                                                     \
    X(vbMsgBoxHelpButton, 16384) X(vbMsgBoxSetForeground, 65536) X(vbMsgBoxRight, 524288)                               \
    X(vbMsgBoxRtlReading, 1048576) X(vbObjectError, -2147221504)
// clang-format on

void registerConstants(Registry& r) {
#define VBS_ADD_INTEGER(name, value) r.addConstant(QStringLiteral(#name), Value::integer(std::int16_t(value)));
    VBS_INTEGER_CONSTANTS(VBS_ADD_INTEGER)
#undef VBS_ADD_INTEGER
#define VBS_ADD_LONG(name, value) r.addConstant(QStringLiteral(#name), Value::longValue(std::int32_t(value)));
    VBS_LONG_CONSTANTS(VBS_ADD_LONG)
#undef VBS_ADD_LONG
    r.addConstant(QStringLiteral("vbCr"), QStringLiteral("\r"));
    r.addConstant(QStringLiteral("vbLf"), QStringLiteral("\n"));
    r.addConstant(QStringLiteral("vbCrLf"), QStringLiteral("\r\n"));
    r.addConstant(QStringLiteral("vbNewLine"), QStringLiteral("\r\n"));
    r.addConstant(QStringLiteral("vbTab"), QStringLiteral("\t"));
    r.addConstant(QStringLiteral("vbVerticalTab"), QStringLiteral("\v"));
    r.addConstant(QStringLiteral("vbFormFeed"), QStringLiteral("\f"));
    r.addConstant(QStringLiteral("vbNullChar"), QString(QChar(0)));
    r.addConstant(QStringLiteral("vbNullString"), QString());
}

} // namespace

void registerMisc(Registry& r) {
    r.add({
        {"GetRef", 1, 1, fnGetRef},
        {"ScriptEngine", 0, 0, fnScriptEngine},
        {"ScriptEngineMajorVersion", 0, 0, fnScriptEngineMajorVersion},
        {"ScriptEngineMinorVersion", 0, 0, fnScriptEngineMinorVersion},
        {"ScriptEngineBuildVersion", 0, 0, fnScriptEngineBuildVersion},
        {"GetLocale", 0, 0, fnGetLocale},
        {"SetLocale", 0, 1, fnSetLocale},
        {"MsgBox", 1, 5, fnMsgBox},
        {"InputBox", 1, 7, fnInputBox},
    });
    registerConstants(r);
    r.addClass({QStringLiteral("Scripting.Dictionary"), QString(), true,
                [](Context&) { return Ref<Object>(new Dictionary); }});
    r.addClass({QStringLiteral("VBScript.RegExp"), QStringLiteral("RegExp"), true,
                [](Context&) { return Ref<Object>(new RegExp); }});
    FileSystemObject::registerObject(); // a host object: both languages create it through script::ObjectFactory
}

} // namespace vbs
