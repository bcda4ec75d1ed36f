// quillmeter-bench LOG PLUGINSDIR [--host-share]
//
// Loads the scripts of PLUGINSDIR as the program does (include scripts first, then every *.vbs and *.js), switches
// every registered plugin on, and runs the analysis of LOG headlessly. Prints the lines per second and the peak
// memory. With --host-share it runs the analysis a second time with every line procedure call answered at once by
// the engine wrapper, which leaves the host's own work (reading, decoding, dispatch, the throughput check), and
// prints that run's share of the full run.
#include "analysis/AnalysisSession.h"
#include "analysis/Engines.h"
#include "analysis/LineReader.h"
#include "result/SummaryModel.h"
#include "toolkit/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

// Forwards to a real engine; can skip the per-line calls to measure what the host costs without them.
class MeasuringEngine final : public script::ScriptControl {
public:
    explicit MeasuringEngine(std::unique_ptr<script::ScriptControl> inner) : m_inner(std::move(inner)) {}

    bool skipLineCalls = false;

    QString Language() const override { return m_inner->Language(); }
    void setUseSafeSubset(bool safe) override { m_inner->setUseSafeSubset(safe); }
    bool UseSafeSubset() const override { return m_inner->UseSafeSubset(); }
    void setTimeout(int ms) override { m_inner->setTimeout(ms); }
    int Timeout() const override { return m_inner->Timeout(); }
    void AddObject(const QString& name, QObject* object, bool addMembers) override {
        m_inner->AddObject(name, object, addMembers);
    }
    void AddCode(const QString& code) override { m_inner->AddCode(code); }
    void AddCode(const QString& code, const QString& fileName) override { m_inner->AddCode(code, fileName); }
    QVariant Run(const QString& name, const QVariantList& args) override { return m_inner->Run(name, args); }
    void Run(const QString& name, const QString& argument) override {
        if (!skipLineCalls) m_inner->Run(name, argument);
    }
    bool RunsEachAtOnce() const override { return m_inner->RunsEachAtOnce(); }
    qsizetype RunEach(std::span<const QString> procedures, std::span<const QString> lines, qsizetype first) override {
        if (skipLineCalls) return qsizetype(procedures.size() * lines.size());
        return m_inner->RunEach(procedures, lines, first);
    }
    QVariant Eval(const QString& expression) override { return m_inner->Eval(expression); }
    script::ScriptError& Error() override { return m_inner->Error(); }
    void setUi(script::ScriptUi ui) override { m_inner->setUi(std::move(ui)); }

private:
    std::unique_ptr<script::ScriptControl> m_inner;
};

long long countLines(const QString& path) {
    analysis::LineReader reader;
    if (!reader.open(path)) return -1;
    long long lines = 0;
    while (reader.readLine())
        ++lines;
    return lines;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kilobytes on Linux
}

bool copyScripts(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList({"*.vbs", "*.js"}, QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name))) return false;
    }
    // A folder without include scripts still loads: empty ones stand in.
    for (const char* include : {"include.vbs", "include.js"}) {
        QFile file(QDir(to).filePath(QLatin1String(include)));
        if (!file.exists() && !file.open(QIODevice::WriteOnly)) return false;
    }
    return true;
}

double timedRun(analysis::AnalysisSession& session, const QString& log) {
    QElapsedTimer timer;
    timer.start();
    session.ParseFile(log);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: quillmeter-bench LOG PLUGINORDNER [--host-share]\n");
        return 2;
    }
    const QString log = QString::fromLocal8Bit(argv[1]);
    const QString pluginsDir = QString::fromLocal8Bit(argv[2]);
    const bool hostShare = argc > 3 && QByteArray(argv[3]) == "--host-share";

    QTemporaryDir programFolder;
    if (!copyScripts(pluginsDir, programFolder.filePath("plugins"))) {
        std::fprintf(stderr, "Die Plugins konnten nicht kopiert werden.\n");
        return 1;
    }
    toolkit::seams().programFolder = [path = programFolder.path()] { return path; };
    toolkit::seams().messageBox = [](const toolkit::MessageRequest& request) {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(request.title), qPrintable(request.text));
        return int(toolkit::AnswerOk);
    };

    auto vbs = std::make_unique<MeasuringEngine>(analysis::createVBScriptControl());
    auto js = std::make_unique<MeasuringEngine>(analysis::createJScriptControl());
    MeasuringEngine& vbsEngine = *vbs;
    MeasuringEngine& jsEngine = *js;
    analysis::AnalysisSession session(std::move(vbs), std::move(js));
    session.terminate = [] {
        std::fprintf(stderr, "Die Include-Scripts konnten nicht geladen werden.\n");
        std::exit(1);
    };
    // The result window's model stands in for the window, as in the batch tool: no display needed.
    std::unique_ptr<result::SummaryModel> window;
    session.createSummaryWindow = [&window] {
        window = std::make_unique<result::SummaryModel>();
        return window.get();
    };
    session.LoadPlugins();
    for (const PluginEntry* entry : session.objPlugin->PluginFunctions()->entries())
        session.objPlugin->SetState(entry->ID, true);

    const long long lines = countLines(log);
    if (lines < 0) {
        std::fprintf(stderr, "Die Logdatei kann nicht gelesen werden.\n");
        return 1;
    }
    const double seconds = timedRun(session, log);
    std::printf("plugins: %d registered\n", session.objPlugin->PluginFunctions()->Count());
    std::printf("lines: %lld\nseconds: %.3f\nlines/s: %.0f\npeak memory: %.1f MB\n", lines, seconds,
                static_cast<double>(lines) / seconds, peakMegabytes());

    if (hostShare) {
        vbsEngine.skipLineCalls = jsEngine.skipLineCalls = true;
        const double hostSeconds = timedRun(session, log);
        std::printf("host only: %.3f s (%.0f lines/s), host share: %.1f %%\n", hostSeconds,
                    static_cast<double>(lines) / hostSeconds, 100.0 * hostSeconds / seconds);
    }
    return 0;
}
