// Windows-1252 text, the single-byte code page of logs, scripts, setup.ini and the export.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace toolkit {

// Decodes Windows-1252 bytes. Every byte maps to one character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value.
[[nodiscard]] QString fromWindows1252(const char* data, qsizetype size);
[[nodiscard]] inline QString fromWindows1252(const QByteArray& bytes) {
    return fromWindows1252(bytes.constData(), bytes.size());
}

// Encodes to Windows-1252; a character the code page lacks becomes '?'.
[[nodiscard]] QByteArray toWindows1252(QStringView text);

// Decodes a whole file's bytes: UTF-8 when they start with the UTF-8 byte-order mark, UTF-16 when they start with
// a UTF-16 one (little endian, what Windows editors call "Unicode", or big endian; the mark is dropped, an odd last
// byte ignored), Windows-1252 otherwise.
[[nodiscard]] QString decodeText(const QByteArray& bytes);
// A script file's text as the engines get it: decoded as decodeText does, every line ended by CR LF (line ends in
// the file may be CR LF, CR or LF; a last line without one gets it).
[[nodiscard]] QString decodeScriptText(const QByteArray& bytes);

// The Unicode character of one Windows-1252 byte.
[[nodiscard]] char16_t windows1252ToUnicode(unsigned char byte);

} // namespace toolkit
