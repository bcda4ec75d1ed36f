// The ScriptControl contract of the VBScript engine: host objects, Run, Eval, the error record, the time-out and
// the limits that turn runaway scripts into errors.
#include "EchoHost.h"

#include "script/vbscript/VBScriptEngine.h"
#include "support/TestSupport.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A host object whose only script-visible property, Name, is bound straight to the field m_name
// through MEMBER, so scripts can read and assign it without accessor methods.
class Entry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER m_name)
public:
    explicit Entry(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}
    QString m_name;
};

// A collection shape the engine can enumerate and index: Count gives the size and Item gives one
// element. Each element is returned as a plain QObject, so the script reaches its members by late
// binding.
class Registry : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    int Count() const { return int(entries.size()); }
    // The index is 1-based. PluginFunctions.Item(2) gives entries[1], which is "b". Index 0, or
    // one beyond Count, makes at() throw std::out_of_range.
    Q_INVOKABLE QObject* Item(int index) const { return entries.at(index - 1); }
    std::vector<Entry*> entries;
};

// Stands in for the program's plugin host: a writable property, a property that returns an object,
// methods with and without results, and a method that throws a HostError.
class HostPlugin : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LogFile MEMBER m_logFile)
    Q_PROPERTY(QObject* PluginFunctions READ PluginFunctions)
public:
    // Fills the registry with entries a, b and c. Each is parented to m_registry, so Qt deletes
    // them along with it.
    HostPlugin() {
        for (const char* n : {"a", "b", "c"})
            m_registry.entries.push_back(new Entry(QString::fromLatin1(n), &m_registry));
    }
    // Joins id and name with a colon, so one list shows both the order of the calls and their
    // arguments.
    Q_INVOKABLE void Register(const QString& id, const QString& name) { registered.append(id + u':' + name); }
    Q_INVOKABLE int Twice(int n) const { return 2 * n; }
    // The engine must turn this exception into a runtime error with this number and message, which
    // On Error can catch.
    Q_INVOKABLE void Fail() { throw script::HostError(QStringLiteral("Kein Fenster"), 91); }
    // Always returns the address of the same member object, so every read of PluginFunctions
    // reaches the same three entries.
    QObject* PluginFunctions() { return &m_registry; }
    QStringList registered;
    QString m_logFile = QStringLiteral("chat.log");

private:
    Registry m_registry;
};

// Each test gets a fresh engine with two hosts registered. WScript is added with false and Plugin
// with true, and the first test shows that true makes Plugin's members global names. The engine is
// declared last, so it is destroyed before the hosts it refers to.
class VBScriptEngineTest : public ::testing::Test {
protected:
    VBScriptEngineTest() : engine(script::createVBScriptEngine()) {
        engine->AddObject(QStringLiteral("WScript"), &echo, false);
        engine->AddObject(QStringLiteral("Plugin"), &plugin, true);
    }
    void expectNoError() { EXPECT_EQ(engine->Error().Number, 0) << engine->Error().Description.toStdString(); }
    EchoHost echo;
    HostPlugin plugin;
    std::unique_ptr<script::ScriptControl> engine;
};

// Bare names such as Register, LogFile and Twice reach Plugin's members. Assigning LogFile writes
// through to the C++ field.
TEST_F(VBScriptEngineTest, HostMembersAreGlobalNamesAndTheScriptsOwnDeclarationsWin) {
    engine->AddCode(QStringLiteral("Register \"id1\", \"Eins\"\r\n"
                                   "Plugin.Register \"id2\", \"Zwei\"\r\n"
                                   "WScript.Echo LogFile, Plugin.LogFile, Twice(21)\r\n"
                                   "LogFile = \"other.log\"\r\n"));
    expectNoError();
    EXPECT_EQ(plugin.registered, QStringList({QStringLiteral("id1:Eins"), QStringLiteral("id2:Zwei")}));
    EXPECT_EQ(plugin.m_logFile, QStringLiteral("other.log"));
    // A script Function named Twice now takes the name over from the host method, so Twice(1)
    // echoes "own" and not 2.
    engine->AddCode(QStringLiteral("Function Twice(n) : Twice = \"own\" : End Function\r\n"
                                   "WScript.Echo Twice(1)"));
    expectNoError();
    // Echo joins its arguments with one space. Both LogFile reads happened before the assignment,
    // and Twice(21) gave 42.
    EXPECT_EQ(echo.lines, QStringList({QStringLiteral("chat.log chat.log 42"), QStringLiteral("own")}));
}

