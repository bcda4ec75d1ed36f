// The profile table of an analysis: one row per plugin that took part, its phases, the time per line and its share
// of the run, and the program's own part.
#include "analysis/RunProfile.h"
#include "analysis/PluginEntry.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using analysis::RunProfile;

// Adds an active entry; add() refers to entries by their zero-based position in this registry.
void addEntry(PluginCollection& registry, const char* name, const char* file) {
    auto* entry = new PluginEntry;
    entry->Name = QLatin1String(name);
    entry->file = QLatin1String(file);
    entry->Active = true;
    registry.append(entry);
}

// Alpha has 1 ms init, 4 lines of 0.5 ms and 1 ms summary, which makes 4 ms of the 40 ms run: 10 %
// and 500 µs per line. Gamma has 2 + 12 = 14 ms, or 35 %. The program's own part is 40 - 4 - 14 =
// 22 ms, or 55 %. Beta never gets a time and so has no row.
TEST(RunProfile, ShowsEachPluginsPhasesTimePerLineAndShareAndWhatIsLeftForTheProgram) {
    PluginCollection registry;
    addEntry(registry, "Alpha", "alpha.vbs");
    addEntry(registry, "Beta (aus)", "beta.js");
    addEntry(registry, "Gamma", "gamma.js");

    RunProfile profile;
    // A default time point: only the differences from it count.
    const RunProfile::Clock::time_point start{};
    profile.runStarted(start);
    profile.add(0, RunProfile::Phase::Init, 1ms);
    profile.add(2, RunProfile::Phase::Init, 2ms);
    for (int line = 0; line < 4; ++line) {
        profile.add(0, RunProfile::Phase::Line, 500us);
        profile.add(2, RunProfile::Phase::Line, 3ms);
    }
    profile.add(0, RunProfile::Phase::Summary, 1ms);
    // The run lasts 40 ms, which is the base of every share in the table.
    profile.runFinished(start + 40ms);

    EXPECT_EQ(profile.table(registry).toStdString(),
              "Laufzeit der Plugins:\n"
              "Plugin             Datei      Init s  Zeilen s  µs/Zeile  Ergebnis s  Gesamt s   Anteil\n"
              "Alpha              alpha.vbs   0.001     0.002    500.00       0.001     0.004   10.0 %\n"
              "Gamma              gamma.js    0.002     0.012   3000.00       0.000     0.014   35.0 %\n"
              "Quillmeter selbst                                                        0.022   55.0 %\n"
              "Auswertung gesamt                                                        0.040  100.0 %\n"
              "(Quillmeter selbst: das Log lesen, die Zeilen verteilen, das Ergebnisfenster anlegen)");
}

TEST(RunProfile, ANewRunForgetsTheLastOne) {
    PluginCollection registry;
    addEntry(registry, "Alpha", "alpha.vbs");
    RunProfile profile;
    const RunProfile::Clock::time_point start{};
    profile.runStarted(start);
    profile.add(0, RunProfile::Phase::Line, 5ms);
    profile.runFinished(start + 10ms);
    // A second runStarted drops Alpha's 5 ms, so the table has no plugin row and all 10 ms of the
    // second run belong to the program. With no file names to show, the file column shrinks to the
    // width of its heading.
    profile.runStarted(start + 10ms);
    profile.runFinished(start + 20ms);

    EXPECT_EQ(profile.table(registry).toStdString(),
              "Laufzeit der Plugins:\n"
              "Plugin             Datei  Init s  Zeilen s  µs/Zeile  Ergebnis s  Gesamt s   Anteil\n"
              "Quillmeter selbst                                                    0.010  100.0 %\n"
              "Auswertung gesamt                                                    0.010  100.0 %\n"
              "(Quillmeter selbst: das Log lesen, die Zeilen verteilen, das Ergebnisfenster anlegen)");
}

} // namespace
