#include "BatchRun.h"

#include "analysis/AnalysisSession.h"
#include "export/ExportHTML.h"
#include "result/SummaryModel.h"
#include "toolkit/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace batch {
namespace {

// The page is laid out in pixels of 15 twips, as on a 96 dpi screen, whatever the machine's screen says.
constexpr int kTwipsPerPixel = 15;
// The height only decides the scroll ranges, which the page does not show.
constexpr int kWindowHeightPixels = 600;
const QString kMainCaption = QStringLiteral("Quillmeter");

// The analysis session with its status and progress shown as one line that replaces itself.
class BatchSession : public analysis::AnalysisSession {
public:
    explicit BatchSession(std::function<void(const QString&)> showLine) : m_showLine(std::move(showLine)) {}

protected:
    void statusChanged() override { show(); }
    void progressChanged() override { show(); }

private:
    void show() {
        if (!m_showLine) return;
        QString line = status();
        const analysis::Progress& p = progress();
        if (isRunning() && p.Max > p.Min)
            line += QStringLiteral(" %1 %").arg(std::lround(100.0 * (p.Value - p.Min) / (p.Max - p.Min)));
        if (line == m_lastLine) return;
        m_lastLine = line;
        m_showLine(line);
    }

    std::function<void(const QString&)> m_showLine;
    QString m_lastLine;
};

// A message box as the terminal shows it: the title, then the text, with plain line ends.
QString messageAsText(const toolkit::MessageRequest& request) {
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return request.title.isEmpty() ? text : request.title + QLatin1Char('\n') + text;
}

bool isPluginScript(const QString& fileName) {
    const QString lower = fileName.toLower();
    return lower.endsWith(QLatin1String(".vbs")) || lower.endsWith(QLatin1String(".js"));
}

// A program folder of its own for a run with another plugins folder or settings file: the loader and the
// settings file are found through the program folder, so the run reads copies of the chosen files from there.
// The user's files are only read.
std::optional<QString> stagePrograms(const QString& folder, const QString& pluginsFolder, const QString& settingsFile) {
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("plugins"))))
        return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(folder));
    const QDir source(pluginsFolder);
    for (const QString& name : source.entryList(QDir::Files, QDir::Name)) {
        if (!isPluginScript(name)) continue;
        const QString target = QDir(folder).filePath(QStringLiteral("plugins/") + name);
        if (!QFile::copy(source.filePath(name), target))
            return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.")
                .arg(QDir::toNativeSeparators(source.filePath(name)));
    }
    if (QFileInfo::exists(settingsFile) &&
        !QFile::copy(settingsFile, QDir(folder).filePath(QStringLiteral("setup.ini"))))
        return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.")
            .arg(QDir::toNativeSeparators(settingsFile));
    return std::nullopt;
}

} // namespace

int runBatch(const BatchOptions& options, const QString& programFolder, const BatchOutput& output) {
    const QDir home(programFolder);
    const QString pluginsFolder = options.pluginsFolder.value_or(home.filePath(QStringLiteral("plugins")));
    const QString settingsFile = options.settingsFile.value_or(home.filePath(QStringLiteral("setup.ini")));
    const QString outputFile = options.outputFile.value_or(home.filePath(QStringLiteral("results.html")));

    if (!QFileInfo(pluginsFolder).isDir()) {
        output.message(
            QStringLiteral("Der Plugin-Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(pluginsFolder)));
        return ExitBadArguments;
    }
    if (options.settingsFile && !QFileInfo(settingsFile).isFile()) {
        output.message(QStringLiteral("Die Einstellungsdatei \"%1\" existiert nicht.")
                           .arg(QDir::toNativeSeparators(settingsFile)));
        return ExitBadArguments;
    }

    toolkit::ScopedSeams restoreSeams;
    toolkit::Seams& seams = toolkit::seams();
    seams.programFolder = [programFolder] { return programFolder; };
    seams.twipsPerPixelX = [] { return kTwipsPerPixel; };
    seams.twipsPerPixelY = [] { return kTwipsPerPixel; };
    seams.messageBox = [&output](const toolkit::MessageRequest& request) {
        output.message(messageAsText(request));
        return toolkit::AnswerOk;
    };

    QTemporaryDir staged;
    if (options.pluginsFolder || options.settingsFile) {
        if (!staged.isValid()) {
            output.message(QStringLiteral("Es kann kein temporärer Ordner angelegt werden."));
            return ExitBadArguments;
        }
        if (const auto problem = stagePrograms(staged.path(), pluginsFolder, settingsFile)) {
            output.message(*problem);
            return ExitBadArguments;
        }
        const QString stagedFolder = staged.path();
        seams.programFolder = [stagedFolder] { return stagedFolder; };
    }

    // The result window's model stands in for the window; it outlives the session, whose host object refers to it.
    std::unique_ptr<result::SummaryModel> window;
    BatchSession session(output.progress);
    bool includeFailed = false;
    session.terminate = [&includeFailed] { includeFailed = true; };
    session.createSummaryWindow = [&window, &options] {
        window = std::make_unique<result::SummaryModel>();
        window->setInnerSize(options.width * kTwipsPerPixel, kWindowHeightPixels * kTwipsPerPixel);
        return window.get();
    };

    if (!session.LoadPlugins() || includeFailed) return ExitIncludeFailed;
    analysis::RunProfile profile;
    if (options.profile) session.setProfile(&profile);
    session.ParseFile(QFileInfo(options.logFile).absoluteFilePath());
    if (!window) return ExitLogUnreadable; // the session has said why
    if (options.profile) output.message(profile.table(*session.objPlugin->PluginFunctions()));

    if (const auto problem = writeResultsPage(*window, kMainCaption, outputFile)) {
        output.message(*problem);
        return ExitPageNotWritten;
    }
    return ExitOk;
}

} // namespace batch
