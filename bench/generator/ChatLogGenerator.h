// A deterministic generator of realistic chat logs for benchmarks: the same seed gives the same bytes everywhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace genlog {

// Lines in the formats game clients write ("[HH:MM:SS] [Channel] Name: Text", "HH:MM:SS Name: Text",
// "[HH:MM] <Name> Text"), system lines, a few empty lines; about 200 speakers; German text with umlauts in
// Windows-1252; about 66 characters a line on average. Words follow a Zipf-like law over a large vocabulary (a
// 1,000,000-line log holds about 130,000 distinct words), and the clock runs through the whole day with more talk in
// the evening than at night, so a few thousand lines span more than 24 hours; longer logs wrap around the day.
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
    void buildSpeakers();
    void buildVocabulary();
    void advanceClock();
    void appendClock(std::string& line, bool withSeconds) const;
    void appendSentence(std::string& line, std::size_t targetLength);
    [[nodiscard]] const std::string& word();
    [[nodiscard]] const std::string& speaker();

    std::uint64_t m_state;
    int m_secondOfDay = 18 * 3600;
    std::vector<std::string> m_speakers;
    // Every word form the text can use, the most frequent first.
    std::vector<std::string> m_words;
    // Running sums of the words' integer weights: a word is drawn by finding a random number below the total.
    std::vector<std::uint64_t> m_cumulative;
};

} // namespace genlog
