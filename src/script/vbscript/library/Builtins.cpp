/*
 * Holds the tables behind the built-in library and the argument helpers that built-ins use. The
 * registry is filled once by calling each part's register function and is only read afterwards.
 * The arg helpers replace an object argument with its default value before converting it. Their
 * fallback forms use the fallback only when the argument is absent or Missing.
 */
#include "script/vbscript/library/Builtins.h"

namespace vbs {

void Registry::add(std::initializer_list<BuiltinFunction> functions) {
    // Names are keyed in lowercase; a later entry with the same name replaces an earlier one.
    for (const BuiltinFunction& f : functions)
        m_functions.insert(QString::fromLatin1(f.name).toLower(), f);
}

void Registry::addConstant(const QString& name, Value value) {
    m_constants.insert(name.toLower(), std::move(value));
}

void Registry::addClass(ObjectClass objectClass) {
    m_classes.push_back(std::move(objectClass));
}

const BuiltinFunction* Registry::function(const QString& lowerName) const {
    auto found = m_functions.constFind(lowerName);
    // The pointer points into the hash and stays valid because the registry is never changed after
    // registry() builds it.
    return found == m_functions.constEnd() ? nullptr : &*found;
}

const Value* Registry::constant(const QString& lowerName) const {
    auto found = m_constants.constFind(lowerName);
    return found == m_constants.constEnd() ? nullptr : &*found;
}

const ObjectClass* Registry::classByProgId(const QString& progId) const {
    // The first registered class whose ProgID matches wins. A class with an empty ProgID is never
    // found this way, even by an empty query.
    for (const ObjectClass& c : m_classes)
        if (!c.progId.isEmpty() && c.progId.compare(progId, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const ObjectClass* Registry::classByName(const QString& lowerName) const {
    for (const ObjectClass& c : m_classes)
        if (!c.className.isEmpty() && c.className.compare(lowerName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Registry& registry() {
    // As a function-local static, the table is built on the first call, and C++ guarantees a
    // single initialisation even when the first calls are concurrent.
    static const Registry all = [] {
        Registry r;
#define VBS_REGISTER_PART(part) register##part(r);
        VBS_LIBRARY_PARTS(VBS_REGISTER_PART)
#undef VBS_REGISTER_PART
        return r;
    }();
    return all;
}

namespace arg {

Value value(Context& c, Args args, std::size_t i) {
    if (!given(args, i)) return {};
    const Value& v = args[i];
    return v.isObjectType() ? v.defaultValue(c) : v;
}

QString string(Context& c, Args args, std::size_t i) {
    // A string argument is returned directly; anything else goes through value() and toString.
    if (given(args, i) && args[i].isString()) return args[i].asString();
    return value(c, args, i).toString();
}

QString string(Context& c, Args args, std::size_t i, const QString& fallback) {
    return given(args, i) ? string(c, args, i) : fallback;
}

double number(Context& c, Args args, std::size_t i) {
    return value(c, args, i).toDouble();
}

double number(Context& c, Args args, std::size_t i, double fallback) {
    return given(args, i) ? number(c, args, i) : fallback;
}

std::int32_t longValue(Context& c, Args args, std::size_t i) {
    // A plain value is converted where it lies: counts and positions are read once per call of most built-ins.
    if (given(args, i) && !args[i].isObjectType()) return args[i].toLong();
    return value(c, args, i).toLong();
}

std::int32_t longValue(Context& c, Args args, std::size_t i, std::int32_t fallback) {
    return given(args, i) ? longValue(c, args, i) : fallback;
}

bool boolean(Context& c, Args args, std::size_t i, bool fallback) {
    return given(args, i) ? value(c, args, i).toBoolean() : fallback;
}

void notNull(Args args, std::size_t i) {
    // Only a present Null raises. An index past the end passes and is left to the fetch helpers
    // and their fallbacks.
    if (i < args.size() && args[i].isNull()) raise(Err::InvalidUseOfNull);
}

} // namespace arg
} // namespace vbs
