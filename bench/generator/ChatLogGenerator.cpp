#include "ChatLogGenerator.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace genlog {
namespace {

// The lists below are written in UTF-8 for readability and turned into Windows-1252 once, when the generator is
// built; they use only characters up to U+00FF, whose Windows-1252 byte is the code point itself.
std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            const auto low = static_cast<unsigned char>(utf8[++i]);
            out += static_cast<char>(((byte & 0x03) << 6) | (low & 0x3F));
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// The most frequent words of German chat, roughly in order of frequency: they take the top ranks of the word law.
constexpr std::string_view kCommonWords[] = {
    "ich",     "du",      "und",       "die",      "der",        "ist",      "nicht",      "das",         "ja",
    "zu",      "es",      "in",        "mit",      "wir",        "was",      "auch",       "noch",        "mal",
    "den",     "ein",     "so",        "aber",     "hat",        "auf",      "jetzt",      "wer",         "für",
    "schon",   "lol",     "bin",       "hab",      "kann",       "dann",     "eine",       "nein",        "gleich",
    "hier",    "da",      "wie",       "gut",      "danke",      "von",      "sich",       "im",          "dem",
    "man",     "oder",    "bitte",     "doch",     "heute",      "nur",      "mir",        "dich",        "mich",
    "habe",    "sind",    "wenn",      "kommt",    "ok",         "okay",     "hallo",      "weiß",        "geht",
    "haben",   "gerade",  "einen",     "wieder",   "will",       "muss",     "morgen",     "alle",        "immer",
    "hey",     "sehr",    "bei",       "als",      "aus",        "nach",     "vom",        "zum",         "zur",
    "über",    "unter",   "vor",       "nichts",   "etwas",      "viel",     "mehr",       "wo",          "warum",
    "wann",    "welche",  "dir",       "uns",      "euch",       "ihr",      "sie",        "er",          "ihn",
    "ihm",     "deine",   "meine",     "sein",     "wird",       "war",      "wäre",       "hätte",       "könnte",
    "müssen",  "können",  "sollen",    "wollen",   "machen",     "gehen",    "spielen",    "suche",       "verkaufe",
    "kaufe",   "brauche", "Gruppe",    "Gilde",    "Quest",      "Dungeon",  "Boss",       "Raid",        "Gold",
    "Beute",   "Trank",   "Heiltrank", "Schwert",  "Schild",     "Rüstung",  "Drache",     "König",       "Burg",
    "Stadt",   "Händler", "Stufe",     "Zauber",   "Magier",     "Krieger",  "Heiler",     "Jäger",       "Schurke",
    "Bogen",   "Pfeil",   "Axt",       "Helm",     "Ring",       "Amulett",  "Erz",        "Eisenbarren", "Leder",
    "Stoff",   "Kräuter", "Fisch",     "Brot",     "Wasser",     "Mana",     "Leben",      "Schaden",     "Heilung",
    "Tank",    "Gegner",  "Monster",   "Ork",      "Elf",        "Zwerg",    "Troll",      "Höhle",       "Wald",
    "Berg",    "Brücke",  "Straße",    "Tor",      "Turm",       "Mädchen",  "Bär",        "Wolf",        "Würfel",
    "Ärger",   "Öl",      "Übung",     "Runde",    "Spiel",      "Server",   "Neustart",   "Lag",         "Abend",
    "Nacht",   "Tag",     "Woche",     "Stunde",   "Minute",     "Sekunde",  "schön",      "super",       "klasse",
    "genau",   "später",  "schnell",   "langsam",  "vielleicht", "wirklich", "eigentlich", "natürlich",   "echt",
    "richtig", "falsch",  "groß",      "klein",    "neu",        "alt",      "stark",      "schwach",     "teuer",
    "billig",  "grüße",   "moin",      "na",       "hi",         "bye",      "gn8",        "xD",          "omg",
    "brb",     "afk",     "re",        "wb",       "gz",         "gg",       "thx",        "np",          "sry",
    "plz",     "kk",      "hm",        "ah",       "oh",         "naja",     "egal",       "komm",        "warte",
    "los",     "weg",     "drin",      "raus",     "rein",       "dort",     "oben",       "unten",       "links",
    "rechts",  "nie",     "oft",       "selten",   "ganz",       "fast",     "genug",      "zusammen",    "allein",
    "zuerst",  "danach",  "leider",    "zum Glück"};

// Syllables of the built words: German-sounding beginnings, middles and endings, several with umlauts or ß.
constexpr std::string_view kStarts[] = {"ber",  "ver",   "ge",    "be",     "an",      "auf",  "aus",  "ein",
                                        "über", "unter", "zer",   "ent",    "vor",     "nach", "mit",  "durch",
                                        "hoch", "tief",  "grün",  "blau",   "schwarz", "weiß", "feu",  "was",
                                        "erd",  "luft",  "stern", "mond",   "sonn",    "wald", "berg", "fluss",
                                        "eis",  "stahl", "kräu",  "schmie", "jä",      "wäch", "mü",   "stra"};
constexpr std::string_view kMiddles[] = {"rin", "gen",   "lan",  "del",  "ter",   "mar",  "kel",  "bor",   "wen",
                                         "sta", "schaf", "hal",  "dun",  "stein", "burg", "feld", "horn",  "hof",
                                         "tal", "bach",  "gold", "glut", "röt",   "grö",  "hül",  "schlü", "fä",
                                         "nö",  "bä",    "zie",  "lie",  "sen",   "ker",  "mal",  "ra",    "fi"};
constexpr std::string_view kEnds[] = {"e",   "en",   "er",   "el",   "ung",    "heit",  "keit", "lich",
                                      "ig",  "isch", "chen", "lein", "schaft", "tum",   "nis",  "sal",
                                      "bar", "sam",  "haft", "los",  "ling",   "wärts", "ten",  "te",
                                      "st",  "et",   "ern",  "ert",  "mäßig",  "ös",    "är",   "ei"};

// Already in Windows-1252: the channel names are copied into every line as they are.
constexpr std::string_view kChannels[] = {"Allgemein", "Handel", "Gilde", "Gruppe", "Fl\xFCstern", "Welt"};
constexpr std::string_view kNameSyllables[] = {"Ka", "ri", "mo", "Th", "or", "el", "Gr",
                                               "ün", "da", "Lu", "na", "st", "är", "ix"};
constexpr std::string_view kSystemTexts[] = {"hat den Kanal betreten.", "hat den Kanal verlassen.",
                                             "ist jetzt abwesend.", "ist wieder da.", "hat eine Stufe aufgestiegen!"};
// How a message ends: most chat lines have no closing mark; the mark sticks to the last word, as typed.
constexpr std::string_view kSentenceEnds[] = {"", "", "", "", "", ".", ".", "!", "?", "?", " :)", "!!"};

constexpr std::size_t kSpeakerCount = 200;
// The vocabulary: the common words above plus built words, this many forms in all. A 1,000,000-line log uses most
// of them; with the forms that carry a closing mark or a capital at the start of a message, its text holds about
// 130,000 distinct words.
constexpr std::size_t kVocabularySize = 100000;
// The word law: the word of rank r (from 0) has weight kWeightScale * kKnee / ((r + kRankShift) * (r + kKnee)). Up to
// the knee that is Zipf's law with exponent 1; beyond it the weights fall with the square of the rank, as the rare
// words of large text collections do, so that a long log does not use up the whole vocabulary. Integer weights keep
// the drawing the same on every machine.
constexpr std::uint64_t kWeightScale = std::uint64_t{1} << 40;
constexpr std::uint64_t kRankShift = 3;
constexpr std::uint64_t kKnee = 4000;

// Relative chat activity in each hour of the day: quiet at night, busiest in the evening.
constexpr std::array<int, 24> kHourActivity = {8, 5, 3, 2,  2,  2,  3,  4,  5,  6,  7,  8,
                                               9, 9, 9, 10, 11, 13, 15, 17, 18, 17, 14, 11};
// About this many lines fill one day, so a log of a few thousand lines covers every hour.
constexpr int kLinesPerDay = 2600;

constexpr int activitySum() {
    int sum = 0;
    for (const int a : kHourActivity)
        sum += a;
    return sum;
}

// The mean gap between two lines in each hour, in seconds: an hour with activity a gets a share a / sum of a day.
constexpr std::array<int, 24> meanGaps() {
    std::array<int, 24> gaps{};
    for (std::size_t h = 0; h < gaps.size(); ++h)
        gaps[h] = 3600 * activitySum() / (kLinesPerDay * kHourActivity[h]);
    return gaps;
}
constexpr std::array<int, 24> kMeanGap = meanGaps();

// splitmix64: small, fast and the same on every platform.
std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Writes the letter at `at` (Windows-1252) as a capital.
void capitalise(std::string& text, std::size_t at = 0) {
    if (at >= text.size()) return;
    char& first = text[at];
    if (first >= 'a' && first <= 'z')
        first = static_cast<char>(first - 'a' + 'A');
    else if (first == '\xE4' || first == '\xF6' || first == '\xFC') // ä ö ü -> Ä Ö Ü
        first = static_cast<char>(first - 0x20);
}

} // namespace

