// The JScript engine through ScriptControl: host objects, errors, time-out and resource limits, Eval.
#include "TestHost.h"

#include "script/ObjectFactory.h"
#include "script/jscript/JScriptEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

using jscripttest::TestPlugin;

// E_ABORT, as both engines report a stopped script.
constexpr int kTimeoutNumber = -2147467260;

namespace {

// Fixture for the engine tests: each test gets a fresh TestPlugin and a fresh engine, and SetUp
// registers the plugin under the name "Plugin" with the flag set to true. The tests rely on that
// registration making its members reachable both as Plugin.X and as bare global names such as
// Register or LogFile.
class JScriptEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine->AddObject(QStringLiteral("Plugin"), &plugin, true); }

    // Adds code and expects it to run without error.
    void add(const QString& code) {
        // AddCode reports failure only through Error(), not through a return value, so the number
        // must be checked after every call.
        engine->AddCode(code);
        // The engine's description is streamed into the failure message, so a broken snippet shows
        // the script error rather than just a nonzero number.
        ASSERT_EQ(engine->Error().Number, 0) << engine->Error().Description.toStdString();
    }

    // Declared before engine so that it is destroyed after it: members are destroyed in reverse
    // order, and the engine still holds a reference to the plugin until then.
    TestPlugin plugin;
    std::unique_ptr<script::ScriptControl> engine = script::createJScriptEngine();
};

// CurFile is changed before each snippet, and each registry entry keeps the file that was current
// when it registered, so entry 0 gets "a.js" and entry 1 gets "b.js".
TEST_F(JScriptEngineTest, RegistersThroughGlobalNameAndHostObject) {
    plugin.CurFile = QStringLiteral("a.js");
    add(QStringLiteral("Register('id1', 'Erster', '', 'line', '', false);"));
    plugin.CurFile = QStringLiteral("b.js");
    add(QStringLiteral("Plugin.Register('id2', 'Zweiter', '', 'line', '', true);"));

    ASSERT_EQ(plugin.registry.entries.size(), 2u);
    EXPECT_EQ(plugin.registry.entries[0]->file, QStringLiteral("a.js"));
    EXPECT_EQ(plugin.registry.entries[1]->file, QStringLiteral("b.js"));
    EXPECT_TRUE(plugin.registry.entries[1]->NoChat);
    // Item is counted from 1, so Item(2) is the second registration, 'Zweiter', not a third.
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.PluginFunctions.Item(2).Name")).toString(),
              QStringLiteral("Zweiter"));
    // Host members are found without regard to case; wrappers and methods are cached.
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.pluginfunctions.count")).toInt(), 2);
    // Strict identity only holds if repeated reads of the same member hand back the same wrapper
    // and the same function object, whether it is reached through Plugin or as a global.
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.PluginFunctions === Plugin.PluginFunctions && "
                                          "Plugin.Register === Register")),
              QVariant(true));
}

// A bare global name that matches a host property reads the host's current value and writes
// straight through to it; the later lower-case write shows the case-insensitive lookup applies to
// writes too.
TEST_F(JScriptEngineTest, GlobalPropertyNamesReadAndWriteTheHost) {
    plugin.LogFile = QStringLiteral("chat.log");
    add(QStringLiteral("var seen = LogFile; LogFile = 'neu.log';"));
    EXPECT_EQ(engine->Eval(QStringLiteral("seen")).toString(), QStringLiteral("chat.log"));
    EXPECT_EQ(plugin.LogFile, QStringLiteral("neu.log"));
    add(QStringLiteral("Plugin.logfile = 'klein.log';"));
    EXPECT_EQ(plugin.LogFile, QStringLiteral("klein.log"));
}