// For Each enumerates the registry through Count and Item. PluginFunctions(3) reaches Item as the
// default call, and the lowercase ".name" still resolves because names are case-insensitive.
TEST_F(VBScriptEngineTest, ForEachRunsOverHostCollectionsAndReturnedObjectsAreLateBound) {
    engine->AddCode(QStringLiteral(
        "Dim e, s\r\n"
        "For Each e In Plugin.PluginFunctions : s = s & e.Name : Next\r\n"
        "WScript.Echo s, PluginFunctions.Count, PluginFunctions.Item(2).name, PluginFunctions(3).Name\r\n"
        "WScript.Echo PluginFunctions.Item(1) Is PluginFunctions.Item(1)"));
    expectNoError();
    // "abc" is the For Each concatenation, 3 is Count, then b and c. Is gives VBScript True, which
    // echoes as -1, because Item(1) hands back the same entry pointer both times.
    EXPECT_EQ(echo.lines, QStringList({QStringLiteral("abc 3 b c"), QStringLiteral("-1")}));
}

// Globals keep their values across Run calls. After 1000 calls n is 1000 and last holds the text
// of i = 999, "Zeile 999".
TEST_F(VBScriptEngineTest, RunCallsAGlobalProcedureWithAStringAndKeepsState) {
    engine->AddCode(QStringLiteral("Dim n, last\r\nSub OnLine(text)\r\n n = n + 1 : last = text\r\nEnd Sub\r\n"
                                   "Function Total() : Total = n & \"/\" & last : End Function"));
    expectNoError();
    for (int i = 0; i < 1000; ++i)
        engine->Run(QStringLiteral("OnLine"), QStringLiteral("Zeile %1").arg(i));
    expectNoError();
    // Run finds Total through the lowercase name "total", and its result comes back as the
    // QVariant return value.
    EXPECT_EQ(engine->Run(QStringLiteral("total")).toString(), QStringLiteral("1000/Zeile 999"));
    EXPECT_EQ(engine->Eval(QStringLiteral("n * 2")).toInt(), 2000);
    // a later definition replaces the procedure Run found before
    engine->AddCode(QStringLiteral("Sub OnLine(text) : n = -1 : End Sub"));
    engine->Run(QStringLiteral("OnLine"), QStringLiteral("x"));
    EXPECT_EQ(engine->Eval(QStringLiteral("n")).toInt(), -1);
}

// Alternating calls to A and B must each reach their own procedure. For i = 0..2 the trace is "a0"
// "b0" "a1" "b1" "a2" "b2".
TEST_F(VBScriptEngineTest, RunKeepsTheNamesApartWhenSeveralProceduresAreCalledInTurn) {
    engine->AddCode(QStringLiteral("Dim seen\r\n"
                                   "Sub A(text) : seen = seen & \"a\" & text : End Sub\r\n"
                                   "Sub B(text) : seen = seen & \"b\" & text : End Sub"));
    expectNoError();
    for (int i = 0; i < 3; ++i) {
        engine->Run(QStringLiteral("A"), QString::number(i));
        engine->Run(QStringLiteral("B"), QString::number(i));
    }
    expectNoError();
    EXPECT_EQ(engine->Eval(QStringLiteral("seen")).toString(), QStringLiteral("a0b0a1b1a2b2"));
    // A new definition of one of them replaces it; the other stays as it was.
    engine->AddCode(QStringLiteral("seen = \"\" : Sub B(text) : seen = seen & \"B\" & text : End Sub"));
    engine->Run(QStringLiteral("A"), QStringLiteral("x"));
    engine->Run(QStringLiteral("B"), QStringLiteral("x"));
    EXPECT_EQ(engine->Eval(QStringLiteral("seen")).toString(), QStringLiteral("axBx"));
    // An unknown name fails every time, and the known ones go on working.
    for (int i = 0; i < 2; ++i) {
        engine->Run(QStringLiteral("C"), QStringLiteral("x"));
        EXPECT_EQ(engine->Error().Number, 35);
        engine->Error().Clear();
    }
    engine->Run(QStringLiteral("a"), QStringLiteral("y"));
    expectNoError();
    EXPECT_EQ(engine->Eval(QStringLiteral("seen")).toString(), QStringLiteral("axBxay"));
}

