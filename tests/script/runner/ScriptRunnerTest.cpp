// quillmeter-script run as a process on small script files: standard output, standard error, exit status.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The script is written under file into a temporary directory; the name's suffix chooses the
// language, as the upper.VBS row shows.
struct RunnerCase {
    const char* name;      // the test's name
    const char* file;      // file name of the script
    QByteArray bytes;      // its content as stored
    QStringList arguments; // extra command-line arguments
    const char* output;    // expected standard output (UTF-8)
    const char* errors;    // expected standard error (UTF-8)
    // 0 for a finished run, 1 after an error, or the value given to WScript.Quit.
    int exitCode;
};

// Names a failing row by its name instead of dumping its bytes.
void PrintTo(const RunnerCase& c, std::ostream* os) {
    *os << c.name;
}

struct Result {
    QString output;
    QString errors;
    int exitCode;
};

// Starts the runner binary at the path built in as QM_SCRIPT_RUNNER, with the script first and the
// extra arguments after it. LC_ALL and LANG fix the number format: under de_DE, 1.5 prints as
// "1,5". It waits at most 60 seconds; a timeout fails the expectation but still returns what was
// read. Both streams are decoded as UTF-8.
Result runScript(const QString& path, const QStringList& arguments, const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QM_SCRIPT_RUNNER), QStringList{path} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()),
            process.exitCode()};
}

class ScriptRunnerTest : public ::testing::TestWithParam<RunnerCase> {
protected:
    // Each row gets its own temporary directory, removed with the fixture.
    QTemporaryDir dir;
};

TEST_P(ScriptRunnerTest, PrintsWhatTheScriptSays) {
    const RunnerCase& c = GetParam();
    const QString path = dir.filePath(QString::fromUtf8(c.file));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go to disk unchanged, so encodings and byte-order marks reach the runner as given.
    file.write(c.bytes);
    file.close();

    const Result result = runScript(path, c.arguments, QStringLiteral("de_DE.UTF-8"));
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(result.output.toStdString(), std::string(c.output));
    EXPECT_EQ(result.errors.toStdString(), std::string(c.errors));
    EXPECT_EQ(result.exitCode, c.exitCode);
}

// Expected standard error of the fehler.js row: the error source, a fixed message, a blank line,
// then file, error code, line, character and description.
const char* const kJsError =
    "JScript-Laufzeitfehler\n"
    "Bei der Compilierung eines Plugins ist ein Fehler aufgetreten!\n\n"
    "Datei: fehler.js\nFehlercode: 5009\nZeile: 2\nZeichen: 11\nFehler: 'gibtsnicht' ist undefiniert\n";

