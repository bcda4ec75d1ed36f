/*
 * FileSystemObject opens text files as TextStream objects, answers whether files and folders
 * exist, splits and joins path strings, and deletes files. OpenTextFile and CreateTextFile
 * construct a TextStream and call its open() before handing it to the script. In reading mode,
 * open() loads the whole file into m_text and closes it, so later reads only move m_pos through
 * that text. Writing modes keep the QFile open and encode each piece as it is written. Members
 * that touch the disk turn backslashes into slashes first; GetFileName, GetParentFolderName and
 * BuildPath work on the text as given and accept both separators.
 */
#include "script/vbscript/library/FileSystemObject.h"

#include "script/vbscript/library/Builtins.h"
#include "script/vbscript/library/LibraryHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vbs {
namespace {

// The iomode values OpenTextFile accepts; any other value raises an invalid call.
enum IoMode { ForReading = 1, ForWriting = 2, ForAppending = 8 };

// Maps one byte to one character through lib::ansiChar, so the text has exactly as many characters
// as the file has bytes.
QString decodeAnsi(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < bytes.size(); ++k)
        text[k] = lib::ansiChar(std::uint8_t(bytes[k]));
    return text;
}

// The inverse of decodeAnsi: one byte per UTF-16 unit, so the byte count always equals
// text.size().
QByteArray encodeAnsi(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < text.size(); ++k)
        bytes[k] = char(lib::ansiCode(text[k]));
    return bytes;
}

// An open text file. Reading loads the file once and walks through it; writing encodes each piece as it comes.
class TextStream final : public BuiltinObject<TextStream> {
public:
    enum Member : int {
        ReadLine,
        ReadAll,
        Read,
        Write,
        WriteLine,
        WriteBlankLines,
        SkipLine,
        AtEndOfStream,
        Line,
        Close
    };

    static const MemberTable table;

    // Does not touch the file; open() must run before any member is used.
    TextStream(const QString& path, int mode, bool unicode) : m_file(path), m_mode(mode), m_unicode(unicode) {}

    // Opens the file; raises the file errors VBScript gives.
    void open(bool create) {
        const QFileInfo info(m_file.fileName());
        // Checked before anything else, so a missing folder gives path-not-found even when create
        // is true.
        if (!info.dir().exists()) raise(Err::PathNotFound);
        if (m_mode == ForReading) {
            if (!info.exists()) {
                if (!create) raise(Err::FileNotFound);
                // Reading with create on a missing file makes it empty, so the first ReadLine
                // raises input-past-end.
                QFile touch(m_file.fileName());
                if (!touch.open(QIODevice::WriteOnly)) raise(Err::PermissionDenied);
            }
            if (!m_file.open(QIODevice::ReadOnly)) raise(Err::PermissionDenied);
            const QByteArray bytes = m_file.readAll();
            // The file is closed here, so for a reading stream Close only sets m_closed.
            m_file.close();
            // A leading FF FE mark forces UTF-16 even without the unicode flag, and the mark is
            // skipped. An odd trailing byte is dropped: 7 bytes with a mark give (7 - 2) / 2 = 2
            // characters.
            if (bytes.startsWith("\xFF\xFE") || m_unicode) {
                const qsizetype skip = bytes.startsWith("\xFF\xFE") ? 2 : 0;
                m_text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + skip),
                                            (bytes.size() - skip) / 2);
            } else {
                m_text = decodeAnsi(bytes);
            }
            return;
        }
        if (!info.exists() && !create) raise(Err::FileNotFound);
        // A QFile opened WriteOnly without Append is truncated, so ForWriting replaces the
        // contents and ForAppending keeps them.
        const QIODevice::OpenMode how = m_mode == ForAppending ? QIODevice::Append : QIODevice::WriteOnly;
        if (!m_file.open(how)) raise(Err::PermissionDenied);
        // The mark is written only into an empty file, so appending to an existing Unicode file
        // adds no second mark in the middle.
        if (m_unicode && m_file.size() == 0) m_file.write("\xFF\xFE", 2);
    }

    [[nodiscard]] QString typeName() const override { return QStringLiteral("TextStream"); }

