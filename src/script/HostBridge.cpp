#include "HostBridge.h"

#include "text/Numbers.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace script::HostBridge {
namespace {

// The script-visible members of one class, keyed by lower-case name. Built once per QMetaObject.
struct Members {
    struct Entry {
        std::vector<int> methods; // absolute method indexes, every overload
        int property = -1;        // absolute property index
        QString declaredName;
    };
    QHash<QString, Entry> byName;
    QStringList names;
};

// The class whose members scripts see first. By default everything below QObject; a class that derives from a Qt
// widget names itself with Q_CLASSINFO("ScriptMembersFrom", "<class>") so that scripts see only its own members,
// not every slot and property of the widget classes above it.
const QMetaObject* firstVisibleClass(const QMetaObject* meta) {
    const int info = meta->indexOfClassInfo("ScriptMembersFrom");
    if (info < 0) return nullptr;
    const char* name = meta->classInfo(info).value();
    for (const QMetaObject* m = meta; m; m = m->superClass())
        if (qstrcmp(m->className(), name) == 0) return m;
    return nullptr;
}

const Members& membersOf(const QMetaObject* meta) {
    static QHash<const QMetaObject*, Members> cache;
    auto found = cache.constFind(meta);
    if (found != cache.constEnd()) return *found;

    Members members;
    const QMetaObject* first = firstVisibleClass(meta);
    const QMetaObject* hidden = first && first->superClass() ? first->superClass() : &QObject::staticMetaObject;
    // The hidden classes' members (at least QObject's: objectName, deleteLater, destroyed) are no script contract.
    for (int i = hidden->propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        auto& entry = members.byName[name.toLower()];
        if (entry.declaredName.isEmpty()) {
            entry.declaredName = name;
            members.names.append(name);
        }
        entry.property = i;
    }
    for (int i = hidden->methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Signal) continue;
        const QString name = QString::fromLatin1(method.name());
        auto& entry = members.byName[name.toLower()];
        if (entry.declaredName.isEmpty()) {
            entry.declaredName = name;
            members.names.append(name);
        }
        entry.methods.push_back(i);
    }
    return *cache.insert(meta, std::move(members));
}

const Members::Entry* findEntry(const QObject* object, const QString& name) {
    if (!object) throw HostError(HostErr::ObjectRequired);
    const Members& members = membersOf(object->metaObject());
    auto found = members.byName.constFind(name.toLower());
    return found == members.byName.constEnd() ? nullptr : &*found;
}

thread_local const ArgumentText* t_callerText = nullptr;
thread_local std::uint64_t t_accesses = 0;

// Marks the time a host method runs with the ArgumentText of its call.
class CallerTextScope {
public:
    explicit CallerTextScope(const ArgumentText* text) : m_previous(std::exchange(t_callerText, text)) {}
    ~CallerTextScope() { t_callerText = m_previous; }
    CallerTextScope(const CallerTextScope&) = delete;
    CallerTextScope& operator=(const CallerTextScope&) = delete;

private:
    const ArgumentText* m_previous;
};

// Where the script's value `index` of the call goes to the parameter type `target`.
struct Argument {
    const QVariant& value;
    qsizetype index;
    const ArgumentText* text;
};

// Converts a script value to the parameter type `target`; throws 13 when it cannot be done.
QVariant convertArgument(const Argument& argument, QMetaType target, const QString& memberName) {
    const QVariant& value = argument.value;
    if (target.id() == QMetaType::QVariant) return value;
    if (target.flags() & QMetaType::PointerToQObject) {
        QObject* object = asObject(value);
        if (object == nullptr) {
            // Empty and Nothing stand for no object; anything else is not an object at all, and an object of the
            // script's own (a class instance, a Dictionary) cannot live in the host.
            const bool scriptObject = !value.isValid() && argument.text && argument.text->isObject(argument.index);
            if (scriptObject || (value.isValid() && !(value.metaType().flags() & QMetaType::PointerToQObject)))
                throw HostError(HostErr::TypeMismatch, {memberName});
            return QVariant(target); // a null pointer of the parameter's type
        }
        if (!object->metaObject()->inherits(target.metaObject())) throw HostError(HostErr::TypeMismatch, {memberName});
        QVariant converted(target);
        *static_cast<QObject**>(converted.data()) = object;
        return converted;
    }
    const bool toText = target.id() == QMetaType::QString && argument.text;
    // Empty becomes 0, "" or false; an object the engine cannot hand over as a QVariant still has a text.
    if (!value.isValid())
        return toText && argument.text->isObject(argument.index) ? argument.text->text(argument.index)
                                                                 : QVariant(target);
    if (value.metaType() == target) return value;
    if (toText) return argument.text->text(argument.index);
    if (text::isWholeNumberType(target) &&
        (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)) {
        const double rounded = text::roundHalfEven(value.toDouble());
        QVariant converted(rounded);
        const bool fits = target.id() == QMetaType::Int ? (rounded >= std::numeric_limits<int>::min() &&
                                                           rounded <= std::numeric_limits<int>::max())
                                                        : std::isfinite(rounded);
        if (!fits || !converted.convert(target)) throw HostError(HostErr::Overflow, {memberName});
        return converted;
    }
    QVariant converted = value;
    if (!converted.convert(target)) throw HostError(HostErr::TypeMismatch, {memberName});
    return converted;
}

