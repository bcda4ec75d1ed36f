#include "AnalysisSession.h"

#include "Engines.h"
#include "result/SummaryModel.h"
#include "result/frmSummary.h"
#include "settings/INIMod.h"
#include "text/Numbers.h"
#include "text/Windows1252.h"
#include "toolkit/Seams.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace analysis {
namespace {

const QString kPluginObjectName = QStringLiteral("Plugin");
// Lines an engine takes in one go when it alone has line procedures: enough to spread the cost of entering it,
// few enough that the progress display and the cancel button follow closely.
constexpr qsizetype kLinesPerBlock = 64;
// ... and no more text than this at once, whatever the lines' length.
constexpr qsizetype kCharactersPerBlock = 64 * 1024;
// A block that takes longer than this halves the next one.
constexpr qint64 kBlockMilliseconds = 20;

QObject* createStandaloneSummaryWindow() {
    auto* window = new frmSummary;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

// Appends a plugin's name to the list of active plugins, separated by ", ".
QString appendedPluginName(const QString& list, const QString& name) {
    return list.isEmpty() ? name : list + QStringLiteral(", ") + name;
}

} // namespace

AnalysisSession::AnalysisSession() : AnalysisSession(createVBScriptControl(), createJScriptControl()) {
}

AnalysisSession::AnalysisSession(std::unique_ptr<script::ScriptControl> vbs, std::unique_ptr<script::ScriptControl> js)
    : SC_VBS(std::move(vbs)), SC_JS(std::move(js)), terminate([] { std::quick_exit(EXIT_FAILURE); }),
      createSummaryWindow(createStandaloneSummaryWindow) {
}

AnalysisSession::~AnalysisSession() {
    // The engines may hold on to the host object until they are gone.
    SC_VBS.reset();
    SC_JS.reset();
}

QString AnalysisSession::pluginsFolder() const {
    return toolkit::ProgramFile(QStringLiteral("plugins"));
}

script::ScriptControl& AnalysisSession::engineFor(const QString& fileName) const {
    return isVBScriptFile(fileName) ? *SC_VBS : *SC_JS;
}

void AnalysisSession::setStatus(const QString& text) {
    m_status = text;
    statusChanged();
}

void AnalysisSession::setProgress(double min, double max, double value) {
    m_progress = Progress{min, max, value};
    progressChanged();
}

void AnalysisSession::stepProgress(double amount) {
    m_progress.Value = std::min(m_progress.Max, m_progress.Value + amount);
    progressChanged();
}

// --- loading ---

bool AnalysisSession::readSafeSubsetSwitch() const {
    const QString value = GetProfileValue(QStringLiteral("settings"), QStringLiteral("secure"), QStringLiteral("1"),
                                          toolkit::ProgramFile(QStringLiteral("setup.ini")), 256);
    // A value that is not a number keeps the engines safe.
    return text::parseSwitch(value).value_or(true);
}

QStringList AnalysisSession::pluginFiles(const QString& pattern, const QString& includeFile) const {
    // Sorted by name in plain character order, so the load order is the same on every machine.
    const QStringList names = QDir(pluginsFolder()).entryList({pattern}, QDir::Files, QDir::Name);
    QStringList plugins;
    for (const QString& name : names)
        if (name.toLower() != includeFile) plugins.append(name);
    return plugins;
}

bool AnalysisSession::LoadPlugins() {
    objPlugin = std::make_unique<Plugin>();
    SC_VBS->setUseSafeSubset(readSafeSubsetSwitch());
    SC_JS->setUseSafeSubset(readSafeSubsetSwitch());
    setStatus(QStringLiteral("Plugins werden geladen..."));
    toolkit::DoEvents();
    SC_VBS->AddObject(kPluginObjectName, objPlugin.get(), true);
    SC_JS->AddObject(kPluginObjectName, objPlugin.get(), true);
    objPlugin->LogFile.clear();

    const bool vbsInclude = LoadScript(QStringLiteral("include.vbs"));
    const bool jsInclude = LoadScript(QStringLiteral("include.js"));
    if (!vbsInclude || !jsInclude) {
        toolkit::MessageBox(QStringLiteral("Include-Script konnte nicht geladen werden!"), QStringLiteral("Fehler"),
                            toolkit::MessageIcon::Error);
        terminate();
        return false;
    }

    for (const QString& name : pluginFiles(QStringLiteral("*.vbs"), QStringLiteral("include.vbs")))
        LoadScript(name);
    setStatus(QStringLiteral("Bereit"));
    toolkit::DoEvents();
    for (const QString& name : pluginFiles(QStringLiteral("*.js"), QStringLiteral("include.js")))
        LoadScript(name);
    return true;
}

// Scripts are read whole: Windows-1252, or UTF-8 or UTF-16 after a byte-order mark (editors save scripts as
// "Unicode" too), with CR LF line ends whatever the file uses.
bool AnalysisSession::LoadScript(const QString& fileName) {
    if (!objPlugin) objPlugin = std::make_unique<Plugin>();
    objPlugin->CurFile = fileName;
    script::ScriptControl& engine = engineFor(fileName);
    try {
        QFile file(QDir(pluginsFolder()).filePath(fileName));
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) return false;
        engine.AddCode(text::decodeScriptText(bytes), fileName);
    } catch (const std::bad_alloc&) {
        // A script file too large to hold fails like a script that runs out of memory.
        script::ScriptError& error = engine.Error();
        error.Clear();
        error.Number = script::hostErrorNumber(script::HostErr::ScriptTooLarge);
        error.Source = engine.Language() + QStringLiteral("-Laufzeitfehler");
        error.Description = script::hostErrorText(script::HostErr::ScriptTooLarge);
        error.File = fileName;
    }
    return !ReportScriptError(engine.Error(), fileName);
}

