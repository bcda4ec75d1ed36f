// Host QObjects inside scripts: late binding through HostBridge, and the conversions between values and QVariants.
#include "script/vbscript/runtime/Interpreter.h"

#include "script/HostBridge.h"
#include "text/Numbers.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

namespace vbs {
namespace {

// Member names of host objects, interned so that an id means the same name for every host object.
class HostNames {
public:
    // Returns the id already given to this name, else appends the name and gives it the next
    // index. Ids start at 0 and are never removed, so the same name keeps its id. Example: "count"
    // gets 0, "item" gets 1, and "count" again returns 0. Callers pass names already lowercased.
    int intern(const QString& lowerName) {
        if (auto found = m_ids.constFind(lowerName); found != m_ids.constEnd()) return *found;
        m_names.append(lowerName);
        m_ids.insert(lowerName, int(m_names.size() - 1));
        return int(m_names.size() - 1);
    }
    // The id must come from intern; it indexes m_names directly.
    [[nodiscard]] const QString& name(int id) const { return m_names[id]; }

private:
    QHash<QString, int> m_ids;
    QStringList m_names;
};

// A function-local static, so one table serves every host object in the process; memberTableKey
// hands out its address as the shared key.
HostNames& hostNames() {
    static HostNames names;
    return names;
}

// Turns a bridge error into a script error with the same number and description.
[[noreturn]] void rethrow(const script::HostError& e) {
    throw ScriptException(e.number(), e.description());
}

class HostEnumerator final : public Enumerator {
public:
    // The count is read once, here; items are fetched by 1-based index up to it.
    explicit HostEnumerator(QObject* object) : m_object(object), m_count(script::HostBridge::count(object)) {}
    bool next(Value& element) override {
        // This ends when the object has been destroyed, since the QPointer then reads null, or
        // after the last index. Example: with a count of 3, items 1, 2 and 3 are returned, then
        // m_next is 4 and the loop stops.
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
    // owned decides whether the destructor deletes the QObject.
    HostObject(QObject* object, bool owned) : m_object(object), m_owned(owned) {}
    ~HostObject() override {
        // If the QObject was already destroyed elsewhere, the QPointer yields null and the delete
        // does nothing.
        if (m_owned) delete m_object.data();
    }
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;
    [[nodiscard]] QString typeName() const override {
        if (!m_object) return QStringLiteral("Object");
        const QString name = QString::fromLatin1(m_object->metaObject()->className());
        // lastIndexOf gives -1 when there is no colon, so mid(0) keeps the whole name. For
        // "ns::Foo" it gives 3, and mid(4) yields "Foo".
        return name.mid(name.lastIndexOf(u':') + 1); // without the C++ namespace
    }
    [[nodiscard]] int memberId(const QString& lowerName) const override { return hostNames().intern(lowerName); }
    [[nodiscard]] const void* memberTableKey() const override { return &hostNames(); }
    // A collection's Item, method or property, is its default member: `col(2)`.
    [[nodiscard]] int defaultMemberId() const override {
        // A destroyed object has no default member.
        if (!m_object) return NoMember;
        const QString name =
            script::HostBridge::defaultMember(m_object, script::HostBridge::DefaultMemberKinds::MethodOrProperty);
        return name.isEmpty() ? NoMember : hostNames().intern(name.toLower());
    }
    [[nodiscard]] QObject* hostObject() const override { return m_object; }
    [[nodiscard]] const void* identity() const override { return m_object.data(); }

    // A property called with arguments is read first, and the arguments then index the value it
    // returned. Anything else is called through the bridge. Missing arguments are sent as Empty,
    // which converts to an invalid QVariant.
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

    // Any index arguments raise WrongArgumentCount. Let and Set are treated alike, because the
    // flag is ignored.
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
        // A nullptr result tells the caller that the object cannot be enumerated.
        if (!script::HostBridge::isCollection(object)) return nullptr;
        return std::make_unique<HostEnumerator>(object);
    }

private:
    QObject* live() const {
        // ObjectRequired is raised once the wrapped QObject has been destroyed.
        if (!m_object) raise(Err::ObjectRequired);
        return m_object;
    }
    QPointer<QObject> m_object;
    bool m_owned; // made for the script (created by it, or ScriptOwned): deleted with the last reference
};

} // namespace

QString HostArgumentText::text(qsizetype index) const {
    // An index past the end, or a Missing argument, yields an empty string. Otherwise the text is
    // the string of the value's default value.
    if (size_t(index) >= m_values.size() || m_values[size_t(index)].isMissing()) return {};
    return m_values[size_t(index)].defaultValue(*m_context).toString();
}

bool HostArgumentText::isObject(qsizetype index) const {
    if (size_t(index) >= m_values.size()) return false;
    const Value& value = m_values[size_t(index)];
    // Nothing has object type but does not count as an object here.
    return value.isObjectType() && !value.isNothing();
}

Value wrapHostObject(QObject* object) {
    if (!object) return Value::nothing();
    // A null pointer becomes Nothing. Ownership follows isScriptOwned, so only script-owned
    // objects die with their last reference.
    return Value::object(Ref<Object>(new HostObject(object, script::HostBridge::isScriptOwned(object))));
}

Value wrapOwnedHostObject(std::unique_ptr<QObject> object) {
    if (!object) return Value::nothing();
    // The pointer is released into the wrapper, which then deletes the object with its last
    // reference.
    return Value::object(Ref<Object>(new HostObject(object.release(), true)));
}

namespace {

// A host's whole number as the subtype its C++ type suggests: unsigned char a Byte, the other types of one or two
// bytes an Integer, int a Long, and the wider types a Long where the value fits, a Double otherwise.
Value fromWholeNumber(const QVariant& v) {
    const QMetaType type = v.metaType();
    // UChar is checked before the size test, so that it becomes a Byte rather than an Integer.
    if (type.id() == QMetaType::UChar) return Value::byte(std::uint8_t(v.toUInt()));
    if (type.sizeOf() <= 2) return Value::integer(std::int16_t(v.toInt()));
    if (type.id() == QMetaType::Int) return Value::longValue(v.toInt());
    const double d = v.toDouble();
    // Example: a qint64 holding 5 becomes Long 5, while 3000000000 is outside the int32 range and
    // becomes a Double.
    return d >= INT32_MIN && d <= INT32_MAX ? Value::longValue(std::int32_t(d)) : Value::dbl(d);
}

} // namespace

Value fromVariant(const QVariant& v) {
    // An invalid QVariant becomes Empty.
    if (!v.isValid()) return {};
    // QObject pointers are tested before whole numbers, so they always become wrapped objects.
    if (v.metaType().flags() & QMetaType::PointerToQObject) return wrapHostObject(script::HostBridge::asObject(v));
    if (text::isWholeNumberType(v.metaType())) return fromWholeNumber(v);
    switch (v.metaType().id()) {
    case QMetaType::Nullptr:
        return Value::null();
    case QMetaType::Bool:
        return Value::boolean(v.toBool());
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
    // String lists and variant lists both convert element by element, recursively, into a script
    // array.
    case QMetaType::QStringList: {
        std::vector<Value> items;
        for (const QVariant& item : v.toList())
            items.push_back(fromVariant(item));
        return Value::array(ArrayData::fromValues(std::move(items)));
    }
    default:
        // Any other type that converts to QString arrives as a String. The rest raise
        // UnsupportedVariableType.
        if (v.canConvert<QString>()) return v.toString();
        raise(Err::UnsupportedVariableType);
    }
}

QVariant toVariant(const Value& v) {
    switch (v.type()) {
    case Type::Empty:
    case Type::Null:
        // Empty and Null both reach the host as an invalid QVariant.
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
        // Currency is held scaled by 10000. Example: a scaled value of 12345 is sent as 1.2345.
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
        // Nothing is sent as a null QObject*, not as an invalid QVariant.
        if (v.isNothing()) return QVariant::fromValue<QObject*>(nullptr);
        if (QObject* host = v.asObject()->hostObject()) return QVariant::fromValue<QObject*>(host);
        // A script object with no host QObject behind it is sent as an invalid QVariant.
        return {};
    case Type::Array: {
        QVariantList list;
        // Array elements convert recursively, so nested arrays become nested QVariantLists.
        for (const Value& item : v.asArray()->items)
            list.append(toVariant(item));
        return list;
    }
    }
    return {};
}

} // namespace vbs