ChatLogGenerator::ChatLogGenerator(std::uint64_t seed) : m_state(seed ^ 0x9E3779B97F4A7C15ULL) {
    buildSpeakers();
    buildVocabulary();
}

void ChatLogGenerator::buildSpeakers() {
    m_speakers.reserve(kSpeakerCount);
    for (std::size_t i = 0; i < kSpeakerCount; ++i) {
        std::string name;
        const std::size_t parts = 2 + below(2);
        for (std::size_t p = 0; p < parts; ++p)
            name += toWindows1252(kNameSyllables[below(std::size(kNameSyllables))]);
        capitalise(name);
        // Every speaker has a name of their own, as the game enforces.
        if (std::find(m_speakers.begin(), m_speakers.end(), name) != m_speakers.end()) name += std::to_string(i);
        m_speakers.push_back(name);
    }
}

void ChatLogGenerator::buildVocabulary() {
    // The language is the same for every seed: only which words are said, and when, depends on the seed.
    std::uint64_t state = 0x5EEDC0DEULL;
    const auto pick = [&state](std::size_t bound) { return static_cast<std::size_t>(splitmix(state) % bound); };

    m_words.reserve(kVocabularySize);
    std::unordered_set<std::string> known;
    known.reserve(kVocabularySize * 2);
    for (const std::string_view common : kCommonWords) {
        std::string word = toWindows1252(common);
        known.insert(word);
        m_words.push_back(std::move(word));
    }
    while (m_words.size() < kVocabularySize) {
        std::string word = toWindows1252(kStarts[pick(std::size(kStarts))]);
        for (std::size_t middles = pick(3); middles > 0; --middles)
            word += toWindows1252(kMiddles[pick(std::size(kMiddles))]);
        word += toWindows1252(kEnds[pick(std::size(kEnds))]);
        // About a third are nouns, written with a capital as German does.
        if (pick(3) == 0) capitalise(word);
        if (known.insert(word).second) m_words.push_back(std::move(word));
    }

    m_cumulative.reserve(m_words.size());
    std::uint64_t total = 0;
    for (std::uint64_t rank = 0; rank < m_words.size(); ++rank) {
        total += kWeightScale * kKnee / ((rank + kRankShift) * (rank + kKnee));
        m_cumulative.push_back(total);
    }
}

