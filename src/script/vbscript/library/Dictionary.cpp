/*
 * Implements the script Dictionary object as a hash map that keeps insertion order. Entries sit in
 * a vector in the order they were added. A power-of-two slot table with linear probing maps each
 * hash to an entry's index. Remove marks an entry dead and its slot deleted, and rebuild later
 * compacts the vector and indexes it afresh. call and let dispatch the script-visible members by
 * id onto add, find, findOrAdd and remove, while enumeration walks a copy of the keys.
 * Text-compare mode changes both the hash (case folding) and equality, so let accepts a new
 * CompareMode only while no live entries remain.
 */
#include "script/vbscript/library/Dictionary.h"

#include "script/vbscript/library/Builtins.h"

#include <bit>
#include <cstring>
#include <limits>

namespace vbs {
namespace {

// Key kinds shared by hashing and equality; every type not named in kindOf falls into Number, so
// an Integer 1 and a Double 1.0 are the same key.
enum class KeyKind : std::uint8_t { Empty, Null, Number, Boolean, String, Object };

// Raises a type mismatch for arrays; the mutating paths call it first so that a refused key
// changes nothing.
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

// Folds the high bits into the low 32, since probe only uses hash & mask and the low bits must
// vary.
std::uint32_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return std::uint32_t(h);
}

// The characters of a text key, four at a time (most keys are words of a few letters): a multiply-and-shift
// round per 64 bits, finished by mix(). qHash costs several times as much for such short texts.
std::uint64_t hashText(QStringView text) {
    const char16_t* p = text.utf16();
    std::size_t n = std::size_t(text.size());
    // Seeding with the length keeps texts that differ only by trailing NUL units apart, because
    // the tail is zero-padded below.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    auto round = [&h](std::uint64_t w) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    };
    for (; n >= 4; n -= 4, p += 4) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        round(w);
    }
    // One to three leftover UTF-16 units are packed into a single zero-filled word.
    if (n > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n * sizeof(char16_t));
        round(w);
    }
    return h;
}

// Nothing has no object and maps to a null identity, so every Nothing key is the same key.
const void* identityOf(const Value& v) {
    return v.isNothing() ? nullptr : v.asObject()->identity();
}

// Walks a copy of the keys made when enumeration starts, so changes to the dictionary during a For
// Each do not affect it.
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

} // namespace

// The members, each once: name, id, fewest and most arguments, whether it can be assigned.
// clang-format off
const MemberTable Dictionary::table = {
    {"Add",         Add,         2, 2},
    {"Exists",      Exists,      1, 1},
    {"Item",        Item,        1, 1, Assignable},
    {"Items",       Items,       0, 0},
    {"Keys",        Keys,        0, 0},
    {"Key",         Key,         1, 1, Assignable},
    {"Remove",      Remove,      1, 1},
    {"RemoveAll",   RemoveAll,   0, 0},
    {"Count",       Count,       0, 0},
    {"CompareMode", CompareMode, 0, 0, Assignable},
    {"HashVal",     HashVal,     1, 1},
};
// clang-format on

// --- the hash map -------------------------------------------------------------------------------------------------

Value Dictionary::normalizedKey(const Value& key) const {
    // A text that is a part of a line is kept in storage of its own, not with the whole line. An object's default
    // value is not taken: objects are keys by identity, as COM compares them.
    return key.isString() ? Value(compactText(key.asString())) : key;
}

