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

    struct Entry {
        Value key;
        Value item;
        std::uint32_t hash = 0;
        bool live = false;
    };
    static constexpr std::int32_t EmptySlot = -1;
    static constexpr std::int32_t DeletedSlot = -2;

    // The key as the map compares it: numbers by value, text by its characters (folded for text compare),
    // objects by identity. Arrays cannot be keys (13).
    [[nodiscard]] std::uint32_t hashOf(const Value& key) const;
    [[nodiscard]] bool sameKey(const Value& a, const Value& b) const;
    // The slot that holds the key, or the slot where it would go (with found false).
    [[nodiscard]] std::size_t probe(const Value& key, std::uint32_t hash, bool& found) const;
    void grow();
    void rebuild(std::size_t slotCount);
    Value& insertNew(const Value& key, std::uint32_t hash, Value item, std::size_t slot);
    [[nodiscard]] Value normalizedKey(const Value& key) const;

    std::vector<Entry> m_entries;      // in the order of adding; removed ones stay as holes until the next rebuild
    std::vector<std::int32_t> m_slots; // open addressing: index into m_entries, EmptySlot or DeletedSlot
    int m_live = 0;
    std::size_t m_usedSlots = 0; // live and deleted slots
    bool m_textCompare = false;
};

// Instantiated in Dictionary.cpp, where the member code can be inlined into the shared invoke.
extern template class BuiltinObject<Dictionary>;

} // namespace vbs
