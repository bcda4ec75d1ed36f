// Where the time of an analysis goes, plugin by plugin: the time each entry spends in its initialisation, line and
// summary procedures, and what the run took in all, for plugin authors looking for their slow plugin.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

class PluginCollection;

namespace analysis {

class RunProfile {
public:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Init, Line, Summary };

    // A new analysis starts (what an earlier one recorded is forgotten), and it ends.
    void runStarted(Clock::time_point at = Clock::now());
    void runFinished(Clock::time_point at = Clock::now());
    // One call of an entry's procedure (0-based registration index) that took `elapsed`.
    void add(int entryIndex, Phase phase, Clock::duration elapsed);

    // The table for a terminal, one row per entry that took part, German: each phase in seconds, microseconds per
    // line, the share of the whole run, and a last row for the program's own part (reading the log, calling the
    // plugins, the result window).
    [[nodiscard]] QString table(const PluginCollection& registry) const;

private:
    struct EntryTimes {
        Clock::duration phases[3] = {};
        std::int64_t lineCalls = 0;
        bool tookPart = false;
    };
    std::vector<EntryTimes> m_entries;
    Clock::time_point m_started;
    Clock::duration m_run{};
};

} // namespace analysis
