/*
 * Builds a kind's member table from its rows. Each id's argument bounds and assignability go into
 * arrays indexed by id, and names are stored lowercased for lookup without regard to case.
 */
#include "script/vbscript/library/BuiltinObject.h"

#include <algorithm>

namespace vbs {

MemberTable::MemberTable(std::initializer_list<MemberSpec> members) {
    std::array<bool, MaxMembers> seen{};
    for (const MemberSpec& m : members) {
        Q_ASSERT(m.id >= 0 && m.id < MaxMembers && !seen[std::size_t(m.id)]);
        Q_ASSERT(m.minArgs >= 0 && m.minArgs <= m.maxArgs && m.maxArgs <= 255);
        seen[std::size_t(m.id)] = true;
        m_fewest[std::size_t(m.id)] = std::uint8_t(m.minArgs);
        m_most[std::size_t(m.id)] = std::uint8_t(m.maxArgs);
        m_assignable[std::size_t(m.id)] = m.assignable;
        // With ids {0, 2}, m_count becomes 3 but only two ids are seen, so the closing assert
        // fails in debug builds.
        m_count = std::max(m_count, m.id + 1);
        m_ids.insert(QString::fromLatin1(m.name).toLower(), m.id);
    }
    Q_ASSERT(std::count(seen.begin(), seen.end(), true) == m_count); // ids 0 .. count - 1, each once
}

} // namespace vbs