// Must agree with sameKey: any two keys sameKey calls equal must hash alike.
std::uint32_t Dictionary::hashOf(const Value& key) const {
    const KeyKind kind = kindOf(key);
    switch (kind) {
    case KeyKind::Empty:
    case KeyKind::Null:
        // Empty hashes as mix(1) and Null as mix(2), so the two never share a bucket by design.
        return mix(std::uint64_t(kind) + 1);
    case KeyKind::Boolean:
        return mix(key.asBoolean() ? 0xB1 : 0xB0);
    case KeyKind::Number: {
        double d = key.toDouble();
        // -0.0 and 0.0 compare equal but have different bit patterns; the assignment turns -0.0
        // into +0.0.
        if (d == 0) d = 0; // -0 and 0 are the same key
        return mix(std::bit_cast<std::uint64_t>(d) ^ 0x9E3779B97F4A7C15ULL);
    }
    case KeyKind::String:
        // With text compare, "ABC" and "abc" fold to the same text and so land in the same slot.
        if (m_textCompare) return mix(hashText(key.asString().toCaseFolded()));
        return mix(hashText(key.asString()));
    case KeyKind::Object:
        return mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(identityOf(key))));
    }
    return 0;
}

bool Dictionary::sameKey(const Value& a, const Value& b) const {
    // Binary-compare fast path for two texts, skipping the kind switch.
    if (a.isString() && b.isString() && !m_textCompare) return equalText(a.asString(), b.asString());
    const KeyKind kind = kindOf(a);
    if (kind != kindOf(b)) return false;
    switch (kind) {
    case KeyKind::Empty:
    case KeyKind::Null:
        return true;
    case KeyKind::Boolean:
        return a.asBoolean() == b.asBoolean();
    case KeyKind::Number:
        // Numbers compare as doubles, matching the double bit pattern that hashOf uses.
        return a.toDouble() == b.toDouble();
    case KeyKind::String:
        return a.asString().compare(b.asString(), m_textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    case KeyKind::Object:
        return identityOf(a) == identityOf(b);
    }
    return false;
}

// Short text keys are also copied inline, so hasText can compare them with memcmp without touching
// the QString.
void Dictionary::Entry::setKey(Value k, std::uint32_t h) {
    key = std::move(k);
    hash = h;
    shortLength = -1;
    if (key.isString() && key.asString().size() <= ShortKeyLength) {
        const QString& text = key.asString();
        shortLength = std::int8_t(text.size());
        std::memcpy(shortText, text.constData(), std::size_t(text.size()) * sizeof(char16_t));
    }
}

// A shortLength of -1 means nothing is cached, and the stored key is compared instead.
bool Dictionary::Entry::hasText(const QString& text) const {
    if (shortLength >= 0)
        return text.size() == shortLength &&
               std::memcmp(shortText, text.constData(), std::size_t(shortLength) * sizeof(char16_t)) == 0;
    return key.isString() && equalText(key.asString(), text);
}

bool Dictionary::sameEntryKey(const Entry& e, const Value& key) const {
    if (key.isString() && !m_textCompare) return e.hasText(key.asString());
    return sameKey(e.key, key);
}

// Linear probing from hash & mask. A missing key returns the first deleted slot passed, so inserts
// reuse holes. The loop ends only at an empty slot or a match, so the table must be non-empty with
// at least one empty slot, which the half-full rule in add and findOrAdd keeps.
std::size_t Dictionary::probe(const Value& key, std::uint32_t hash, bool& found) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    std::size_t firstDeleted = SIZE_MAX;
    for (;;) {
        const Slot& s = m_slots[slot];
        if (s.index == EmptySlot) {
            found = false;
            return firstDeleted != SIZE_MAX ? firstDeleted : slot;
        }
        if (s.index == DeletedSlot) {
            if (firstDeleted == SIZE_MAX) firstDeleted = slot;
        } else if (s.hash == hash && sameEntryKey(m_entries[std::size_t(s.index)], key)) {
            found = true;
            return slot;
        }
        slot = (slot + 1) & mask;
    }
}