private:
    friend class BuiltinObject<TextStream>;
    Value call(Context& c, int id, Args a) {
        switch (id) {
        case ReadLine:
            return readLine();
        case ReadAll: {
            requireReading();
            // An empty file or a finished stream raises here rather than returning an empty
            // string.
            if (atEnd()) raise(Err::InputPastEnd);
            QString rest = m_text.mid(m_pos);
            m_line += int(rest.count(u'\n'));
            m_pos = m_text.size();
            return rest;
        }
        case Read: {
            requireReading();
            const std::int32_t n = lib::countArg(c, a, 0, 0);
            if (atEnd()) raise(Err::InputPastEnd);
            // A count that runs past the end returns only what is left; m_line still counts every
            // newline consumed.
            QString part = m_text.mid(m_pos, n);
            m_line += int(part.count(u'\n'));
            m_pos += part.size();
            return part;
        }
        case SkipLine:
            (void)readLine();
            return {};
        case AtEndOfStream:
            requireReading();
            return Value::boolean(atEnd());
        // Starts at 1 and goes up by one for each newline read or written.
        case Line:
            return Value::longValue(m_line);
        case Write:
            write(arg::string(c, a, 0));
            return {};
        case WriteLine:
            // Without an argument, only CRLF is written.
            write(arg::string(c, a, 0, QString()) + QStringLiteral("\r\n"));
            return {};
        case WriteBlankLines: {
            const std::int32_t n = lib::countArg(c, a, 0, 0);
            QString lines;
            // A count of 0 writes an empty string, so the file stays unchanged.
            for (std::int32_t k = 0; k < n; ++k)
                lines += QStringLiteral("\r\n");
            write(lines);
            return {};
        }
        case Close:
            m_file.close();
            // After this, every read and write raises bad-file-mode.
            m_closed = true;
            return {};
        default:
            return Object::invoke(c, id, a);
        }
    }

    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    void requireReading() const {
        if (m_closed) raise(Err::BadFileMode);
        if (m_mode != ForReading) raise(Err::BadFileMode);
    }
    QString readLine() {
        requireReading();
        if (atEnd()) raise(Err::InputPastEnd);
        // Lines end at LF, and a CR before it is chopped below, so "a\r\nb" reads as "a", then
        // "b", and then the stream is at its end.
        qsizetype end = m_text.indexOf(u'\n', m_pos);
        QString line;
        if (end < 0) {
            line = m_text.mid(m_pos);
            m_pos = m_text.size();
        } else {
            line = m_text.mid(m_pos, end - m_pos);
            m_pos = end + 1;
        }
        if (line.endsWith(u'\r')) line.chop(1);
        ++m_line;
        return line;
    }
    void write(const QString& text) {
        if (m_closed || m_mode == ForReading) raise(Err::BadFileMode);
        const QByteArray bytes =
            m_unicode ? QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) : encodeAnsi(text);
        // A short write raises a device I/O error; the part already written stays in the file.
        if (m_file.write(bytes) != bytes.size()) raise(Err::DeviceIoError);
        m_line += int(text.count(u'\n'));
    }

    QFile m_file;
    int m_mode;
    bool m_unicode;
    bool m_closed = false;
    QString m_text;
    // Index into m_text of the next character to read; m_text.size() means the end of the stream.
    qsizetype m_pos = 0;
    int m_line = 1;
};

// The members, each once: name, id, fewest and most arguments.
// clang-format off
const MemberTable TextStream::table = {
    {"ReadLine",        ReadLine,        0, 0},
    {"ReadAll",         ReadAll,         0, 0},
    {"Read",            Read,            1, 1},
    {"Write",           Write,           1, 1},
    {"WriteLine",       WriteLine,       0, 1},
    {"WriteBlankLines", WriteBlankLines, 1, 1},
    {"SkipLine",        SkipLine,        0, 0},
    {"AtEndOfStream",   AtEndOfStream,   0, 0},
    {"Line",            Line,            0, 0},
    {"Close",           Close,           0, 0},
};
// clang-format on

QString pathArg(Context& c, Args a, std::size_t i) {
    arg::notNull(a, i);
    return arg::string(c, a, i);
}

// Windows paths use '\'; both separators are understood.
QString nativeToInternal(QString path) {
    // Changes the copy passed by value, which is what gets returned.
    return path.replace(u'\\', u'/');
}

} // namespace