// Echo joins its arguments with single blanks and ends with a line feed; undefined and null print
// as nothing, hence "false  ". A number on its own follows the locale (1,5), while an array
// converts itself (1,2.5). Arguments count from 0, and an index out of range is error 9 with exit
// status 1. Quit(3) stops the script and exits with 3. A compile error runs nothing, so "los" is
// never printed.
INSTANTIATE_TEST_SUITE_P(
    JScript, ScriptRunnerTest,
    ::testing::Values(
        RunnerCase{"EchoConvertsValues",
                   "echo.js",
                   "WScript.Echo('a', 1.5, 2, true, false, undefined, null);\r\nWScript.Echo();\r\n"
                   "WScript.Echo([1, 2.5]);",
                   {},
                   "a 1,5 2 true false  \n\n1,2.5\n",
                   "",
                   0},
        RunnerCase{"ArgumentsCountFromZero",
                   "args.js",
                   "var a = WScript.Arguments; WScript.Echo(a.Count(), a.length, a.Item(0), a(1));\r\n"
                   "for (var e = new Enumerator(a); !e.atEnd(); e.moveNext()) WScript.Echo(e.item());",
                   {"eins", "zwei drei"},
                   "2 2 eins zwei drei\neins\nzwei drei\n",
                   "",
                   0},
        RunnerCase{"ArgumentOutOfRange",
                   "range.js",
                   "WScript.Arguments.Item(0);",
                   {},
                   "",
                   "JScript-Laufzeitfehler\nBei der Compilierung eines Plugins ist ein Fehler aufgetreten!\n\n"
                   "Datei: range.js\nFehlercode: 9\nZeile: 1\nZeichen: 23\nFehler: Index außerhalb des gültigen "
                   "Bereichs\n",
                   1},
        RunnerCase{"QuitEndsWithStatus",
                   "quit.js",
                   "WScript.Echo('vor'); WScript.Quit(3); WScript.Echo('nach');",
                   {},
                   "vor\n",
                   "",
                   3},
        RunnerCase{"RuntimeErrorInTheProgramsWords",
                   "fehler.js",
                   "WScript.Echo('los');\r\ngibtsnicht();",
                   {},
                   "los\n",
                   kJsError,
                   1},
        RunnerCase{"CompileErrorRunsNothing",
                   "syntax.js",
                   "WScript.Echo('los');\nvar = 1;",
                   {},
                   "",
                   "JScript-Kompilierungsfehler\nBei der Compilierung eines Plugins ist ein Fehler aufgetreten!\n\n"
                   "Datei: syntax.js\nFehlercode: 1002\nZeile: 2\nZeichen: 0\nFehler: Syntaxfehler\n",
                   1},
        RunnerCase{"Windows1252Text", "ansi.js", "WScript.Echo('\xe4\xf6\xfc \x80');", {}, "äöü €\n", "", 0},
        RunnerCase{"Utf8WithByteOrderMark", "utf8.js", "\xef\xbb\xbfWScript.Echo('\xc3\xa4');", {}, "ä\n", "", 0},
        // Only a name ending in exactly "vbs" is VBScript.
        RunnerCase{"UpperCaseVbsIsJScript", "upper.VBS", "WScript.Echo(typeof [].map);", {}, "function\n", "", 0},
        // An object shows as String(value): its toString, a date in JScript's format.
        RunnerCase{"EchoShowsAnObjectAsText",
                   "objekt.js",
                   "WScript.Echo({ toString: function () { return 'eigen'; } }, new Date(NaN), [0.5, 'a']);",
                   {},
                   "eigen NaN 0.5,a\n",
                   "",
                   0}));

// The text in UTF-16 little endian after its byte-order mark, as Windows editors save "Unicode" files.
QByteArray utf16WithByteOrderMark(const QString& text) {
    // UTF-16 little endian: the marker bytes FF FE, then each code unit low byte first, e.g. ü
    // (U+00FC) gives FC 00.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// VBScript prints True as -1 and False as 0, numbers with the decimal comma, and CSng(1 / 3) as
// 0,3333333. Arguments.Item(0) is the first argument, and For Each walks them in order. An object
// shows its default property's value.
INSTANTIATE_TEST_SUITE_P(
    VBScript, ScriptRunnerTest,
    ::testing::Values(RunnerCase{"EchoConvertsValues",
                                 "echo.vbs",
                                 "WScript.Echo \"a\", 1.5, True, False, CSng(1 / 3)\r\n"
                                 "WScript.Echo WScript.Arguments.Count, WScript.Arguments.Item(0)\r\n"
                                 "For Each a In WScript.Arguments : WScript.Echo a : Next",
                                 {"x", "y"},
                                 "a 1,5 -1 0 0,3333333\n2 x\nx\ny\n",
                                 "",
                                 0},
                      // An object shows its default member's value, as any text conversion does.
                      RunnerCase{"EchoShowsAnObjectsDefaultValue",
                                 "objekt.vbs",
                                 "Class Zaehler\r\n"
                                 "    Public Default Property Get Wert() : Wert = CSng(1) / 4 : "
                                 "End Property\r\n"
                                 "End Class\r\n"
                                 "Dim z : Set z = New Zaehler\r\n"
                                 "WScript.Echo z, \"und\", z & \"\"",
                                 {},
                                 "0,25 und 0,25\n",
                                 "",
                                 0},

                      RunnerCase{
                          "Utf16WithByteOrderMark",
                          "unicode.vbs",
                          utf16WithByteOrderMark(QStringLiteral("Option Explicit\r\n\r\nWScript.Echo \"Grüße \" & "
                                                                "ChrW(8364)\r\n")),
                          {},
                          "Grüße €\n",
                          "",
                          0}));

// A missing script gives exit status 1, a message naming the quoted path, and no standard output.
TEST(ScriptRunner, MissingFileIsReported) {
    const Result result = runScript(QStringLiteral("/nicht/da.js"), {}, QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.startsWith(QStringLiteral("Die Datei \"/nicht/da.js\" kann nicht gelesen werden")));
    EXPECT_TRUE(result.output.isEmpty());
}

} // namespace
