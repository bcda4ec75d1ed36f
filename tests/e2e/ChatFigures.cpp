/*
 * Builds two lists of PageItem that the end-to-end test compares: expectedItems computes, from the
 * log's lines, what the shipped plugins should show, and readPage rebuilds the same kind of list
 * from the HTML page the tool wrote. expectedItems splits each line into time, channel, speaker
 * and text, counts in one pass, then emits captions, values, bars, a text box and the plugin list
 * in page order, with numbers in German format. readPage sorts span and textarea elements into
 * groups by their style, pairs labels with values, keys and text boxes by position, and collects
 * bar pieces under their frame. It then orders everything by top and then left edge, so both lists
 * line up item by item and compare through describe().
 */
#include "ChatFigures.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace e2e {
namespace {

// --- a chat line, split as the plugins' helpers split it ---

struct ChatLine {
    // Each part stays empty when the line lacks it; text then holds whatever follows the parts
    // that were recognised.
    QString time;
    QString channel;
    QString speaker;
    QString text;
};

// Accepts "HH:MM" or "HH:MM:SS" with digits only and no range check, so "25:61:00" counts as a
// clock.
bool isClock(QStringView s) {
    if (s.size() != 5 && s.size() != 8) return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool colon = i == 2 || i == 5;
        if (colon ? s[i] != u':' : (s[i] < u'0' || s[i] > u'9')) return false;
    }
    return true;
}

// Drops at most one blank, so further blanks stay in the rest, as in "Straße   mit  mehreren".
QStringView withoutOneBlank(QStringView s) {
    return s.startsWith(u' ') ? s.mid(1) : s;
}

// Reads the parts in a fixed order: a time (in brackets, or bare and followed by a blank), then a
// channel in brackets, then a speaker in angle brackets or before ": ".
ChatLine splitLine(const QString& line) {
    ChatLine c;
    QStringView rest = line;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        // A bracket that holds no clock is left in place for the channel check, as with
        // "[Handel]".
        if (close > 0 && isClock(rest.mid(1, close - 1))) {
            c.time = rest.mid(1, close - 1).toString();
            rest = withoutOneBlank(rest.mid(close + 1));
        }
    } else {
        // A bare time must be followed by exactly one blank, which is consumed; "23:59 Zoë" fails
        // at length 8 and matches at length 5.
        for (const qsizetype length : {8, 5}) {
            if (rest.size() > length && rest[length] == u' ' && isClock(rest.left(length))) {
                c.time = rest.left(length).toString();
                rest = rest.mid(length + 1);
                break;
            }
        }
    }
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        // close > 1 needs at least one character between the brackets, so in "[12:00:00] [] leerer
        // Kanal" there is no channel and the text is "[] leerer Kanal".
        if (close > 1) {
            c.channel = rest.mid(1, close - 1).toString();
            rest = withoutOneBlank(rest.mid(close + 1));
        }
    }
    // The whole rest is the text unless a speaker is found below.
    c.text = rest.toString();
    if (rest.startsWith(u'<')) {
        const qsizetype close = rest.indexOf(u'>');
        // "<> leerer Sprecher" has no speaker, because close must be above 1.
        if (close > 1) {
            c.speaker = rest.mid(1, close - 1).toString();
            c.text = withoutOneBlank(rest.mid(close + 1)).toString();
        }
    } else {
        const qsizetype close = rest.indexOf(QStringLiteral(": "));
        // The speaker must contain no blank, so "Der Server startet neu: gleich" has none, "A|B:
        // Trennzeichen" gives "A|B", and "Nora:" at the end, which lacks ": ", stays as text.
        if (close > 0 && !rest.left(close).contains(u' ')) {
            c.speaker = rest.left(close).toString();
            c.text = rest.mid(close + 2).toString();
        }
    }
    return c;
}

// --- counting ---

bool isWordLetter(QChar c) {
    // a to z plus the Latin-1 lower-case letters from ß to ÿ, leaving out 0xF7 (the division
    // sign); digits and all other characters end a word.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= 0xDF && u <= 0xF6) || (u >= 0xF8 && u <= 0xFF);
}

