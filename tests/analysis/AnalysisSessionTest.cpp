// Plugin loading and the analysis run with the real engines, real script files and real logs in a temporary
// program folder.
#include "analysis/AnalysisSession.h"
#include "analysis/Engines.h"
#include "result/frmSummary.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::writeFile;
using testsupport::writeText;

// A session whose dialog hooks are recorded.
class RecordingSession : public analysis::AnalysisSession {
public:
    // Each session gets its own VBScript and JScript control from the factories, so the globals
    // one test's plugins leave behind never reach another test.
    RecordingSession() : AnalysisSession(analysis::createVBScriptControl(), analysis::createJScriptControl()) {}

    // Counts the hideDialog calls: a finished run expects exactly one, and a run refused for an
    // unreadable log expects none.
    int hidden = 0;
    // Holds a copy of progress() taken at every progressChanged call, so a test can check each
    // value the run reported, not just the last one.
    std::vector<analysis::Progress> progressSeen;

protected:
    void hideDialog() override { ++hidden; }
    void progressChanged() override { progressSeen.push_back(progress()); }
};

// Each test gets its own program folder with message recording, and the fixture owns every result
// window the session asks for.
class AnalysisSessionTest : public ::testing::Test {
protected:
    // Pinning the clock to one second means no second ever turns unless a test replaces the seam,
    // so no throughput figure appears by accident. The two empty include files are needed because
    // a missing include ends loading with a message and zero plugins, as IncludeFailures shows.
    void SetUp() override {
        toolkit::seams().clockSecond = [] { return 0; };
        writeInclude("include.vbs", "");
        writeInclude("include.js", "");
    }

    // Include files sit in the plugins folder beside the plugins, so this only converts the name
    // and writes there.
    void writeInclude(const char* name, const QString& text) { writePlugin(QLatin1String(name), text); }
    // Plugin files always go under plugins/ of the temporary program folder; writeText is given
    // the text and does the encoding itself.
    void writePlugin(const QString& name, const QString& text) {
        writeText(folder.file(QStringLiteral("plugins/") + name), text);
    }
    // Rewrites setup.ini as a whole, so an earlier [settings] section is lost. For example,
    // activate({"a", "c"}) writes "[plugins]\r\na=1\r\nc=1\r\n".
    void activate(const QStringList& ids) {
        QString ini = QStringLiteral("[plugins]\r\n");
        for (const QString& id : ids)
            ini += id + QStringLiteral("=1\r\n");
        writeText(folder.file(QStringLiteral("setup.ini")), ini);
    }
    // Every call writes the same Chat.log in the folder root, so a later log replaces an earlier
    // one; the returned path is what ParseFile and the window caption get.
    QString writeLog(const QByteArray& bytes) {
        const QString path = folder.file(QStringLiteral("Chat.log"));
        writeFile(path, bytes);
        return path;
    }

    // Loads the plugins; the result windows the run creates are kept (and deleted) by the test.
    std::unique_ptr<RecordingSession> load() {
        // The hooks are set before LoadPlugins because an include failure calls terminate during
        // loading itself.
        auto session = std::make_unique<RecordingSession>();
        // Counts terminate calls instead of ending the test process; IncludeFailures expects
        // exactly one.
        session->terminate = [this] { ++terminated; };
        // The fixture keeps each window and hands out a raw pointer. Since the vector holds
        // unique_ptr, that pointer stays valid when the vector grows, which matters because the
        // session keeps it as SummaryWindow().
        session->createSummaryWindow = [this] {
            windows.push_back(std::make_unique<frmSummary>());
            return windows.back().get();
        };
        // LoadPlugins' result is kept for the assertions: true after ordinary plugin errors, false
        // once an include fails.
        loaded = session->LoadPlugins();
        return session;
    }

    QStringList registered(const analysis::AnalysisSession& session) const {
        QStringList names;
        for (const PluginEntry* entry : session.objPlugin->PluginFunctions()->entries())
            names.append(entry->Name + QLatin1Char('@') + entry->file);
        return names;
    }

    // Evaluates in the same JScript engine that loaded the plugins, so their globals such as
    // `calls` can be read; the result is turned into a string.
    QString jsEval(analysis::AnalysisSession& session, const QString& expression) {
        return session.SC_JS->Eval(expression).toString();
    }

    // Used only in failure output, so an unexpected message box shows its text in the test log.
    QStringList messageTexts() const {
        QStringList texts;
        for (const toolkit::MessageRequest& m : folder.messages())
            texts.append(m.text);
        return texts;
    }

    // Collects every message box the code under test shows, in order, through folder.messages();
    // clearMessages() starts the count over.
    testsupport::ProgramFolder folder;
    // Declared after folder, so the windows are destroyed before the folder.
    std::vector<std::unique_ptr<frmSummary>> windows;
    int terminated = 0;
    bool loaded = false;
};

// A JScript plugin that records its three procedures into the global `calls` of the JScript engine.
QString recordingJsPlugin(const QString& id) {
    // The typeof guard makes only the first plugin file create `calls`. Later files reuse it, so
    // every recording plugin pushes into one shared array whose order is the call order. For id
    // "a", a_line('eins') pushes "a.line:eins"; %1 stands for the id everywhere.
    return QStringLiteral("if (typeof calls == 'undefined') var calls = [];\r\n"
                          "function %1_init() { calls.push('%1.init'); }\r\n"
                          "function %1_line(s) { calls.push('%1.line:' + s); }\r\n"
                          "function %1_sum() { calls.push('%1.sum'); }\r\n"
                          "Register('%1', 'Plugin %1', '%1_init', '%1_line', '%1_sum', false);\r\n")
        .arg(id);
}

