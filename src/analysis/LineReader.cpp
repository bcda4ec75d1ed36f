/*
 * Reads a file through an unbuffered QFile into one fixed buffer, finds line ends with memchr and
 * hands each line out as a view into that buffer. Only a line that crosses a refill is copied,
 * into m_carry. open() resets the per-file state and makes the first fill while looking for the
 * byte-order mark; readLine() then drives fill(), findLineEnd() and takePiece(). text() and
 * length() decode lazily through decode(), once per line.
 */
#include "LineReader.h"

#include "text/Windows1252.h"

#include <QFileInfo>

#include <cstring>

namespace analysis {
namespace {

// Why a file cannot be opened, as a German sentence; the system's own wording is added where it says more.
QString openFailureReason(const QString& path, const QFile& file) {
    const QFileInfo info(path);
    // The named causes are checked first, so the generic sentence with the system's errorString()
    // is used only when none of them applies.
    if (path.isEmpty()) return QStringLiteral("Es wurde keine Datei angegeben.");
    if (!info.exists()) return QStringLiteral("Die Datei existiert nicht (mehr).");
    if (info.isDir()) return QStringLiteral("Der Pfad bezeichnet einen Ordner, keine Datei.");
    if (!info.isReadable() || file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Keine Berechtigung, die Datei zu lesen.");
    return QStringLiteral("Die Datei konnte nicht geöffnet werden (%1).").arg(file.errorString());
}

// Returns `end`, not -1, when the byte is absent, so the result matches the "none found" value of
// the CR and LF caches.
qsizetype findByte(const std::vector<char>& buffer, qsizetype from, qsizetype end, char byte) {
    const void* found = std::memchr(buffer.data() + from, byte, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) - buffer.data() : end;
}

} // namespace

// Sizes below the floors are raised: a bufferSize of 0 gives 16 bytes, and a maxLineLength of 1
// gives 4.
LineReader::LineReader(qsizetype bufferSize, qsizetype maxLineLength)
    : m_buffer(static_cast<size_t>(std::max<qsizetype>(bufferSize, 16))),
      m_maxLineLength(std::max<qsizetype>(maxLineLength, 4)) {
}

bool LineReader::open(const QString& path) {
    close();
    m_carry.clear();
    m_line = {};
    m_decoded = false;
    m_utf8 = false;
    m_fileSize = 0;
    m_failed = false;
    m_errorText.clear();
    m_file.setFileName(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_errorText = openFailureReason(path, m_file);
        m_failed = true;
        return false;
    }
    m_fileSize = m_file.size();
    m_eof = false;
    // This makes the first fill, so a read error there makes open() return false even though the
    // file opened.
    skipByteOrderMark();
    return !m_failed;
}

void LineReader::close() {
    if (m_file.isOpen()) m_file.close();
    m_pos = m_end = 0;
    // -1 marks both caches as not yet searched, so the next findLineEnd() scans the buffer again.
    m_nextCR = m_nextLF = -1;
    m_eof = true;
    m_skipLF = false;
}

void LineReader::skipByteOrderMark() {
    if (!fill()) return;
    if (m_end >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0) {
        m_utf8 = true;
        m_pos = 3;
    }
}

bool LineReader::fill() {
    if (m_eof || !m_file.isOpen()) return false;
    const qint64 got = m_file.read(m_buffer.data(), static_cast<qint64>(m_buffer.size()));
    if (got < 0) {
        m_failed = true;
        m_errorText = QStringLiteral("Beim Lesen der Datei ist ein Fehler aufgetreten (%1).").arg(m_file.errorString());
    }
    // Both an error (-1) and the end of the file (0) stop reading; setting m_pos = m_end = 0 keeps
    // readLine's m_pos == m_end test true, so later calls return false again.
    if (got <= 0) {
        m_eof = true;
        m_pos = m_end = 0;
        return false;
    }
    m_pos = 0;
    m_end = got;
    m_nextCR = m_nextLF = -1;
    return true;
}

qsizetype LineReader::findLineEnd() {
    // Only a cached position below m_pos, one already used by an earlier line, is searched again.
    // A cached m_end ("none") stays valid until the next fill: in a CR-only file the LF search
    // runs once per fill.
    if (m_nextCR < m_pos) m_nextCR = findByte(m_buffer, m_pos, m_end, '\r');
    if (m_nextLF < m_pos) m_nextLF = findByte(m_buffer, m_pos, m_end, '\n');
    return std::min(m_nextCR, m_nextLF);
}

// When the line running to `lineEnd` would pass the maximum length, hands on the piece that reaches it (the
// carried part and the start of the buffer's part) and returns true.
bool LineReader::takePiece(qsizetype lineEnd) {
    // Example: with a maximum of 10 and 7 bytes carried, room is 3; a line needing 5 more bytes
    // yields a 10-byte piece, and the rest follows in the next readLine().
    const qsizetype room = m_maxLineLength - static_cast<qsizetype>(m_carry.size());
    if (lineEnd - m_pos <= room) return false;
    qsizetype take = room;
    if (m_utf8) { // never between the bytes of one character: continuation bytes are 10xxxxxx
        qsizetype cut = take;
        // Steps back over at most three continuation bytes, so the piece ends just before a
        // character's lead byte.
        while (cut > 0 && take - cut < 3 && (static_cast<unsigned char>(m_buffer[size_t(m_pos + cut)]) & 0xC0) == 0x80)
            --cut;
        // If nothing is carried and stepping back reached 0, the uncut length is kept, so a piece
        // is never empty and reading always advances.
        if (cut > 0 || !m_carry.empty()) take = cut;
    }
    const char* start = m_buffer.data() + m_pos;
    if (m_carry.empty()) {
        m_line = QByteArrayView(start, take);
    } else {
        m_carry.insert(m_carry.end(), start, start + take);
        m_line = QByteArrayView(m_carry.data(), static_cast<qsizetype>(m_carry.size()));
    }
    m_pos += take;
    m_endsLine = false;
    return true;
}

bool LineReader::readLine() {
    m_decoded = false;
    m_line = {};
    m_endsLine = true;
    bool carrying = false;
    m_carry.clear();
    for (;;) {
        // At the end of the file, bytes still carried form the last line, one without an end
        // marker, unless the read failed.
        if (m_pos == m_end && !fill()) {
            if (carrying && !m_failed) {
                m_line = QByteArrayView(m_carry.data(), static_cast<qsizetype>(m_carry.size()));
                return true;
            }
            return false;
        }
        // A CR was the last byte of the previous fill; an LF at the start of this fill completes
        // that CR LF and is dropped.
        if (m_skipLF) {
            m_skipLF = false;
            if (m_buffer[static_cast<size_t>(m_pos)] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const qsizetype lineEnd = findLineEnd();
        if (takePiece(lineEnd)) return true;
        const char* start = m_buffer.data() + m_pos;
        // No end marker remains in this fill, so the rest is carried and the buffer refilled;
        // takePiece still caps the carried length on the next turn.
        if (lineEnd == m_end) {
            m_carry.insert(m_carry.end(), start, start + (m_end - m_pos));
            carrying = true;
            m_pos = m_end;
            continue;
        }
        if (carrying) {
            m_carry.insert(m_carry.end(), start, start + (lineEnd - m_pos));
            m_line = QByteArrayView(m_carry.data(), static_cast<qsizetype>(m_carry.size()));
        } else {
            m_line = QByteArrayView(start, lineEnd - m_pos);
        }
        m_pos = lineEnd + 1;
        // A CR at the buffer's last byte cannot yet see whether an LF follows, so m_skipLF defers
        // that check to the first byte of the next fill.
        if (m_buffer[static_cast<size_t>(lineEnd)] == '\r') {
            if (m_pos < m_end) {
                if (m_buffer[static_cast<size_t>(m_pos)] == '\n') ++m_pos;
            } else {
                m_skipLF = true;
            }
        }
        return true;
    }
}

void LineReader::decode() {
    if (m_utf8) {
        m_text = QString::fromUtf8(m_line.data(), m_line.size());
    } else {
        const auto& table = text::Windows1252;
        // The last line may still be held by the caller (a block of lines): then it stays as it is, and the new
        // one gets storage of its own instead of a copy of the old one to write over.
        if (m_text.isDetached())
            m_text.resize(m_line.size());
        else
            m_text = QString(m_line.size(), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(m_text.data());
        const auto* in = reinterpret_cast<const unsigned char*>(m_line.data());
        for (qsizetype i = 0, n = m_line.size(); i < n; ++i)
            out[i] = table[in[i]];
    }
    m_decoded = true;
}

const QString& LineReader::text() {
    if (!m_decoded) decode();
    return m_text;
}

qsizetype LineReader::length() {
    // In Windows-1252 the byte count already equals the UTF-16 length, so nothing is decoded;
    // UTF-8 lengths differ and need the decoded text.
    return m_utf8 ? text().size() : m_line.size();
}

} // namespace analysis
