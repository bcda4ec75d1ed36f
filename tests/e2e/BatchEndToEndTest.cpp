// quillmeter-batch as users run it: the shipped plugins over a generated log, every figure on the page checked
// against figures computed here from the same lines; the exit codes; script errors on standard error.
#include "ChatFigures.h"
#include "ChatLogGenerator.h"
#include "batch/BatchOptions.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace {

// Path of the tool under test, taken from a macro that the build has to define.
const QString kBatchProgram = QStringLiteral(QM_BATCH_PROGRAM);
// Folder of the shipped plugins; the failing-plugin test also copies its include scripts from
// here, and {plugins} in exit cases stands for it.
const QString kShippedPlugins = QStringLiteral(QM_SHIPPED_PLUGINS);

// exitCode stays -1 when the process did not end normally; out and err are decoded with the local
// 8-bit encoding.
struct BatchRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool as a user would, without QT_QPA_PLATFORM: the tool must do without a display by itself.
BatchRun runBatch(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The display variables go too, so the tool cannot reach a display server in any way.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(kBatchProgram, arguments);
    // Two minutes. EXPECT rather than ASSERT, so whatever the process wrote is still read and
    // returned.
    EXPECT_TRUE(process.waitForFinished(120000)) << "quillmeter-batch did not finish";
    BatchRun run;
    // After a crash the exit code has no meaning, so -1 marks it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders first, so names such as "broken/include.vbs" work; the ASSERT
    // inside a helper only leaves this helper, and the calling test goes on.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, so comparisons against it fail instead of the test
    // stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines in every form the plugins' helpers know, and the awkward ones: no time stamp, an hour past 23, blanks
// only, empty brackets, "|" in names, names that are special in JScript objects, umlauts in upper case.
const QStringList kHandwrittenFirst = {
    QStringLiteral("23:59 Zoë: Grüße aus dem Süden, größer ÄRGER heute!"),
    QStringLiteral("23:58:59 Zoë: noch eine Nachricht"),
    QStringLiteral("Quentin: ohne Zeitstempel, aber mit Sprecher"),
    QStringLiteral("[07:15] <Ümit> Straße   mit  mehreren   Leerzeichen "),
    QStringLiteral("Der Server startet neu: gleich geht es weiter"),
    QStringLiteral("[12:00:00] [] leerer Kanal"),
    QStringLiteral("[]"),
    QStringLiteral("   "),
    QString(),
    QStringLiteral("[Handel] constructor: __proto__ toString hasOwnProperty valueOf"),
    QStringLiteral("[Handel] __proto__: constructor constructor"),
    QStringLiteral("<> leerer Sprecher"),
    QStringLiteral("[13:37:00] [Gilde|Zwei] A|B: Trennzeichen im Namen"),
    QStringLiteral("18:00:00 [Gruppe] Nora:"),
    QStringLiteral("\t[09:00:00] Tabulator am Anfang"),
};
// Appended after the generated lines: an empty line, a message repeated five times, and an hour of
// 25 that the expected figures take as the last stamp but leave out of the hours.
const QStringList kHandwrittenLast = {
    QString(),
    QStringLiteral("[18:30:00] [Gilde] Langredner: ") +
        QStringLiteral("Dies ist eine sehr lange Nachricht über Schwerter, Drachen und Heiltränke. ").repeated(5),
    QStringLiteral("[25:61:00] [Gilde] Falk: Uhrzeit außerhalb des Tages"),
};

// A log of generated lines between the handwritten ones, CR LF line ends, Windows-1252.
struct Log {
    // The text of each line as the expected figures see it.
    QStringList lines;
    // The same lines as the tool reads them: Windows-1252 with CR LF after each one, the last one
    // included.
    QByteArray bytes;
};

Log makeLog(long long generatedLines, std::uint64_t seed) {
    Log log;
    log.lines = kHandwrittenFirst;
    genlog::ChatLogGenerator generator(seed);
    for (long long i = 0; i < generatedLines; ++i)
        log.lines.append(text::fromWindows1252(QByteArray::fromStdString(generator.nextLine())));
    log.lines.append(kHandwrittenLast);
    for (const QString& line : log.lines)
        log.bytes += text::toWindows1252(line, text::C1Controls::Unmappable) + "\r\n";
    return log;
}

QByteArray settingsActivating(const QStringList& ids) {
    // secure=1 and one "id=1" per plugin under [plugins]; ids are written as Latin-1, and an empty
    // list leaves the section empty.
    QByteArray ini = "[settings]\r\nsecure=1\r\n[plugins]\r\n";
    for (const QString& id : ids)
        ini += id.toLatin1() + "=1\r\n";
    return ini;
}

// All five shipped plugin ids, activated in setup.ini.
const QStringList kShippedIds = {QStringLiteral("qm.allgemein"), QStringLiteral("qm.stunden"),
                                 QStringLiteral("qm.kanaele"), QStringLiteral("qm.sprecher"),
                                 QStringLiteral("qm.woerter")};

// One folder for the whole suite: the log, a settings file with every shipped plugin on, and a plugins folder
// whose include script does not compile.
class Workspace {
public:
    // 1500 generated lines with a fixed seed between the handwritten ones. The broken folder pairs
    // a VBScript include with an unclosed Sub and a valid JScript include, for the IncludeFails
    // case.
    Workspace() : log(makeLog(1500, 11)) {
        writeBytes(file("Chat.log"), log.bytes);
        writeBytes(file("setup.ini"), settingsActivating(kShippedIds));
        writeBytes(file("broken/include.vbs"), "Sub Kaputt(\r\n");
        writeBytes(file("broken/include.js"), "var ok = 1;\r\n");
    }
    // A path inside the temporary folder; a name with slashes gives a subfolder.
    [[nodiscard]] QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Log log;
};

Workspace& workspace() {
    // Built on first use and shared by every test, so each test writes its output under its own
    // names; the temporary folder is removed at program exit.
    static Workspace shared;
    return shared;
}

// The width defaults to 800, which the frame width of 765 in the first test depends on.
QStringList shippedRun(const QString& output, const QString& width = QStringLiteral("800")) {
    return {workspace().file("Chat.log"),
            QStringLiteral("--plugins"),
            kShippedPlugins,
            QStringLiteral("--settings"),
            workspace().file("setup.ini"),
            QStringLiteral("--output"),
            output,
            QStringLiteral("--width"),
            width};
}

// One text line per item, so a mismatch shows up as a readable diff of two texts.
QStringList described(const std::vector<e2e::PageItem>& items) {
    QStringList lines;
    for (const e2e::PageItem& item : items)
        lines.append(item.describe());
    return lines;
}

TEST(BatchEndToEnd, ShippedPluginsShowTheFiguresOfTheLog) {
    const QString page = workspace().file("page.html");
    const BatchRun run = runBatch(shippedRun(page));
    ASSERT_EQ(run.exitCode, batch::ExitOk) << run.err.toStdString();
    // A successful run must also write no error report to standard error.
    EXPECT_FALSE(run.err.contains(QStringLiteral("Fehler"))) << run.err.toStdString();

    QString error;
    const std::vector<e2e::PageItem> shown = e2e::readPage(readBytes(page), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::vector<e2e::PageItem> expected = e2e::expectedItems(workspace().log.lines);
    // Compares the descriptions first to print every difference, then the sizes, because the loop
    // below indexes expected by the position in shown.
    EXPECT_EQ(described(shown).join(u'\n').toStdString(), described(expected).join(u'\n').toStdString());
    ASSERT_EQ(shown.size(), expected.size());

    // Every bar: its pieces in the colours of the keys of the rows above it, each as wide as its share, and the
    // frame as wide as the window laid out at 800 pixels allows: from 128 twips to 128 + 800 * 15 - 255 - 256,
    // each edge rounded to whole pixels (9 to 774).
    QStringList keys;
    int bars = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const e2e::PageItem& item = shown[i];
        // Each caption starts a new section, so only the keys of the current section belong to its
        // bar.
        if (item.kind == e2e::PageItem::Kind::Caption) keys.clear();
        if (item.hasKey) keys.append(item.keyColor);
        if (item.kind != e2e::PageItem::Kind::Bar) continue;
        ++bars;
        EXPECT_EQ(item.pieceColors.join(u' ').toStdString(), keys.join(u' ').toStdString()) << "bar " << bars;
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "bar " << bars << ": colours repeat";
        // 774 - 9 = 765 pixels.
        EXPECT_EQ(item.frameWidth, 765);
        // The item lists matched above, so index i points to the same bar in both.
        const std::vector<long long>& counts = expected[i].counts;
        long long sum = 0;
        for (long long c : counts)
            sum += c;
        // Stops here, before pieceWidths[p] is read past its end.
        ASSERT_EQ(item.pieceWidths.size(), counts.size());
        // The pieces tile the frame: no pixel column left white between them or at the frame's end.
        double covered = 0;
        for (double width : item.pieceWidths)
            covered += width;
        // Widths come from whole pixel values, so the sum can be compared exactly.
        EXPECT_EQ(covered, item.frameWidth) << "bar " << bars;
        for (std::size_t p = 0; p < counts.size(); ++p)
            EXPECT_NEAR(item.pieceWidths[p], item.frameWidth * static_cast<double>(counts[p]) / sum, 1.5)
                << "bar " << bars << ", piece " << p;
    }
    // The hours, channels and speakers each have one bar; the words section has none.
    EXPECT_EQ(bars, 3);
}

TEST(BatchEndToEnd, ProfileListsEveryPluginOnStandardErrorAndLeavesThePageAsItIs) {
    const QString plain = workspace().file("plain.html");
    const QString profiled = workspace().file("profiled.html");
    ASSERT_EQ(runBatch(shippedRun(plain)).exitCode, batch::ExitOk);
    const BatchRun run = runBatch(shippedRun(profiled) << QStringLiteral("--profile"));
    ASSERT_EQ(run.exitCode, batch::ExitOk) << run.err.toStdString();

    // --profile must not change a single byte of the page.
    EXPECT_EQ(readBytes(profiled), readBytes(plain));
    // Keeps the rows that name a .vbs or .js file followed by a blank.
    const QStringList table = run.err.split(u'\n').filter(QRegularExpression(QStringLiteral("\\.(vbs|js) ")));
    QStringList files;
    for (const QString& row : table)
        files.append(row.section(QRegularExpression(QStringLiteral("\\s{2,}")), 1, 1));
    // Registration order: the VBScript plugins first, then the JScript ones, each by name.
    EXPECT_EQ(files.join(u' ').toStdString(), "allgemein.vbs stunden.vbs kanaele.js sprecher.js woerter.js")
        << run.err.toStdString();
    // The table ends with a row for the whole run.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Auswertung gesamt"))) << run.err.toStdString();
}

TEST(BatchEndToEnd, ScriptErrorsGoToStandardErrorOncePerPluginAndThePageIsStillWritten) {
    const QString plugins = workspace().file("failing");
    // A folder holding only copies of the shipped include scripts and one failing plugin.
    QDir().mkpath(plugins);
    for (const QString& include : {QStringLiteral("include.vbs"), QStringLiteral("include.js")})
        QFile::copy(QDir(kShippedPlugins).filePath(include), QDir(plugins).filePath(include));
    // The handler reads length from a property that a line does not have, so it throws for every
    // line it is given.
    writeBytes(QDir(plugins).filePath("fehler.js"),
               "Register(\"test.fehler\", \"Fehlerhaft\", \"\", \"failingLine\", \"\", false);\r\n"
               "function failingLine(line) { return line.gibtEsNicht.length; }\r\n");
    writeBytes(workspace().file("failing.ini"), settingsActivating({QStringLiteral("test.fehler")}));
    const QString page = workspace().file("failing.html");

    const BatchRun run =
        runBatch({workspace().file("Chat.log"), QStringLiteral("--plugins"), plugins, QStringLiteral("--settings"),
                  workspace().file("failing.ini"), QStringLiteral("--output"), page});

    EXPECT_EQ(run.exitCode, batch::ExitOk) << run.err.toStdString();
    // The failure is reported in full only once, although the handler fails for every line.
    EXPECT_EQ(run.err.count(QStringLiteral("Bei der Compilierung eines Plugins ist ein Fehler aufgetreten!")), 1)
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Datei: fehler.js"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Fehlercode: "))) << run.err.toStdString();
    const long long lines = workspace().log.lines.size();
    // The test expects one call per line of the log, empty lines included: one reported in full,
    // the rest counted.
    EXPECT_TRUE(run.err.contains(QString::number(lines - 1) + QStringLiteral(" weitere Fehler")))
        << run.err.toStdString();
    // The page still carries the failing plugin's title.
    EXPECT_TRUE(readBytes(page).contains("Fehlerhaft"));
}

