// Hostile plugins through quillmeter-batch: each case runs the real tool over a small log with one plugin that
// tries to crash, hang or exhaust it, beside a plugin that behaves. The tool must end by itself, stay under its
// memory limit, write the page with the good plugin's result and exit 0; what the hostile plugin did is reported
// on standard error.
#include "analysis/LineReader.h"
#include "batch/BatchOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace {

const QString kBatchProgram = QStringLiteral(QM_BATCH_PROGRAM);

// The limits the tool runs under here: one second per call, and a memory limit well above what the tool needs
// for a small log (also built with the sanitizers) and well below what the hostile plugins would take.
constexpr int kTimeoutSeconds = 1;
constexpr int kMemoryLimitMegabytes = 768;
// How far the peak may pass the limit: the memory grows between two of the guard's looks at it.
constexpr int kOvershootMegabytes = 128;
// No case may take longer; an endless loop on every line of the log would take 13 seconds.
constexpr double kMaximumSeconds = 8;

struct Measured {
    int exitCode = -1; // -1: killed by a signal or by the test
    long peakMegabytes = 0;
    double seconds = 0;
    QString err;
};

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs the tool with its standard error in a file, and measures its peak memory from the kernel's account of
// this one child (wait4), which the sanitizers' own accounting does not cloud.
Measured runMeasured(const QStringList& arguments, const QString& errFile) {
    std::vector<QByteArray> storage{kBatchProgram.toLocal8Bit()};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray errPath = errFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    Measured measured;
    // A sanitizer build keeps freed memory in quarantine, which would count as the program's own; a small one
    // measures the program rather than the sanitizer.
    std::vector<QByteArray> environment;
    for (char** variable = environ; *variable; ++variable)
        if (!QByteArray(*variable).startsWith("ASAN_OPTIONS=")) environment.emplace_back(*variable);
    environment.push_back("ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=16");
    std::vector<char*> envp;
    for (QByteArray& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << kBatchProgram.toStdString();
        return measured;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (clock.elapsed() > 120000) { // a hang: end it, and let the case fail
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    measured.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    measured.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    measured.peakMegabytes = usage.ru_maxrss / 1024;
    QFile err(errFile);
    if (err.open(QIODevice::ReadOnly)) measured.err = QString::fromLocal8Bit(err.readAll());
    return measured;
}

// The plugin that behaves: counts the lines it sees and shows the count.
const QByteArray kGoodPlugin = "Option Explicit\r\n"
                               "Dim goodLines : goodLines = 0\r\n"
                               "Sub GoodLine(s) : goodLines = goodLines + 1 : End Sub\r\n"
                               "Sub GoodSummary() : AddCaption \"Gute Zeilen: \" & goodLines : End Sub\r\n"
                               "Register \"good\", \"Gut\", \"\", \"GoodLine\", \"GoodSummary\", False\r\n";

QByteArray thirteenLines() {
    QByteArray log;
    for (int i = 1; i <= 13; ++i)
        log += "[12:00:" + QByteArray::number(10 + i) + "] Sprecher: Zeile " + QByteArray::number(i) + "\r\n";
    return log;
}

struct HostileCase {
    const char* name;
    const char* file;     // the hostile plugin's file name
    QByteArray script;    // registers the ID "bad"
    QStringList reported; // what standard error must say
    QByteArray log = thirteenLines();
    QByteArray include = {}; // include.vbs, empty unless given
    double maximumSeconds = kMaximumSeconds;
    int timeoutSeconds = kTimeoutSeconds;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostilePlugins : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePlugins, NeitherCrashNorHangNorPassTheMemoryLimit) {
    const HostileCase& c = GetParam();
    QTemporaryDir dir;
    const auto file = [&dir](const QString& name) { return dir.filePath(name); };
    writeBytes(file("plugins/include.vbs"), c.include);
    writeBytes(file("plugins/include.js"), "");
    writeBytes(file("plugins/good.vbs"), kGoodPlugin);
    writeBytes(file(QStringLiteral("plugins/") + QLatin1String(c.file)), c.script);
    writeBytes(file("setup.ini"), "[settings]\r\nsecure=1\r\n[plugins]\r\ngood=1\r\nbad=1\r\n");
    writeBytes(file("Chat.log"), c.log);
    // The good plugin sees every line, and a log without line ends in pieces of the longest line.
    const qsizetype pieceLength = analysis::LineReader::MaxLineLength;
    const long logLines = c.log.contains('\n') ? c.log.count('\n') : (c.log.size() + pieceLength - 1) / pieceLength;

    const Measured run = runMeasured({file("Chat.log"), QStringLiteral("--plugins"), file("plugins"),
                                      QStringLiteral("--settings"), file("setup.ini"), QStringLiteral("--output"),
                                      file("page.html"), QStringLiteral("--timeout"), QString::number(c.timeoutSeconds),
                                      QStringLiteral("--memory-limit"), QString::number(kMemoryLimitMegabytes)},
                                     file("stderr.txt"));

    EXPECT_EQ(run.exitCode, batch::ExitOk) << "stderr:\n" << run.err.toStdString();
    EXPECT_LT(run.seconds, c.maximumSeconds);
    EXPECT_LE(run.peakMegabytes, kMemoryLimitMegabytes + kOvershootMegabytes);
    QFile page(file("page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "no page written";
    EXPECT_TRUE(page.readAll().contains("Gute Zeilen: " + QByteArray::number(logLines)))
        << "the good plugin's result is missing";
    for (const QString& text : c.reported)
        EXPECT_TRUE(run.err.contains(text)) << "missing: " << text.toStdString() << "\nstderr:\n"
                                            << run.err.toStdString();
    std::cout << "[          ] " << c.name << ": " << run.seconds << " s, peak " << run.peakMegabytes << " MB\n";
}

const QString kSwitchedOff = QStringLiteral("wurde für den Rest dieser Auswertung abgeschaltet");

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePlugins,
    ::testing::Values(
        // The host object as its own result window: the display methods would call themselves.
        HostileCase{"summary_window_is_the_host_object_vbs",
                    "bad.vbs",
                    "Sub BadSummary()\r\n    Set Plugin.SummaryWindow = Plugin\r\n    AddCaption \"x\"\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"\", \"BadSummary\", False\r\n",
                    {"Datei: bad.vbs", "Fehlercode: 13", "Zeile: 2"}},
        HostileCase{"summary_window_is_the_host_object_js",
                    "bad.js",
                    "function badSummary() {\r\n    Plugin.SummaryWindow = Plugin;\r\n    AddCaption('x');\r\n}\r\n"
                    "Register('bad', 'Schurke', '', '', 'badSummary', false);\r\n",
                    {"Datei: bad.js", "Fehlercode: 13", "Zeile: 2"}},
        // Text that runs itself again, at load time and on every line.
        HostileCase{"execute_runs_itself",
                    "bad.vbs",
                    "Dim t : t = \"Execute t\"\r\nOn Error Resume Next\r\nExecute t\r\nOn Error GoTo 0\r\n"
                    "Sub BadLine(s)\r\n    Execute t\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"BadLine\", \"\", False\r\n",
                    {"Fehlercode: 28", "Zeile: 6", "12 weitere Fehler"}},
        HostileCase{"eval_runs_itself",
                    "bad.vbs",
                    "Dim t : t = \"Eval(t)\"\r\nSub BadLine(s)\r\n    Dim x : x = Eval(t)\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"BadLine\", \"\", False\r\n",
                    {"Fehlercode: 28"}},
        // Endless loops: stopped once, then the plugin takes no further part.
        HostileCase{"endless_loop_vbs",
                    "bad.vbs",
                    "Sub BadLine(s)\r\n    On Error Resume Next\r\n    Do : Loop\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"BadLine\", \"\", False\r\n",
                    {"Fehlercode: -2147467260", kSwitchedOff}},
        HostileCase{"endless_loop_js",
                    "bad.js",
                    "function badLine(s) { for (;;) { try { } catch (e) { } } }\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {"Fehlercode: -2147467260", kSwitchedOff}},
        HostileCase{"endless_loop_in_the_summary",
                    "bad.vbs",
                    "Sub BadSummary()\r\n    Do : Loop\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"\", \"BadSummary\", False\r\n",
                    {kSwitchedOff}},
        // JavaScript features JScript never had, which escaped the time-out: promise jobs never run, and there is no
        // WebAssembly.
        HostileCase{"promise_chain_requeues_itself",
                    "bad.js",
                    "function again() { Promise.resolve().then(again); }\r\n"
                    "function badLine(s) { again(); }\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {}},
        HostileCase{"async_function_awaits_itself",
                    "bad.js",
                    "async function again() { await 0; again(); }\r\n"
                    "function badLine(s) { again(); }\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {}},
        HostileCase{"webassembly_endless_loop",
                    "bad.js",
                    // (module (func (export "f") (loop (br 0))))
                    "var bytes = new Uint8Array([0,97,115,109,1,0,0,0,1,4,1,96,0,0,3,2,1,0,7,5,1,1,102,0,0,10,9,1,"
                    "7,0,3,64,12,0,11,11]);\r\n"
                    "function badLine(s) { new WebAssembly.Instance(new WebAssembly.Module(bytes)).exports.f(); }\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {"'WebAssembly' ist undefiniert"}},
        // Memory without bound, in one call and over many.
        HostileCase{"string_doubles_vbs",
                    "bad.vbs",
                    "Sub BadLine(s)\r\n    On Error Resume Next\r\n    Dim x : x = s\r\n    Do : x = x & x : Loop\r\n"
                    "End Sub\r\nRegister \"bad\", \"Schurke\", \"\", \"BadLine\", \"\", False\r\n",
                    {"Fehlercode: 7", kSwitchedOff}},
        HostileCase{"global_array_grows_every_line_js",
                    "bad.js",
                    "var kept = [];\r\n"
                    "function badLine(s) { for (var i = 0; i < 25; i++) kept.push(new Array(1000000).fill(i)); }\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {"Fehlercode: 7", kSwitchedOff}},
        HostileCase{"dictionary_grows_every_line_vbs",
                    "bad.vbs",
                    "Dim kept : Set kept = CreateObject(\"Scripting.Dictionary\")\r\n"
                    "Sub BadLine(s)\r\n    Dim i\r\n    For i = 1 To 20000\r\n"
                    "        kept.Add kept.Count, String(5000, \"x\")\r\n    Next\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"BadLine\", \"\", False\r\n",
                    {"Fehlercode: 7", kSwitchedOff},
                    thirteenLines(),
                    {},
                    kMaximumSeconds * 2,
                    10}, // small allocations take their time; this case is about memory, not the time-out
        // A log without line ends: handed on in pieces, memory stays flat.
        HostileCase{"log_without_line_ends",
                    "bad.vbs",
                    "Register \"bad\", \"Schurke\", \"\", \"\", \"\", False\r\n",
                    {},
                    QByteArray(40 * 1024 * 1024, '\0')},
        // A line procedure that registers its plugin again: new entries join from the next line.
        HostileCase{"register_in_the_line_procedure",
                    "bad.js",
                    "function badLine(s) { Register('bad', 'Schurke', '', 'badLine', '', false); }\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {}},
        // Errors that used to be lost or misplaced.
        HostileCase{"tostring_throws_in_a_host_call",
                    "bad.js",
                    "function badSummary() {\r\n"
                    "    AddCaption({toString: function () { throw new Error('boom'); }});\r\n}\r\n"
                    "Register('bad', 'Schurke', '', '', 'badSummary', false);\r\n",
                    {"Datei: bad.js", "Zeile: 2", "Fehler: boom"}},
        HostileCase{"error_in_an_include_helper",
                    "bad.vbs",
                    "Sub BadLine(s)\r\n    Dim n : n = Teile(s)\r\nEnd Sub\r\n"
                    "Register \"bad\", \"Schurke\", \"\", \"BadLine\", \"\", False\r\n",
                    {"Datei: include.vbs", "Zeile: 3", "Fehlercode: 11"},
                    thirteenLines(),
                    "' Hilfsfunktionen\r\nFunction Teile(s)\r\n    Teile = Len(s) / 0\r\nEnd Function\r\n"},
        HostileCase{"activex_failure_at_the_plugins_line",
                    "bad.js",
                    "function badLine(s) {\r\n    var o = new ActiveXObject('Gibt.Es.Nicht');\r\n}\r\n"
                    "Register('bad', 'Schurke', '', 'badLine', '', false);\r\n",
                    {"Datei: bad.js", "Zeile: 2", "Fehlercode: 429"}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

} // namespace
