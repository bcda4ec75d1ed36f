// A deterministic generator of realistic chat logs for benchmarks: the same seed gives the same bytes everywhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace genlog {

// Lines in the formats game clients write ("[HH:MM:SS] [Channel] Name: Text", "HH:MM:SS Name: Text",
// "[HH:MM] <Name> Text"), system lines, a few empty lines; about 200 speakers; German text with umlauts in
// Windows-1252; about 66 characters a line on average.
class ChatLogGenerator {
public:
    explicit ChatLogGenerator(std::uint64_t seed);

    // The next line, Windows-1252 bytes without its line end.
    [[nodiscard]] std::string nextLine();

    // Writes `lines` lines, each ended by CR LF.
    void write(std::FILE* out, long long lines);

    [[nodiscard]] const std::vector<std::string>& speakers() const { return m_speakers; }

private:
    std::uint64_t next();
    [[nodiscard]] std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    void advanceClock();
    [[nodiscard]] std::string clock(bool withSeconds) const;
    [[nodiscard]] std::string sentence(std::size_t targetLength);
    [[nodiscard]] const std::string& speaker();

    std::uint64_t m_state;
    int m_secondOfDay = 18 * 3600;
    std::vector<std::string> m_speakers;
};

} // namespace genlog