// --output - writes the same page to standard output (and nothing else there); the report stays on standard error.
TEST(BatchEndToEnd, ThePageGoesToStandardOutputWhenAskedFor) {
    const QString page = workspace().file("stdout-compare.html");
    const BatchRun toFile = runBatch(shippedRun(page));
    ASSERT_EQ(toFile.exitCode, batch::ExitOk) << toFile.err.toStdString();
    // QProcess directly, and not runBatch, so standard output is compared as raw bytes.
    QProcess process;
    process.start(kBatchProgram, shippedRun(QStringLiteral("-")));
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), batch::ExitOk) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), readBytes(page));
    // "-" must not be taken as a file name.
    EXPECT_FALSE(QFileInfo::exists(workspace().file("-")));
}

// Without an active plugin the page is written all the same, and the report says why it shows no results.
TEST(BatchEndToEnd, NoActivePluginIsReportedAndThePageIsStillWritten) {
    // No [plugins] section, so no plugin is switched on.
    writeBytes(workspace().file("none.ini"), "[settings]\r\nsecure=1\r\n");
    const QString page = workspace().file("none.html");
    const BatchRun run =
        runBatch({workspace().file("Chat.log"), QStringLiteral("--plugins"), kShippedPlugins,
                  QStringLiteral("--settings"), workspace().file("none.ini"), QStringLiteral("--output"), page});
    EXPECT_EQ(run.exitCode, batch::ExitOk) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Kein Plugin ist aktiv."))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("ist kein Plugin eingeschaltet"))) << run.err.toStdString();
    // The page is written through to its closing tag.
    EXPECT_TRUE(readBytes(page).contains("</html>"));
}

