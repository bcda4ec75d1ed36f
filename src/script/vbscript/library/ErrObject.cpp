#include "script/vbscript/library/ErrObject.h"

#include "script/vbscript/library/BuiltinObject.h"
#include "script/vbscript/library/Builtins.h"

namespace vbs {

namespace {

// COM status codes a script may raise and the VBScript error each one is, from their documented meanings.
struct KnownStatus {
    std::uint32_t status;
    Err error;
};
constexpr KnownStatus KnownStatuses[] = {
    {0x80004001, Err::ActionNotSupported},      // E_NOTIMPL
    {0x80004002, Err::NoAutomation},            // E_NOINTERFACE
    {0x8007000E, Err::OutOfMemory},             // E_OUTOFMEMORY
    {0x80070057, Err::InvalidCall},             // E_INVALIDARG
    {0x80070005, Err::PermissionDenied},        // E_ACCESSDENIED
    {0x80070002, Err::FileNotFound},            // the system's "file not found"
    {0x80070003, Err::PathNotFound},            // the system's "path not found"
    {0x80020003, Err::NoSuchMember},            // DISP_E_MEMBERNOTFOUND
    {0x80020004, Err::NamedArgNotFound},        // DISP_E_PARAMNOTFOUND
    {0x80020005, Err::TypeMismatch},            // DISP_E_TYPEMISMATCH
    {0x80020006, Err::NoSuchMember},            // DISP_E_UNKNOWNNAME
    {0x80020007, Err::NamedArgsNotSupported},   // DISP_E_NONAMEDARGS
    {0x80020008, Err::UnsupportedVariableType}, // DISP_E_BADVARTYPE
    {0x8002000A, Err::Overflow},                // DISP_E_OVERFLOW
    {0x8002000B, Err::SubscriptOutOfRange},     // DISP_E_BADINDEX
    {0x8002000C, Err::LocaleNotSupported},      // DISP_E_UNKNOWNLCID
    {0x8002000D, Err::ArrayLocked},             // DISP_E_ARRAYISLOCKED
    {0x8002000E, Err::WrongArgumentCount},      // DISP_E_BADPARAMCOUNT
    {0x8002000F, Err::ArgumentNotOptional},     // DISP_E_PARAMNOTOPTIONAL
    {0x80020011, Err::NotACollection},          // DISP_E_NOTACOLLECTION
    {0x80020012, Err::DivisionByZero},          // DISP_E_DIVBYZERO
    {0x80030002, Err::FileNotFound},            // STG_E_FILENOTFOUND
    {0x80030003, Err::PathNotFound},            // STG_E_PATHNOTFOUND
    {0x80030005, Err::PermissionDenied},        // STG_E_ACCESSDENIED
    {0x80040154, Err::CannotCreateObject},      // REGDB_E_CLASSNOTREG
    {0x800401E3, Err::CannotCreateObject},      // MK_E_UNAVAILABLE
    {0x800401F3, Err::CannotCreateObject},      // CO_E_CLASSSTRING
    {0x800706BA, Err::ServerUnavailable},       // RPC_S_SERVER_UNAVAILABLE
};

class ErrObject final : public BuiltinObject<ErrObject> {
public:
    enum Member { Number, Description, Source, HelpFile, HelpContext, Raise, Clear };
    static const MemberTable table;

    explicit ErrObject(ErrState& state) : m_state(state) {}
    [[nodiscard]] QString typeName() const override { return QStringLiteral("ErrObject"); }
    [[nodiscard]] int defaultMemberId() const override { return Number; }

private:
    friend class BuiltinObject<ErrObject>;
    Value call(Context& c, int id, Args args) {
        switch (id) {
        case Number:
            return Value::longValue(m_state.number);
        case Description:
            return m_state.description;
        case Source:
            return m_state.source;
        case HelpFile:
            return m_state.helpFile;
        case HelpContext:
            return Value::longValue(m_state.helpContext);
        case Raise:
            raiseError(c, args);
        case Clear:
            m_state = ErrState{};
            return {};
        default:
            raise(Err::NoSuchMember);
        }
    }

    void let(Context& c, int id, Args, const Value& value, bool) {
        switch (id) {
        case Number:
            m_state.number = value.defaultValue(c).toLong();
            return;
        case Description:
            m_state.description = value.defaultValue(c).toString();
            return;
        case Source:
            m_state.source = value.defaultValue(c).toString();
            return;
        case HelpFile:
            m_state.helpFile = value.defaultValue(c).toString();
            return;
        case HelpContext:
            m_state.helpContext = value.defaultValue(c).toLong();
            return;
        default:
            raise(Err::WrongArgumentCount);
        }
    }

    // Err.Raise number[, source[, description[, helpFile[, helpContext]]]]. What is left out keeps the value the
    // Err object still holds (it is not cleared first); without one the source is VBScript's and the description
    // the catalogue's text for the number.
    [[noreturn]] void raiseError(Context& c, Args args) {
        const int number = raisedErrorNumber(arg::longValue(c, args, 0));
        QString source = arg::given(args, 1) ? arg::string(c, args, 1) : m_state.source;
        if (source.isEmpty()) source = RuntimeSource;
        QString description = arg::given(args, 2) ? arg::string(c, args, 2) : m_state.description;
        if (description.isEmpty()) description = errorDescription(number);
        if (description.isEmpty()) description = QStringLiteral("Unbekannter Laufzeitfehler");
        if (arg::given(args, 3)) m_state.helpFile = arg::string(c, args, 3);
        if (arg::given(args, 4)) m_state.helpContext = arg::longValue(c, args, 4);
        throw ScriptException(number, description, source);
    }

    ErrState& m_state;
};

// The members, each once: name, id, fewest and most arguments, whether it can be assigned.
// clang-format off
const MemberTable ErrObject::table = {
    {"Number",      Number,      0, 0, Assignable},
    {"Description", Description, 0, 0, Assignable},
    {"Source",      Source,      0, 0, Assignable},
    {"HelpFile",    HelpFile,    0, 0, Assignable},
    {"HelpContext", HelpContext, 0, 0, Assignable},
    {"Raise",       Raise,       1, 5},
    {"Clear",       Clear,       0, 0},
};
// clang-format on

} // namespace

int raisedErrorNumber(std::int32_t number) {
    if (number > 0 && number <= 0xFFFF) return number;
    if (number >= 0) return int(Err::InvalidCall);
    const auto status = std::uint32_t(number);
    if ((status & 0xFFFF0000u) == 0x800A0000u) return raisedErrorNumber(std::int32_t(status & 0xFFFFu));
    for (const KnownStatus& known : KnownStatuses)
        if (known.status == status) return int(known.error);
    return number;
}

Ref<Object> makeErrObject(ErrState& state) {
    return Ref<Object>(new ErrObject(state));
}

} // namespace vbs