// The expected order shows three rules: names are compared case-sensitively (C.VBS before a.vbs),
// every .vbs file comes before any .js file, and include files are skipped whatever their case.
// INCLUDE.VBS and Include.JS hold invalid code and readme.txt is never listed, so no message
// appears.
TEST_F(AnalysisSessionTest, LoadsVbsFilesThenJsFilesByNameAndChoosesTheEngineByTheLastThreeCharacters) {
    writePlugin("b.vbs", "Register \"b\", \"B\", \"\", \"\", \"\", False\r\n");
    writePlugin("a.vbs", "Plugin.Register \"a\", \"A\", \"\", \"\", \"\", False\r\n");
    // Listed by the *.vbs pattern, but JScript code: only the JScript engine loads it without error.
    writePlugin("C.VBS", "var upper = 1; Register('c', 'C', '', '', '', false);");
    writePlugin("a.js", "Plugin.Register('j', 'J', '', '', '', false);");
    writePlugin("INCLUDE.VBS", "this is not a script");
    writePlugin("Include.JS", "this is not a script either");
    writePlugin("readme.txt", "Register('x', 'X', '', '', '', false);");

    const auto session = load();

    EXPECT_TRUE(loaded);
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(folder.messages().empty()) << messageTexts().join("\n").toStdString();
    // Both plain Register and Plugin.Register register an entry, and each file name is kept as it
    // was written on disk.
    EXPECT_EQ(registered(*session), (QStringList{"C@C.VBS", "A@a.vbs", "B@b.vbs", "J@a.js"}));
    EXPECT_EQ(session->status(), QStringLiteral("Bereit"));
    // LogFile stays empty until a run has given it a log.
    EXPECT_EQ(session->objPlugin->LogFile, QString());
    // With no setup.ini at all, both engines use the safe subset.
    EXPECT_TRUE(session->SC_VBS->UseSafeSubset());
    EXPECT_TRUE(session->SC_JS->UseSafeSubset());
}

// Covers each of the three encodings decodeText accepts: UTF-16 little endian with its mark, plain
// Windows-1252, and UTF-8 with its mark.
TEST_F(AnalysisSessionTest, ReadsPluginsSavedAsUnicodeOrUtf8AsWellAsWindows1252) {
    // UTF-16 little endian after its byte-order mark: what Windows editors save as "Unicode"
    QByteArray utf16("\xFF\xFE");
    // Each character here fits in one UTF-16 code unit, written low byte first, which is the
    // little-endian layout the FF FE mark announces.
    for (const QChar c :
         QStringLiteral("Option Explicit\r\n\r\nRegister \"u\", \"Grüße\", \"\", \"\", \"\", False\r\n")) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    writeFile(folder.file(QStringLiteral("plugins/u.vbs")), utf16);
    // No byte-order mark and no line end: a single byte per character is decoded as Windows-1252,
    // as the expected name "Ärger" shows.
    writeFile(folder.file(QStringLiteral("plugins/v.vbs")), "Register \"v\", \"\xC4rger\", \"\", \"\", \"\", False");
    // Starts with the UTF-8 byte-order mark and ends with a lone CR, which the script decoding
    // turns into CR LF.
    writeFile(folder.file(QStringLiteral("plugins/w.js")),
              "\xEF\xBB\xBFRegister('w', 'W\xC3\xB6rter', '', '', '', false);\r");

    const auto session = load();

    EXPECT_TRUE(folder.messages().empty()) << messageTexts().join("\n").toStdString();
    EXPECT_EQ(registered(*session), (QStringList{"Grüße@u.vbs", "Ärger@v.vbs", "Wörter@w.js"}));
}

// secure=0 in [settings] switches the safe subset off for both engines at once.
TEST_F(AnalysisSessionTest, SafeSubsetFollowsTheSettingsFile) {
    writeText(folder.file("setup.ini"), "[settings]\r\nsecure=0\r\n");
    const auto session = load();
    EXPECT_FALSE(session->SC_VBS->UseSafeSubset());
    EXPECT_FALSE(session->SC_JS->UseSafeSubset());
}

// One case per include failure: the text of each include file and the number of script-error
// messages expected before the final "Include-Script" message.
struct IncludeFailure {
    const char* name;
    const char* vbsInclude; // nullptr: the file is missing
    const char* jsInclude;
    int scriptMessages;
};

// Combines the fixture with the case parameter, so SetUp runs first and the test then replaces its
// includes.
class IncludeFailures : public AnalysisSessionTest, public ::testing::WithParamInterface<IncludeFailure> {};

TEST_P(IncludeFailures, EndTheProgramAfterTheMessage) {
    // Removes the include files SetUp wrote, so a nullptr member really leaves that include
    // missing.
    QDir(folder.file("plugins")).removeRecursively();
    const IncludeFailure& c = GetParam();
    // An empty string still writes an empty file, which counts as a valid include.
    if (c.vbsInclude) writeInclude("include.vbs", QString::fromUtf8(c.vbsInclude));
    if (c.jsInclude) writeInclude("include.js", QString::fromUtf8(c.jsInclude));
    // later.js would register if loading went on after the failure; the Count of 0 below shows it
    // stopped.
    writePlugin("later.js", "Register('later', 'Later', '', '', '', false);");

    const auto session = load();

    EXPECT_FALSE(loaded);
    EXPECT_EQ(terminated, 1);
    // Only compile or runtime errors add their own message. A missing file adds none, and
    // "both_missing" has a single message, so loading stops at the first failing include.
    ASSERT_EQ(folder.messages().size(), static_cast<size_t>(c.scriptMessages + 1));
    const toolkit::MessageRequest& last = folder.messages().back();
    EXPECT_EQ(last.text, QStringLiteral("Include-Script konnte nicht geladen werden!"));
    EXPECT_EQ(last.title, QStringLiteral("Fehler"));
    EXPECT_EQ(last.icon, toolkit::MessageIcon::Error);
    EXPECT_EQ(session->objPlugin->PluginFunctions()->Count(), 0) << "no plugin is loaded after the failure";
}

