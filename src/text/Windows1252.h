// Windows-1252 text, the single-byte code page of logs, scripts, setup.ini, text files and the export.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>

namespace text {

namespace detail {

// Bytes 0x80..0x9F; the rest of the code page equals ISO 8859-1. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same value.
inline constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeWindows1252Table() {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : char16_t(byte);
    return table;
}

} // namespace detail

// The Unicode character of every Windows-1252 byte, for loops that decode byte by byte.
inline constexpr std::array<char16_t, 256> Windows1252 = detail::makeWindows1252Table();

// The Unicode character of one Windows-1252 byte.
[[nodiscard]] constexpr char16_t windows1252ToUnicode(unsigned char byte) {
    return Windows1252[byte];
}

// What becomes of a C1 control character (U+0080..U+009F) whose byte Windows-1252 gives to a printable character
// (U+0080 and 0x80, the euro sign): the code page lacks it, so `Unmappable` writes '?'. `SameByte` writes the byte
// of the same value instead, as the platform's best-fit conversion does for VBScript's Asc and its text files.
// The five control characters of the unassigned bytes are always written as their own byte.
enum class C1Controls { Unmappable, SameByte };

// The Windows-1252 byte of a character; '?' for a character the code page lacks.
[[nodiscard]] unsigned char unicodeToWindows1252(char16_t c, C1Controls c1);

// Decodes Windows-1252 bytes; every byte is one character.
[[nodiscard]] QString fromWindows1252(const char* data, qsizetype size);
[[nodiscard]] inline QString fromWindows1252(const QByteArray& bytes) {
    return fromWindows1252(bytes.constData(), bytes.size());
}

// Encodes to Windows-1252, one byte per character.
[[nodiscard]] QByteArray toWindows1252(QStringView text, C1Controls c1);

// Decodes a whole file's bytes: UTF-8 when they start with the UTF-8 byte-order mark, UTF-16 when they start with
// a UTF-16 one (little endian, what Windows editors call "Unicode", or big endian; the mark is dropped, an odd last
// byte ignored), Windows-1252 otherwise.
[[nodiscard]] QString decodeText(const QByteArray& bytes);
// A script file's text as the engines get it: decoded as decodeText does, every line ended by CR LF (line ends in
// the file may be CR LF, CR or LF; a last line without one gets it).
[[nodiscard]] QString decodeScriptText(const QByteArray& bytes);

} // namespace text
