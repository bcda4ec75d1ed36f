#include "script/vbscript/library/ErrObject.h"

#include "script/vbscript/library/Builtins.h"

#include <QHash>

#include <typeinfo>

namespace vbs {

namespace {

class ErrObject final : public Object {
public:
    explicit ErrObject(ErrState& state) : m_state(state) {}
    enum Member { Number, Description, Source, HelpFile, HelpContext, Raise, Clear };
    [[nodiscard]] QString typeName() const override { return QStringLiteral("ErrObject"); }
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
    [[nodiscard]] int defaultMemberId() const override { return Number; }
    [[nodiscard]] const void* memberTableKey() const override { return &typeid(ErrObject); }

    Value invoke(Context& c, int id, Args args) override {
        switch (id) {
        case Number:
            return Value::longValue(m_state.number);
        case Description:
            return m_state.description;
        case Source:
            return m_state.source;
        case HelpFile:
            return QString();
        case HelpContext:
            return Value::longValue(0);
        case Raise:
            raiseError(c, args);
        case Clear:
            m_state = ErrState{};
            return {};
        default:
            raise(Err::NoSuchMember);
        }
    }

    void assign(Context& c, int id, Args, const Value& value, bool) override {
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
        case HelpContext:
            return;
        default:
            raise(Err::WrongArgumentCount);
        }
    }

private:
    // Err.Raise number[, source[, description]]: the catalogue's text when none is given.
    [[noreturn]] static void raiseError(Context& c, Args args) {
        if (args.empty()) raise(Err::WrongArgumentCount);
        const std::int32_t number = arg::longValue(c, args, 0);
        if (number == 0) raise(Err::InvalidCall);
        QString description = arg::string(c, args, 2, errorDescription(number));
        if (description.isEmpty()) description = QStringLiteral("Unbekannter Laufzeitfehler");
        throw ScriptException(number, description, arg::string(c, args, 1, RuntimeSource));
    }

    ErrState& m_state;
};

} // namespace

Ref<Object> makeErrObject(ErrState& state) {
    return Ref<Object>(new ErrObject(state));
}

} // namespace vbs