std::uint64_t ChatLogGenerator::next() {
    return splitmix(m_state);
}

const std::string& ChatLogGenerator::word() {
    const std::uint64_t target = next() % m_cumulative.back();
    const auto found = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target);
    return m_words[static_cast<std::size_t>(found - m_cumulative.begin())];
}

void ChatLogGenerator::advanceClock() {
    // Gaps spread evenly from 0 (several lines in one second) to twice the hour's mean gap.
    const int mean = kMeanGap[static_cast<std::size_t>(m_secondOfDay / 3600)];
    m_secondOfDay = (m_secondOfDay + static_cast<int>(below(static_cast<std::size_t>(2 * mean + 1)))) % (24 * 3600);
}

void ChatLogGenerator::appendClock(std::string& line, bool withSeconds) const {
    const int h = m_secondOfDay / 3600, m = m_secondOfDay / 60 % 60, s = m_secondOfDay % 60;
    const auto two = [&line](int value) {
        line += static_cast<char>('0' + value / 10);
        line += static_cast<char>('0' + value % 10);
    };
    two(h);
    line += ':';
    two(m);
    if (withSeconds) {
        line += ':';
        two(s);
    }
}

const std::string& ChatLogGenerator::speaker() {
    // A few speakers talk much more than the rest, as in a real channel.
    const std::size_t pick = below(4) == 0 ? below(10) : below(m_speakers.size());
    return m_speakers[pick];
}

void ChatLogGenerator::appendSentence(std::string& line, std::size_t targetLength) {
    const std::size_t start = line.size();
    while (line.size() - start < targetLength) {
        if (line.size() > start) line += ' ';
        line += word();
    }
    capitalise(line, start);
    line += kSentenceEnds[below(std::size(kSentenceEnds))];
}

std::string ChatLogGenerator::nextLine() {
    advanceClock();
    const std::size_t kind = below(100);
    std::string line;
    if (kind < 2) return line;
    line.reserve(128);
    // Text lengths spread from short replies to long sentences; the mix averages about 66 characters a line.
    const std::size_t length = 7 + below(66);
    if (kind < 8) {
        line += '[';
        appendClock(line, true);
        line += "] [System] ";
        line += speaker();
        line += ' ';
        line += kSystemTexts[below(std::size(kSystemTexts))];
    } else if (kind < 70) {
        line += '[';
        appendClock(line, true);
        line += "] [";
        line += (kChannels[below(std::size(kChannels))]);
        line += "] ";
        line += speaker();
        line += ": ";
        appendSentence(line, length);
    } else if (kind < 85) {
        appendClock(line, true);
        line += ' ';
        line += speaker();
        line += ": ";
        appendSentence(line, length);
    } else {
        line += '[';
        appendClock(line, false);
        line += "] <";
        line += speaker();
        line += "> ";
        appendSentence(line, length);
    }
    return line;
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