QVariant invokeMethod(QObject* object, const Members::Entry& entry, const QVariantList& args,
                      const ArgumentText* text) {
    const QMetaObject* meta = object->metaObject();
    for (int index : entry.methods) {
        const QMetaMethod method = meta->method(index);
        if (method.parameterCount() != args.size()) continue;
        std::vector<QVariant> converted;
        converted.reserve(args.size());
        for (int i = 0; i < args.size(); ++i)
            converted.push_back(convertArgument({args[i], i, text}, method.parameterMetaType(i), entry.declaredName));

        const QMetaType returnType = method.returnMetaType();
        const bool returnsValue = returnType.isValid() && returnType.id() != QMetaType::Void;
        QVariant result = returnsValue ? QVariant(returnType) : QVariant();
        std::vector<void*> argv;
        argv.reserve(converted.size() + 1);
        argv.push_back(returnsValue ? result.data() : nullptr);
        for (QVariant& v : converted)
            argv.push_back(v.data());
        // Through the object's own qt_metacall, so that a HostError thrown by the method unwinds only through
        // our code, never through a Qt library frame.
        const CallerTextScope scope(text);
        object->qt_metacall(QMetaObject::InvokeMetaMethod, index, argv.data());
        return result;
    }
    throw HostError(HostErr::WrongArgumentCount, {entry.declaredName});
}

// Reads a property through the object's own qt_metacall, so that a getter's HostError (a stream read after its
// end) unwinds only through our code.
QVariant readProperty(QObject* object, const QMetaProperty& property) {
    const bool isVariant = property.metaType().id() == QMetaType::QVariant;
    QVariant value = isVariant ? QVariant() : QVariant(property.metaType());
    int status = -1;
    void* argv[] = {isVariant ? static_cast<void*>(&value) : value.data(), &value, &status};
    object->qt_metacall(QMetaObject::ReadProperty, property.propertyIndex(), argv);
    return value;
}

// Writes a property through the object's own qt_metacall, as invokeMethod calls, so that a HostError thrown by
// its setter (a value it does not accept) unwinds only through our code.
void writeProperty(QObject* object, const QMetaProperty& property, QVariant& value) {
    int status = -1;
    int flags = 0;
    void* argv[] = {property.metaType().id() == QMetaType::QVariant ? static_cast<void*>(&value) : value.data(), &value,
                    &status, &flags};
    object->qt_metacall(QMetaObject::WriteProperty, property.propertyIndex(), argv);
}

} // namespace

MemberKind findMember(const QObject* object, const QString& name) {
    const auto* entry = findEntry(object, name);
    if (!entry) return MemberKind::None;
    return entry->property >= 0 ? MemberKind::Property : MemberKind::Method;
}

QStringList memberNames(const QObject* object) {
    if (!object) return {};
    return membersOf(object->metaObject()).names;
}

QVariant get(QObject* object, const QString& name) {
    return call(object, name, {});
}

const ArgumentText* callerText() {
    return t_callerText;
}

std::uint64_t accesses() {
    return t_accesses;
}

void set(QObject* object, const QString& name, const QVariant& value, const ArgumentText* text) {
    put(object, name, {}, value, text);
}

void put(QObject* object, const QString& name, const QVariantList& args, const QVariant& value,
         const ArgumentText* text) {
    ++t_accesses;
    const auto* entry = findEntry(object, name);
    if (!entry) throw HostError(HostErr::NoSuchMember, {name});
    if (entry->property >= 0) {
        const QMetaProperty property = object->metaObject()->property(entry->property);
        if (!property.isWritable() || !args.isEmpty())
            throw HostError(HostErr::WrongArgumentCount, {entry->declaredName});
        QVariant converted = convertArgument({value, 0, text}, property.metaType(), entry->declaredName);
        writeProperty(object, property, converted);
        return;
    }
    QVariantList all = args;
    all.append(value);
    (void)invokeMethod(object, *entry, all, text);
}

QVariant call(QObject* object, const QString& name, const QVariantList& args, const ArgumentText* text) {
    ++t_accesses;
    const auto* entry = findEntry(object, name);
    if (!entry) throw HostError(HostErr::NoSuchMember, {name});
    if (entry->property >= 0 && args.isEmpty())
        return readProperty(object, object->metaObject()->property(entry->property));
    if (entry->methods.empty()) throw HostError(HostErr::WrongArgumentCount, {entry->declaredName});
    return invokeMethod(object, *entry, args, text);
}

bool isCollection(const QObject* object) {
    if (!object) return false;
    const Members& members = membersOf(object->metaObject());
    return members.byName.contains(QStringLiteral("count")) && members.byName.contains(QStringLiteral("item"));
}

int count(QObject* object) {
    return get(object, QStringLiteral("Count")).toInt();
}

QVariant item(QObject* object, int oneBasedIndex) {
    return call(object, QStringLiteral("Item"), {QVariant(oneBasedIndex - 1 + itemBase(object))});
}

QString defaultMember(const QObject* object, DefaultMemberKinds kinds) {
    const auto* entry = findEntry(object, QStringLiteral("Item"));
    if (!entry) return {};
    const bool property = entry->property >= 0;
    return !property || kinds == DefaultMemberKinds::MethodOrProperty ? entry->declaredName : QString();
}

int itemBase(const QObject* object) {
    if (!object) return 1;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfClassInfo("ScriptItemBase");
    return index >= 0 && qstrcmp(meta->classInfo(index).value(), "0") == 0 ? 0 : 1;
}

bool isScriptOwned(const QObject* object) {
    if (!object || object->parent()) return false;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfClassInfo("ScriptOwned");
    return index >= 0 && qstrcmp(meta->classInfo(index).value(), "true") == 0;
}

QObject* asObject(const QVariant& value) {
    if (!value.isValid() || !(value.metaType().flags() & QMetaType::PointerToQObject)) return nullptr;
    return *static_cast<QObject* const*>(value.constData());
}

} // namespace script::HostBridge
