// Scripting.FileSystemObject for text files (only outside the safe subset): opening, creating and deleting files,
// path helpers, and the TextStream that reads and writes lines. Files are Windows-1252 text unless opened as
// Unicode (UTF-16LE), with CR LF line ends on writing.
//
// Both languages use this one object: it is a host object, offered through script::ObjectFactory (CreateObject in
// VBScript, new ActiveXObject in JScript), so its members, errors and refusal in the safe subset are the same in
// both. Failures throw script::HostError with VBScript's file error numbers.
#pragma once

#include <QFile>
#include <QObject>
#include <QString>

namespace vbs {

class FileSystemObject final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Offers the object to both languages (script::ObjectFactory), refused in the safe subset.
    static void registerObject();

    // mode: 1 reading (default), 2 writing, 8 appending; create: make a missing file; format: -1 Unicode.
    Q_INVOKABLE QObject* OpenTextFile(const QString& path) { return OpenTextFile(path, ForReading, false, 0); }
    Q_INVOKABLE QObject* OpenTextFile(const QString& path, int mode) { return OpenTextFile(path, mode, false, 0); }
    Q_INVOKABLE QObject* OpenTextFile(const QString& path, int mode, bool create) {
        return OpenTextFile(path, mode, create, 0);
    }
    Q_INVOKABLE QObject* OpenTextFile(const QString& path, int mode, bool create, int format);
    Q_INVOKABLE QObject* CreateTextFile(const QString& path) { return CreateTextFile(path, true, false); }
    Q_INVOKABLE QObject* CreateTextFile(const QString& path, bool overwrite) {
        return CreateTextFile(path, overwrite, false);
    }
    Q_INVOKABLE QObject* CreateTextFile(const QString& path, bool overwrite, bool unicode);
    Q_INVOKABLE bool FileExists(const QString& path) const;
    Q_INVOKABLE bool FolderExists(const QString& path) const;
    Q_INVOKABLE QString GetFileName(const QString& path) const;
    Q_INVOKABLE QString GetParentFolderName(const QString& path) const;
    Q_INVOKABLE QString BuildPath(const QString& folder, const QString& name) const;
    Q_INVOKABLE void DeleteFile(const QString& path);
    Q_INVOKABLE void DeleteFile(const QString& path, bool force) {
        (void)force;
        DeleteFile(path);
    }

    enum IoMode { ForReading = 1, ForWriting = 2, ForAppending = 8 };
};

// An open text file. Reading loads the file once and walks through it; writing encodes each piece as it comes.
// A script owns the streams it opens: the file closes when the script lets go of the stream.
class TextStream final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ScriptOwned", "true")
    Q_PROPERTY(bool AtEndOfStream READ AtEndOfStream)
    Q_PROPERTY(int Line READ Line)

public:
    TextStream(const QString& path, int mode, bool unicode);

    // Opens the file; throws the file errors VBScript gives.
    void open(bool create);

    Q_INVOKABLE QString ReadLine();
    Q_INVOKABLE QString ReadAll();
    Q_INVOKABLE QString Read(int characters);
    Q_INVOKABLE void SkipLine() { (void)ReadLine(); }
    Q_INVOKABLE void Write(const QString& text);
    Q_INVOKABLE void WriteLine() { Write(QStringLiteral("\r\n")); }
    Q_INVOKABLE void WriteLine(const QString& text) { Write(text + QStringLiteral("\r\n")); }
    Q_INVOKABLE void WriteBlankLines(int lines);
    Q_INVOKABLE void Close();
    [[nodiscard]] bool AtEndOfStream() const;
    [[nodiscard]] int Line() const { return m_line; }

private:
    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    void requireReading() const;

    QFile m_file;
    int m_mode;
    bool m_unicode;
    bool m_closed = false;
    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace vbs