// ExecuteGlobal replaces OnLine while OnLine is running. The current call finishes with the old
// body ("alt 1"), and the next Run uses the new one ("neu 2").
TEST_F(VBScriptEngineTest, ExecuteGlobalDuringRunReplacesTheProcedureForTheNextRun) {
    engine->AddCode(
        QStringLiteral("Sub OnLine(text)\r\n WScript.Echo \"alt \" & text\r\n"
                       " ExecuteGlobal \"Sub OnLine(text) : WScript.Echo \"\"neu \"\" & text : End Sub\"\r\n"
                       "End Sub"));
    expectNoError();
    engine->Run(QStringLiteral("OnLine"), QStringLiteral("1"));
    engine->Run(QStringLiteral("OnLine"), QStringLiteral("2"));
    expectNoError();
    EXPECT_EQ(echo.lines, QStringList({QStringLiteral("alt 1"), QStringLiteral("neu 2")}));
}

// A runtime error fills Number, Source, Description, Line and Column. Column 3 is where the
// statement starts after two leading spaces.
TEST_F(VBScriptEngineTest, ErrorsCarryAllFiveFieldsAndClearResetsThem) {
    engine->AddCode(QStringLiteral("Dim x\r\nx = 1\r\n  x = x / 0\r\n"));
    // A reference to the engine's own error record, so the later checks on e see what the
    // following AddCode and Run write into it.
    script::ScriptError& e = engine->Error();
    EXPECT_EQ(e.Number, 11);
    EXPECT_EQ(e.Source, QStringLiteral("VBScript-Laufzeitfehler"));
    EXPECT_EQ(e.Description, QStringLiteral("Division durch Null"));
    EXPECT_EQ(e.Line, 3);
    EXPECT_EQ(e.Column, 3);
    e.Clear();
    EXPECT_FALSE(engine->Error().pending());

    engine->AddCode(QStringLiteral("Sub Ok\r\nEnd Sub\r\nIf x Then\r\n  y = (1 +\r\nEnd If"));
    EXPECT_EQ(e.Number, 1023);
    EXPECT_EQ(e.Source, QStringLiteral("VBScript-Kompilierungsfehler"));
    EXPECT_EQ(e.Line, 4);
    EXPECT_EQ(e.Column, 11);
    e.Clear();
    // nothing of a text that does not compile is kept
    engine->Run(QStringLiteral("Ok"), QStringLiteral(""));
    EXPECT_EQ(e.Number, 35);
}

TEST_F(VBScriptEngineTest, TheHostsMessageNamesTheFunctionWhileErrDescriptionStaysBare) {
    engine->AddCode(QStringLiteral("On Error Resume Next\r\nx = CStr(Null)\r\nWScript.Echo Err.Description\r\n"
                                   "On Error GoTo 0\r\nx = CStr(Null)"));
    EXPECT_EQ(echo.lines, QStringList({QStringLiteral("Unzulässige Verwendung von Null")}));
    EXPECT_EQ(engine->Error().Number, 94);
    EXPECT_EQ(engine->Error().Description, QStringLiteral("Unzulässige Verwendung von Null: 'CStr'"));
    EXPECT_EQ(engine->Error().Line, 5);
}

// The text fails with 1037. After Clear, running Half must leave no error recorded.
TEST_F(VBScriptEngineTest, ATextThatFailsToResolveLeavesNoDanglingProcedure) {
    engine->AddCode(QStringLiteral("Sub Half\r\nEnd Sub\r\nWScript.Echo Me"));
    EXPECT_EQ(engine->Error().Number, 1037);
    engine->Error().Clear();
    (void)engine->Run(QStringLiteral("Half"));
    expectNoError();
}