// Runs of at least four letters in the lower-cased text.
QStringList longWords(const QString& text) {
    // Lower-cased first, so "ÄRGER" counts as "ärger".
    const QString lower = text.toLower();
    QStringList words;
    qsizetype start = -1;
    // Runs to i == size so that a word at the very end of the text is closed and counted; "Grüße
    // aus" yields "grüße" but not "aus".
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool letter = i < lower.size() && isWordLetter(lower[i]);
        if (letter && start < 0) start = i;
        if (!letter && start >= 0) {
            if (i - start >= 4) words.append(lower.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

long long blankSeparatedWords(const QString& text) {
    // Only spaces separate words, and empty parts are skipped: "Straße   mit  mehreren
    // Leerzeichen " gives 4, while a tab does not split.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    return parts.size();
}

// Keys by count, largest first, equal counts by key in code-unit order; at most `n`.
std::vector<std::pair<QString, long long>> ranking(const QHash<QString, long long>& counts, std::size_t n) {
    // Equal counts are ordered by key, so the result does not depend on the hash's order;
    // QString's < compares UTF-16 code units.
    std::vector<std::pair<QString, long long>> all(counts.keyValueBegin(), counts.keyValueEnd());
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (all.size() > n) all.resize(n);
    return all;
}

// Rounds numerator / denominator to a whole number, a half to the even neighbour.
long long roundedQuotient(long long numerator, long long denominator) {
    // Callers pass counts that are not negative and a denominator above zero. Example: 25/10 gives
    // q 2, r 5, a tie with q even, so 2; 35/10 gives 4.
    long long q = numerator / denominator;
    const long long r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return q;
}

QString share(long long part, long long total) {
    // part * 100 turns a fraction into percent, and germanTenths keeps one decimal: 1 of 3 gives
    // 1000/3, 333 tenths, "33,3 %".
    return germanTenths(part * 100, total) + QStringLiteral(" %");
}

QString countAndShare(long long part, long long total) {
    return germanCount(part) + QStringLiteral(" (") + share(part, total) + QLatin1Char(')');
}

PageItem caption(const QString& text) {
    PageItem item;
    item.kind = PageItem::Kind::Caption;
    item.label = text;
    return item;
}

PageItem value(const QString& label, const QString& text, bool key = false) {
    PageItem item;
    item.kind = PageItem::Kind::Value;
    item.label = label;
    item.value = text;
    item.hasKey = key;
    return item;
}

PageItem bar(std::vector<long long> counts) {
    PageItem item;
    item.kind = PageItem::Kind::Bar;
    item.counts = std::move(counts);
    return item;
}

// The ranked rows with keys and the bar of a counting plugin, with "the rest" as its own row and piece.
void addRankedRows(std::vector<PageItem>& items, const QHash<QString, long long>& counts, long long total,
                   std::size_t shown, const QString& restLabel, bool numbered) {
    // rest starts at the total and loses each shown count; it gets a row and a bar piece only when
    // something is left over.
    std::vector<long long> pieces;
    long long rest = total;
    int rank = 0;
    for (const auto& [name, count] : ranking(counts, shown)) {
        ++rank;
        const QString label = numbered ? QStringLiteral("%1. %2").arg(rank).arg(name) : name;
        items.push_back(value(label, countAndShare(count, total), true));
        pieces.push_back(count);
        rest -= count;
    }
    if (rest > 0) {
        items.push_back(value(restLabel, countAndShare(rest, total), true));
        pieces.push_back(rest);
    }
    items.push_back(bar(pieces));
}

} // namespace

// Inserts a dot every three digits from the right (1234567 gives "1.234.567") and puts the sign
// back after the grouping.
QString germanCount(long long n) {
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString germanTenths(long long numerator, long long denominator) {
    // A denominator of zero, such as no timed lines or only empty lines, gives "0,0" instead of
    // dividing.
    if (denominator == 0) return QStringLiteral("0,0");
    // Example: germanTenths(2, 3) gives 20/3, which is 6 remainder 2; 4 > 3 rounds up to 7, so
    // "0,7".
    const long long tenths = roundedQuotient(numerator * 10, denominator);
    return germanCount(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10);
}

QString PageItem::describe() const {
    switch (kind) {
    case Kind::Caption:
        return QStringLiteral("Caption | ") + label;
    case Kind::Value:
        return QStringLiteral("Value | %1 | %2 | %3")
            .arg(label, value, hasKey ? QStringLiteral("key") : QStringLiteral("-"));
    case Kind::TextBox:
        return QStringLiteral("TextBox | %1 | %2").arg(label, value);
    case Kind::Bar:
        // Expected bars carry counts and bars read from the page carry colours, so the larger of
        // the two sizes lets both describe the same piece count.
        return QStringLiteral("Bar | %1 pieces")
            .arg(std::max(counts.size(), static_cast<std::size_t>(pieceColors.size())));
    case Kind::PluginList:
        return QStringLiteral("Plugins | ") + label;
    }
    return {};
}

// Counts every line in one pass, then emits the items in the order readPage yields them: sections
// top to bottom, rows within each section.
std::vector<PageItem> expectedItems(const QStringList& lines) {
    long long lineCount = 0, emptyLines = 0, characters = 0, blankWords = 0;
    QString firstTime, lastTime;
    std::array<long long, 24> hours{};
    long long timed = 0;
    QHash<QString, long long> channels, speakers, words;
    long long channelLines = 0, withoutChannel = 0, speakerLines = 0, wordCount = 0;
    ChatLine longest; // the first of the longest messages

    for (const QString& line : lines) {
        ++lineCount;
        // Empty lines add to the line count but to nothing else, and they are left out of the
        // divisor of the average line length.
        if (line.isEmpty()) {
            ++emptyLines;
            continue;
        }
        // Counts UTF-16 code units of the whole line, time stamp and channel included.
        characters += line.size();
        const ChatLine c = splitLine(line);
        blankWords += blankSeparatedWords(c.text);
        if (!c.time.isEmpty()) {
            // First and last stamps follow the order of the log and are not sorted; "[25:61:00]"
            // at the end becomes the last stamp.
            if (firstTime.isEmpty()) firstTime = c.time;
            lastTime = c.time;
            const int hour = c.time.left(2).toInt();
            // Hours of 24 and above still count as stamps but stay out of the hour rows; timed is
            // the divisor of the hour shares.
            if (hour < 24) {
                ++hours[static_cast<std::size_t>(hour)];
                ++timed;
            }
        }
        if (c.channel.isEmpty()) {
            ++withoutChannel;
        } else {
            ++channels[c.channel];
            ++channelLines;
        }
        // Lines without a speaker take no part in speakers, the longest message or the word
        // counts.
        if (c.speaker.isEmpty()) continue;
        ++speakers[c.speaker];
        ++speakerLines;
        // Strict > keeps the first of several messages of equal length.
        if (c.text.size() > longest.text.size()) longest = c;
        for (const QString& word : longWords(c.text)) {
            ++words[word];
            ++wordCount;
        }
    }

    std::vector<PageItem> items;
    const QString none = QStringLiteral("(keiner)");
    items.push_back(caption(QStringLiteral("Allgemeine Werte")));
    items.push_back(value(QStringLiteral("Zeilen"), germanCount(lineCount)));
    items.push_back(value(QStringLiteral("Leere Zeilen"), germanCount(emptyLines)));
    items.push_back(value(QStringLiteral("Zeichen"), germanCount(characters)));
    items.push_back(value(QStringLiteral("Wörter"), germanCount(blankWords)));
    items.push_back(value(QStringLiteral("Durchschnittliche Zeilenlänge"),
                          germanTenths(characters, lineCount - emptyLines) + QStringLiteral(" Zeichen")));
    items.push_back(
        value(QStringLiteral("Zeitraum"), firstTime.isEmpty() ? none : firstTime + QStringLiteral(" - ") + lastTime));
    items.push_back(value(QStringLiteral("Erster Zeitstempel"), firstTime.isEmpty() ? none : firstTime));
    items.push_back(value(QStringLiteral("Letzter Zeitstempel"), lastTime.isEmpty() ? none : lastTime));

    items.push_back(caption(QStringLiteral("Aktivität nach Stunden")));
    std::vector<long long> hourPieces;
    for (int h = 0; h < 24; ++h) {
        // All 24 hours get a row and a piece, zero counts included, labelled "00 Uhr" to "23 Uhr".
        items.push_back(value(QStringLiteral("%1 Uhr").arg(h, 2, 10, QLatin1Char('0')),
                              countAndShare(hours[static_cast<std::size_t>(h)], timed), true));
        hourPieces.push_back(hours[static_cast<std::size_t>(h)]);
    }
    items.push_back(bar(hourPieces));

    items.push_back(caption(QStringLiteral("Kanäle")));
    items.push_back(value(QStringLiteral("Verschiedene Kanäle"), germanCount(channels.size())));
    items.push_back(value(QStringLiteral("Zeilen ohne Kanal"), germanCount(withoutChannel)));
    // At most 11 channels and 10 speakers are listed; the remainder goes into one row.
    addRankedRows(items, channels, channelLines, 11, QStringLiteral("Übrige Kanäle"), false);

    items.push_back(caption(QStringLiteral("Sprecher")));
    items.push_back(value(QStringLiteral("Zeilen mit Sprecher"), germanCount(speakerLines)));
    items.push_back(value(QStringLiteral("Verschiedene Sprecher"), germanCount(speakers.size())));
    addRankedRows(items, speakers, speakerLines, 10, QStringLiteral("Alle anderen"), true);

    items.push_back(caption(QStringLiteral("Wörter")));
    items.push_back(value(QStringLiteral("Wörter ab 4 Buchstaben"), germanCount(wordCount)));
    items.push_back(value(QStringLiteral("Davon verschiedene"), germanCount(words.size())));
    int rank = 0;
    // Word rows have no share, no key and no bar.
    for (const auto& [word, count] : ranking(words, 20))
        items.push_back(value(QStringLiteral("%1. %2").arg(++rank).arg(word), germanCount(count)));
    PageItem box;
    box.kind = PageItem::Kind::TextBox;
    box.label = QStringLiteral("Längste Nachricht");
    // longest stays empty when no line with a speaker has any text.
    if (!longest.text.isEmpty()) {
        box.label += QStringLiteral(" (") + longest.speaker +
                     (longest.time.isEmpty() ? QString() : QStringLiteral(", ") + longest.time) + QStringLiteral(", ") +
                     germanCount(longest.text.size()) + QStringLiteral(" Zeichen)");
        box.value = longest.text;
    } else {
        box.value = QStringLiteral("(leer)");
    }
    items.push_back(box);

    PageItem plugins;
    plugins.kind = PageItem::Kind::PluginList;
    plugins.label = QStringLiteral("Allgemeine Werte, Aktivität nach Stunden, Kanäle, Sprecher, Wörter");
    items.push_back(plugins);
    return items;
}

// --- the page ---

namespace {

struct PageElement {
    QString name; // span or textarea
    QString text;
    QHash<QString, QString> style;
    int left = 0, top = 0, width = 0, height = 0;

    [[nodiscard]] bool has(const QString& property) const { return style.contains(property); }
    [[nodiscard]] QString get(const QString& property) const { return style.value(property); }
};

// Strips "px" and reads a whole number, so "12px" gives 12; a property that is missing, and so
// empty, gives 0.
int pixels(const QString& value) {
    QString digits = value;
    digits.remove(QStringLiteral("px"));
    return digits.trimmed().toInt();
}

PageElement element(QXmlStreamReader& xml) {
    PageElement e;
    e.name = xml.name().toString();
    // Each "name: value" declaration goes into the hash, and a later duplicate replaces an earlier
    // one.
    for (const QString& declaration : xml.attributes().value(QStringLiteral("style")).toString().split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon > 0) e.style.insert(declaration.left(colon).trimmed(), declaration.mid(colon + 1).trimmed());
    }
    e.left = pixels(e.get(QStringLiteral("left")));
    e.top = pixels(e.get(QStringLiteral("top")));
    e.width = pixels(e.get(QStringLiteral("width")));
    e.height = pixels(e.get(QStringLiteral("height")));
    // Reads on up to the element's end tag, so the reader continues after it; nested text is
    // included.
    e.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return e;
}

struct Placed {
    int top = 0;
    int left = 0;
    PageItem item;
};

} // namespace

std::vector<PageItem> readPage(const QByteArray& page, QString* error) {
    QXmlStreamReader xml(page);
    std::vector<PageElement> texts, keys, pieces, frames, boxes;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() != QLatin1String("span") && xml.name() != QLatin1String("textarea")) continue;
        PageElement e = element(xml);
        // Groups by style: a textarea is a text box, z-index marks a bar frame, a background
        // colour with border 0px is a bar piece, any other background colour is a key, and all the
        // rest is text.
        if (e.name == QLatin1String("textarea"))
            boxes.push_back(e);
        else if (e.has(QStringLiteral("z-index")))
            frames.push_back(e);
        else if (e.has(QStringLiteral("background-color")))
            (e.get(QStringLiteral("border")) == QLatin1String("0px") ? pieces : keys).push_back(e);
        else
            texts.push_back(e);
    }
    if (xml.hasError()) {
        // On broken XML nothing is returned, and the message names the line where reading stopped.
        if (error) *error = xml.errorString() + QStringLiteral(" (Zeile %1)").arg(xml.lineNumber());
        return {};
    }

    std::vector<Placed> placed;
    std::vector<const PageElement*> values, labels;
    for (const PageElement& e : texts) {
        // Text is grouped by style again: 13.5pt is a caption, right-aligned text is a value, the
        // "Aktivierte Plugins:" heading is dropped, normal weight is the plugin list, and anything
        // else is a label.
        if (e.get(QStringLiteral("font-size")) == QLatin1String("13.5pt"))
            placed.push_back({e.top, e.left, caption(e.text)});
        else if (e.get(QStringLiteral("text-align")) == QLatin1String("right"))
            values.push_back(&e);
        else if (e.text == QLatin1String("Aktivierte Plugins:"))
            continue;
        else if (e.get(QStringLiteral("font-weight")) == QLatin1String("normal")) {
            PageItem list;
            list.kind = PageItem::Kind::PluginList;
            list.label = e.text;
            placed.push_back({e.top, e.left, list});
        } else
            labels.push_back(&e);
    }
    for (const PageElement* label : labels) {
        const auto valueOf = std::find_if(values.begin(), values.end(), [label](const PageElement* v) {
            // A label's value sits on the same top and spans the label's left edge.
            return v->top == label->top && label->left >= v->left && label->left < v->left + v->width;
        });
        if (valueOf != values.end()) {
            PageItem item = value(label->text, (*valueOf)->text);
            for (const PageElement& key : keys) {
                // A key square lies within one pixel of two pixels below the label's top and at
                // most 15 pixels to its left; if several match, the last one wins.
                if (std::abs(key.top - (label->top + 2)) <= 1 && key.left < label->left &&
                    label->left - key.left <= 15) {
                    item.hasKey = true;
                    item.keyColor = key.get(QStringLiteral("background-color"));
                }
            }
            placed.push_back({label->top, label->left, item});
            continue;
        }
        // A label without a value becomes a text box when a textarea starts 15 to 19 pixels below
        // it; a label with neither is dropped.
        for (const PageElement& box : boxes) {
            if (box.top - label->top >= 15 && box.top - label->top <= 19) {
                PageItem item;
                item.kind = PageItem::Kind::TextBox;
                item.label = label->text;
                item.value = box.text;
                placed.push_back({label->top, label->left, item});
            }
        }
    }
    for (const PageElement& frame : frames) {
        std::vector<const PageElement*> own;
        // Pieces belong to the frame that has the same top.
        for (const PageElement& piece : pieces)
            if (piece.top == frame.top) own.push_back(&piece);
        // Stable: pieces of width 0 share their left edge with the next piece and keep their order.
        std::stable_sort(own.begin(), own.end(), [](auto* a, auto* b) { return a->left < b->left; });
        PageItem item;
        item.kind = PageItem::Kind::Bar;
        item.frameWidth = frame.width;
        for (const PageElement* piece : own) {
            item.pieceColors.append(piece->get(QStringLiteral("background-color")));
            item.pieceWidths.push_back(piece->width);
        }
        placed.push_back({frame.top, frame.left, item});
    }
    // Orders by top and then by left, reading the page row by row; the stable sort keeps items at
    // the same position in the order they were added.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    std::vector<PageItem> items;
    for (const Placed& p : placed)
        items.push_back(p.item);
    return items;
}

} // namespace e2e
