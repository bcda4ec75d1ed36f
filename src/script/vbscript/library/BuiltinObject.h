// What the built-in objects (Dictionary, RegExp and its collections, FileSystemObject, TextStream, Err) share: each
// kind lists its members once in a MemberTable (name, id, how many arguments they take), and BuiltinObject finds
// names in it and checks the argument count before the object's own code runs.
#pragma once

#include "script/vbscript/runtime/Value.h"

#include <QHash>

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vbs {

// One member: its name (found without regard to case), its id (the object's enum value), how many arguments a
// read or call takes, and whether it can be assigned (Property Let/Set, with the same arguments and the value).
struct MemberSpec {
    const char* name;
    int id;
    int minArgs;
    int maxArgs;
    bool assignable = false;
};
inline constexpr bool Assignable = true;

class MemberTable {
public:
    // Members are numbered from 0; a kind has at most this many.
    static constexpr int MaxMembers = 32;

    MemberTable(std::initializer_list<MemberSpec> members);
    [[nodiscard]] int idOf(const QString& lowerName) const { return m_ids.value(lowerName, Object::NoMember); }
    // 450 for a number of arguments the member does not take; 438 for an id the table does not have.
    void checkArgumentCount(int id, std::size_t count) const {
        if (unsigned(id) >= unsigned(m_count)) raise(Err::NoSuchMember);
        const std::size_t fewest = m_fewest[std::size_t(id)];
        if (count - fewest > std::size_t(m_most[std::size_t(id)]) - fewest) raise(Err::WrongArgumentCount);
    }
    // As checkArgumentCount for an assignment; a member that cannot be assigned is 438.
    void checkAssignment(int id, std::size_t count) const {
        if (unsigned(id) >= unsigned(m_count) || !m_assignable[std::size_t(id)]) raise(Err::NoSuchMember);
        checkArgumentCount(id, count);
    }

private:
    // The counts of every member side by side, so that the check on each call reads two bytes.
    std::array<std::uint8_t, MaxMembers> m_fewest{};
    std::array<std::uint8_t, MaxMembers> m_most{};
    std::array<bool, MaxMembers> m_assignable{};
    int m_count = 0;
    QHash<QString, int> m_ids;
};

// A built-in object of the kind Self, which provides `static const MemberTable table`, `call` (a read or call of a
// member, given as many arguments as its table row allows) and, when it has members that can be assigned, `let`.
//
// Dictionary and RegExp sit on the line path of most plugins, so the shared invoke must cost no more than each
// object's own check did: a kind whose class is in a header declares `extern template class BuiltinObject<Kind>`
// there and instantiates it in its own .cpp, next to its `call` and `let`, which it declares `inline` so that they
// are compiled into invoke and assign instead of being called from them.
template <typename Self> class BuiltinObject : public Object {
public:
    [[nodiscard]] int memberId(const QString& lowerName) const final { return Self::table.idOf(lowerName); }
    [[nodiscard]] const void* memberTableKey() const final { return &Self::table; }
    Value invoke(Context& context, int id, Args args) final;
    void assign(Context& context, int id, Args args, const Value& value, bool isSet) final;

protected:
    // Property Let / Set of the members the table marks assignable; without any, it is never called.
    void let(Context& context, int id, Args args, const Value& value, bool isSet) {
        Object::assign(context, id, args, value, isSet);
    }
};

template <typename Self> Value BuiltinObject<Self>::invoke(Context& context, int id, Args args) {
    Self::table.checkArgumentCount(id, args.size());
    return static_cast<Self*>(this)->call(context, id, args);
}

template <typename Self>
void BuiltinObject<Self>::assign(Context& context, int id, Args args, const Value& value, bool isSet) {
    Self::table.checkAssignment(id, args.size());
    static_cast<Self*>(this)->let(context, id, args, value, isSet);
}

} // namespace vbs
