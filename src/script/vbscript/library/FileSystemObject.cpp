#include "script/vbscript/library/FileSystemObject.h"

#include "script/ObjectFactory.h"
#include "script/ScriptControl.h"
#include "script/vbscript/Errors.h"
#include "script/vbscript/library/LibraryHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace vbs {
namespace {

[[noreturn]] void fail(script::HostErr error) {
    throw script::HostError(error);
}

QString decodeAnsi(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < bytes.size(); ++k)
        text[k] = lib::ansiChar(std::uint8_t(bytes[k]));
    return text;
}

QByteArray encodeAnsi(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < text.size(); ++k)
        bytes[k] = char(lib::ansiCode(text[k]));
    return bytes;
}

// Windows paths use '\'; both separators are understood.
QString nativeToInternal(QString path) {
    return path.replace(u'\\', u'/');
}

qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

} // namespace

void FileSystemObject::registerObject() {
    script::ObjectFactory::registerObject(QStringLiteral("Scripting.FileSystemObject"), false,
                                          [] { return std::make_unique<FileSystemObject>(); });
}

QObject* FileSystemObject::OpenTextFile(const QString& path, int mode, bool create, int format) {
    if (mode != ForReading && mode != ForWriting && mode != ForAppending) fail(script::HostErr::InvalidCall);
    auto stream = std::make_unique<TextStream>(nativeToInternal(path), mode, format == -1);
    stream->open(create);
    return stream.release(); // the script owns it (ScriptOwned)
}

QObject* FileSystemObject::CreateTextFile(const QString& path, bool overwrite, bool unicode) {
    const QString internal = nativeToInternal(path);
    if (!overwrite && QFileInfo::exists(internal)) fail(script::HostErr::FileAlreadyExists);
    auto stream = std::make_unique<TextStream>(internal, ForWriting, unicode);
    stream->open(true);
    return stream.release();
}

bool FileSystemObject::FileExists(const QString& path) const {
    const QFileInfo info(nativeToInternal(path));
    return info.exists() && info.isFile();
}

bool FileSystemObject::FolderExists(const QString& path) const {
    const QFileInfo info(nativeToInternal(path));
    return info.exists() && info.isDir();
}

QString FileSystemObject::GetFileName(const QString& path) const {
    QString trimmed = path;
    while (trimmed.endsWith(u'\\') || trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.mid(lastSeparator(trimmed) + 1);
}

QString FileSystemObject::GetParentFolderName(const QString& path) const {
    QString trimmed = path;
    while (trimmed.size() > 1 && (trimmed.endsWith(u'\\') || trimmed.endsWith(u'/')))
        trimmed.chop(1);
    const qsizetype cut = lastSeparator(trimmed);
    if (cut < 0) return QString();
    return cut == 0 ? trimmed.left(1) : trimmed.left(cut);
}

QString FileSystemObject::BuildPath(const QString& folder, const QString& name) const {
    if (folder.isEmpty()) return name;
    const bool hasSeparator = folder.endsWith(u'\\') || folder.endsWith(u'/') || name.startsWith(u'\\') ||
                              name.startsWith(u'/') || folder.endsWith(u':');
    return hasSeparator ? folder + name : folder + u'\\' + name;
}

void FileSystemObject::DeleteFile(const QString& path) {
    const QString internal = nativeToInternal(path);
    const QFileInfo info(internal);
    if (!info.exists() || !info.isFile()) fail(script::HostErr::FileNotFound);
    if (!QFile::remove(internal)) fail(script::HostErr::PermissionDenied);
}

// ---------------------------------------------------------------------------------------------------------------

TextStream::TextStream(const QString& path, int mode, bool unicode) : m_file(path), m_mode(mode), m_unicode(unicode) {
}

void TextStream::open(bool create) {
    const QFileInfo info(m_file.fileName());
    if (!info.dir().exists()) fail(script::HostErr::PathNotFound);
    if (m_mode == FileSystemObject::ForReading) {
        if (!info.exists()) {
            if (!create) fail(script::HostErr::FileNotFound);
            QFile touch(m_file.fileName());
            if (!touch.open(QIODevice::WriteOnly)) fail(script::HostErr::PermissionDenied);
        }
        if (!m_file.open(QIODevice::ReadOnly)) fail(script::HostErr::PermissionDenied);
        const QByteArray bytes = m_file.readAll();
        m_file.close();
        if (bytes.startsWith("\xFF\xFE") || m_unicode) {
            const qsizetype skip = bytes.startsWith("\xFF\xFE") ? 2 : 0;
            m_text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + skip),
                                        (bytes.size() - skip) / 2);
        } else {
            m_text = decodeAnsi(bytes);
        }
        return;
    }
    if (!info.exists() && !create) fail(script::HostErr::FileNotFound);
    const QIODevice::OpenMode how = m_mode == FileSystemObject::ForAppending ? QIODevice::Append : QIODevice::WriteOnly;
    if (!m_file.open(how)) fail(script::HostErr::PermissionDenied);
    if (m_unicode && m_file.size() == 0) m_file.write("\xFF\xFE", 2);
}

void TextStream::requireReading() const {
    if (m_closed || m_mode != FileSystemObject::ForReading) fail(script::HostErr::BadFileMode);
}

QString TextStream::ReadLine() {
    requireReading();
    if (atEnd()) fail(script::HostErr::InputPastEnd);
    const qsizetype end = m_text.indexOf(u'\n', m_pos);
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

QString TextStream::ReadAll() {
    requireReading();
    if (atEnd()) fail(script::HostErr::InputPastEnd);
    QString rest = m_text.mid(m_pos);
    m_line += int(rest.count(u'\n'));
    m_pos = m_text.size();
    return rest;
}

QString TextStream::Read(int characters) {
    requireReading();
    if (characters < 0) fail(script::HostErr::InvalidCall);
    if (atEnd()) fail(script::HostErr::InputPastEnd);
    QString part = m_text.mid(m_pos, characters);
    m_line += int(part.count(u'\n'));
    m_pos += part.size();
    return part;
}

bool TextStream::AtEndOfStream() const {
    requireReading();
    return atEnd();
}

void TextStream::Write(const QString& text) {
    if (m_closed || m_mode == FileSystemObject::ForReading) fail(script::HostErr::BadFileMode);
    const QByteArray bytes =
        m_unicode ? QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) : encodeAnsi(text);
    if (m_file.write(bytes) != bytes.size()) fail(script::HostErr::DeviceIoError);
    m_line += int(text.count(u'\n'));
}

void TextStream::WriteBlankLines(int lines) {
    if (lines < 0) fail(script::HostErr::InvalidCall);
    if (2 * qsizetype(lines) > lib::MaxTextLength) fail(script::HostErr::OutOfStringSpace);
    Write(QStringLiteral("\r\n").repeated(lines));
}

void TextStream::Close() {
    m_file.close();
    m_closed = true;
}

} // namespace vbs
