/*
 * Converts between code page 1252 bytes and Qt text, one character per byte. Most bytes keep their
 * value as the code point, and a 32-entry table covers 0x80..0x9F; a reverse hash, built lazily,
 * serves encoding. decodeText() picks UTF-8 or UTF-16 by a byte order mark and otherwise falls
 * back to the code page. decodeScriptText() then turns every line ending into CR LF.
 */
#include "Text1252.h"

#include <QHash>

#include <array>

namespace toolkit {
namespace {

// Bytes 0x80..0x9F; the rest of the code page equals ISO 8859-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built once on first use. Characters missing from it encode as '?' in toWindows1252().
const QHash<char16_t, char>& reverseHighControls() {
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHighControls[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

char16_t windows1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    // Below 0x80 and from 0xA0 up, the byte value is the code point: 0xE9 gives U+00E9.
    return byte;
}

QString fromWindows1252(const char* data, qsizetype size) {
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = windows1252ToUnicode(static_cast<unsigned char>(data[i]));
    return text;
}

QByteArray toWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Code points 0x80..0x9F and everything above 0xFF go through the reverse table instead.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = static_cast<char>(c);
        } else {
            const auto& reverse = reverseHighControls();
            auto found = reverse.constFind(c);
            out[i] = found != reverse.constEnd() ? *found : '?';
        }
    }
    return bytes;
}

QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        // The two mark bytes are skipped, and each following pair makes one UTF-16 code unit. An
        // odd final byte is left out, so 7 bytes give 2 units.
        QString text(bytes.size() / 2 - 1, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto first = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto second = static_cast<unsigned char>(bytes[3 + 2 * i]);
            out[i] = littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
        }
        return text;
    }
    return fromWindows1252(bytes);
}

QString decodeScriptText(const QByteArray& bytes) {
    const QString text = decodeText(bytes);
    QString out;
    out.reserve(text.size() + text.size() / 32 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        // A CR LF pair counts as one ending, so "a\r\nb", "a\rb" and "a\nb" all become "a\r\nb".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out += QLatin1String("\r\n");
    }
    // A non-empty text always ends with CR LF; an empty text stays empty.
    if (!out.isEmpty() && !out.endsWith(u'\n')) out += QLatin1String("\r\n");
    return out;
}

} // namespace toolkit