// The name member gives each instantiated test its suffix; the runtime-error case shows an include
// that compiles but fails while running is still a failure.
INSTANTIATE_TEST_SUITE_P(Cases, IncludeFailures,
                         ::testing::Values(IncludeFailure{"js_missing", "", nullptr, 0},
                                           IncludeFailure{"vbs_compile_error", "If Then", "", 1},
                                           IncludeFailure{"both_missing", nullptr, nullptr, 0},
                                           IncludeFailure{"js_compile_error", "", "function (", 1},
                                           IncludeFailure{"js_runtime_error", "", "undefinedThing();", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two kinds of plugin error: a compile error in b.vbs means its Register never runs, and a runtime
// error in b.js comes after Register, so entry B stays. Either way the later files still load.
TEST_F(AnalysisSessionTest, APluginWithAnErrorKeepsWhatItRegisteredAndLoadingGoesOn) {
    writePlugin("a.vbs", "Register \"va\", \"VA\", \"\", \"\", \"\", False\r\n");
    // A compile error: nothing of the file runs.
    writePlugin("b.vbs", "Register \"vb\", \"VB\", \"\", \"\", \"\", False\r\nIf Then\r\n");
    writePlugin("c.vbs", "Register \"vc\", \"VC\", \"\", \"\", \"\", False\r\n");
    writePlugin("a.js", "Register('a', 'A', '', '', '', false);");
    // A runtime error after the registration: the registration stays.
    writePlugin("b.js", "Register('b', 'B', '', '', '', false);\r\nnoSuchFunction();\r\n");
    writePlugin("c.js", "Register('c', 'C', '', '', '', false);");

    const auto session = load();

    EXPECT_TRUE(loaded);
    EXPECT_EQ(registered(*session), (QStringList{"VA@a.vbs", "VC@c.vbs", "A@a.js", "B@b.js", "C@c.js"}));
    // One message per failing file, in load order, so the VBScript file comes first.
    ASSERT_EQ(folder.messages().size(), 2u) << messageTexts().join("\n").toStdString();
    EXPECT_TRUE(folder.messages()[0].text.contains(QStringLiteral("\r\nDatei: b.vbs\r\n")));
    EXPECT_TRUE(folder.messages()[0].text.contains(QStringLiteral("\r\nZeile: 2\r\n")));
    const toolkit::MessageRequest& message = folder.messages()[1];
    // The report has a fixed layout of seven CR LF-separated lines: heading, blank line, file,
    // error code, line, character, description.
    const QStringList lines = message.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7) << message.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Bei der Compilierung eines Plugins ist ein Fehler aufgetreten!"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("Datei: b.js"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Fehlercode: ")));
    EXPECT_EQ(lines[4], QStringLiteral("Zeile: 2"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Zeichen: ")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Fehler: ")));
    EXPECT_EQ(message.icon, toolkit::MessageIcon::Error);
    EXPECT_FALSE(message.title.isEmpty());
    // Reporting an error resets the engine's error number to 0.
    EXPECT_EQ(session->SC_JS->Error().Number, 0) << "the report clears the error";
}

// Runs without the fixture; only the folder's message recording is needed for ReportScriptError.
TEST(ReportScriptError, ShowsNumbersInPlainDecimalAndTheSourceAsTitle) {
    testsupport::ProgramFolder folder;
    script::ScriptError error{
        -2146827850, QStringLiteral("JScript-Laufzeitfehler"), QStringLiteral("Objekt erwartet"), 12345, 7, QString()};
    // The first report of an error returns true and shows it; the identical second report returns
    // false and adds no message.
    EXPECT_TRUE(ReportScriptError(error, QStringLiteral("x.js")));
    EXPECT_FALSE(ReportScriptError(error, QStringLiteral("x.js")));
    ASSERT_EQ(folder.messages().size(), 1u);
    // The title is the error's source text, here the second member of ScriptError.
    EXPECT_EQ(folder.messages()[0].title, QStringLiteral("JScript-Laufzeitfehler"));
    // Numbers are written without digit grouping: 12345 stays "12345" and the negative code keeps
    // its sign.
    EXPECT_EQ(folder.messages()[0].text, QStringLiteral("Bei der Compilierung eines Plugins ist ein Fehler "
                                                        "aufgetreten!\r\n\r\nDatei: x.js\r\nFehlercode: -2146827850\r\n"
                                                        "Zeile: 12345\r\nZeichen: 7\r\nFehler: Objekt erwartet"));
}

// b is registered but not active and is never called; d is active but has no procedures, yet it
// still appears in the plugin list. The log's middle line is empty and its last line has no line
// end, and both still reach the plugins.
TEST_F(AnalysisSessionTest, RunsTheThreePassesInRegistrationOrderForActiveEntriesOnly) {
    writePlugin("a.js", recordingJsPlugin("a"));
    writePlugin("b.js", recordingJsPlugin("b"));
    writePlugin("c.js", recordingJsPlugin("c"));
    writePlugin("d.js", "Register('d', 'Nur Name', '', '', '', false);");
    activate({"a", "c", "d"});
    const auto session = load();
    const QString log = writeLog("eins\r\n\r\ndrei");

    session->ParseFile(log);

    // Three passes: all init procedures first, then each line to the plugins in registration
    // order, then all summary procedures.
    EXPECT_EQ(
        jsEval(*session, "calls.join('|')"),
        QStringLiteral("a.init|c.init|a.line:eins|c.line:eins|a.line:|c.line:|a.line:drei|c.line:drei|a.sum|c.sum"));
    ASSERT_EQ(windows.size(), 1u);
    frmSummary& window = *windows.front();
    // The result window's caption is the log's path exactly as ParseFile got it.
    EXPECT_EQ(window.caption(), log);
    // The active entries' display names, joined by ", " in registration order, including d with no
    // procedures.
    EXPECT_EQ(window.pluginsListCaption(), QStringLiteral("Plugin a, Plugin c, Nur Name"));
    EXPECT_EQ(session->objPlugin->SummaryWindow(), &window);
    EXPECT_EQ(session->objPlugin->LogFile, log);
    EXPECT_EQ(session->status(), QStringLiteral("Bereit"));
    // After the run, progress is back at 0 and the status reads "Bereit" again.
    EXPECT_EQ(session->progress().Value, 0);
    EXPECT_EQ(session->hidden, 1);
    EXPECT_TRUE(folder.messages().empty()) << messageTexts().join("\n").toStdString();
}

