#include "TestSupport.h"

#include "script/MemoryGuard.h"
#include "text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace testsupport {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

void writeText(const QString& path, const QString& text) {
    writeFile(path, text::toWindows1252(text, text::C1Controls::Unmappable));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing file and an empty one both give an empty array.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

ProgramFolder::ProgramFolder() : m_messages(std::make_shared<std::vector<toolkit::MessageRequest>>()) {
    const QString folder = m_dir.path();
    toolkit::seams().programFolder = [folder] { return folder; };
    auto messages = m_messages;
    // The lambda holds its own copy of the shared pointer, so the vector stays alive as long as
    // the seam keeps the lambda.
    toolkit::seams().messageBox = [messages](const toolkit::MessageRequest& request) {
        messages->push_back(request);
        return int(toolkit::AnswerOk);
    };
    toolkit::seams().doEvents = [] {};
}

QString dataFile(const QString& name) {
    return QDir(qEnvironmentVariable("QM_TEST_DATA")).filePath(name);
}

ScopedMemoryLimit::ScopedMemoryLimit(qint64 headroom)
    : m_saved(script::memoryGuard().limit()), m_limit(script::MemoryGuard::residentMemory() + headroom) {
    script::memoryGuard().setLimit(m_limit);
}

ScopedMemoryLimit::~ScopedMemoryLimit() {
    script::memoryGuard().setLimit(m_saved);
}

} // namespace testsupport
