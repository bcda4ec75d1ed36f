/*
 * Reads and rewrites private-profile style settings files without losing their layout. Both public
 * functions read the whole file with readBytes, split it with parse into lines that each keep
 * their own line end, and locate a section and key with find. GetProfileValue only reads.
 * PutProfileValue edits the line list in memory, joins it back and writes it through QSaveFile in
 * the encoding it was read in: UTF-8 after a byte-order mark, Windows-1252 otherwise.
 */
#include "INIMod.h"

#include "text/Windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// One line of the file: its text and the line end that followed it ("" for the last line without one).
struct IniLine {
    QString text;
    QString end;
};

// parse fills it, and PutProfileValue re-encodes the edited lines according to utf8, so a file
// keeps its encoding across writes.
struct IniFile {
    bool utf8 = false; // the file started with a UTF-8 byte-order mark and is kept in UTF-8
    std::vector<IniLine> lines;
};

std::optional<QByteArray> readBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// Splits at CR, LF or CRLF and stores each end with its line, so joining text + end restores the
// text exactly. For "a\r\nb\n" the lines are {"a","\r\n"} and {"b","\n"}. An empty input gives no
// lines.
IniFile parse(const QByteArray& bytes) {
    IniFile ini;
    ini.utf8 = bytes.startsWith(kUtf8Bom);
    const QString text =
        ini.utf8 ? QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3) : text::fromWindows1252(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        IniLine line{text.mid(start, i - start), QString()};
        if (i < n) {
            const qsizetype endLength = (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            line.end = text.mid(i, endLength);
            i += endLength;
        }
        ini.lines.push_back(std::move(line));
        start = i;
    }
    return ini;
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<QString> sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[')) return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    // A header without a closing bracket still counts: "[ab" gives "ab".
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, or nothing.
std::optional<QString> keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    return line.left(eq).trimmed();
}

struct Position {
    qsizetype header = -1;    // index of the section header
    qsizetype key = -1;       // index of the key line, -1 when the section lacks it
    qsizetype lastEntry = -1; // last non-blank line of the section (the header when it has none)
};

// Only the first header matching section is used, so keys under a later duplicate of that section
// are never found. The scan of the section stops at the next header and keeps the first matching
// key line.
std::optional<Position> find(const IniFile& ini, const QString& section, const QString& key) {
    Position pos;
    const qsizetype count = static_cast<qsizetype>(ini.lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        const auto name = sectionName(ini.lines[i].text);
        if (name && sameName(*name, section)) {
            pos.header = i;
            break;
        }
    }
    if (pos.header < 0) return std::nullopt;
    pos.lastEntry = pos.header;
    for (qsizetype i = pos.header + 1; i < count; ++i) {
        const QString& text = ini.lines[i].text;
        if (sectionName(text)) break;
        // Tracking the last non-blank line lets an inserted key go before the blank lines that
        // separate sections.
        if (!text.trimmed().isEmpty()) pos.lastEntry = i;
        if (pos.key < 0) {
            const auto lineKey = keyOf(text);
            if (lineKey && sameName(*lineKey, key)) pos.key = i;
        }
    }
    return pos;
}

QString unquote(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first) return value.mid(1, value.size() - 2);
    }
    return value;
}

// Keeps at most size - 1 characters, and size 1 or less gives an empty string. For example, size 4
// turns "abcdef" into "abc".
QString cut(const QString& value, int size) {
    return value.left(std::max(0, size - 1));
}

} // namespace

QString GetProfileValue(const QString& section, const QString& key, const QString& defaultValue,
                        const QString& fileName, int size) {
    const auto bytes = readBytes(fileName);
    if (!bytes) return cut(defaultValue.trimmed(), size);
    const IniFile ini = parse(*bytes);
    const auto pos = find(ini, section, key);
    if (!pos || pos->key < 0) return cut(defaultValue.trimmed(), size);
    const QString& line = ini.lines[pos->key].text;
    // The value is everything after the first '=', trimmed and then unquoted: the line ` Name = "x
    // y" ` yields x y.
    return cut(unquote(line.mid(line.indexOf(u'=') + 1).trimmed()), size);
}

bool PutProfileValue(const QString& section, const QString& key, const QString& value, const QString& fileName) {
    IniFile ini;
    if (QFile::exists(fileName)) {
        const auto bytes = readBytes(fileName);
        if (!bytes) return false; // never replace a file we could not read: its other lines would be lost
        ini = parse(*bytes);
    }

    // Every line this function adds ends in CRLF, whatever line ends the file already uses.
    const QString newLine = QStringLiteral("\r\n");
    const QString entry = key + u'=' + value;
    const auto pos = find(ini, section, key);
    // Without this, a final line with no end would be joined to the line inserted after it.
    auto ensureLineEnd = [&](qsizetype index) {
        if (index >= 0 && ini.lines[index].end.isEmpty()) ini.lines[index].end = newLine;
    };
    if (pos && pos->key >= 0) {
        ini.lines[pos->key].text = entry;
    } else if (pos) {
        ensureLineEnd(pos->lastEntry);
        ini.lines.insert(ini.lines.begin() + pos->lastEntry + 1, IniLine{entry, newLine});
    } else {
        // With no lines the index is -1 and ensureLineEnd does nothing, so a new file starts
        // directly with the header.
        ensureLineEnd(static_cast<qsizetype>(ini.lines.size()) - 1);
        ini.lines.push_back(IniLine{u'[' + section + u']', newLine});
        ini.lines.push_back(IniLine{entry, newLine});
    }

    QString text;
    for (const IniLine& line : ini.lines)
        text += line.text + line.end;
    const QByteArray bytes =
        ini.utf8 ? QByteArray(kUtf8Bom) + text.toUtf8() : text::toWindows1252(text, text::C1Controls::Unmappable);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write discards the temporary file, leaving the old file untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