// A zero-byte log gives no line calls, but init and summary still run and a window still opens.
TEST_F(AnalysisSessionTest, AnEmptyLogStillOpensAResultWindowWithThePluginList) {
    writePlugin("a.js", recordingJsPlugin("a"));
    activate({"a"});
    const auto session = load();
    session->ParseFile(writeLog(""));
    EXPECT_EQ(jsEval(*session, "calls.join('|')"), QStringLiteral("a.init|a.sum"));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->pluginsListCaption(), QStringLiteral("Plugin a"));
}

TEST_F(AnalysisSessionTest, CancelLetsTheRemainingEntriesHaveTheLineThenStopsWithoutAResultWindow) {
    writePlugin("a.js", recordingJsPlugin("a"));
    writePlugin("b.js", recordingJsPlugin("b"));
    activate({"a", "b"});
    const auto session = load();
    // Every clock check sees a new second, so events run whenever the run looks at the clock; the cancel button is
    // "pressed" once the entries have had the second line. The engine takes lines in blocks, so the run may have
    // gone on a little further by then, but never stops inside a line.
    int clock = 0;
    // The value changes at every call, 1, 2, … 59, 0, …, so each clock check counts as a new
    // second and events run.
    toolkit::seams().clockSecond = [&clock] { return ++clock % 60; };
    // Cancel is requested only once: while running, with no request pending, and after six calls,
    // that is two inits plus two lines for each plugin.
    toolkit::seams().doEvents = [&] {
        if (session->isRunning() && session->CancelRequested == 0 && jsEval(*session, "calls.length").toInt() >= 6)
            session->Cancel();
    };
    QByteArray log;
    for (int i = 1; i <= 1000; ++i)
        log += QByteArray::number(i) + "\r\n";

    session->ParseFile(writeLog(log));

    // Line calls per plugin: all calls minus the two inits, halved. No summary call is counted
    // because a cancelled run has none.
    const int seen = jsEval(*session, "(calls.length - 2) / 2").toInt();
    // At least 2, because the cancel waited for six calls; fewer than 1000, because the run did
    // stop early.
    EXPECT_GE(seen, 2);
    EXPECT_LT(seen, 1000);
    QStringList expected{QStringLiteral("a.init"), QStringLiteral("b.init")};
    for (int i = 1; i <= seen; ++i)
        expected << QStringLiteral("a.line:%1").arg(i) << QStringLiteral("b.line:%1").arg(i);
    // The exact sequence shows each plugin got every line up to the last one seen, in pairs, so no
    // line reached only one of them.
    EXPECT_EQ(jsEval(*session, "calls.join('|')"), expected.join(u'|'));
    EXPECT_TRUE(windows.empty());
    // The cancel request is cleared once the run has stopped.
    EXPECT_EQ(session->CancelRequested, 0);
    EXPECT_EQ(session->status(), QStringLiteral("Bereit"));

    // The next analysis starts over with the initialisation procedures.
    toolkit::seams().doEvents = [] {};
    // Empties the shared array through the session's JScript engine, so only the new run's calls
    // are counted.
    session->SC_JS->Eval("calls = []");
    session->ParseFile(writeLog("x"));
    EXPECT_EQ(jsEval(*session, "calls.join('|')"), QStringLiteral("a.init|b.init|a.line:x|b.line:x|a.sum|b.sum"));
    EXPECT_EQ(windows.size(), 1u);
}

// A byte count before UpdateThroughput and the status expected after it.
struct Throughput {
    std::int64_t bytes;
    const char* status; // nullptr: the status stays as it was
};

class ThroughputText : public ::testing::TestWithParam<Throughput> {};