// Each case gives the arguments, the expected exit code and a text that must appear in the output.
struct ExitCase {
    const char* name;
    QStringList arguments; // "{dir}" stands for the workspace folder
    int exitCode;
    QString message; // in standard error, or in standard output for --help
};

// Google Test prints a parameter by its case name instead of dumping its bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchExitCodes : public testing::TestWithParam<ExitCase> {};

TEST_P(BatchExitCodes, SaysWhatWentWrong) {
    QStringList arguments;
    // Copied by value so that replace leaves the parameter alone; {plugins} is replaced as well.
    for (QString argument : GetParam().arguments)
        arguments.append(argument.replace(QStringLiteral("{dir}"), workspace().dir.path())
                             .replace(QStringLiteral("{plugins}"), kShippedPlugins));
    const BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().message) || run.out.contains(GetParam().message))
        << "stderr: " << run.err.toStdString() << "\nstdout: " << run.out.toStdString();
}

// The names of the cases become test names, so they must be unique and made of letters and digits.
// IncludeFails uses the broken include folder, and PageNotWritable aims at folders that do not
// exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchExitCodes,
    testing::Values(
        ExitCase{"Help", {"--help"}, batch::ExitOk, "Rückgabewerte"},
        ExitCase{
            "MissingLog",
            {"{dir}/fehlt.log", "--plugins", "{plugins}", "--settings", "{dir}/setup.ini", "--output", "{dir}/x.html"},
            batch::ExitLogUnreadable,
            "fehlt.log"},
        ExitCase{"NoLog", {"--width", "900"}, batch::ExitBadArguments, "keine Log-Datei"},
        ExitCase{"UnknownOption", {"{dir}/Chat.log", "--farbe", "rot"}, batch::ExitBadArguments, "Unbekannte Option"},
        ExitCase{"WidthNotANumber", {"{dir}/Chat.log", "--width", "breit"}, batch::ExitBadArguments, "Breite"},
        ExitCase{"TimeoutZero", {"{dir}/Chat.log", "--timeout", "0"}, batch::ExitBadArguments, "Zeitgrenze"},
        ExitCase{"MemoryLimitTooSmall",
                 {"{dir}/Chat.log", "--memory-limit", "10"},
                 batch::ExitBadArguments,
                 "Speichergrenze"},
        ExitCase{"ValueMissing", {"{dir}/Chat.log", "--output"}, batch::ExitBadArguments, "fehlt der Wert"},
        ExitCase{"PluginsFolderMissing",
                 {"{dir}/Chat.log", "--plugins", "{dir}/nirgends"},
                 batch::ExitBadArguments,
                 "nirgends"},
        ExitCase{"SettingsMissing",
                 {"{dir}/Chat.log", "--plugins", "{plugins}", "--settings", "{dir}/fehlt.ini"},
                 batch::ExitBadArguments,
                 "fehlt.ini"},
        ExitCase{"IncludeFails",
                 {"{dir}/Chat.log", "--plugins", "{dir}/broken", "--settings", "{dir}/setup.ini", "--output",
                  "{dir}/x.html"},
                 batch::ExitIncludeFailed,
                 "Include-Script konnte nicht geladen werden!"},
        ExitCase{"PageNotWritable",
                 {"{dir}/Chat.log", "--plugins", "{plugins}", "--settings", "{dir}/setup.ini", "--output",
                  "{dir}/kein/ordner/seite.html"},
                 batch::ExitPageNotWritten,
                 "seite.html"}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// width and logFile are only checked when valid is true; profile and both limits default to off
// and unset.
struct ArgumentCase {
    const char* name;
    QStringList arguments;
    bool valid;
    int width;
    QString logFile;
    bool profile = false;
    std::optional<int> timeoutSeconds = std::nullopt;
    std::optional<int> memoryLimitMegabytes = std::nullopt;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(BatchArguments, AreReadAsDocumented) {
    // Parses in-process without starting the tool.
    const batch::ParsedArguments parsed = batch::parseBatchArguments(GetParam().arguments);
    ASSERT_EQ(parsed.options.has_value(), GetParam().valid) << parsed.error.toStdString();
    if (!parsed.options) return;
    EXPECT_EQ(parsed.options->width, GetParam().width);
    EXPECT_EQ(parsed.options->logFile, GetParam().logFile);
    EXPECT_EQ(parsed.options->profile, GetParam().profile);
    EXPECT_EQ(parsed.options->timeoutSeconds, GetParam().timeoutSeconds);
    EXPECT_EQ(parsed.options->memoryLimitMegabytes, GetParam().memoryLimitMegabytes);
}

// 199 is rejected while 20000 is accepted; after "--" every argument, even "--profile", is taken
// as the log.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchArguments,
    testing::Values(ArgumentCase{"DefaultWidth", {"a.log"}, true, 800, "a.log"},
                    ArgumentCase{"WidthWithEquals", {"--width=1024", "a.log"}, true, 1024, "a.log"},
                    ArgumentCase{"LogAfterDoubleDash", {"--", "--seltsam.log"}, true, 800, "--seltsam.log"},
                    ArgumentCase{"WidthTooSmall", {"a.log", "--width", "199"}, false, 0, ""},
                    ArgumentCase{"WidthLargest", {"a.log", "--width", "20000"}, true, 20000, "a.log"},
                    ArgumentCase{"TwoLogs", {"a.log", "b.log"}, false, 0, ""},
                    ArgumentCase{"EmptyValue", {"a.log", "--output="}, false, 0, ""},
                    ArgumentCase{"Profile", {"--profile", "a.log"}, true, 800, "a.log", true},
                    ArgumentCase{"ProfileTakesNoValue", {"a.log", "--profile=ja"}, false, 0, ""},
                    ArgumentCase{"ProfileAfterDoubleDashIsTheLog", {"--", "--profile"}, true, 800, "--profile"},
                    ArgumentCase{
                        "Limits", {"a.log", "--timeout", "3", "--memory-limit=512"}, true, 800, "a.log", false, 3, 512},
                    ArgumentCase{"TimeoutNotWhole", {"a.log", "--timeout", "1.5"}, false, 0, ""}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

} // namespace
