// Host QObjects inside scripts: late binding through HostBridge, and the conversions between values and QVariants.
#include "script/vbscript/runtime/Interpreter.h"

#include "script/HostBridge.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

namespace vbs {
namespace {

// Member names of host objects, interned so that an id means the same name for every host object.
class HostNames {
public:
    int intern(const QString& lowerName) {
        if (auto found = m_ids.constFind(lowerName); found != m_ids.constEnd()) return *found;
        m_names.append(lowerName);
        m_ids.insert(lowerName, int(m_names.size() - 1));
        return int(m_names.size() - 1);
    }
    [[nodiscard]] const QString& name(int id) const { return m_names[id]; }

private:
    QHash<QString, int> m_ids;
    QStringList m_names;
};

HostNames& hostNames() {
    static HostNames names;
    return names;
}

[[noreturn]] void rethrow(const script::HostError& e) {
    throw ScriptException(e.number(), e.description());
}

class HostEnumerator final : public Enumerator {
public:
    explicit HostEnumerator(QObject* object) : m_object(object), m_count(script::HostBridge::count(object)) {}
    bool next(Value& element) override {
        if (!m_object || m_next > m_count) return false;
        try {
            element = fromVariant(script::HostBridge::item(m_object, m_next++));
        } catch (const script::HostError& e) {
            rethrow(e);
        }
        return true;
    }

private:
    QPointer<QObject> m_object;
    int m_count;
    int m_next = 1;
};

class HostObject final : public Object {
public:
    explicit HostObject(QObject* object) : m_object(object) {}
    [[nodiscard]] QString typeName() const override {
        return m_object ? QString::fromLatin1(m_object->metaObject()->className()) : QStringLiteral("Object");
    }
    [[nodiscard]] int memberId(const QString& lowerName) const override { return hostNames().intern(lowerName); }
    [[nodiscard]] const void* memberTableKey() const override { return &hostNames(); }
    // A collection's Item is its default member, as for the platform's collections: `col(2)`.
    [[nodiscard]] int defaultMemberId() const override {
        if (m_object &&
            script::HostBridge::findMember(m_object, QStringLiteral("Item")) != script::HostBridge::MemberKind::None)
            return hostNames().intern(QStringLiteral("item"));
        return NoMember;
    }
    [[nodiscard]] QObject* hostObject() const override { return m_object; }
    [[nodiscard]] const void* identity() const override { return m_object.data(); }

    Value invoke(Context& context, int id, Args args) override {
        QObject* object = live();
        const QString& name = hostNames().name(id);
        try {
            if (!args.empty() &&
                script::HostBridge::findMember(object, name) == script::HostBridge::MemberKind::Property)
                return applyArguments(context, fromVariant(script::HostBridge::get(object, name)), args);
            QVariantList list;
            for (const Value& a : args)
                list.append(toVariant(a.isMissing() ? Value() : a));
            const HostArgumentText text(context, args);
            return fromVariant(script::HostBridge::call(object, name, list, &text));
        } catch (const script::HostError& e) {
            rethrow(e);
        }
    }

    void assign(Context& context, int id, Args args, const Value& value, bool) override {
        QObject* object = live();
        if (!args.empty()) raise(Err::WrongArgumentCount, hostNames().name(id));
        try {
            const HostArgumentText text(context, {&value, 1});
            script::HostBridge::set(object, hostNames().name(id), toVariant(value), &text);
        } catch (const script::HostError& e) {
            rethrow(e);
        }
    }

    std::unique_ptr<Enumerator> enumerate(Context&) override {
        QObject* object = live();
        if (!script::HostBridge::isCollection(object)) return nullptr;
        return std::make_unique<HostEnumerator>(object);
    }

private:
    QObject* live() const {
        if (!m_object) raise(Err::ObjectRequired);
        return m_object;
    }
    QPointer<QObject> m_object;
};

} // namespace

QString HostArgumentText::text(qsizetype index) const {
    if (size_t(index) >= m_values.size() || m_values[size_t(index)].isMissing()) return {};
    return m_values[size_t(index)].defaultValue(*m_context).toString();
}

bool HostArgumentText::isObject(qsizetype index) const {
    if (size_t(index) >= m_values.size()) return false;
    const Value& value = m_values[size_t(index)];
    return value.isObjectType() && !value.isNothing();
}

Value wrapHostObject(QObject* object) {
    if (!object) return Value::nothing();
    return Value::object(Ref<Object>(new HostObject(object)));
}

Value fromVariant(const QVariant& v) {
    if (!v.isValid()) return {};
    if (v.metaType().flags() & QMetaType::PointerToQObject) return wrapHostObject(script::HostBridge::asObject(v));
    switch (v.metaType().id()) {
    case QMetaType::Nullptr:
        return Value::null();
    case QMetaType::Bool:
        return Value::boolean(v.toBool());
    case QMetaType::UChar:
        return Value::byte(std::uint8_t(v.toUInt()));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Value::integer(std::int16_t(v.toInt()));
    case QMetaType::Int:
        return Value::longValue(v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        return d >= INT32_MIN && d <= INT32_MAX ? Value::longValue(std::int32_t(d)) : Value::dbl(d);
    }
    case QMetaType::Float:
        return Value::single(v.toFloat());
    case QMetaType::Double:
        return Value::dbl(v.toDouble());
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QChar:
        return QString(v.toChar());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return Value::date(dateSerial(dt.date(), dt.time()));
    }
    case QMetaType::QDate:
        return Value::date(dateSerial(v.toDate(), QTime()));
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        std::vector<Value> items;
        for (const QVariant& item : v.toList())
            items.push_back(fromVariant(item));
        return Value::array(ArrayData::fromValues(std::move(items)));
    }
    default:
        if (v.canConvert<QString>()) return v.toString();
        raise(Err::UnsupportedVariableType);
    }
}

QVariant toVariant(const Value& v) {
    switch (v.type()) {
    case Type::Empty:
    case Type::Null:
        return {};
    case Type::Boolean:
        return v.asBoolean();
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return v.wholeNumber();
    case Type::Single:
        return v.asSingle(); // stays a Single, shown with its own 7 digits
    case Type::Double:
        return v.asDouble();
    case Type::Currency:
        return double(v.asCurrencyScaled()) / 10000.0;
    case Type::Date: {
        const QDateTime dt = dateFromSerial(v.asDate());
        return dt;
    }
    case Type::String:
        return v.asString();
    case Type::Error:
        return {};
    case Type::Object:
        if (v.isNothing()) return QVariant::fromValue<QObject*>(nullptr);
        if (QObject* host = v.asObject()->hostObject()) return QVariant::fromValue<QObject*>(host);
        return {};
    case Type::Array: {
        QVariantList list;
        for (const Value& item : v.asArray()->items)
            list.append(toVariant(item));
        return list;
    }
    }
    return {};
}

} // namespace vbs