TEST_P(ThroughputText, RoundsKilobytesHalfToEven) {
    testsupport::ProgramFolder folder;
    // A bare session with no plugins loaded; only UpdateThroughput is driven.
    analysis::AnalysisSession session(analysis::createVBScriptControl(), analysis::createJScriptControl());
    int events = 0;
    toolkit::seams().doEvents = [&events] { ++events; };
    session.BytesSinceTick = GetParam().bytes;
    session.UpdateThroughput();
    EXPECT_EQ(session.status(), GetParam().status ? QString::fromUtf8(GetParam().status) : QString());
    EXPECT_EQ(session.BytesSinceTick, 0);
    // Every call resets the count and runs events exactly once, even when the count is 0 and no
    // figure is shown.
    EXPECT_EQ(events, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThroughputText,
                         ::testing::Values(Throughput{2560, "Auswertung läuft... (~2 KBytes/s)"},
                                           Throughput{3584, "Auswertung läuft... (~4 KBytes/s)"},
                                           Throughput{1536, "Auswertung läuft... (~2 KBytes/s)"},
                                           Throughput{1, "Auswertung läuft... (~0 KBytes/s)"},
                                           Throughput{5000LL * 1024 * 1024, "Auswertung läuft... (~5120000 KBytes/s)"},
                                           Throughput{0, nullptr}));

// The first turn of the clock's second starts the count and shows no figure (it would cover only a part of a
// second); every later turn shows the characters of the second before it.
TEST_F(AnalysisSessionTest, ThroughputIsShownOncePerClockSecondAndEveryFigureCoversAWholeSecond) {
    // Line procedures of both languages take the lines one by one, and the run looks at the clock after each (the
    // plugins of one language alone would take them in blocks).
    writePlugin("a.vbs", "Sub l(s) : End Sub\r\nRegister \"a\", \"A\", \"\", \"l\", \"\", False");
    // A VBScript entry and a JScript entry together make the run take the lines one by one, which
    // the clock steps below rely on.
    writePlugin("b.js", "function m(s) {}\r\nRegister(\"b\", \"B\", \"\", \"m\", \"\", false);");
    activate({"a", "b"});
    const auto session = load();
    // The preset count must not show up in any figure, since the run's start begins the count
    // afresh.
    session->BytesSinceTick = 99999; // left over from an earlier run
    // The first check is the run's start; the clock turns after the second line and again after the fourth.
    int checks = 0;
    // checks++ / 2 returns 0, 0, 1, 1, 2, … so the second turns at every second clock check.
    toolkit::seams().clockSecond = [&checks] { return checks++ / 2; };
    QStringList statuses;
    // Records the status each time events run, so the list shows every status change in order.
    toolkit::seams().doEvents = [&] { statuses.append(session->status()); };

    // 2558 + 2 counted characters per line: lines 2 and 3 fall into the whole second, 5 KB.
    const QByteArray line(2558, 'x');
    session->ParseFile(writeLog(line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n"));

    const QStringList expected = {"Plugins werden initialisiert...", "Auswertung läuft...",
                                  "Auswertung läuft... (~5 KBytes/s)", "Ergebnisse werden erstellt...", "Bereit"};
    EXPECT_EQ(statuses, expected) << statuses.join('\n').toStdString();
    EXPECT_EQ(session->BytesSinceTick, 2560) << "the last line's characters wait for the next tick";
}

// With no plugin registered there are no line calls, so "Auswertung läuft..." never appears.
TEST_F(AnalysisSessionTest, WithNoPluginRegisteredTheStatusStaysWhileTheLinesAreRead) {
    const auto session = load();
    toolkit::seams().clockSecond = [] { return 30; };
    QStringList statuses;
    toolkit::seams().doEvents = [&] { statuses.append(session->status()); };
    session->ParseFile(writeLog("a\r\nb\r\n"));
    EXPECT_EQ(statuses, (QStringList{"Plugins werden initialisiert...", "Ergebnisse werden erstellt...", "Bereit"}));
    // All 6 bytes of "a\r\nb\r\n" are counted, and with the clock fixed at 30 no tick resets the
    // count.
    EXPECT_EQ(session->BytesSinceTick, 6);
    ASSERT_EQ(windows.size(), 1u);
    // No entry means an empty plugin list caption, but the window still opens.
    EXPECT_EQ(windows.front()->pluginsListCaption(), QString());
}

// A log's bytes, the lines the plugin must get, and the progress value expected when the line loop
// ends.
struct ProgressCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    double finalValue; // progress at the end of the line loop
};

class LineEndsInARun : public AnalysisSessionTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LineEndsInARun, EveryLineReachesThePluginAndProgressStaysInRange) {
    writePlugin("a.js", recordingJsPlugin("a"));
    activate({"a"});
    const auto session = load();
    const ProgressCase& c = GetParam();

    session->ParseFile(writeLog(c.bytes));

    QStringList expected{"a.init"};
    for (const QString& line : c.lines)
        expected.append(QStringLiteral("a.line:") + line);
    expected.append("a.sum");
    EXPECT_EQ(jsEval(*session, "calls.join('|')"), expected.join('|'));
    // The maximum is the file size plus 2, and each line counts its length plus 2. "ab\r\ncd" is 6
    // bytes, so the maximum is 8 and the two lines give 8. With LF only, 9 bytes give a maximum of
    // 11, while three lines would count 12, so the value stops at 11.
    const double max = static_cast<double>(c.bytes.size()) + 2;
    bool sawFinal = false;
    for (const analysis::Progress& p : session->progressSeen) {
        EXPECT_LE(p.Value, p.Max);
        EXPECT_GE(p.Value, p.Min);
        // The final value only has to appear in one reported snapshot; every snapshot must stay
        // within Min and Max.
        sawFinal = sawFinal || (p.Max == max && p.Value == c.finalValue);
    }
    EXPECT_TRUE(sawFinal) << "the line loop ends at " << c.finalValue << " of " << max;
}

// The Windows-1252 case is 7 bytes, so the maximum is 9; its five characters plus 2 give 7. The
// empty_lines case is 4 bytes with two empty lines of 2 each.
INSTANTIATE_TEST_SUITE_P(Cases, LineEndsInARun,
                         ::testing::Values(ProgressCase{"crlf", "ab\r\ncd\r\n", {"ab", "cd"}, 8},
                                           ProgressCase{"crlf_last_line_open", "ab\r\ncd", {"ab", "cd"}, 8},
                                           ProgressCase{
                                               "lf_only_is_cut_at_the_maximum", "ab\ncd\nef\n", {"ab", "cd", "ef"}, 11},
                                           ProgressCase{"lone_cr", "ab\rcd\r", {"ab", "cd"}, 8},
                                           ProgressCase{"empty_lines", "\r\n\r\n", {"", ""}, 4},
                                           ProgressCase{"windows1252",
                                                        "Gr\xFC\xDF"
                                                        "e\r\n",
                                                        {"Grüße"},
                                                        7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisSessionTest, AnUnreadableLogIsReportedAndNothingRuns) {
    writePlugin("a.js", recordingJsPlugin("a"));
    activate({"a"});
    const auto session = load();
    // The folder "weg" does not exist, so the log can't be read.
    const QString missing = folder.file("weg/Chat.log");

    session->ParseFile(missing);

    ASSERT_EQ(folder.messages().size(), 1u);
    // The message shows the path with native separators.
    EXPECT_TRUE(folder.messages()[0].text.contains(QDir::toNativeSeparators(missing)));
    EXPECT_TRUE(folder.messages()[0].text.contains(QStringLiteral("existiert nicht")));
    EXPECT_EQ(folder.messages()[0].icon, toolkit::MessageIcon::Error);
    EXPECT_EQ(jsEval(*session, "calls.length"), QStringLiteral("0"));
    EXPECT_TRUE(windows.empty());
    // Nothing runs and no window opens. The session is not running afterwards and reads a good log
    // next.
    EXPECT_EQ(session->hidden, 0) << "the dialog stays for another choice";
    EXPECT_EQ(session->status(), QStringLiteral("Bereit"));
    EXPECT_FALSE(session->isRunning());

    // The same session analyses a readable log afterwards.
    session->ParseFile(writeLog("x\r\n"));
    EXPECT_EQ(windows.size(), 1u);
}

// a's line procedure fails on every one of 1000 lines while b records normally.
TEST_F(AnalysisSessionTest, APluginFailingOnEveryLineBringsOneMessageAndOneCount) {
    writePlugin("a.js", "function l(s) { missing(); }\r\nRegister('a', 'Kaputt', '', 'l', '', false);");
    writePlugin("b.js", recordingJsPlugin("b"));
    activate({"a", "b"});
    const auto session = load();
    QByteArray log;
    for (int i = 0; i < 1000; ++i)
        log += "Zeile\r\n";

    session->ParseFile(writeLog(log));

    ASSERT_EQ(folder.messages().size(), 2u) << messageTexts().join("\n").toStdString();
    EXPECT_TRUE(folder.messages()[0].text.startsWith(QStringLiteral("Bei der Compilierung")));
    EXPECT_TRUE(folder.messages()[0].text.contains(QStringLiteral("Datei: a.js")));
    // The first failure gets the full error report. The second message names the plugin and the
    // 999 failures that followed, instead of one box per line.
    EXPECT_TRUE(folder.messages()[1].text.contains(QStringLiteral("999")));
    EXPECT_TRUE(folder.messages()[1].text.contains(QStringLiteral("Kaputt")));
    // 1002 is b's init, its 1000 lines and its summary.
    EXPECT_EQ(jsEval(*session, "calls.length"), QStringLiteral("1002")) << "the other plugin sees every line";
    EXPECT_EQ(windows.size(), 1u);

    // A new run shows the first failure again.
    folder.clearMessages();
    session->ParseFile(writeLog("eine\r\n"));
    ASSERT_EQ(folder.messages().size(), 1u);
}

// A call stopped by the time-out switches its plugin off for the rest of the run: none of its procedures is called
// again, the message names it and says so, and the other plugins go on. The next run calls it again.
struct StoppedCall {
    // One case per language for the time-out stop.
    const char* name;
    const char* file;
    const char* script; // registers "s" with the procedures sInit, sLine, sSum and counts its calls in `sCalls`
    // Over the three lines "1", "2" and "stop", the endless loop starts on the third.
    int linesSeen;      // line calls of the plugin in a run over three lines
};

class StoppedCalls : public AnalysisSessionTest, public ::testing::WithParamInterface<StoppedCall> {};

TEST_P(StoppedCalls, SwitchThePluginOffForTheRestOfTheRun) {
    const StoppedCall& c = GetParam();
    writePlugin(QString::fromLatin1(c.file), QString::fromLatin1(c.script));
    writePlugin("b.js", recordingJsPlugin("b"));
    activate({"s", "b"});
    const auto session = load();
    ASSERT_TRUE(folder.messages().empty()) << messageTexts().join("\n").toStdString();
    // A short time-out ends the endless loop quickly; both engines get it because the case picks
    // either language.
    session->SC_VBS->setTimeout(200);
    session->SC_JS->setTimeout(200);

    // The loops run under On Error Resume Next and try/catch, and the test still expects the stop,
    // so script error handling doesn't keep the call alive.
    session->ParseFile(writeLog("1\r\n2\r\nstop\r\n"));

    // Exactly one message: the stopped call. Nothing afterwards fails, and the stopped plugin
    // brings no message about its summary.
    ASSERT_EQ(folder.messages().size(), 1u) << messageTexts().join("\n").toStdString();
    const QString& text = folder.messages()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Fehlercode: -2147467260"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nDas Plugin \"Stopper\" wurde für den Rest dieser Auswertung "
                                             "abgeschaltet, weil es die erlaubte Laufzeit überschritten hat.")))
        << text.toStdString();
    // sCalls is read from the engine that loaded the case's file.
    const QString calls = analysis::isVBScriptFile(QString::fromLatin1(c.file))
                              ? session->SC_VBS->Eval(QStringLiteral("sCalls")).toString()
                              : jsEval(*session, QStringLiteral("sCalls"));
    // Builds "init" followed by linesSeen copies of "line", e.g. "init,line,line,line"; no ",sum"
    // shows the summary was skipped.
    EXPECT_EQ(calls, QStringLiteral("init,%1").arg(QStringList(c.linesSeen, QStringLiteral("line")).join(u',')));
    // 5 is b's init, three lines and its summary.
    EXPECT_EQ(jsEval(*session, "calls.length"), QStringLiteral("5")) << "the other plugin has every line";
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->pluginsListCaption(), QStringLiteral("Plugin b")) << "no results of the stopped plugin";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedCalls,
    ::testing::Values(
        StoppedCall{"vbscript_endless_loop", "s.vbs",
                    "Dim sCalls : sCalls = \"\"\r\n"
                    "Sub sInit() : sCalls = sCalls & \"init\" : End Sub\r\n"
                    "Sub sLine(t)\r\n    sCalls = sCalls & \",line\"\r\n    If t = \"stop\" Then\r\n"
                    "        On Error Resume Next\r\n        Do : Loop\r\n    End If\r\nEnd Sub\r\n"
                    "Sub sSum() : sCalls = sCalls & \",sum\" : End Sub\r\n"
                    "Register \"s\", \"Stopper\", \"sInit\", \"sLine\", \"sSum\", False\r\n",
                    3},
        StoppedCall{"jscript_endless_loop", "s.js",
                    "var sCalls = '';\r\nfunction sInit() { sCalls += 'init'; }\r\n"
                    "function sLine(t) { sCalls += ',line'; if (t == 'stop') for (;;) { try { } catch (e) { } } }\r\n"
                    "function sSum() { sCalls += ',sum'; }\r\n"
                    "Register('s', 'Stopper', 'sInit', 'sLine', 'sSum', false);\r\n",
                    3}),
    [](const auto& info) { return std::string(info.param.name); });