// Run calls a global function by name with either one string or a list of arguments, and it
// returns the function's result converted to a QVariant.
TEST_F(JScriptEngineTest, RunCallsGlobalFunctionsWithArgumentsAndResults) {
    add(QStringLiteral("var n = 0, total = 0; function line(s) { n++; total += s.length; }\r\n"
                       "function add(a, b) { return a + b; }"));
    engine->Run(QStringLiteral("line"), QStringLiteral("abc"));
    engine->Run(QStringLiteral("line"), QStringLiteral("äöü!"));
    // Worked value: two calls give n = 2, and total = 3 + 4 = 7 because "äöü!" has four UTF-16
    // units, so n * 100 + total = 207.
    EXPECT_EQ(engine->Eval(QStringLiteral("n * 100 + total")).toInt(), 207);
    // QVariant numbers arrive as script numbers, so 2 + 3.5 adds to 5.5, while two strings
    // concatenate to "xy".
    EXPECT_EQ(engine->Run(QStringLiteral("add"), QVariantList{2, 3.5}).toDouble(), 5.5);
    EXPECT_EQ(engine->Run(QStringLiteral("add"), QVariantList{QStringLiteral("x"), QStringLiteral("y")}).toString(),
              QStringLiteral("xy"));
    // A later AddCode may replace a function; Run calls the current one.
    add(QStringLiteral("function add(a, b) { return a * b; }"));
    EXPECT_EQ(engine->Run(QStringLiteral("add"), QVariantList{2, 3}).toInt(), 6);
}

// Eval returns script numbers as double (3.0, not int 3), undefined as an invalid QVariant, a host
// object as its own QObject pointer, and an array as a QVariantList of converted elements.
TEST_F(JScriptEngineTest, EvalConvertsValues) {
    EXPECT_EQ(engine->Eval(QStringLiteral("1 + 2")), QVariant(3.0));
    EXPECT_EQ(engine->Eval(QStringLiteral("'a' + 'b'")), QVariant(QStringLiteral("ab")));
    EXPECT_EQ(engine->Eval(QStringLiteral("1 < 2")), QVariant(true));
    EXPECT_FALSE(engine->Eval(QStringLiteral("undefined")).isValid());
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin")).value<QObject*>(), &plugin);
    EXPECT_EQ(engine->Eval(QStringLiteral("[1, 'a']")), QVariant(QVariantList{1.0, QStringLiteral("a")}));
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.Twice(21)")), QVariant(42.0));
    EXPECT_EQ(engine->Error().Number, 0);
}

// One error scenario: the snippet, the expected error number, whether it fails at compile time
// (this selects the expected Source text), the German description and the reported line.
struct ErrorCase {
    const char* code;
    int number;
    bool compile;
    const char* description;
    int line;
};

class JScriptErrorTest : public JScriptEngineTest, public ::testing::WithParamInterface<ErrorCase> {};

// After each error the test clears it and evaluates again, so every case also checks that a
// failure leaves the engine usable.
TEST_P(JScriptErrorTest, ReportsNumberSourceTextAndLine) {
    const ErrorCase& c = GetParam();
    engine->AddCode(QString::fromUtf8(c.code));
    const script::ScriptError& error = engine->Error();
    EXPECT_EQ(error.Number, c.number);
    EXPECT_EQ(error.Source,
              c.compile ? QStringLiteral("JScript-Kompilierungsfehler") : QStringLiteral("JScript-Laufzeitfehler"));
    EXPECT_EQ(error.Description, QString::fromUtf8(c.description));
    EXPECT_EQ(error.Line, c.line);
    engine->Error().Clear();
    EXPECT_EQ(engine->Error().Number, 0);
    EXPECT_EQ(engine->Eval(QStringLiteral("1 + 1")).toInt(), 2); // the engine goes on working
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JScriptErrorTest,
    ::testing::Values(
        ErrorCase{"var a = ;", 1002, true, "Syntaxfehler", 1},
        ErrorCase{"var a = 1;\r\nvar b = 'offen;", 1015, true, "Nicht abgeschlossene Zeichenfolgenkonstante", 2},
        ErrorCase{"var a = 1;\r\n\r\nb + 1;", 5009, false, "'b' ist undefiniert", 3},
        ErrorCase{"var q = 1; q();", 5002, false, "Funktion erwartet", 1},
        ErrorCase{"var o = null; o.x;", 5007, false, "Objekt erwartet", 1},
        ErrorCase{"Plugin.Nichts;", 438, false, "Das Objekt unterstützt diese Eigenschaft oder Methode nicht: 'Nichts'",
                  1},
        ErrorCase{"\r\nPlugin.Fail('Typen unverträglich: Wert');", 13, false, "Typen unverträglich: Wert", 2},
        ErrorCase{"Plugin.Register('x');", 450, false,
                  "Falsche Anzahl an Argumenten oder ungültige Eigenschaftszuweisung: 'Register'", 1},
        ErrorCase{"throw 'x';", 5022, false, "Ausnahme ausgelöst und nicht abgefangen", 0},
        ErrorCase{"throw new Error('kaputt');", 5022, false, "kaputt", 1},
        ErrorCase{"var a = 1;\r\nthrow new Error(5, 'mein Fehler');", 5, false, "mein Fehler", 2},
        ErrorCase{"var a = 1;\r\ntry { a(); } catch (e) { throw e; }", 5002, false, "Funktion erwartet", 2},
        ErrorCase{"function f(n) { return f(n + 1) + 1; } f(0);", 28, false, "Nicht genügend Stapelspeicher", 1},
        ErrorCase{"function g(n) { return Plugin.Twice(n) + g(n + 1); } g(0);", 28, false,
                  "Nicht genügend Stapelspeicher", 1},
        ErrorCase{"var s = 'x'; while (true) s += s;", 7, false, "Nicht genügend Arbeitsspeicher", 1},
        ErrorCase{"new Array(-1);", 5029, false, "Die Arraylänge muss eine endliche positive Ganzzahl sein", 1},
        ErrorCase{"try { null.x; } catch (e) { throw e; }", 5007, false, "Objekt erwartet", 1}));

