#include "script/vbscript/library/Dictionary.h"

#include "script/vbscript/library/Builtins.h"

#include <QHash>

#include <bit>
#include <limits>

namespace vbs {
namespace {

enum class KeyKind : std::uint8_t { Empty, Null, Number, Boolean, String, Object };

KeyKind kindOf(const Value& v) {
    switch (v.type()) {
    case Type::Empty:
        return KeyKind::Empty;
    case Type::Null:
        return KeyKind::Null;
    case Type::Boolean:
        return KeyKind::Boolean;
    case Type::String:
        return KeyKind::String;
    case Type::Object:
        return KeyKind::Object;
    case Type::Array:
        raise(Err::TypeMismatch);
    default:
        return KeyKind::Number;
    }
}

std::uint32_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return std::uint32_t(h);
}

const void* identityOf(const Value& v) {
    return v.isNothing() ? nullptr : v.asObject()->identity();
}

class KeyEnumerator final : public Enumerator {
public:
    explicit KeyEnumerator(std::vector<Value> keys) : m_keys(std::move(keys)) {}
    bool next(Value& element) override {
        if (m_next >= m_keys.size()) return false;
        element = m_keys[m_next++];
        return true;
    }

private:
    std::vector<Value> m_keys;
    std::size_t m_next = 0;
};

[[noreturn]] void elementNotFound() {
    raise(Err::ElementNotFound);
}

void expectArgs(Args args, std::size_t count) {
    if (args.size() != count) raise(Err::WrongArgumentCount);
}

} // namespace

// --- the hash map -------------------------------------------------------------------------------------------------

Value Dictionary::normalizedKey(const Value& key) const {
    // An object's default value is not taken: objects are keys by identity, as COM compares them.
    return key;
}

std::uint32_t Dictionary::hashOf(const Value& key) const {
    const KeyKind kind = kindOf(key);
    switch (kind) {
    case KeyKind::Empty:
    case KeyKind::Null:
        return mix(std::uint64_t(kind) + 1);
    case KeyKind::Boolean:
        return mix(key.asBoolean() ? 0xB1 : 0xB0);
    case KeyKind::Number: {
        double d = key.toDouble();
        if (d == 0) d = 0; // -0 and 0 are the same key
        return mix(std::bit_cast<std::uint64_t>(d) ^ 0x9E3779B97F4A7C15ULL);
    }
    case KeyKind::String:
        if (m_textCompare) return mix(qHash(key.asString().toCaseFolded()));
        return mix(qHash(QStringView(key.asString())));
    case KeyKind::Object:
        return mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(identityOf(key))));
    }
    return 0;
}

bool Dictionary::sameKey(const Value& a, const Value& b) const {
    if (a.isString() && b.isString() && !m_textCompare) return a.asString() == b.asString();
    const KeyKind kind = kindOf(a);
    if (kind != kindOf(b)) return false;
    switch (kind) {
    case KeyKind::Empty:
    case KeyKind::Null:
        return true;
    case KeyKind::Boolean:
        return a.asBoolean() == b.asBoolean();
    case KeyKind::Number:
        return a.toDouble() == b.toDouble();
    case KeyKind::String:
        return a.asString().compare(b.asString(), m_textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    case KeyKind::Object:
        return identityOf(a) == identityOf(b);
    }
    return false;
}

std::size_t Dictionary::probe(const Value& key, std::uint32_t hash, bool& found) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    std::size_t firstDeleted = SIZE_MAX;
    for (;;) {
        const std::int32_t index = m_slots[slot];
        if (index == EmptySlot) {
            found = false;
            return firstDeleted != SIZE_MAX ? firstDeleted : slot;
        }
        if (index == DeletedSlot) {
            if (firstDeleted == SIZE_MAX) firstDeleted = slot;
        } else {
            const Entry& e = m_entries[std::size_t(index)];
            if (e.hash == hash && sameKey(e.key, key)) {
                found = true;
                return slot;
            }
        }
        slot = (slot + 1) & mask;
    }
}

