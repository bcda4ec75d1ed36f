// Scripting.Dictionary: keys of any subtype mapped to values, found by hash in constant time and visited in the
// order they were added.
#pragma once

#include "script/vbscript/library/BuiltinObject.h"

#include <cstdint>
#include <vector>

namespace vbs {

class Dictionary final : public BuiltinObject<Dictionary> {
public:
    enum Member : int { Add, Exists, Item, Items, Keys, Key, Remove, RemoveAll, Count, CompareMode, HashVal };
    static const MemberTable table;

    [[nodiscard]] QString typeName() const override { return QStringLiteral("Dictionary"); }
    [[nodiscard]] int defaultMemberId() const override { return Item; }
    [[nodiscard]] bool defaultReadRunsNoScript() const override { return true; }
    [[nodiscard]] Value* defaultItem(const Value& key) override { return &findOrAdd(key); }
    [[nodiscard]] std::unique_ptr<Enumerator> enumerate(Context& context) override;

    // --- the map itself (also what the members use) ---------------------------------------------------------------
    [[nodiscard]] int count() const { return m_live; }
    // Adds key -> item; false when the key is already there.
    bool add(const Value& key, Value item);
    // The item of a key, or nullptr.
    [[nodiscard]] Value* find(const Value& key);
    // The item of a key, added as Empty when missing (what reading d(key) does).
    Value& findOrAdd(const Value& key);
    bool remove(const Value& key);
    void clear();
    [[nodiscard]] std::vector<Value> keys() const;
    [[nodiscard]] std::vector<Value> items() const;
    void setTextCompare(bool text) { m_textCompare = text; }
    [[nodiscard]] bool textCompare() const { return m_textCompare; }

private:
    friend class BuiltinObject<Dictionary>;
    inline Value call(Context& context, int id, Args args);
    inline void let(Context& context, int id, Args args, const Value& value, bool isSet);

    // An entry keeps a copy of a short text key's characters beside its hash, so that a lookup compares them
    // without a visit to the key's own storage: with many keys, each such visit is a cache miss.
    static constexpr int ShortKeyLength = 15;
    struct Entry {
        std::uint32_t hash = 0;
        bool live = false;
        std::int8_t shortLength = -1; // length of a text key of at most ShortKeyLength characters, else -1
        char16_t shortText[ShortKeyLength] = {};
        Value key;
        Value item;

        void setKey(Value k, std::uint32_t h);
        // A text key against this entry's key, binary comparison.
        [[nodiscard]] bool hasText(const QString& text) const;
    };
    // The hash beside the index lets a probe pass over other keys without visiting their entries.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t index = -1;
    };
    static constexpr std::int32_t EmptySlot = -1;
    static constexpr std::int32_t DeletedSlot = -2;

    // The key as the map compares it: numbers by value, text by its characters (folded for text compare),
    // objects by identity. Arrays cannot be keys (13).
    [[nodiscard]] std::uint32_t hashOf(const Value& key) const;
    [[nodiscard]] bool sameKey(const Value& a, const Value& b) const;
    [[nodiscard]] bool sameEntryKey(const Entry& e, const Value& key) const;
    // The slot that holds the key, or the slot where it would go (with found false).
    [[nodiscard]] std::size_t probe(const Value& key, std::uint32_t hash, bool& found) const;
    // probe() with the hash worked out, and a shortcut for the string key looked up last.
    [[nodiscard]] std::size_t lookup(const Value& key, std::uint32_t& hash, bool& found);
    void grow();
    void rebuild(std::size_t slotCount);
    Value& insertNew(const Value& key, std::uint32_t hash, Value item, std::size_t slot);
    [[nodiscard]] Value normalizedKey(const Value& key) const;

    std::vector<Entry> m_entries; // in the order of adding; removed ones stay as holes until the next rebuild
    std::vector<Slot> m_slots;    // open addressing: index into m_entries, EmptySlot or DeletedSlot
    int m_live = 0;
    std::size_t m_usedSlots = 0; // live and deleted slots
    bool m_textCompare = false;

    // The slot of the string key looked up last. Counting with `d(k) = d(k) + 1` looks the same key up twice in a
    // row; the second lookup finds it there without hashing or probing. The slot is checked against the key before
    // it is trusted, so changes to the table in between need no bookkeeping.
    std::size_t m_lastSlot = 0;
};

// Instantiated in Dictionary.cpp, where the member code can be inlined into the shared invoke.
extern template class BuiltinObject<Dictionary>;

} // namespace vbs