// Masking with 0xFFFF drops the facility bits from the HRESULT in e.number, leaving the short
// code, so host errors such as Plugin.Fail's 13 and engine errors such as 5009 compare the same
// way.
TEST_F(JScriptEngineTest, ScriptsCatchHostErrorsWithJScriptNumbers) {
    add(QStringLiteral("var got; try { Plugin.Fail('nein'); } catch (e) { got = (e.number & 0xFFFF) + ':' + "
                       "e.description; }"));
    EXPECT_EQ(engine->Eval(QStringLiteral("got")).toString(), QStringLiteral("13:nein"));
    // The engine's own errors answer in the same terms.
    add(QStringLiteral("try { fehlt(); } catch (e) { got = (e.number & 0xFFFF) + ':' + e.description; }"));
    EXPECT_EQ(engine->Eval(QStringLiteral("got")).toString(), QStringLiteral("5009:'fehlt' ist undefiniert"));
}

// Run reports an unknown name as 5009 with the name in the description, and a name bound to
// something that is not a function as 5002.
TEST_F(JScriptEngineTest, RunReportsUnknownAndNonFunctionNames) {
    add(QStringLiteral("var zahl = 1;"));
    engine->Run(QStringLiteral("Fehlt"), QStringLiteral("x"));
    EXPECT_EQ(engine->Error().Number, 5009);
    EXPECT_EQ(engine->Error().Description, QStringLiteral("'Fehlt' ist undefiniert"));
    engine->Error().Clear();
    engine->Run(QStringLiteral("zahl"));
    EXPECT_EQ(engine->Error().Number, 5002);
}

// RunEach makes the calls of "for each line: for each procedure" from a given one on, in one entry into the script,
// and stops after a failing call or one that reached a host object; Run reports what is no function.
struct EachCase {
    // Names the generated test, through the lambda at the end of the instantiation.
    const char* name;
    const char* code; // defines a, b (and whatever else) and the global `seen`
    qsizetype first;  // the call to begin with
    qsizetype next;   // what RunEach returns
    const char* seen; // `seen` afterwards
    int error;        // the number pending afterwards
};

class JScriptRunEachTest : public JScriptEngineTest, public ::testing::WithParamInterface<EachCase> {};

