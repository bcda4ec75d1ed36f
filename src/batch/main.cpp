// quillmeter-batch: analyses a chat log with the plugins and writes the result page, without a display.
#include "BatchOptions.h"
#include "BatchRun.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define QM_ISATTY _isatty
#define QM_FILENO _fileno
#else
#include <unistd.h>
#define QM_ISATTY isatty
#define QM_FILENO fileno
#endif

namespace {

void writeError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Progress on a terminal: one line that overwrites itself, ended before any message and at the end.
class TerminalProgress {
public:
    void show(const QString& line) {
        QString padded = line;
        if (padded.size() < m_shownWidth) padded += QString(m_shownWidth - padded.size(), QLatin1Char(' '));
        m_shownWidth = line.size();
        writeError(QLatin1Char('\r') + padded);
        m_open = true;
    }
    void end() {
        if (m_open) writeError(QStringLiteral("\n"));
        m_open = false;
        m_shownWidth = 0;
    }

private:
    qsizetype m_shownWidth = 0;
    bool m_open = false;
};

// Standard error is the report of a scheduled run: only the tool's own messages go there, not the toolkit's
// remarks about the desktop session (no runtime folder, no fonts configured, ...), which say nothing about the run.
void dropToolkitRemarks(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) writeError(message + QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropToolkitRemarks);
    // No display and no platform plugin: the result window's model is laid out and written, never shown.
    QCoreApplication app(argc, argv);

    const batch::ParsedArguments parsed = batch::parseBatchArguments(QCoreApplication::arguments().mid(1));
    if (parsed.helpRequested) {
        std::fputs(batch::batchHelpText().toLocal8Bit().constData(), stdout);
        return batch::ExitOk;
    }
    if (!parsed.options) {
        writeError(parsed.error + QStringLiteral("\nHilfe: quillmeter-batch --help\n"));
        return batch::ExitBadArguments;
    }

    TerminalProgress terminal;
    batch::BatchOutput output;
    output.message = [&terminal](const QString& message) {
        terminal.end();
        writeError(message + QStringLiteral("\n\n"));
    };
    if (QM_ISATTY(QM_FILENO(stderr))) output.progress = [&terminal](const QString& line) { terminal.show(line); };

    const int code = batch::runBatch(*parsed.options, QCoreApplication::applicationDirPath(), output);
    terminal.end();
    return code;
}