// Uncaught, the host's exception becomes error 91 with its own message. Under On Error Resume
// Next, Err sees the same pair, and a missing host member gives 438 instead of stopping the
// script.
TEST_F(VBScriptEngineTest, AHostErrorBecomesARuntimeErrorThatOnErrorCanCatch) {
    engine->AddCode(QStringLiteral("Fail"));
    EXPECT_EQ(engine->Error().Number, 91);
    EXPECT_EQ(engine->Error().Description, QStringLiteral("Kein Fenster"));
    engine->Error().Clear();
    engine->AddCode(QStringLiteral("On Error Resume Next\r\nPlugin.Fail\r\nWScript.Echo Err.Number, Err.Description\r\n"
                                   "Plugin.NoSuchThing\r\nWScript.Echo Err.Number"));
    expectNoError();
    EXPECT_EQ(echo.lines, QStringList({QStringLiteral("91 Kein Fenster"), QStringLiteral("438")}));
}

TEST_F(VBScriptEngineTest, TimeOutStopsARunawayCallAndTheEngineStaysUsable) {
    engine->setTimeout(200);
    engine->AddCode(QStringLiteral("Sub Spin(t)\r\n On Error Resume Next\r\n Do : Loop\r\nEnd Sub\r\n"
                                   "Function Alive() : Alive = \"ja\" : End Function"));
    expectNoError();
    engine->Run(QStringLiteral("Spin"), QStringLiteral("x"));
    EXPECT_NE(engine->Error().Number, 0);
    EXPECT_EQ(engine->Error().Line, 3);
    engine->Error().Clear();
    EXPECT_EQ(engine->Run(QStringLiteral("Alive")).toString(), QStringLiteral("ja"));
    expectNoError();
}

// An error is placed at the failing statement: in the include script that defines a helper a plugin calls, in the
// plugin's own file for its own code and its compile errors, and at the calling line for text given to Execute.
TEST_F(VBScriptEngineTest, ErrorsNameTheFileAndLineOfTheFailingStatement) {
    engine->AddCode(QStringLiteral("' helpers\r\nFunction Helper(x)\r\n    Helper = 1 / x\r\nEnd Function"),
                    QStringLiteral("include.vbs"));
    engine->AddCode(QStringLiteral("Option Explicit\r\nSub Line(s)\r\n    Dim y : y = Helper(0)\r\nEnd Sub\r\n"
                                   "Sub Own(s)\r\n    Execute \"Dim z : z = 1 / 0\"\r\nEnd Sub"),
                    QStringLiteral("t.vbs"));
    expectNoError();
    struct Case {
        const char* procedure;
        int number;
        const char* file;
        int line;
    };
    for (const Case& c : {Case{"Line", 11, "include.vbs", 3}, Case{"Own", 11, "t.vbs", 6}}) {
        engine->Run(QString::fromLatin1(c.procedure), QStringLiteral("x"));
        EXPECT_EQ(engine->Error().Number, c.number) << c.procedure;
        EXPECT_EQ(engine->Error().File, QString::fromLatin1(c.file)) << c.procedure;
        EXPECT_EQ(engine->Error().Line, c.line) << c.procedure;
        engine->Error().Clear();
    }
    // An If left open at the end of the text gives a compile error that names its file. The check
    // accepts any number above 1000 rather than one particular number.
    engine->AddCode(QStringLiteral("Dim a\r\nIf a Then\r\n"), QStringLiteral("kaputt.vbs"));
    EXPECT_EQ(engine->Error().File, QStringLiteral("kaputt.vbs"));
    EXPECT_TRUE(engine->Error().Number > 1000) << engine->Error().Number;
}

// Past the memory guard's limit the running call stops with error 7, which On Error Resume Next does not catch,
// and the engine goes on working.
TEST_F(VBScriptEngineTest, TheMemoryGuardStopsAGrowingCall) {
    // The limit is 256 << 20 = 268435456 bytes. Each script grows without end in its own way: a
    // string doubling itself, an array of 1000000-character strings, or a Dictionary filling up.
    const testsupport::ScopedMemoryLimit limit(qint64(256) << 20);
    const char* growing[] = {
        "On Error Resume Next\r\nDim s : s = \"x\"\r\nDo : s = s & s : Loop",
        "On Error Resume Next\r\nDim a(), i : ReDim a(0)\r\nDo\r\n i = i + 1 : ReDim Preserve a(i)\r\n"
        " a(i) = Space(1000000)\r\nLoop",
        "Dim d : Set d = CreateObject(\"Scripting.Dictionary\")\r\nDim k\r\nDo\r\n k = k + 1\r\n"
        " d.Add k, String(100, \"z\") & k\r\nLoop",
    };
    for (const char* code : growing) {
        engine->AddCode(QString::fromLatin1(code));
        EXPECT_EQ(engine->Error().Number, 7) << code;
        engine->Error().Clear();
        // Top-level variables persist between AddCode calls. This releases what the previous case
        // still holds and shows the engine keeps working after error 7.
        engine->AddCode(QStringLiteral("s = Empty : a = Empty : d = Empty : k = Empty"));
        expectNoError();
    }
}

