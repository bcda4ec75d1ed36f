// Shared helpers for the tests: temporary program folders, files in Windows-1252, recorded message boxes.
#pragma once

#include "toolkit/Seams.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace testsupport {

// Writes bytes to a file, creating its folders.
void writeFile(const QString& path, const QByteArray& bytes);
// Writes text as Windows-1252.
void writeText(const QString& path, const QString& text);
QByteArray readFile(const QString& path);

// A temporary folder that stands in for the program folder while it lives, and records every message box
// instead of showing it (answering OK).
class ProgramFolder {
public:
    ProgramFolder();
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString file(const QString& name) const { return m_dir.filePath(name); }
    [[nodiscard]] const std::vector<toolkit::MessageRequest>& messages() const { return *m_messages; }
    void clearMessages() { m_messages->clear(); }

private:
    QTemporaryDir m_dir;
    toolkit::ScopedSeams m_restore;
    std::shared_ptr<std::vector<toolkit::MessageRequest>> m_messages;
};

// Sets the application's font (the desktop's font, as widgets see it) while it lives.
class ScopedApplicationFont {
public:
    explicit ScopedApplicationFont(int pixelSize);
    ~ScopedApplicationFont();
    ScopedApplicationFont(const ScopedApplicationFont&) = delete;
    ScopedApplicationFont& operator=(const ScopedApplicationFont&) = delete;

private:
    QFont m_saved;
};

// Folder of the checked-in test fixtures (tests/data).
QString dataFile(const QString& name);

// Holds the memory guard to `headroom` bytes above the memory the test process uses now, while it lives.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(qint64 headroom);
    ~ScopedMemoryLimit();
    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;
    [[nodiscard]] qint64 limit() const { return m_limit; }

private:
    qint64 m_saved;
    qint64 m_limit;
};

} // namespace testsupport