// The call index is line * 2 + procedure, so the order runs a1 b1 a2 b2 a3 b3 and first = 3 begins
// at b2; the return value is one past the last call made. For example, a failing b2 is index 3, so
// the result is 4.
TEST_P(JScriptRunEachTest, CallsInOrderAndStopsWhereTheCallerMustLook) {
    const EachCase& c = GetParam();
    add(QStringLiteral("var seen = [];\r\n") + QString::fromUtf8(c.code));
    const QString procedures[] = {QStringLiteral("a"), QStringLiteral("b")};
    const QString lines[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

    // The pending error afterwards is compared with the case; 0 means RunEach stopped early only
    // because a host object was reached, and the caller must decide what happens next.
    EXPECT_EQ(engine->RunEach(procedures, lines, c.first), c.next);
    EXPECT_EQ(engine->Error().Number, c.error) << engine->Error().Description.toStdString();
    engine->Error().Clear();
    // `seen` shows exactly which calls ran, including a getter that fails before any call of b.
    EXPECT_EQ(engine->Eval(QStringLiteral("seen.join(' ')")).toString(), QString::fromUtf8(c.seen));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JScriptRunEachTest,
    ::testing::Values(
        EachCase{"all", "function a(s) { seen.push('a' + s); }\r\nfunction b(s) { seen.push('b' + s); }", 0, 6,
                 "a1 b1 a2 b2 a3 b3", 0},
        EachCase{"from_the_middle", "function a(s) { seen.push('a' + s); }\r\nfunction b(s) { seen.push('b' + s); }", 3,
                 6, "b2 a3 b3", 0},
        EachCase{"a_failure_ends_the_calls",
                 "function a(s) { seen.push('a' + s); }\r\n"
                 "function b(s) { seen.push('b' + s); if (s == '2') undefinedName(); }",
                 0, 4, "a1 b1 a2 b2", 5009},
        EachCase{
            "a_thrown_value_too",
            "function a(s) { seen.push('a' + s); if (s == '1') throw 'weg'; }\r\nfunction b(s) { seen.push('b'); }", 0,
            1, "a1", 5022},
        EachCase{"a_host_call_hands_back",
                 "function a(s) { seen.push('a' + s); if (s == '2') LogFile = s; }\r\n"
                 "function b(s) { seen.push('b' + s); }",
                 0, 3, "a1 b1 a2", 0},
        EachCase{"a_name_that_is_no_function", "function a(s) { seen.push('a' + s); }\r\nvar b = 1;", 0, 2, "a1", 5002},
        EachCase{"a_replaced_call_method_stops_no_one",
                 "function a(s) { seen.push('a' + s); Function.prototype.call = function () {}; }\r\n"
                 "function b(s) { seen.push('b' + s); }",
                 0, 6, "a1 b1 a2 b2 a3 b3", 0},
        EachCase{"a_getter_that_fails_counts_as_its_call",
                 "function a(s) { seen.push('a' + s); }\r\n"
                 "Object.defineProperty(this, 'b', { get: function () { seen.push('get'); throw new Error('x'); } });",
                 0, 2, "a1 get", 5022},
        EachCase{"a_procedure_cannot_reach_the_loop",
                 "function a(s) { seen.push('a' + s + (a.caller === null)); }\r\nfunction b(s) { seen.push('b' + s); }",
                 0, 6, "a1true b1 a2true b2 a3true b3", 0},
        EachCase{"the_current_function_of_a_name",
                 "function a(s) { seen.push('a' + s); b = function (t) { seen.push('neu' + t); }; }\r\n"
                 "function b(s) { seen.push('b' + s); }",
                 0, 6, "a1 neu1 a2 neu2 a3 neu3", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Within RunEach the time-out counts for each call on its own: two calls that each take most of it both finish.
TEST_F(JScriptEngineTest, RunEachTimesEachCallOnItsOwn) {
    // With a 1000 ms limit, two 600 ms calls together take 1200 ms, so both finishing proves the
    // clock restarts for each call.
    engine->setTimeout(1000);
    add(QStringLiteral("var done = 0;\r\n"
                       "function busy(s) { var end = Date.now() + 600; while (Date.now() < end) {} done++; }\r\n"
                       "function spin(s) { for (;;) {} }"));
    const QString twice[] = {QStringLiteral("busy"), QStringLiteral("busy")};
    const QString line[] = {QStringLiteral("x")};
    EXPECT_EQ(engine->RunEach(twice, line, 0), 2);
    EXPECT_EQ(engine->Error().Number, 0);
    EXPECT_EQ(engine->Eval(QStringLiteral("done")).toInt(), 2);

    // busy is index 0 and spin is index 1; spin is stopped by the time-out, so RunEach returns 2
    // and the second busy never runs.
    const QString stuck[] = {QStringLiteral("busy"), QStringLiteral("spin"), QStringLiteral("busy")};
    EXPECT_EQ(engine->RunEach(stuck, line, 0), 2);
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
}

TEST_F(JScriptEngineTest, TimeOutStopsEndlessCodeAndTheEngineStaysUsable) {
    engine->setTimeout(300);
    // The top-level loop is stopped, but function declarations are hoisted, so spin and n already
    // exist and can be used afterwards.
    engine->AddCode(QStringLiteral("var n = 0;\r\nfunction spin() { for (;;) n++; }\r\nwhile (true) {}"));
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
    EXPECT_EQ(engine->Error().Source, QStringLiteral("JScript-Laufzeitfehler"));
    EXPECT_EQ(engine->Error().Description,
              QStringLiteral("Das Skript wurde abgebrochen, weil es die erlaubte Laufzeit überschritten hat"));
    engine->Error().Clear();

    // Run applies the same limit as AddCode, and the stop reports the same number.
    engine->Run(QStringLiteral("spin"), QStringLiteral(""));
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
    engine->Error().Clear();
    // A script cannot catch the stop.
    engine->AddCode(QStringLiteral("var caught = false; try { spin(); } catch (e) { caught = true; }"));
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
    engine->Error().Clear();
    EXPECT_EQ(engine->Eval(QStringLiteral("caught")), QVariant(false));
    // n > 0 shows that the increments spin made before it was stopped remain in the global state.
    EXPECT_GT(engine->Eval(QStringLiteral("n")).toDouble(), 0);
    EXPECT_EQ(engine->Error().Number, 0);
}

// The limit is 256 << 20 = 268435456 bytes, far below what a filled array of 1e9 elements needs.
TEST_F(JScriptEngineTest, HugeArrayIsStoppedAsOutOfMemory) {
    const testsupport::ScopedMemoryLimit limit(qint64(256) << 20);
    engine->AddCode(QStringLiteral("var a = new Array(1e9).fill(0);"));
    EXPECT_EQ(engine->Error().Number, 7);
    engine->Error().Clear();
    // The var declaration is hoisted but its assignment never happened, so `a` exists and is
    // undefined.
    EXPECT_EQ(engine->Eval(QStringLiteral("typeof a")).toString(), QStringLiteral("undefined"));
}

// JScript had neither promises nor WebAssembly. Promise jobs would run after a call has returned, each on its own
// and out of the time-out's reach; they never run, so a chain that queues itself again cannot hang the program.
// WebAssembly, whose loops the time-out cannot stop either, is not there at all.
TEST_F(JScriptEngineTest, PromiseJobsNeverRunAndWebAssemblyIsNotThere) {
    // Both snippets would queue themselves forever if jobs ran. Each must return with no error,
    // and the engine must still evaluate within the 300 ms limit.
    engine->setTimeout(300);
    for (const char* endless :
         {"function m() { Promise.resolve().then(m); } m();", "async function a() { await 0; a(); } a();"}) {
        engine->AddCode(QString::fromLatin1(endless));
        EXPECT_EQ(engine->Error().Number, 0) << endless;
        EXPECT_EQ(engine->Eval(QStringLiteral("1 + 1")).toInt(), 2) << endless;
    }
    add(QStringLiteral("var settled = 0; Promise.resolve(4).then(function (v) { settled = v + 1; });"));
    add(QStringLiteral("var later = 1;"));
    // Even after a later AddCode the .then callback has not run, so settled keeps its initial 0.
    EXPECT_EQ(engine->Eval(QStringLiteral("settled")).toInt(), 0);
    EXPECT_EQ(engine->Eval(QStringLiteral("typeof WebAssembly")).toString(), QStringLiteral("undefined"));
}

// A value whose text conversion throws fails the host call with the script's own exception, as a call of a
// script function would; nothing reaches the host.
TEST_F(JScriptEngineTest, AThrowingToStringInAHostCallArgumentIsTheScriptsError) {
    // The three snippets cover a function argument, a property assignment and an array element
    // inside an argument, each converted to text on the way to the host.
    const QString thrower = QStringLiteral("{toString: function () { throw new Error('boom'); }}");
    for (const QString& code :
         {QStringLiteral("Register(%1, 'N', '', '', '', false);").arg(thrower),
          QStringLiteral("Plugin.LogFile = %1;").arg(thrower), QStringLiteral("Plugin.Fail([1, %1]);").arg(thrower)}) {
        engine->AddCode(QStringLiteral("\r\n") + code);
        EXPECT_EQ(engine->Error().Number, 5022) << code.toStdString();
        EXPECT_EQ(engine->Error().Description, QStringLiteral("boom")) << code.toStdString();
        EXPECT_EQ(engine->Error().Line, 2) << code.toStdString();
        engine->Error().Clear();
    }
    // Neither the registry nor LogFile changed, so no failing conversion left a partial host call
    // behind.
    EXPECT_TRUE(plugin.registry.entries.empty());
    EXPECT_TRUE(plugin.LogFile.isEmpty());
    // A script's own try/catch sees the conversion error as the original Error object, so
    // e.message is 'boom'.
    add(QStringLiteral("var caught; try { Register(%1, 'N', '', '', '', false); } catch (e) { caught = e.message; }")
            .arg(thrower));
    EXPECT_EQ(engine->Eval(QStringLiteral("caught")).toString(), QStringLiteral("boom"));
}

// A date without a time (NaN) reaches the host as an invalid date, and one the host gives back is NaN again.
TEST_F(JScriptEngineTest, AnInvalidDateCrossesToTheHostAndBack) {
    // got is 13, the number Plugin.Fail raises in the other tests, so the invalid date passed the
    // conversion and the call reached the host.
    add(QStringLiteral("var got; try { Plugin.Fail(new Date(NaN)); } catch (e) { got = e.number & 0xFFFF; }"));
    EXPECT_EQ(engine->Eval(QStringLiteral("got")).toInt(), 13);
    // In the other direction, an invalid date converts to an invalid QDateTime rather than to some
    // fixed date.
    EXPECT_FALSE(engine->Eval(QStringLiteral("new Date(NaN)")).toDateTime().isValid());
}

// An error is placed at the failing statement: in the include script that defines a helper, and at the script's
// own line where the engine's compatibility code fails on its behalf.
TEST_F(JScriptEngineTest, ErrorsNameTheFileAndLineOfTheFailingStatement) {
    engine->AddCode(QStringLiteral("// helpers\r\nfunction helper(x) {\r\n    return x.missing.value;\r\n}"),
                    QStringLiteral("include.js"));
    engine->AddCode(QStringLiteral("var a = 1;\r\nfunction line(s) {\r\n    return helper({});\r\n}"),
                    QStringLiteral("t.js"));
    ASSERT_EQ(engine->Error().Number, 0);
    engine->Run(QStringLiteral("line"), QStringLiteral("x"));
    EXPECT_EQ(engine->Error().Number, 5007);
    EXPECT_EQ(engine->Error().File, QStringLiteral("include.js"));
    EXPECT_EQ(engine->Error().Line, 3);
    engine->Error().Clear();

    engine->AddCode(QStringLiteral("var b = 2;\r\n\r\nvar o = new ActiveXObject('Gibt.Es.Nicht');"),
                    QStringLiteral("t.js"));
    EXPECT_EQ(engine->Error().Number, 429);
    EXPECT_EQ(engine->Error().File, QStringLiteral("t.js"));
    EXPECT_EQ(engine->Error().Line, 3);
    engine->Error().Clear();

    // A compile error is also tied to the file name passed to AddCode.
    engine->AddCode(QStringLiteral("var c = 3;\r\nvar d = (;"), QStringLiteral("kaputt.js"));
    EXPECT_EQ(engine->Error().Number, 1002);
    EXPECT_EQ(engine->Error().File, QStringLiteral("kaputt.js"));
    EXPECT_EQ(engine->Error().Line, 2);
}

// The memory guard counts the whole program, not one call: a plugin that keeps a little more with every call is
// stopped once the program passes the limit.
TEST_F(JScriptEngineTest, MemoryKeptOverManyCallsIsStoppedByTheGuard) {
    // Each call keeps 20 more arrays of 100000 elements. The loop stops at the first error or
    // after 200 calls, and calls > 1 shows that no single call hit the limit on its own.
    const testsupport::ScopedMemoryLimit limit(qint64(256) << 20);
    add(QStringLiteral("var kept = [];\r\nfunction grow(s) {\r\n"
                       "    for (var i = 0; i < 20; i++) kept.push(new Array(100000).fill(i));\r\n}"));
    int calls = 0;
    while (engine->Error().Number == 0 && calls < 200) {
        engine->Run(QStringLiteral("grow"), QStringLiteral("x"));
        ++calls;
    }
    EXPECT_EQ(engine->Error().Number, 7) << calls << " calls";
    EXPECT_GT(calls, 1);
}

// registerObject is a static call, so its registration outlives this engine and is removed again
// at the end.
TEST_F(JScriptEngineTest, SafeSubsetRefusesFileSystemObjects) {
    script::ObjectFactory::registerObject(QStringLiteral("Test.Files"), false,
                                          [] { return std::make_unique<jscripttest::TestFiles>(); });
    // Clearing first means each attempt reports only its own error.
    const auto create = [&](const char* progId) {
        engine->Error().Clear();
        engine->AddCode(QStringLiteral("var made = new ActiveXObject('%1').Greeting();").arg(QLatin1String(progId)));
        return engine->Error();
    };
    engine->setUseSafeSubset(true);
    // "test.files" is refused even though only "Test.Files" is registered, so under the safe
    // subset a name is refused whatever its case.
    for (const char* progId : {"Scripting.FileSystemObject", "WScript.Shell", "test.files"}) {
        const script::ScriptError error = create(progId);
        EXPECT_EQ(error.Number, 429) << progId;
        EXPECT_TRUE(error.Description.contains(QStringLiteral("sicherer Scriptausführung"))) << progId;
    }
    // A name that is not known at all gets the plain "cannot create" message rather than the
    // safe-subset refusal.
    EXPECT_EQ(create("Nirgends.Objekt").Description,
              QStringLiteral("ActiveX-Komponente kann Objekt nicht erstellen: 'Nirgends.Objekt'"));

    engine->setUseSafeSubset(false);
    // With the safe subset off, the registered factory is used, and Greeting's result is stored in
    // made.
    EXPECT_EQ(create("Test.Files").Number, 0);
    EXPECT_EQ(engine->Eval(QStringLiteral("made")).toString(), QStringLiteral("hallo"));
    // Outside the safe subset a name nobody registered still fails: the engine has no file access of its own.
    EXPECT_EQ(create("Scripting.FileSystemObject").Number, 429);
    script::ObjectFactory::unregisterObject(QStringLiteral("Test.Files"));
}

// The object is added with the flag false and deleted while a script variable still refers to it;
// using it afterwards must give error 424, not touch freed memory.
TEST_F(JScriptEngineTest, DestroyedHostObjectFailsCleanly) {
    auto* entry = new jscripttest::TestEntry;
    entry->Name = QStringLiteral("weg");
    engine->AddObject(QStringLiteral("Eintrag"), entry, false);
    add(QStringLiteral("var keep = Eintrag;"));
    EXPECT_EQ(engine->Eval(QStringLiteral("keep.Name")).toString(), QStringLiteral("weg"));
    delete entry;
    engine->AddCode(QStringLiteral("keep.Name;"));
    EXPECT_EQ(engine->Error().Number, 424);
    // A new object at possibly the same address gets its own wrapper.
    auto replacement = std::make_unique<jscripttest::TestEntry>();
    replacement->Name = QStringLiteral("neu");
    // Registering a new object under the same name must not pick up the dead wrapper, even if the
    // allocator reuses the address.
    engine->AddObject(QStringLiteral("Eintrag"), replacement.get(), false);
    EXPECT_EQ(engine->Eval(QStringLiteral("Eintrag.Name")).toString(), QStringLiteral("neu"));
}

} // namespace