// Several plugins of one engine take a line (and lines) in one go; what a line procedure changes through the host
// object still counts from the very next call, as when each call is made on its own.
struct RunChange {
    // The expected `calls` string, items separated by spaces, and the number of messages.
    const char* name;
    const char* aLine;   // the body of a's line procedure `a_line(s)`; it records 'a' + s first
    const char* aLineVb; // the same in VBScript
    const char* active;  // the IDs switched on in the settings
    const char* calls;
    size_t messages = 0;
};

class RunChanges : public AnalysisSessionTest, public ::testing::WithParamInterface<RunChange> {};

TEST_P(RunChanges, TakeEffectWithTheNextCall) {
    const RunChange& c = GetParam();
    // a.js defines `calls` unconditionally, and b.js, which loads after it by name, pushes onto
    // the same array. x_line is the alternative line procedure one case switches to.
    writePlugin("a.js", QStringLiteral("var calls = [];\r\nfunction a_line(s) {\r\n    calls.push('a' + s);\r\n"
                                       "    %1\r\n}\r\nfunction x_line(s) { calls.push('x' + s); }\r\n"
                                       "Register('a', 'A', '', 'a_line', '', false);\r\n")
                            .arg(QString::fromUtf8(c.aLine)));
    writePlugin("b.js", "function b_line(s) { calls.push('b' + s); }\r\nRegister('b', 'B', '', 'b_line', '', false);");
    // "a b" becomes the IDs {"a", "b"}, each written as id=1.
    activate(QString::fromUtf8(c.active).split(u' '));
    const auto session = load();

    session->ParseFile(writeLog("1\r\n2\r\n3\r\n"));

    EXPECT_EQ(jsEval(*session, "calls.join(' ')"), QString::fromUtf8(c.calls));
    EXPECT_EQ(folder.messages().size(), c.messages) << messageTexts().join("\n").toStdString();
}

