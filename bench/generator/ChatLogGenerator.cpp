#include "ChatLogGenerator.h"

#include <algorithm>
#include <array>

namespace genlog {
namespace {

// Word lists in Windows-1252 ("\xFC" is ü, "\xE4" ä, "\xF6" ö, "\xDF" ß, "\xDC" Ü, "\xC4" Ä, "\xD6" Ö).
constexpr std::array<const char*, 64> kWords = {
    "ich",
    "du",
    "wir",
    "hallo",
    "gr\xFC\xDF"
    "e",
    "sch\xF6n",
    "heute",
    "morgen",
    "gleich",
    "noch",
    "mal",
    "nicht",
    "wirklich",
    "\xFC"
    "ber",
    "f\xFCr",
    "B\xE4r",
    "M\xE4"
    "dchen",
    "Stra\xDF"
    "e",
    "sp\xE4ter",
    "W\xFCrfel",
    "K\xF6nig",
    "Schwert",
    "Drache",
    "Gilde",
    "Quest",
    "Beute",
    "Gold",
    "Trank",
    "Heiltrank",
    "Runde",
    "Spiel",
    "Burg",
    "wer",
    "kommt",
    "mit",
    "zum",
    "Dungeon",
    "gerade",
    "online",
    "lol",
    "danke",
    "bitte",
    "ja",
    "nein",
    "vielleicht",
    "k\xF6nnen",
    "m\xFCssen",
    "w\xE4re",
    "\xC4rger",
    "\xD6l",
    "\xDC"
    "bung",
    "gut",
    "super",
    "klasse",
    "genau",
    "okay",
    "hier",
    "dort",
    "jetzt",
    "schnell",
    "langsam",
    "wieder",
    "immer",
    "nie",
};
constexpr std::array<const char*, 6> kChannels = {"Allgemein", "Handel", "Gilde", "Gruppe", "Fl\xFCstern", "Welt"};
constexpr std::array<const char*, 14> kSyllables = {"Ka",
                                                    "ri",
                                                    "mo",
                                                    "Th",
                                                    "or",
                                                    "el",
                                                    "Gr",
                                                    "\xFC"
                                                    "n",
                                                    "da",
                                                    "Lu",
                                                    "na",
                                                    "st",
                                                    "\xE4"
                                                    "r",
                                                    "ix"};
constexpr std::array<const char*, 5> kSystemTexts = {"hat den Kanal betreten.", "hat den Kanal verlassen.",
                                                     "ist jetzt abwesend.", "ist wieder da.",
                                                     "hat eine Stufe aufgestiegen!"};
constexpr std::size_t kSpeakerCount = 200;

} // namespace

ChatLogGenerator::ChatLogGenerator(std::uint64_t seed) : m_state(seed ^ 0x9E3779B97F4A7C15ULL) {
    m_speakers.reserve(kSpeakerCount);
    for (std::size_t i = 0; i < kSpeakerCount; ++i) {
        std::string name;
        const std::size_t parts = 2 + below(2);
        for (std::size_t p = 0; p < parts; ++p)
            name += kSyllables[below(kSyllables.size())];
        if (name[0] >= 'a' && name[0] <= 'z')
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        else if (name[0] == '\xE4')
            name[0] = '\xC4';
        // Every speaker has a name of their own, as the game enforces.
        if (std::find(m_speakers.begin(), m_speakers.end(), name) != m_speakers.end()) name += std::to_string(i);
        m_speakers.push_back(name);
    }
}

std::uint64_t ChatLogGenerator::next() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void ChatLogGenerator::advanceClock() {
    m_secondOfDay = (m_secondOfDay + static_cast<int>(below(4))) % (24 * 3600);
}

std::string ChatLogGenerator::clock(bool withSeconds) const {
    char text[16];
    const int h = m_secondOfDay / 3600, m = m_secondOfDay / 60 % 60, s = m_secondOfDay % 60;
    if (withSeconds)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", h, m);
    return text;
}

const std::string& ChatLogGenerator::speaker() {
    // A few speakers talk much more than the rest, as in a real channel.
    const std::size_t pick = below(4) == 0 ? below(10) : below(m_speakers.size());
    return m_speakers[pick];
}

std::string ChatLogGenerator::sentence(std::size_t targetLength) {
    std::string text;
    while (text.size() < targetLength) {
        if (!text.empty()) text += ' ';
        text += kWords[below(kWords.size())];
    }
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    static constexpr std::array<const char*, 5> kEnds = {".", "!", "?", "", " :)"};
    text += kEnds[below(kEnds.size())];
    return text;
}

std::string ChatLogGenerator::nextLine() {
    advanceClock();
    const std::size_t kind = below(100);
    if (kind < 2) return {};
    // Text lengths spread from short replies to long sentences; the mix averages about 66 characters a line.
    const std::size_t length = 8 + below(66);
    if (kind < 8) return "[" + clock(true) + "] [System] " + speaker() + " " + kSystemTexts[below(kSystemTexts.size())];
    if (kind < 70)
        return "[" + clock(true) + "] [" + kChannels[below(kChannels.size())] + "] " + speaker() + ": " +
               sentence(length);
    if (kind < 85) return clock(true) + " " + speaker() + ": " + sentence(length);
    return "[" + clock(false) + "] <" + speaker() + "> " + sentence(length);
}

void ChatLogGenerator::write(std::FILE* out, long long lines) {
    std::string chunk;
    chunk.reserve(1 << 20);
    for (long long i = 0; i < lines; ++i) {
        chunk += nextLine();
        chunk += "\r\n";
        if (chunk.size() >= (1 << 20) - 512) {
            std::fwrite(chunk.data(), 1, chunk.size(), out);
            chunk.clear();
        }
    }
    std::fwrite(chunk.data(), 1, chunk.size(), out);
}

} // namespace genlog