// name labels the case in failure output through PrintTo and in the generated test name. number is
// the error the text must end with.
struct LimitCase {
    const char* name;
    const char* code;
    int number;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class VBScriptLimits : public ::testing::TestWithParam<LimitCase> {};

// A bare engine with no host objects. Each text must end with the expected error number, and must
// not crash or hang.
TEST_P(VBScriptLimits, EndInAnErrorInsteadOfACrash) {
    auto engine = script::createVBScriptEngine();
    engine->AddCode(QString::fromLatin1(GetParam().code));
    EXPECT_EQ(engine->Error().Number, GetParam().number) << engine->Error().Description.toStdString();
}

// These are namespace-scope objects, so the pointers LimitCase takes from constData() stay valid
// for the whole run. deepParens nests 10000 parentheses, and deepIfs opens 10000 If blocks and
// closes none.
const QByteArray deepParens = "x = " + QByteArray(10000, '(') + "1" + QByteArray(10000, ')');
const QByteArray deepIfs = QByteArray("x = 1\r\n").repeated(1) + QByteArray("If x Then\r\n").repeated(10000);
// longChain builds "x = 1+1+…" with one million "+1" terms. longMembers builds "a.b.b…" with one
// million member accesses.
const QByteArray longChain = "x = 1" + QByteArray("+1").repeated(1000000);
const QByteArray longMembers = "x = a" + QByteArray(".b").repeated(1000000);
// A 10 MiB string literal followed by a statement that ends on a dangling "+", which must give a
// compile error.
const QByteArray longLine = "x = \"" + QByteArray(10 * 1024 * 1024, 'a') + "\" : y = x +";

// deepvalue expects 0: nesting 100000 arrays and then releasing them must finish without any
// error. The Execute, ExecuteGlobal and Eval cases expect 28, the same number as recursion through
// a call.
INSTANTIATE_TEST_SUITE_P(
    Cases, VBScriptLimits,
    ::testing::Values(LimitCase{"recursion", "Sub R(n) : R n + 1 : End Sub\r\nR 0", 28},
                      LimitCase{"allocation", "Dim a()\r\nReDim a(2000000000)", 7},
                      LimitCase{"allocation2d", "Dim a()\r\nReDim a(100000, 100000)", 7},
                      LimitCase{"parens", deepParens.constData(), 1059}, LimitCase{"ifs", deepIfs.constData(), 1059},
                      LimitCase{"longline", longLine.constData(), 1023},
                      LimitCase{"longchain", longChain.constData(), 1059},
                      LimitCase{"longmembers", longMembers.constData(), 1059},
                      LimitCase{"notascript", "\x01\x02 <html> }", 1032},
                      LimitCase{"deepvalue", "For i = 1 To 100000 : a = Array(a) : Next\r\na = Empty", 0},
                      LimitCase{"unterminatedsub", "Sub S\r\n  x = 1\r\n", 1016},
                      LimitCase{"unterminatedclass", "Class C\r\n  Public x\r\n", 1014},
                      // Text that runs itself again counts against the same depth as recursion through a call.
                      LimitCase{"execute_itself", "Dim s : s = \"Execute s\" : Execute s", 28},
                      LimitCase{"executeglobal_itself", "Dim s : s = \"ExecuteGlobal s\" : ExecuteGlobal s", 28},
                      LimitCase{"eval_itself", "Dim s, x : s = \"Eval(s)\" : x = Eval(s)", 28},
                      LimitCase{"execute_in_a_procedure", "Sub L(t) : Execute \"L t\" : End Sub\r\nL 1", 28}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

} // namespace

#include "EngineTest.moc"