std::size_t Dictionary::lookup(const Value& key, std::uint32_t& hash, bool& found) {
    // Repeated lookups of the same binary-compared text, such as Exists followed by Item, skip
    // hashing through the slot remembered last; the size check covers a table emptied by clear.
    if (key.isString() && !m_textCompare && m_lastSlot < m_slots.size()) {
        const Slot& s = m_slots[m_lastSlot];
        if (s.index >= 0 && m_entries[std::size_t(s.index)].hasText(key.asString())) {
            hash = s.hash;
            found = true;
            return m_lastSlot;
        }
    }
    hash = hashOf(key);
    // The remembered slot may be an insertion position for a missing key; the index >= 0 test
    // above stops such a slot from matching later.
    m_lastSlot = probe(key, hash, found);
    return m_lastSlot;
}

// Compacting moves entries to new indices, so every slot is rewritten. No deleted slots remain
// afterwards, hence used slots equal the entry count.
void Dictionary::rebuild(std::size_t slotCount) {
    // Drop the holes left by Remove, keeping the order, and index the entries afresh.
    std::erase_if(m_entries, [](const Entry& e) { return !e.live; });
    m_slots.assign(slotCount, Slot{});
    const std::size_t mask = slotCount - 1;
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        std::size_t slot = m_entries[k].hash & mask;
        while (m_slots[slot].index != EmptySlot)
            slot = (slot + 1) & mask;
        m_slots[slot] = {m_entries[k].hash, std::int32_t(k)};
    }
    m_usedSlots = m_entries.size();
}

// Example: an empty table starts at 16 slots; with 8 live entries, (8 + 1) * 2 = 18 > 16, so it
// doubles to 32.
void Dictionary::grow() {
    // Keep the table at most half full; when mostly holes, rebuild at the same size.
    std::size_t size = m_slots.empty() ? 16 : m_slots.size();
    // Sized by live entries, not used slots, so a table that is mostly holes is rebuilt at its
    // size instead of growing.
    while (std::size_t(m_live + 1) * 2 > size)
        size *= 2;
    rebuild(size);
}

Value& Dictionary::insertNew(const Value& key, std::uint32_t hash, Value item, std::size_t slot) {
    // Slots store entry indices as int32_t, so the entry count is capped there.
    if (m_entries.size() >= std::size_t(std::numeric_limits<std::int32_t>::max())) raise(Err::OutOfMemory);
    // A reused deleted slot was already counted as used.
    if (m_slots[slot].index == EmptySlot) ++m_usedSlots;
    m_slots[slot] = {hash, std::int32_t(m_entries.size())};
    Entry& e = m_entries.emplace_back();
    e.setKey(normalizedKey(key), hash);
    e.item = std::move(item);
    e.live = true;
    ++m_live;
    return e.item;
}

bool Dictionary::add(const Value& key, Value item) {
    (void)kindOf(key); // arrays are refused before anything changes
    // Growth happens before lookup because the slot returned belongs to the current table and
    // would be stale after a rebuild.
    if ((m_usedSlots + 1) * 2 > m_slots.size()) grow();
    bool found = false;
    std::uint32_t hash = 0;
    const std::size_t slot = lookup(key, hash, found);
    if (found) return false;
    insertNew(key, hash, std::move(item), slot);
    return true;
}

Value* Dictionary::find(const Value& key) {
    // Skips probing a table that may have no slots yet, after construction or clear.
    if (m_live == 0) {
        (void)kindOf(key); // arrays are still refused
        return nullptr;
    }
    bool found = false;
    std::uint32_t hash = 0;
    const std::size_t slot = lookup(key, hash, found);
    return found ? &m_entries[std::size_t(m_slots[slot].index)].item : nullptr;
}

Value& Dictionary::findOrAdd(const Value& key) {
    (void)kindOf(key); // arrays are refused before anything changes
    if ((m_usedSlots + 1) * 2 > m_slots.size()) grow();
    bool found = false;
    std::uint32_t hash = 0;
    const std::size_t slot = lookup(key, hash, found);
    if (found) return m_entries[std::size_t(m_slots[slot].index)].item;
    return insertNew(key, hash, Value(), slot);
}