// --- the analysis run ---

void AnalysisSession::ParseFile(const QString& file) {
    if (!objPlugin) objPlugin = std::make_unique<Plugin>();
    // The log is opened before any plugin runs, so that a log that cannot be read leaves the plugins untouched
    // and the dialog open for another choice.
    if (!m_log.open(file)) {
        reportUnreadableLog(file, m_log.errorText());
        return;
    }
    m_running = true;
    RunErrorLog errors;
    if (m_profile) m_profile->runStarted();

    objPlugin->LogFile = file;
    setStatus(QStringLiteral("Plugins werden initialisiert..."));
    toolkit::DoEvents();
    runInitialisation(errors);
    runLines(errors);
    const bool readFailed = m_log.failed();
    const QString readError = m_log.errorText();
    m_log.close();

    if (readFailed) {
        errors.finish();
        m_running = false;
        reportUnreadableLog(file, readError);
        return;
    }
    if (CancelRequested != -1) runSummary(file, errors);
    if (m_profile) m_profile->runFinished();
    errors.finish();
    finishRun();
}

// The three phases walk the entries registered when the phase (for the lines: the line) begins. An entry that a
// procedure registers takes part from the next phase or line on, so a plugin that registers itself again from
// its own procedure cannot keep a phase from ending.

void AnalysisSession::runInitialisation(RunErrorLog& errors) {
    runPhase(errors, RunProfile::Phase::Init, &PluginEntry::InitFunc, [](const PluginEntry&) {});
}

// The initialisation or the summary phase: each entry that takes part, in order, has its procedure called (when it
// names one); `afterCall` follows every entry that took part.
void AnalysisSession::runPhase(RunErrorLog& errors, RunProfile::Phase phase, QString PluginEntry::*procedure,
                               const std::function<void(const PluginEntry&)>& afterCall) {
    PluginCollection& plugins = registry();
    const int count = plugins.Count();
    setProgress(0, count, 0);
    for (int i = 0; i < count; ++i) {
        const PluginEntry& entry = *plugins.at(i);
        if (entry.Active && errors.takesPart(entry)) {
            script::ScriptControl& engine = engineFor(entry.file);
            const QString& name = entry.*procedure;
            if (!name.isEmpty()) timed(i, phase, [&] { engine.Run(name, QVariantList{}); });
            errors.report(entry, engine.Error());
            afterCall(entry);
        }
        stepProgress(1);
    }
}

