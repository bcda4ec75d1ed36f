// Reads a log file line by line, the way the analysis run consumes it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <vector>

namespace analysis {

// A buffered reader of text lines.
//
// A line ends at CR LF, at a lone CR or at a lone LF; the end marker is not part of the line, a last line without
// an end is still a line, and an empty file has none. Every other byte, NUL included, is text. The bytes are
// Windows-1252, unless the file starts with the UTF-8 byte-order mark, in which case they are UTF-8 (the mark is
// not part of the first line).
//
// A line longer than MaxLineLength bytes is handed on in pieces of that length (in UTF-8 cut between characters,
// so a piece may be up to three bytes shorter): chat lines are never near it, and a file without line ends (a
// binary file, a device that never ends) then costs no more memory than any other. endsLine() tells a piece that
// the next readLine() continues from a whole line or the last piece of one. Memory is one fixed read buffer plus
// at most one line's length, however long the file.
class LineReader {
public:
    static constexpr qsizetype DefaultBufferSize = 256 * 1024;
    static constexpr qsizetype MaxLineLength = 1024 * 1024;

    explicit LineReader(qsizetype bufferSize = DefaultBufferSize, qsizetype maxLineLength = MaxLineLength);

    // Opens the file; on failure errorText() says why, in German.
    [[nodiscard]] bool open(const QString& path);
    // Closes the file; the current line stays readable until the next readLine() or open().
    void close();
    [[nodiscard]] bool isOpen() const { return m_file.isOpen(); }

    // Length of the file in bytes, as it was when opened.
    [[nodiscard]] qint64 fileSize() const { return m_fileSize; }
    [[nodiscard]] bool isUtf8() const { return m_utf8; }

    // Moves to the next line. False at the end of the file, after close(), or when reading failed (failed()).
    [[nodiscard]] bool readLine();

    // False when the current text is a piece of a longer line that the next readLine() continues.
    [[nodiscard]] bool endsLine() const { return m_endsLine; }

    // The current line's bytes, without the end marker; valid until the next readLine().
    [[nodiscard]] QByteArrayView bytes() const { return m_line; }
    // The current line decoded; decoded once per line, on first use.
    [[nodiscard]] const QString& text();
    // The current line's length in characters (UTF-16 code units).
    [[nodiscard]] qsizetype length();

    // True once a read error ended the file early; errorText() says why.
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const QString& errorText() const { return m_errorText; }

private:
    bool fill();
    bool takePiece(qsizetype lineEnd);
    void skipByteOrderMark();
    void decode();
    [[nodiscard]] qsizetype findLineEnd();

    QFile m_file;
    std::vector<char> m_buffer;
    qsizetype m_maxLineLength;
    qsizetype m_pos = 0; // next unread byte in m_buffer
    qsizetype m_end = 0; // end of the bytes in m_buffer
    // Positions of the next CR and LF at or after m_pos (m_end when there is none; -1 when not yet searched),
    // cached so that a file using only one of the two is not scanned again for the other at every line.
    qsizetype m_nextCR = -1;
    qsizetype m_nextLF = -1;
    std::vector<char> m_carry; // a line that spans more than one buffer fill
    QByteArrayView m_line;
    QString m_text;
    qint64 m_fileSize = 0;
    bool m_utf8 = false;
    bool m_eof = true;
    bool m_skipLF = false; // the last line ended with CR at the end of a fill; an LF that follows belongs to it
    bool m_decoded = false;
    bool m_endsLine = true;
    bool m_failed = false;
    QString m_errorText;
};

} // namespace analysis