bool Dictionary::remove(const Value& key) {
    if (m_live == 0) return false;
    bool found = false;
    const std::size_t slot = probe(key, hashOf(key), found);
    if (!found) return false;
    Entry& e = m_entries[std::size_t(m_slots[slot].index)];
    e.live = false;
    // Releases the key's and item's references now rather than at the next rebuild.
    e.key = Value();
    e.item = Value();
    m_slots[slot].index = DeletedSlot;
    --m_live;
    // Compacts once more than half the entries are dead, e.g. 100 entries with 49 live; small
    // dictionaries keep their holes.
    if (m_entries.size() > 64 && std::size_t(m_live) * 2 < m_entries.size()) rebuild(m_slots.size());
    return true;
}

// Drops the slot table too; the next add or findOrAdd calls grow, which starts again at 16 slots.
void Dictionary::clear() {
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

inline Value Dictionary::call(Context& context, int id, Args args) {
    // Keys are taken as given (an object key stays the object); items too.
    switch (id) {
    case Add:
        if (!add(args[0], args[1])) raise(Err::DuplicateKey);
        return {};
    case Exists:
        return Value::boolean(find(args[0]) != nullptr);
    case Item:
        // Reading Item of a missing key adds that key with an Empty item and returns it.
        return findOrAdd(args[0]);
    case Items:
        return Value::array(ArrayData::fromValues(items()));
    case Keys:
        return Value::array(ArrayData::fromValues(keys()));
    case Remove:
        if (!remove(args[0])) elementNotFound();
        return {};
    case RemoveAll:
        clear();
        return {};
    case Count:
        return Value::longValue(m_live);
    case CompareMode:
        return Value::longValue(m_textCompare ? 1 : 0);
    case HashVal:
        // The hash reduced modulo 1201.
        return Value::longValue(std::int32_t(hashOf(args[0]) % 1201));
    case Key:
        raise(Err::IllegalAssignment); // Key can only be assigned
    default:
        return Object::invoke(context, id, args);
    }
}

inline void Dictionary::let(Context& context, int id, Args args, const Value& value, bool isSet) {
    switch (id) {
    case Item:
        if (value.isObjectType() && !isSet) {
            // Assigning an object without Set stores its default value instead of the object.
            findOrAdd(args[0]) = value.defaultValue(context);
            return;
        }
        findOrAdd(args[0]) = value;
        return;
    case Key: {
        Value* item = find(args[0]);
        if (!item) elementNotFound();
        // Raises a duplicate-key error when the new key is already present; find also refuses an
        // array as the new key.
        if (find(value)) raise(Err::DuplicateKey);
        // Renaming keeps the position: rewrite the entry's key in place and index it again.
        for (Entry& e : m_entries)
            if (e.live && &e.item == item) {
                // The entry takes the new key and hash in place, which keeps its position but
                // leaves the slot table pointing by old hash.
                e.setKey(normalizedKey(value), hashOf(value));
                break;
            }
        // Reindexes every entry at the same size, since the renamed entry's slot is stale.
        rebuild(m_slots.size());
        return;
    }
    case CompareMode: {
        const std::int32_t mode = value.toLong();
        if (mode < 0 || mode > 2) raise(Err::InvalidCall);
        // Only an empty dictionary may switch mode; modes 1 and 2 both mean text compare.
        if (m_live > 0) raise(Err::InvalidCall);
        // Resets the storage, including dead entries whose hashes were computed under the old
        // mode.
        clear();
        setTextCompare(mode != 0);
        return;
    }
    default:
        BuiltinObject<Dictionary>::let(context, id, args, value, isSet);
    }
}

// Enumeration yields the keys, in insertion order.
std::unique_ptr<Enumerator> Dictionary::enumerate(Context&) {
    return std::make_unique<KeyEnumerator>(keys());
}

// Instantiates the shared built-in object template for Dictionary in this file.
template class BuiltinObject<Dictionary>;

} // namespace vbs