void AnalysisSession::runLines(RunErrorLog& errors) {
    setProgress(0, static_cast<double>(m_log.fileSize()) + 2, 0);
    // The first turn of the clock's second starts the count and every later one shows it, so that each figure
    // covers a whole second (a count from the start of the run to the next turn would cover only a part of one).
    int seconds = toolkit::ClockSecond();
    bool counting = false;
    std::vector<QString> block;
    std::vector<qsizetype> counted;
    // Slow plugins get smaller blocks, so that the clock (and with it the cancel button) is looked at often.
    qsizetype blockLines = kLinesPerBlock;
    QElapsedTimer blockTime;
    while (CancelRequested != -1) {
        // When every line procedure is one engine's, that engine takes a block of lines in one go; otherwise
        // (or while a profile times each call) the lines go one by one. runBlock starts from this look.
        collectLineGroup(registry(), errors, 0, registry().Count(), m_group);
        const qsizetype wanted = m_group.wholeLine && m_group.engine ? blockLines : 1;
        block.clear();
        counted.clear();
        qsizetype characters = 0;
        while (qsizetype(block.size()) < wanted && characters < kCharactersPerBlock && m_log.readLine()) {
            block.push_back(m_log.text());
            characters += block.back().size();
            // A line longer than the reader hands on at once arrives in pieces; its end is counted with the last.
            counted.push_back(m_log.length() + (m_log.endsLine() ? 2 : 0));
        }
        if (block.empty()) break;
        if (wanted > 1) blockTime.start();
        runBlock(errors, block);
        if (wanted > 1) {
            const qint64 took = blockTime.elapsed();
            if (took > kBlockMilliseconds)
                blockLines = std::max<qsizetype>(1, blockLines / 2);
            else if (took < kBlockMilliseconds / 4)
                blockLines = std::min(kLinesPerBlock, blockLines * 2);
        }
        // The clock is read once the lines' calls are done and before they are counted, so that a figure shown at
        // a turn of the second covers the lines done within that second.
        const int now = toolkit::ClockSecond();
        if (now != seconds) {
            if (counting)
                UpdateThroughput();
            else
                startThroughputCount();
            counting = true;
            seconds = now;
        }
        for (const qsizetype lineCharacters : counted) {
            // The model moves per line; the bar follows when the dialog repaints (once a second).
            m_progress.Value = std::min(m_progress.Max, m_progress.Value + static_cast<double>(lineCharacters));
            BytesSinceTick += lineCharacters;
        }
    }
    progressChanged();
}

// Each line is seen by the entries registered when it begins, in their order; an entry registered during a line
// takes part from the next one. Before each group of calls, the entries' state is looked at afresh: a call that
// failed (and may have switched its plugin off) or reached the host ends a group. On entry m_group holds the group
// that begins the first line.
void AnalysisSession::runBlock(RunErrorLog& errors, std::span<const QString> lines) {
    for (;;) {
        // A line procedure may give the host another registry; the line goes on with the one it began with.
        const PluginCollection& plugins = registry();
        const int count = plugins.Count();
        if (m_group.engine == nullptr) return; // no line procedure takes part
        script::ScriptControl& engine = *m_group.engine;
        if (!m_group.wholeLine || (m_group.procedures.size() == 1 && lines.size() == 1)) {
            runLineFrom(errors, plugins, lines.front(), count);
            lines = lines.subspan(1);
        } else {
            const auto perLine = static_cast<qsizetype>(m_group.procedures.size());
            const qsizetype calls = perLine * static_cast<qsizetype>(lines.size());
            const qsizetype last = engine.RunEach(m_group.procedures, lines, 0) - 1;
            const int lastEntry = m_group.entries[static_cast<size_t>(last % perLine)];
            errors.report(*plugins.at(lastEntry), engine.Error());
            if (last + 1 == calls) return;
            // Stopped early: the rest of that line, then the next lines from a fresh look at the entries.
            const auto line = static_cast<size_t>(last / perLine);
            collectLineGroup(plugins, errors, lastEntry + 1, count, m_group);
            runLineFrom(errors, plugins, lines[line], count);
            lines = lines.subspan(line + 1);
        }
        if (lines.empty()) return;
        collectLineGroup(registry(), errors, 0, registry().Count(), m_group);
    }
}

// The rest of a line, from the group m_group holds on entry.
void AnalysisSession::runLineFrom(RunErrorLog& errors, const PluginCollection& plugins, const QString& line,
                                  int count) {
    // Once a group stopped early, the rest of the line goes one call at a time: gathering the remaining entries
    // again after every call would cost a line of many entries (a plugin registering itself anew with every
    // line) a time that grows with the square of their number.
    bool oneByOne = false;
    while (m_group.engine != nullptr) {
        script::ScriptControl& engine = *m_group.engine;
        int entry = m_group.entries.front();
        if (m_group.procedures.size() == 1) {
            timed(entry, RunProfile::Phase::Line, [&] { engine.Run(m_group.procedures.front(), line); });
        } else {
            const qsizetype last = engine.RunEach(m_group.procedures, std::span(&line, 1), 0) - 1;
            entry = m_group.entries[static_cast<size_t>(last)];
            oneByOne = last + 1 < qsizetype(m_group.procedures.size());
        }
        errors.report(*plugins.at(entry), engine.Error());
        collectLineGroup(plugins, errors, entry + 1, count, m_group, oneByOne);
    }
}