// The members, each once: name, id, fewest and most arguments.
// clang-format off
const MemberTable FileSystemObject::table = {
    {"OpenTextFile",        OpenTextFile,        1, 4},
    {"CreateTextFile",      CreateTextFile,      1, 3},
    {"FileExists",          FileExists,          1, 1},
    {"FolderExists",        FolderExists,        1, 1},
    {"GetFileName",         GetFileName,         1, 1},
    {"GetParentFolderName", GetParentFolderName, 1, 1},
    {"BuildPath",           BuildPath,           2, 2},
    {"DeleteFile",          DeleteFile,          1, 2},
};
// clang-format on

inline Value FileSystemObject::call(Context& c, int id, Args a) {
    switch (id) {
    case OpenTextFile: {
        const QString path = nativeToInternal(pathArg(c, a, 0));
        const std::int32_t mode = arg::longValue(c, a, 1, ForReading);
        if (mode != ForReading && mode != ForWriting && mode != ForAppending) raise(Err::InvalidCall);
        const bool create = arg::boolean(c, a, 2, false);
        const std::int32_t format = arg::longValue(c, a, 3, 0);
        // Only format -1 selects UTF-16; 0, -2 and every other value give the one-byte encoding.
        Ref<TextStream> stream(new TextStream(path, mode, format == -1));
        stream->open(create);
        return Value::object(Ref<Object>(stream.get()));
    }
    case CreateTextFile: {
        const QString path = nativeToInternal(pathArg(c, a, 0));
        // Overwrite defaults to true; when it is false, an existing path raises before the file is
        // opened.
        const bool overwrite = arg::boolean(c, a, 1, true);
        const bool unicode = arg::boolean(c, a, 2, false);
        if (!overwrite && QFileInfo::exists(path)) raise(Err::FileAlreadyExists);
        Ref<TextStream> stream(new TextStream(path, ForWriting, unicode));
        stream->open(true);
        return Value::object(Ref<Object>(stream.get()));
    }
    case FileExists: {
        const QFileInfo info(nativeToInternal(pathArg(c, a, 0)));
        // isFile() makes this false for a directory with the same name.
        return Value::boolean(info.exists() && info.isFile());
    }
    case FolderExists: {
        const QFileInfo info(nativeToInternal(pathArg(c, a, 0)));
        return Value::boolean(info.exists() && info.isDir());
    }
    case GetFileName: {
        QString path = pathArg(c, a, 0);
        // Trailing separators are stripped first, so "C:\a\b\" gives "b"; a path with no separator
        // is returned whole.
        while (path.endsWith(u'\\') || path.endsWith(u'/'))
            path.chop(1);
        const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
        return path.mid(cut + 1);
    }
    case GetParentFolderName: {
        QString path = pathArg(c, a, 0);
        // At least one character is kept, so a root "\" survives. "C:\a\b" cuts at 4 and gives
        // "C:\a", "\a" cuts at 0 and gives "\", and "a" gives an empty string.
        while (path.size() > 1 && (path.endsWith(u'\\') || path.endsWith(u'/')))
            path.chop(1);
        const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
        if (cut < 0) return QString();
        return cut == 0 ? path.left(1) : path.left(cut);
    }
    case BuildPath: {
        const QString folder = pathArg(c, a, 0);
        const QString name = pathArg(c, a, 1);
        if (folder.isEmpty()) return name;
        // A backslash is added only when neither part brings a separator and the folder is not a
        // bare drive: "C:" plus "x" gives "C:x", while "C:\t" plus "x" gives "C:\t\x".
        const bool hasSeparator = folder.endsWith(u'\\') || folder.endsWith(u'/') || name.startsWith(u'\\') ||
                                  name.startsWith(u'/') || folder.endsWith(u':');
        return hasSeparator ? folder + name : folder + u'\\' + name;
    }
    case DeleteFile: {
        const QString path = nativeToInternal(pathArg(c, a, 0));
        const QFileInfo info(path);
        // A folder path raises file-not-found; a file that exists but cannot be removed raises
        // permission-denied.
        if (!info.exists() || !info.isFile()) raise(Err::FileNotFound);
        if (!QFile::remove(path)) raise(Err::PermissionDenied);
        return {};
    }
    default:
        return Object::invoke(c, id, a);
    }
}

// Instantiated here so the shared dispatch can inline FileSystemObject::call, which is defined
// inline in this file.
template class BuiltinObject<FileSystemObject>;

} // namespace vbs
