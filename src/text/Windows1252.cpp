/*
 * Converts between Unicode and Windows-1252, one character per byte. Decoding is a lookup in the
 * shared table. Encoding passes most characters straight through and otherwise searches the
 * table's upper 32 entries. decodeText picks UTF-8, UTF-16 or Windows-1252 from a byte-order mark,
 * and decodeScriptText builds on it to end every line with CR LF.
 */
#include "Windows1252.h"

#include <algorithm>

namespace text {

unsigned char unicodeToWindows1252(char16_t c, C1Controls c1) {
    // ASCII and U+00A0..U+00FF have the same value as their byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    if (c < 0xA0) {
        // A table entry equal to its own index is one of the unassigned bytes. Any other C1
        // control lost its byte to a printable character, so `c1` decides: U+0080 gives '?' with
        // Unmappable and 0x80 with SameByte.
        const bool ownByte = Windows1252[c] == c; // one of the five unassigned bytes
        return ownByte || c1 == C1Controls::SameByte ? static_cast<unsigned char>(c) : '?';
    }
    const auto& high = detail::Windows1252High;
    // The position k in the upper entries gives byte 0x80 + k.
    const auto* found = std::find(high.begin(), high.end(), c);
    return found != high.end() ? static_cast<unsigned char>(0x80 + (found - high.begin())) : '?';
}

QString fromWindows1252(const char* data, qsizetype size) {
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = Windows1252[static_cast<unsigned char>(data[i])];
    return text;
}

QByteArray toWindows1252(QStringView text, C1Controls c1) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(unicodeToWindows1252(text[i].unicode(), c1));
    return bytes;
}

QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        // Halving and subtracting one drops the two-byte mark and an odd last byte: 7 bytes give 2
        // characters from bytes 2..5.
        QString text(bytes.size() / 2 - 1, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto first = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto second = static_cast<unsigned char>(bytes[3 + 2 * i]);
            out[i] = littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
        }
        return text;
    }
    // Without a mark, every byte is a Windows-1252 character.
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
        // A CR LF pair is one line end, not two.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out += QLatin1String("\r\n");
    }
    // An empty text stays empty; "a\rb" becomes "a\r\nb\r\n".
    if (!out.isEmpty() && !out.endsWith(u'\n')) out += QLatin1String("\r\n");
    return out;
}

} // namespace text