std::size_t Dictionary::lookup(const Value& key, std::uint32_t& hash, bool& found) {
    const bool isString = key.isString();
    const QString* text = isString ? &key.asString() : nullptr;
    const bool again = isString && text->constData() == m_last.key.constData() && text->size() == m_last.key.size() &&
                       !m_last.key.isNull();
    if (!again) {
        hash = hashOf(key);
        const std::size_t slot = probe(key, hash, found);
        // Only strings with a shared buffer are remembered: a raw-data string's characters may go away.
        if (isString && text->data_ptr().isMutable()) m_last = {*text, hash, slot};
        return slot;
    }
    hash = m_last.hash;
    const std::size_t slot = m_last.slot;
    if (slot < m_slots.size()) {
        const std::int32_t index = m_slots[slot];
        if (index >= 0) {
            const Entry& e = m_entries[std::size_t(index)];
            if (e.hash == hash && sameKey(e.key, key)) {
                found = true;
                return slot;
            }
        }
    }
    m_last.slot = probe(key, hash, found);
    return m_last.slot;
}

void Dictionary::rebuild(std::size_t slotCount) {
    // Drop the holes left by Remove, keeping the order, and index the entries afresh.
    std::erase_if(m_entries, [](const Entry& e) { return !e.live; });
    m_slots.assign(slotCount, EmptySlot);
    const std::size_t mask = slotCount - 1;
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        std::size_t slot = m_entries[k].hash & mask;
        while (m_slots[slot] != EmptySlot)
            slot = (slot + 1) & mask;
        m_slots[slot] = std::int32_t(k);
    }
    m_usedSlots = m_entries.size();
}

void Dictionary::grow() {
    // Keep the table at most half full; when mostly holes, rebuild at the same size.
    std::size_t size = m_slots.empty() ? 16 : m_slots.size();
    while (std::size_t(m_live + 1) * 2 > size)
        size *= 2;
    rebuild(size);
}

Value& Dictionary::insertNew(const Value& key, std::uint32_t hash, Value item, std::size_t slot) {
    if (m_entries.size() >= std::size_t(std::numeric_limits<std::int32_t>::max())) raise(Err::OutOfMemory);
    if (m_slots[slot] == EmptySlot) ++m_usedSlots;
    m_slots[slot] = std::int32_t(m_entries.size());
    m_entries.push_back({normalizedKey(key), std::move(item), hash, true});
    ++m_live;
    return m_entries.back().item;
}

bool Dictionary::add(const Value& key, Value item) {
    (void)kindOf(key); // arrays are refused before anything changes
    if ((m_usedSlots + 1) * 2 > m_slots.size()) grow();
    bool found = false;
    std::uint32_t hash = 0;
    const std::size_t slot = lookup(key, hash, found);
    if (found) return false;
    insertNew(key, hash, std::move(item), slot);
    return true;
}

Value* Dictionary::find(const Value& key) {
    if (m_live == 0) {
        (void)kindOf(key); // arrays are still refused
        return nullptr;
    }
    bool found = false;
    std::uint32_t hash = 0;
    const std::size_t slot = lookup(key, hash, found);
    return found ? &m_entries[std::size_t(m_slots[slot])].item : nullptr;
}

Value& Dictionary::findOrAdd(const Value& key) {
    (void)kindOf(key); // arrays are refused before anything changes
    if ((m_usedSlots + 1) * 2 > m_slots.size()) grow();
    bool found = false;
    std::uint32_t hash = 0;
    const std::size_t slot = lookup(key, hash, found);
    if (found) return m_entries[std::size_t(m_slots[slot])].item;
    return insertNew(key, hash, Value(), slot);
}

bool Dictionary::remove(const Value& key) {
    if (m_live == 0) return false;
    bool found = false;
    const std::size_t slot = probe(key, hashOf(key), found);
    if (!found) return false;
    Entry& e = m_entries[std::size_t(m_slots[slot])];
    e.live = false;
    e.key = Value();
    e.item = Value();
    m_slots[slot] = DeletedSlot;
    --m_live;
    if (m_entries.size() > 64 && std::size_t(m_live) * 2 < m_entries.size()) rebuild(m_slots.size());
    return true;
}

