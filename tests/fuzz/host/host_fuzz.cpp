// Fuzzes the host side of both engines: the input chooses the statements of a plugin, which call the host
// object's methods and properties, the registry's and the result window's, with arguments of every kind (texts,
// numbers at and past every limit, Booleans, Null and Nothing, host objects, script objects, arrays, dates,
// functions, values whose conversion throws). The plugin runs through a whole analysis of a small log, in its
// loading, initialisation, line and summary procedures. Errors are expected; a crash, a sanitizer report, or an
// engine that no longer works afterwards is a finding.
//
// Built twice, once per language (QM_FUZZ_JSCRIPT selects JScript).
#include "analysis/AnalysisSession.h"
#include "result/frmSummary.h"
#include "script/MemoryGuard.h"
#include "toolkit/Seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

#ifdef QM_FUZZ_JSCRIPT
// Chosen at build time, so one binary only ever writes and runs plugins in one language.
constexpr bool kJScript = true;
#else
constexpr bool kJScript = false;
#endif

// Reads choices from the input; past its end every choice is the first.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Takes one byte and folds it into the range with a modulo. For example, byte 200 with count 6
    // gives 2. A count of zero consumes no byte, and past the end every pick is 0.
    [[nodiscard]] std::size_t pick(std::size_t count) {
        if (count == 0) return 0;
        const std::size_t byte = m_pos < m_size ? m_data[m_pos++] : 0;
        return byte % count;
    }
    // N is deduced from the array, so an entry added to a value or name table is picked without
    // changing any count.
    template <std::size_t N> [[nodiscard]] const char* pick(const char* const (&items)[N]) { return items[pick(N)]; }
    // procedureBody stops on this, so a short input yields short procedures, while the plugin's
    // frame stays complete.
    [[nodiscard]] bool done() const { return m_pos >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Values of every kind, in each language's spelling. `s` is the line in the line procedure (Empty elsewhere).
const char* const kVbsValues[] = {"\"\"",
                                  "\"x\"",
                                  "\"Zeile\"",
                                  "String(300, \"|\")",
                                  "\"1|2|3\"",
                                  "\"30|10\"",
                                  "\"255|-1\"",
                                  "\"a|b|c\"",
                                  "\"1e308|1e308\"",
                                  "\"-2147483648|2147483647\"",
                                  "\"2147483647|2147483647\"",
                                  "\"0|0\"",
                                  "\"1|\"",
                                  "\"|\"",
                                  "Space(70000)",
                                  "String(257, \"1\") & \"|\"",
                                  "Replace(Space(600), \" \", \"1|\")",
                                  "ChrW(228) & ChrW(8364)",
                                  "ChrW(0)",
                                  "0",
                                  "-1",
                                  "1",
                                  "3",
                                  "255",
                                  "32767",
                                  "32768",
                                  "65535",
                                  "2147483647",
                                  "-2147483648",
                                  "2147483648",
                                  "1E+300",
                                  "-1E+300",
                                  "-0.5",
                                  "0.5",
                                  "2.5",
                                  "True",
                                  "False",
                                  "Null",
                                  "Empty",
                                  "Nothing",
                                  "Plugin",
                                  "Plugin.PluginFunctions",
                                  "Plugin.SummaryWindow",
                                  "PluginFunctions.Item(1)",
                                  "fzDict",
                                  "New FzBox",
                                  "Array()",
                                  "Array(1, \"a\", Null)",
                                  "Array(Array(1, 2), \"x\")",
                                  "Now",
                                  "CDate(\"2024-02-29\")",
                                  "CCur(1.5)",
                                  "CByte(7)",
                                  "CSng(0.1)",
                                  "s",
                                  "fzKept",
                                  "Plugin.LogFile",
                                  "Plugin.CurFile"};

// "s" and "fzKept" name variables declared in the plugin's prologue, so these values are valid in
// every procedure.
const char* const kJsValues[] = {"''",
                                 "'x'",
                                 "'Zeile'",
                                 "new Array(301).join('|')",
                                 "'1|2|3'",
                                 "'30|10'",
                                 "'255|-1'",
                                 "'a|b|c'",
                                 "'1e308|1e308'",
                                 "'-2147483648|2147483647'",
                                 "'0|0'",
                                 "'1|'",
                                 "'|'",
                                 "new Array(70001).join(' ')",
                                 "new Array(258).join('1') + '|'",
                                 "'\\u00e4\\u20ac'",
                                 "'\\u0000'",
                                 "0",
                                 "-1",
                                 "1",
                                 "3",
                                 "255",
                                 "65535",
                                 "2147483647",
                                 "-2147483648",
                                 "2147483648",
                                 "1e300",
                                 "-1e300",
                                 "-0.5",
                                 "0.5",
                                 "2.5",
                                 "NaN",
                                 "Infinity",
                                 "-Infinity",
                                 "true",
                                 "false",
                                 "null",
                                 "undefined",
                                 "Plugin",
                                 "Plugin.PluginFunctions",
                                 "Plugin.SummaryWindow",
                                 "Plugin.PluginFunctions.Item(1)",
                                 "fzDict",
                                 "{}",
                                 "[]",
                                 "[1, 'a', null]",
                                 "[[1, [2, [3]]], 'x']",
                                 "new Date(0)",
                                 "new Date(NaN)",
                                 "function () { return 1; }",
                                 "{toString: function () { return 't'; }}",
                                 "{toString: function () { throw new Error('boom'); }}",
                                 "{valueOf: function () { return 5; }}",
                                 "Symbol('s')",
                                 "10n",
                                 "s",
                                 "fzKept",
                                 "Plugin.LogFile",
                                 "new Enumerator(Plugin.PluginFunctions)",
                                 "Object.create(null)"};

// Members of the host object, the registry, its entries and the result window, with the argument counts they
// take and some they do not.
const char* const kPluginMethods[] = {"Register", "SetState", "AddCaption", "AddTextBox", "AddTextValue", "AddBar"};
const char* const kPluginProperties[] = {"PluginFunctions", "CurFile", "LogFile", "SummaryWindow", "NoSuchMember"};
const char* const kEntryFields[] = {"Name", "InitFunc", "LineFunc", "SummaryFunc", "file", "Active", "ID", "NoChat"};
const char* const kWindowMethods[] = {"ClearDisplay",   "Form_Resize",     "AddCaption",
                                      "AddTextDisplay", "AddValueDisplay", "AddBar"};

// Turns the input's bytes into plugin source. Each method consumes its picks in call order, so the
// same input always yields the same plugin.
class PluginWriter {
public:
    explicit PluginWriter(Choices& choices) : m_choices(choices) {}

    QString value() { return QString::fromLatin1(kJScript ? m_choices.pick(kJsValues) : m_choices.pick(kVbsValues)); }

    // Each argument takes its own pick, so a call's arguments are independent values from the
    // tables.
    QString arguments(std::size_t count) {
        QStringList list;
        for (std::size_t i = 0; i < count; ++i)
            list.append(value());
        return list.join(QStringLiteral(", "));
    }

    // A call with the right number of arguments most of the time, and now and then one too few or too many.
    QString call(const QString& target, const char* method, std::size_t rightCount) {
        // Of the six residues, 0 gives one argument fewer (never below zero), 1 gives one more,
        // and 2 to 5 keep the right count.
        std::size_t count = rightCount;
        switch (m_choices.pick(6)) {
        case 0:
            count = rightCount > 0 ? rightCount - 1 : 0;
            break;
        case 1:
            count = rightCount + 1;
            break;
        default:
            break;
        }
        // An empty target gives a bare name, which calls the host member through its global name.
        const QString prefix = target.isEmpty() ? QString() : target + u'.';
        // In VBScript a parenthesised call with several arguments is only valid as an expression.
        // Passing its result to the empty Sub fzIgnore makes it one.
        return kJScript ? QStringLiteral("%1%2(%3)").arg(prefix, QLatin1String(method), arguments(count))
                        : QStringLiteral("fzIgnore %1%2(%3)").arg(prefix, QLatin1String(method), arguments(count));
    }

    QString statement() {
        // Parallel to kPluginMethods: Register takes 6, matching the Register call in the plugin
        // frame. AddTextValue takes 4 and AddBar takes 3.
        static const std::size_t pluginArgs[] = {6, 2, 1, 2, 4, 3};
        // Parallel to kWindowMethods: ClearDisplay and Form_Resize take none, and AddValueDisplay
        // takes 4.
        static const std::size_t windowArgs[] = {0, 0, 1, 2, 4, 3};
        // Nine kinds of statement, each on one residue; residue 8 falls to the default, the text
        // conversion.
        switch (m_choices.pick(9)) {
        case 0: { // a host method, through Plugin or its global name
            const std::size_t which = m_choices.pick(std::size(kPluginMethods));
            const QString target = m_choices.pick(2) ? QStringLiteral("Plugin") : QString();
            return call(target, kPluginMethods[which], pluginArgs[which]);
        }
        case 1: // read a property
            return assign(QStringLiteral("fzKept"),
                          QStringLiteral("Plugin.") + QLatin1String(m_choices.pick(kPluginProperties)));
        case 2: // write a property (Set in VBScript when the value is an object)
            return assign(QStringLiteral("Plugin.") + QLatin1String(m_choices.pick(kPluginProperties)), value());
        case 3: { // the result window directly
            const std::size_t which = m_choices.pick(std::size(kWindowMethods));
            return call(QStringLiteral("Plugin.SummaryWindow"), kWindowMethods[which], windowArgs[which]);
        }
        case 4: // walk the registry and touch an entry's field
            // Reads or writes a field of each registry entry while the registry itself is being
            // enumerated.
            return eachEntry(
                m_choices.pick(2)
                    ? assign(QStringLiteral("fzEntry.") + QLatin1String(m_choices.pick(kEntryFields)), value())
                    : assign(QStringLiteral("fzKept"),
                             QStringLiteral("fzEntry.") + QLatin1String(m_choices.pick(kEntryFields))));
        case 5: // the registry's members
            // Indexes the registry with an arbitrary value, spelled as each language calls Item.
            return assign(QStringLiteral("fzKept"), kJScript
                                                        ? QStringLiteral("Plugin.PluginFunctions.Item(%1)").arg(value())
                                                        : QStringLiteral("Plugin.PluginFunctions(%1)").arg(value()));
        case 6:
            return assign(QStringLiteral("fzKept"), QStringLiteral("Plugin.PluginFunctions.Count"));
        case 7: // keep a value for later statements
            return assign(QStringLiteral("fzKept"), value());
        // Joining with an empty text forces a conversion. For script values this can run a
        // toString, a valueOf or FzBox's default function.
        default: // a value in text (its conversion may call script code)
            return kJScript ? QStringLiteral("AddCaption('' + %1)").arg(value())
                            : QStringLiteral("AddCaption \"\" & %1").arg(value());
        }
    }

    QString procedureBody(std::size_t statements) {
        QStringList lines;
        // In JScript each statement has its own try, so one thrown error does not skip the rest.
        // VBScript gets the same effect from On Error Resume Next in each Sub.
        for (std::size_t i = 0; i < statements && !m_choices.done(); ++i)
            lines.append(kJScript ? QStringLiteral("    try { %1; } catch (e) { }").arg(statement())
                                  : QStringLiteral("    %1").arg(statement()));
        return lines.join(QStringLiteral("\r\n"));
    }

    QString plugin() {
        // Picks are consumed load, init, line, summary. Load and summary get at least one
        // statement each; init and line may be empty.
        const QString load = procedureBody(1 + m_choices.pick(3));
        const QString init = procedureBody(m_choices.pick(4));
        const QString line = procedureBody(m_choices.pick(6));
        const QString summary = procedureBody(1 + m_choices.pick(8));
        // The load statements sit at the top level after Register, so they run while the file
        // loads. The procedures run later in the analysis.
        if (kJScript)
            return QStringLiteral("var fzKept, fzEntry, s;\r\n"
                                  "var fzDict = new ActiveXObject('Scripting.Dictionary');\r\n"
                                  "function fzInit() {\r\n%1\r\n}\r\n"
                                  "function fzLine(s) {\r\n%2\r\n}\r\n"
                                  "function fzSum() {\r\n%3\r\n}\r\n"
                                  "Register('fz', 'Fuzz', 'fzInit', 'fzLine', 'fzSum', false);\r\n"
                                  "%4\r\n")
                .arg(init, line, summary, load);
        // FzBox's default function gives script code that runs during conversion to text. fzIgnore
        // swallows call results, and the top-level On Error Resume Next covers the load
        // statements.
        return QStringLiteral("Dim fzKept, fzEntry, s\r\n"
                              "Dim fzDict : Set fzDict = CreateObject(\"Scripting.Dictionary\")\r\n"
                              "Class FzBox\r\n    Public Value\r\n    Public Default Function Text()\r\n"
                              "        Text = \"box\"\r\n    End Function\r\nEnd Class\r\n"
                              "Sub fzIgnore(x) : End Sub\r\n"
                              "Sub fzInit()\r\n    On Error Resume Next\r\n%1\r\nEnd Sub\r\n"
                              "Sub fzLine(s)\r\n    On Error Resume Next\r\n%2\r\nEnd Sub\r\n"
                              "Sub fzSum()\r\n    On Error Resume Next\r\n%3\r\nEnd Sub\r\n"
                              "Register \"fz\", \"Fuzz\", \"fzInit\", \"fzLine\", \"fzSum\", False\r\n"
                              "On Error Resume Next\r\n%4\r\n")
            .arg(init, line, summary, load);
    }

private:
    // The result stays on one line, so it fits as the body of eachEntry's one-line loop and inside
    // a single try.
    QString assign(const QString& target, const QString& source) {
        if (kJScript) return QStringLiteral("%1 = %2").arg(target, source);
        // An object needs Set, anything else Let; either fails where the other is meant, so try both.
        return QStringLiteral("Set %1 = %2 : %1 = %2").arg(target, source);
    }

    // The loop variable is the global fzEntry, so later statements can still reach the last entry
    // visited.
    QString eachEntry(const QString& body) {
        if (kJScript)
            return QStringLiteral(
                       "for (var fzE = new Enumerator(Plugin.PluginFunctions); !fzE.atEnd(); fzE.moveNext()) "
                       "{ fzEntry = fzE.item(); %1; }")
                .arg(body);
        return QStringLiteral("For Each fzEntry In Plugin.PluginFunctions : %1 : Next").arg(body);
    }

    Choices& m_choices;
};

// An open failure is ignored. WriteOnly truncates, so each input's plugin fully replaces the
// previous one.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A single application for the whole fuzzing process, created on first use and never destroyed.
// argc and argv are static because Qt keeps references to them for the application's lifetime.
QApplication& application() {
    static int argc = 1;
    static char name[] = "host_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Set before the application is constructed, so no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Larger inputs are returned as uninteresting without running anything.
    if (size > 2048) return 0;
    (void)application();
    static QTemporaryDir folder;
    // Runs only on the first input; every later input reuses the folder, the empty include files,
    // the settings and the log. The settings list plugin fz.
    static const bool prepared = [] {
        QDir().mkpath(folder.filePath(QStringLiteral("plugins")));
        writeFile(folder.filePath(QStringLiteral("plugins/include.vbs")), "");
        writeFile(folder.filePath(QStringLiteral("plugins/include.js")), "");
        writeFile(folder.filePath(QStringLiteral("setup.ini")), "[settings]\r\nsecure=1\r\n[plugins]\r\nfz=1\r\n");
        // The log mixes ordinary lines, an empty line and a message that is only the bar
        // separator, so the line procedure sees edge cases.
        writeFile(folder.filePath(QStringLiteral("Chat.log")), "[12:00:00] Anna: Hallo\r\n\r\n[12:00:01] Bert: |\r\n");
        return true;
    }();
    (void)prepared;
    // A plugin may take some memory, never the machine's; every input starts with the same limit.
    static const qint64 memoryLimit = script::MemoryGuard::residentMemory() + (qint64(768) << 20);
    script::memoryGuard().setLimit(memoryLimit);

    // Writer and input share this cursor, so the bytes are read in the exact order of plugin()'s
    // picks.
    Choices choices(data, size);
    PluginWriter writer(choices);
    const QString pluginFile =
        folder.filePath(kJScript ? QStringLiteral("plugins/fz.js") : QStringLiteral("plugins/fz.vbs"));
    writeFile(pluginFile, writer.plugin().toUtf8().prepend("\xEF\xBB\xBF"));

    // Declared before any seam is changed. It lives until the function returns, after the session
    // block below has ended.
    toolkit::ScopedSeams restore;
    toolkit::Seams& seams = toolkit::seams();
    const QString path = folder.path();
    // The program folder becomes the temporary folder, so the plugins, the includes and the
    // settings are read from there.
    seams.programFolder = [path] { return path; };
    // Message boxes answer OK and input boxes answer as cancelled, with no value. Event pumping
    // does nothing and the clock is fixed, so no run waits on a user or on real time.
    seams.messageBox = [](const toolkit::MessageRequest&) { return int(toolkit::AnswerOk); };
    seams.inputBox = [](const toolkit::InputRequest&) { return std::optional<QString>(); };
    seams.doEvents = [] {};
    seams.clockSecond = [] { return 0; };

    {
        // Declared before the session, so it is destroyed after it: every window the session
        // created stays alive for the session's whole lifetime.
        std::vector<std::unique_ptr<frmSummary>> windows;
        analysis::AnalysisSession session;
        // Both engines get a short time-out of 200, so a plugin that loops forever still ends.
        session.SC_VBS->setTimeout(200);
        session.SC_JS->setTimeout(200);
        // Replaced with a no-op, so a plugin that triggers termination cannot end the fuzzing
        // process.
        session.terminate = [] {};
        // Each request makes a new window, owned by the vector. The session gets only a raw
        // pointer.
        session.createSummaryWindow = [&windows] {
            windows.push_back(std::make_unique<frmSummary>());
            return windows.back().get();
        };
        session.LoadPlugins();
        session.ParseFile(folder.filePath(QStringLiteral("Chat.log")));
        // Whatever the plugin did, both engines still run code.
        if (session.SC_VBS->Eval(QStringLiteral("1 + 1")).toInt() != 2) __builtin_trap();
        if (session.SC_JS->Eval(QStringLiteral("1 + 1")).toInt() != 2) __builtin_trap();
        // Clears the host object's result window before the block ends and the session and the
        // windows are destroyed.
        session.objPlugin->setSummaryWindow(nullptr);
    }
    return 0;
}