TEST_P(RunChanges, TakeEffectWithTheNextCallInVBScript) {
    const RunChange& c = GetParam();
    writePlugin("a.vbs",
                QStringLiteral("Dim calls : calls = \"\"\r\nSub a_line(s)\r\n    calls = calls & \" a\" & s\r\n"
                               "    %1\r\nEnd Sub\r\nSub x_line(s) : calls = calls & \" x\" & s : End Sub\r\n"
                               "Register \"a\", \"A\", \"\", \"a_line\", \"\", False\r\n")
                    .arg(QString::fromUtf8(c.aLineVb)));
    // b.vbs appends to the `calls` that a.vbs declared, which works because a.vbs loads first.
    writePlugin("b.vbs", "Sub b_line(s) : calls = calls & \" b\" & s : End Sub\r\n"
                         "Register \"b\", \"B\", \"\", \"b_line\", \"\", False");
    activate(QString::fromUtf8(c.active).split(u' '));
    const auto session = load();

    session->ParseFile(writeLog("1\r\n2\r\n3\r\n"));

    // Each record starts with a space, so Mid from character 2 drops the leading one and gives the
    // same form as the JScript join.
    EXPECT_EQ(session->SC_VBS->Eval("Mid(calls, 2)").toString(), QString::fromUtf8(c.calls));
    EXPECT_EQ(folder.messages().size(), c.messages) << messageTexts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunChanges,
    ::testing::Values(RunChange{"nothing", "", "", "a b", "a1 b1 a2 b2 a3 b3"},
                      RunChange{"switching_the_next_plugin_off", "if (s == '2') SetState('b', false);",
                                "If s = \"2\" Then SetState \"b\", False", "a b", "a1 b1 a2 a3"},
                      RunChange{"switching_it_on", "if (s == '2') SetState('b', true);",
                                "If s = \"2\" Then SetState \"b\", True", "a", "a1 a2 b2 a3 b3"},
                      RunChange{"another_line_procedure",
                                "if (s == '2') Plugin.PluginFunctions.Item(1).LineFunc = 'x_line';",
                                "If s = \"2\" Then Plugin.PluginFunctions.Item(1).LineFunc = \"x_line\"", "a b",
                                "a1 b1 a2 b2 x3 b3"},
                      RunChange{"failing_while_the_next_goes_on", "if (s == '2') throw new Error('kaputt');",
                                "If s = \"2\" Then Err.Raise 5", "a b", "a1 b1 a2 b2 a3 b3", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines go to a JScript plugin in blocks, but a slow plugin gets smaller ones: the run looks at the clock (where
// events, and the cancel button, are processed) far more often than once per full block.
TEST_F(AnalysisSessionTest, ASlowPluginGetsSmallerBlocksOfLines) {
    // Each line call busy-waits for about 5 ms, so 200 lines take at least a second of script
    // time.
    writePlugin("slow.js", "var lines = 0;\r\n"
                           "function slowLine(s) { var end = Date.now() + 5; while (Date.now() < end) {} lines++; }\r\n"
                           "Register('slow', 'Langsam', '', 'slowLine', '', false);");
    activate({"slow"});
    const auto session = load();
    int checks = 0;
    toolkit::seams().clockSecond = [&checks] {
        ++checks;
        return 0;
    };
    QByteArray log;
    for (int i = 0; i < 200; ++i)
        log += "Zeile\r\n";

    session->ParseFile(writeLog(log));

    EXPECT_EQ(jsEval(*session, "lines"), QStringLiteral("200"));
    // More than 12 clock checks for 200 lines shows the blocks shrank for the slow procedure.
    EXPECT_GT(checks, 12) << "blocks of 64 lines would give 5 looks";
}

// Entries a procedure registers take part from the next line (or phase) on: a plugin that registers itself
// again from its own line procedure doubles with every line instead of keeping a line from ending.
TEST_F(AnalysisSessionTest, EntriesRegisteredDuringALineTakePartFromTheNextLine) {
    // Every call of again registers one more entry with the same ID 'r'. The summary procedure
    // registers one more with no line procedure, so the count keeps growing through the last
    // phase.
    writePlugin("r.js",
                "var lines = 0;\r\nfunction again(s) { lines++; Register('r', 'R', '', 'again', 'sum', false); }\r\n"
                "function sum() { Register('r', 'R', '', '', 'sum', false); }\r\n"
                "Register('r', 'R', '', 'again', 'sum', false);\r\n");
    // One ID switches on every entry registered under it, including those added during the run.
    activate({"r"});
    const auto session = load();

    session->ParseFile(writeLog("1\r\n2\r\n3\r\n"));

    EXPECT_TRUE(folder.messages().empty()) << messageTexts().join("\n").toStdString();
    EXPECT_EQ(jsEval(*session, "lines"), QStringLiteral("7"));     // 1 + 2 + 4 entries
    // Eight entries reach the summary phase and each adds one, giving 16. The entries added there
    // get no summary call of their own in the same phase.
    EXPECT_EQ(session->objPlugin->PluginFunctions()->Count(), 16); // 8 after the lines, each summary adds one
}

// A summary procedure that makes the host object its own result window fails at the assignment; the display
// methods never call themselves.
TEST_F(AnalysisSessionTest, TheHostObjectCannotBeItsOwnResultWindow) {
    writePlugin("w.vbs", "Sub WSum()\r\n    Set Plugin.SummaryWindow = Plugin\r\n    AddCaption \"x\"\r\nEnd Sub\r\n"
                         "Register \"w\", \"W\", \"\", \"\", \"WSum\", False\r\n");
    writePlugin("w.js", "function jSum() { Plugin.SummaryWindow = Plugin; AddCaption('x'); }\r\n"
                        "Register('j', 'J', '', '', 'jSum', false);\r\n");
    activate({"w", "j"});
    const auto session = load();

    session->ParseFile(writeLog("x\r\n"));

    // Each language fails at its own assignment, giving one message per plugin with the same error
    // code.
    ASSERT_EQ(folder.messages().size(), 2u) << messageTexts().join("\n").toStdString();
    for (const toolkit::MessageRequest& message : folder.messages()) {
        EXPECT_TRUE(message.text.contains(QStringLiteral("Fehlercode: 13"))) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(QStringLiteral("Zeile: 2")) ||
                    message.text.contains(QStringLiteral("Zeile: 1")))
            << message.text.toStdString();
    }
    ASSERT_EQ(windows.size(), 1u);
    // The failed assignment leaves the window the session created as the result window.
    EXPECT_EQ(session->objPlugin->SummaryWindow(), windows[0].get());
}

// Scripting.FileSystemObject is one host object for both languages: outside the safe subset a JScript plugin
// writes and reads text files with it as a VBScript plugin does; in the safe subset both are refused with 429.
TEST_F(AnalysisSessionTest, JScriptUsesTheFileSystemObjectAsVBScriptDoes) {
    // Writes a line with a line end and a second without one, reads them back with their line
    // numbers, deletes the file, then opens the missing file to record the low 16 bits of the
    // error number.
    const QString script =
        QStringLiteral("var fso = new ActiveXObject('Scripting.FileSystemObject');\r\n"
                       "var path = fso.BuildPath('%1', 'notiz.txt');\r\n"
                       "var f = fso.CreateTextFile(path, true);\r\n"
                       "f.WriteLine('Grüße'); f.Write('zwei'); f.Close();\r\n"
                       "f = fso.OpenTextFile(path, 1);\r\n"
                       "var lines = [];\r\n"
                       "while (!f.AtEndOfStream) lines.push(f.Line + ':' + f.ReadLine());\r\n"
                       "f.Close();\r\n"
                       "var result = lines.join('|') + '|' + fso.FileExists(path) + '|' + fso.GetFileName(path);\r\n"
                       "fso.DeleteFile(path);\r\n"
                       "var missing; try { fso.OpenTextFile(path); } catch (e) { missing = e.number & 0xFFFF; }\r\n")
            .arg(folder.path());
    // f.js registers nothing; its top-level code runs during loading, so the results can be read
    // right after load().
    writePlugin("f.js", script);
    // The file object is only reachable outside the safe subset.
    writeText(folder.file("setup.ini"), "[settings]\r\nsecure=0\r\n");
    const auto open = load();
    EXPECT_TRUE(folder.messages().empty()) << messageTexts().join("\n").toStdString();
    // Both lines come back, including the one without a line end, and the non-ASCII text survives
    // the round trip.
    EXPECT_EQ(jsEval(*open, "result"), QStringLiteral("1:Grüße|2:zwei|true|notiz.txt"));
    EXPECT_EQ(jsEval(*open, "missing"), QStringLiteral("53"));

    // Adds a VBScript file that only creates the object, so the safe run below tests both
    // languages.
    writePlugin("v.vbs", "Dim fso : Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n");
    writeText(folder.file("setup.ini"), "[settings]\r\nsecure=1\r\n");
    // Only messages from the second load are counted; the first session stays alive alongside it.
    folder.clearMessages();
    const auto safe = load();
    // One refusal per file: f.js and v.vbs each fail with the same error code under secure=1.
    ASSERT_EQ(folder.messages().size(), 2u) << messageTexts().join("\n").toStdString();
    for (const toolkit::MessageRequest& message : folder.messages())
        EXPECT_TRUE(message.text.contains(QStringLiteral("Fehlercode: 429"))) << message.text.toStdString();
}

} // namespace