void Dictionary::clear() {
    m_last = {};
    m_entries.clear();
    m_slots.clear();
    m_live = 0;
    m_usedSlots = 0;
}

std::vector<Value> Dictionary::keys() const {
    std::vector<Value> out;
    out.reserve(std::size_t(m_live));
    for (const Entry& e : m_entries)
        if (e.live) out.push_back(e.key);
    return out;
}

std::vector<Value> Dictionary::items() const {
    std::vector<Value> out;
    out.reserve(std::size_t(m_live));
    for (const Entry& e : m_entries)
        if (e.live) out.push_back(e.item);
    return out;
}

// --- the object's members ---------------------------------------------------------------------------------------

int Dictionary::memberId(const QString& lowerName) const {
    static const QHash<QString, int> names = {
        {QStringLiteral("add"), Add},         {QStringLiteral("exists"), Exists},
        {QStringLiteral("item"), Item},       {QStringLiteral("items"), Items},
        {QStringLiteral("keys"), Keys},       {QStringLiteral("key"), Key},
        {QStringLiteral("remove"), Remove},   {QStringLiteral("removeall"), RemoveAll},
        {QStringLiteral("count"), Count},     {QStringLiteral("comparemode"), CompareMode},
        {QStringLiteral("hashval"), HashVal},
    };
    return names.value(lowerName, NoMember);
}

const void* Dictionary::memberTableKey() const {
    static const char key = 0;
    return &key;
}

Value Dictionary::invoke(Context& context, int id, Args args) {
    // Keys are taken as given (an object key stays the object); items too.
    switch (id) {
    case Add:
        expectArgs(args, 2);
        if (!add(args[0], args[1])) raise(Err::DuplicateKey);
        return {};
    case Exists:
        expectArgs(args, 1);
        return Value::boolean(find(args[0]) != nullptr);
    case Item:
        expectArgs(args, 1);
        return findOrAdd(args[0]);
    case Items:
        expectArgs(args, 0);
        return Value::array(ArrayData::fromValues(items()));
    case Keys:
        expectArgs(args, 0);
        return Value::array(ArrayData::fromValues(keys()));
    case Remove:
        expectArgs(args, 1);
        if (!remove(args[0])) elementNotFound();
        return {};
    case RemoveAll:
        expectArgs(args, 0);
        clear();
        return {};
    case Count:
        expectArgs(args, 0);
        return Value::longValue(m_live);
    case CompareMode:
        expectArgs(args, 0);
        return Value::longValue(m_textCompare ? 1 : 0);
    case HashVal:
        expectArgs(args, 1);
        return Value::longValue(std::int32_t(hashOf(args[0]) % 1201));
    case Key:
        raise(Err::IllegalAssignment); // Key can only be assigned
    default:
        return Object::invoke(context, id, args);
    }
}

void Dictionary::assign(Context& context, int id, Args args, const Value& value, bool isSet) {
    switch (id) {
    case Item:
        expectArgs(args, 1);
        if (value.isObjectType() && !isSet) {
            findOrAdd(args[0]) = value.defaultValue(context);
            return;
        }
        findOrAdd(args[0]) = value;
        return;
    case Key: {
        expectArgs(args, 1);
        Value* item = find(args[0]);
        if (!item) elementNotFound();
        if (find(value)) raise(Err::DuplicateKey);
        // Renaming keeps the position: rewrite the entry's key in place and index it again.
        for (Entry& e : m_entries)
            if (e.live && &e.item == item) {
                e.key = normalizedKey(value);
                e.hash = hashOf(value);
                break;
            }
        rebuild(m_slots.size());
        return;
    }
    case CompareMode: {
        expectArgs(args, 0);
        const std::int32_t mode = value.toLong();
        if (mode < 0 || mode > 2) raise(Err::InvalidCall);
        if (m_live > 0) raise(Err::InvalidCall);
        clear();
        setTextCompare(mode != 0);
        return;
    }
    default:
        Object::assign(context, id, args, value, isSet);
    }
}

std::unique_ptr<Enumerator> Dictionary::enumerate(Context&) {
    return std::make_unique<KeyEnumerator>(keys());
}

} // namespace vbs