// The entries from `from` on (below `count`) whose line procedures take part now, as far as they are one engine's
// and that engine takes several calls at once; otherwise, while a profile times each call, or when asked for one,
// just the first.
void AnalysisSession::collectLineGroup(const PluginCollection& plugins, const RunErrorLog& errors, int from, int count,
                                       LineGroup& group, bool firstOnly) const {
    group.engine = nullptr;
    group.procedures.clear();
    group.entries.clear();
    group.wholeLine = true;
    for (int i = from; i < count; ++i) {
        const PluginEntry& entry = *plugins.at(i);
        if (!entry.Active || entry.LineFunc.isEmpty() || !errors.takesPart(entry)) continue;
        script::ScriptControl& engine = engineFor(entry.file);
        if (group.engine != nullptr && &engine != group.engine) {
            group.wholeLine = false;
            return;
        }
        group.engine = &engine;
        group.procedures.push_back(entry.LineFunc);
        group.entries.push_back(i);
        if (firstOnly || m_profile || !engine.RunsEachAtOnce()) {
            group.wholeLine = false; // not looked further
            return;
        }
    }
}

void AnalysisSession::runSummary(const QString& file, RunErrorLog& errors) {
    setStatus(QStringLiteral("Ergebnisse werden erstellt..."));
    toolkit::DoEvents();
    const QPointer<QObject> window = createSummaryWindow();
    const QPointer<result::SummaryModel> model = summaryModelOf(window);
    if (model) {
        model->ClearDisplay();
        model->setCaption(file);
        model->setAnalysisTime(QDateTime::currentDateTime());
    }
    objPlugin->setSummaryWindow(window.data());
    runPhase(errors, RunProfile::Phase::Summary, &PluginEntry::SummaryFunc, [&](const PluginEntry& entry) {
        // A plugin switched off by this very call left no results to list.
        if (model && errors.takesPart(entry))
            model->setPluginsListCaption(appendedPluginName(model->pluginsListCaption(), entry.Name));
    });
    if (model) model->Form_Resize();
}

void AnalysisSession::finishRun() {
    m_running = false;
    CancelRequested = 0;
    setProgress(m_progress.Min, m_progress.Max, 0);
    setStatus(QStringLiteral("Bereit"));
    toolkit::DoEvents();
    hideDialog();
}

void AnalysisSession::reportUnreadableLog(const QString& file, const QString& reason) {
    toolkit::MessageBox(QStringLiteral("Die Datei \"%1\" kann nicht ausgewertet werden.\r\n\r\n%2")
                            .arg(QDir::toNativeSeparators(file), reason),
                        QStringLiteral("Fehler"), toolkit::MessageIcon::Error);
    CancelRequested = 0;
    setProgress(m_progress.Min, m_progress.Max, 0);
    setStatus(QStringLiteral("Bereit"));
    toolkit::DoEvents();
}

void AnalysisSession::UpdateThroughput() {
    if (BytesSinceTick > 0) {
        const double kilobytes = text::roundHalfEven(static_cast<double>(BytesSinceTick) / 1024.0);
        setStatus(QStringLiteral("Auswertung läuft... (~%1 KBytes/s)").arg(static_cast<qint64>(kilobytes)));
    }
    progressChanged();
    repaintNow();
    toolkit::DoEvents();
    BytesSinceTick = 0;
}

void AnalysisSession::startThroughputCount() {
    BytesSinceTick = 0;
    setStatus(QStringLiteral("Auswertung läuft..."));
    progressChanged();
    repaintNow();
    toolkit::DoEvents();
}

void AnalysisSession::Cancel() {
    setStatus(QStringLiteral("Bereit"));
    setProgress(m_progress.Min, m_progress.Max, 0);
    CancelRequested = -1;
    toolkit::DoEvents();
    m_log.close();
}

} // namespace analysis
