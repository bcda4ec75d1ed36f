// The plugin machinery of the analysis dialog without the dialog: loading the scripts and the analysis run.
#pragma once

#include "LineReader.h"
#include "Plugin.h"
#include "RunProfile.h"
#include "ScriptErrors.h"
#include "script/ScriptControl.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace analysis {

// A progress display's range and position (the progress bar's Min, Max and Value).
struct Progress {
    double Min = 0;
    double Max = 0;
    double Value = 0;
};

// Owns the host object and both engines, loads the plugins into them and runs analyses. frmParse drives it and
// shows what it reports through the protected hooks; without the dialog (tests, the benchmark) the hooks do
// nothing and the state is read from status() and progress().
class AnalysisSession {
public:
    // With the engines the program is built with.
    AnalysisSession();
    AnalysisSession(std::unique_ptr<script::ScriptControl> vbs, std::unique_ptr<script::ScriptControl> js);
    virtual ~AnalysisSession();
    AnalysisSession(const AnalysisSession&) = delete;
    AnalysisSession& operator=(const AnalysisSession&) = delete;

    // Declared first, so that the engines, which refer to it, go before it.
    std::unique_ptr<Plugin> objPlugin;
    std::unique_ptr<script::ScriptControl> SC_VBS;
    std::unique_ptr<script::ScriptControl> SC_JS;

    // 0, or -1 once the cancel button was pressed; read before each line of the log.
    std::int16_t CancelRequested = 0;
    // Characters read since the throughput was last shown or its count started (the first turn of the clock's second
    // in a run); what is left at the end of a run waits for the next.
    std::int64_t BytesSinceTick = 0;

    // Ends the program at once when an include script fails; tests replace it. The default does not return.
    std::function<void()> terminate;
    // Creates the result window of an analysis (the main window makes it one of its children); the default makes
    // a stand-alone window that deletes itself when closed. Without a display, a summary model (SummaryModel.h)
    // stands in for the window: whatever is returned becomes the host object's SummaryWindow.
    std::function<QObject*()> createSummaryWindow;

    // The dialog's first load: creates objPlugin, configures both engines, loads the include scripts and every
    // plugin script. Returns false when an include script failed (after `terminate` returned, in tests).
    bool LoadPlugins();
    // Loads one script file from the plugins folder into its engine; true when the engine reports no error.
    bool LoadScript(const QString& fileName);

    // The analysis of the log at `file`.
    void ParseFile(const QString& file);
    // Shows the throughput and lets pending events run; called at most once per clock second during the line loop,
    // from the second turn of the clock's second on (the first starts the count: startThroughputCount).
    void UpdateThroughput();
    // What the cancel button does before the dialog hides: status "Bereit", progress 0, the cancel flag set,
    // pending events run, the log closed.
    void Cancel();

    // From now on each analysis records in `profile` how long every plugin's procedures take (nullptr: no more).
    // The caller keeps the profile alive.
    void setProfile(RunProfile* profile) { m_profile = profile; }

    [[nodiscard]] const QString& status() const { return m_status; }
    [[nodiscard]] const Progress& progress() const { return m_progress; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] QString pluginsFolder() const;
    [[nodiscard]] script::ScriptControl& engineFor(const QString& fileName) const;

protected:
    // Hooks for the dialog: the status text or the progress changed, the dialog should repaint now, the dialog
    // should hide (the end of an analysis).
    virtual void statusChanged() {}
    virtual void progressChanged() {}
    virtual void repaintNow() {}
    virtual void hideDialog() {}

private:
    void setStatus(const QString& text);
    void setProgress(double min, double max, double value);
    void stepProgress(double amount);
    [[nodiscard]] bool readSafeSubsetSwitch() const;
    [[nodiscard]] QStringList pluginFiles(const QString& pattern, const QString& includeFile) const;
    void runInitialisation(RunErrorLog& errors);
    void runPhase(RunErrorLog& errors, RunProfile::Phase phase, QString PluginEntry::*procedure,
                  const std::function<void(const PluginEntry&)>& afterCall);
    void runLines(RunErrorLog& errors);
    // The line procedures to call next, as one engine takes them in one go (see ScriptControl::RunEach).
    struct LineGroup {
        script::ScriptControl* engine = nullptr;
        std::vector<QString> procedures;
        std::vector<int> entries; // their indexes in the registry
        bool wholeLine = true;    // no entry of another engine follows
    };
    void collectLineGroup(const PluginCollection& plugins, const RunErrorLog& errors, int from, int count,
                          LineGroup& group, bool firstOnly = false) const;
    void runLineFrom(RunErrorLog& errors, const PluginCollection& plugins, const QString& line, int count);
    void runBlock(RunErrorLog& errors, std::span<const QString> lines);
    void runSummary(const QString& file, RunErrorLog& errors);
    void finishRun();
    void startThroughputCount();
    void reportUnreadableLog(const QString& file, const QString& reason);
    [[nodiscard]] PluginCollection& registry() const { return *objPlugin->PluginFunctions(); }
    // Runs `call`, one call of the entry's procedure, and adds its time to the profile when one is recording.
    template <typename Call> void timed(int entryIndex, RunProfile::Phase phase, Call&& call) {
        if (!m_profile) {
            call();
            return;
        }
        const RunProfile::Clock::time_point start = RunProfile::Clock::now();
        call();
        m_profile->add(entryIndex, phase, RunProfile::Clock::now() - start);
    }

    QString m_status;
    Progress m_progress;
    LineReader m_log;
    bool m_running = false;
    RunProfile* m_profile = nullptr;
    LineGroup m_group; // kept between lines for its storage
};

} // namespace analysis
