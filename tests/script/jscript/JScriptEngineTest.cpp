// The JScript engine through ScriptControl: host objects, errors, time-out and resource limits, Eval.
#include "TestHost.h"

#include "script/ObjectFactory.h"
#include "script/jscript/JScriptEngine.h"

#include <gtest/gtest.h>

#include <QPointer>

using jscripttest::TestPlugin;

// E_ABORT, as both engines report a stopped script.
constexpr int kTimeoutNumber = -2147467260;

namespace {

class JScriptEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine->AddObject(QStringLiteral("Plugin"), &plugin, true); }

    // Adds code and expects it to run without error.
    void add(const QString& code) {
        engine->AddCode(code);
        ASSERT_EQ(engine->Error().Number, 0) << engine->Error().Description.toStdString();
    }

    TestPlugin plugin;
    std::unique_ptr<script::ScriptControl> engine = script::createJScriptEngine();
};

TEST_F(JScriptEngineTest, RegistersThroughGlobalNameAndHostObject) {
    plugin.CurFile = QStringLiteral("a.js");
    add(QStringLiteral("Register('id1', 'Erster', '', 'line', '', false);"));
    plugin.CurFile = QStringLiteral("b.js");
    add(QStringLiteral("Plugin.Register('id2', 'Zweiter', '', 'line', '', true);"));

    ASSERT_EQ(plugin.registry.entries.size(), 2u);
    EXPECT_EQ(plugin.registry.entries[0]->file, QStringLiteral("a.js"));
    EXPECT_EQ(plugin.registry.entries[1]->file, QStringLiteral("b.js"));
    EXPECT_TRUE(plugin.registry.entries[1]->NoChat);
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.PluginFunctions.Item(2).Name")).toString(),
              QStringLiteral("Zweiter"));
    // Host members are found without regard to case; wrappers and methods are cached.
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.pluginfunctions.count")).toInt(), 2);
    EXPECT_EQ(engine->Eval(QStringLiteral("Plugin.PluginFunctions === Plugin.PluginFunctions && "
                                          "Plugin.Register === Register")),
              QVariant(true));
}

TEST_F(JScriptEngineTest, GlobalPropertyNamesReadAndWriteTheHost) {
    plugin.LogFile = QStringLiteral("chat.log");
    add(QStringLiteral("var seen = LogFile; LogFile = 'neu.log';"));
    EXPECT_EQ(engine->Eval(QStringLiteral("seen")).toString(), QStringLiteral("chat.log"));
    EXPECT_EQ(plugin.LogFile, QStringLiteral("neu.log"));
    add(QStringLiteral("Plugin.logfile = 'klein.log';"));
    EXPECT_EQ(plugin.LogFile, QStringLiteral("klein.log"));
}

TEST_F(JScriptEngineTest, RunCallsGlobalFunctionsWithArgumentsAndResults) {
    add(QStringLiteral("var n = 0, total = 0; function line(s) { n++; total += s.length; }\r\n"
                       "function add(a, b) { return a + b; }"));
    engine->Run(QStringLiteral("line"), QStringLiteral("abc"));
    engine->Run(QStringLiteral("line"), QStringLiteral("äöü!"));
    EXPECT_EQ(engine->Eval(QStringLiteral("n * 100 + total")).toInt(), 207);
    EXPECT_EQ(engine->Run(QStringLiteral("add"), QVariantList{2, 3.5}).toDouble(), 5.5);
    EXPECT_EQ(engine->Run(QStringLiteral("add"), QVariantList{QStringLiteral("x"), QStringLiteral("y")}).toString(),
              QStringLiteral("xy"));
    // A later AddCode may replace a function; Run calls the current one.
    add(QStringLiteral("function add(a, b) { return a * b; }"));
    EXPECT_EQ(engine->Run(QStringLiteral("add"), QVariantList{2, 3}).toInt(), 6);
}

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

struct ErrorCase {
    const char* code;
    int number;
    bool compile;
    const char* description;
    int line;
};

class JScriptErrorTest : public JScriptEngineTest, public ::testing::WithParamInterface<ErrorCase> {};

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
        ErrorCase{"var s = 'x'; while (true) s += s;", 7, false, "Nicht genügend Speicher", 1},
        ErrorCase{"new Array(-1);", 5029, false, "Die Arraylänge muss eine endliche positive Ganzzahl sein", 1},
        ErrorCase{"try { null.x; } catch (e) { throw e; }", 5007, false, "Objekt erwartet", 1}));

TEST_F(JScriptEngineTest, ScriptsCatchHostErrorsWithJScriptNumbers) {
    add(QStringLiteral("var got; try { Plugin.Fail('nein'); } catch (e) { got = (e.number & 0xFFFF) + ':' + "
                       "e.description; }"));
    EXPECT_EQ(engine->Eval(QStringLiteral("got")).toString(), QStringLiteral("13:nein"));
    // The engine's own errors answer in the same terms.
    add(QStringLiteral("try { fehlt(); } catch (e) { got = (e.number & 0xFFFF) + ':' + e.description; }"));
    EXPECT_EQ(engine->Eval(QStringLiteral("got")).toString(), QStringLiteral("5009:'fehlt' ist undefiniert"));
}

TEST_F(JScriptEngineTest, RunReportsUnknownAndNonFunctionNames) {
    add(QStringLiteral("var zahl = 1;"));
    engine->Run(QStringLiteral("Fehlt"), QStringLiteral("x"));
    EXPECT_EQ(engine->Error().Number, 5009);
    EXPECT_EQ(engine->Error().Description, QStringLiteral("'Fehlt' ist undefiniert"));
    engine->Error().Clear();
    engine->Run(QStringLiteral("zahl"));
    EXPECT_EQ(engine->Error().Number, 5002);
}

TEST_F(JScriptEngineTest, TimeOutStopsEndlessCodeAndTheEngineStaysUsable) {
    engine->setTimeout(300);
    engine->AddCode(QStringLiteral("var n = 0;\r\nfunction spin() { for (;;) n++; }\r\nwhile (true) {}"));
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
    EXPECT_EQ(engine->Error().Source, QStringLiteral("JScript-Laufzeitfehler"));
    EXPECT_EQ(engine->Error().Description,
              QStringLiteral("Das Skript wurde abgebrochen, weil es die erlaubte Laufzeit überschritten hat"));
    engine->Error().Clear();

    engine->Run(QStringLiteral("spin"), QStringLiteral(""));
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
    engine->Error().Clear();
    // A script cannot catch the stop.
    engine->AddCode(QStringLiteral("var caught = false; try { spin(); } catch (e) { caught = true; }"));
    EXPECT_EQ(engine->Error().Number, kTimeoutNumber);
    engine->Error().Clear();
    EXPECT_EQ(engine->Eval(QStringLiteral("caught")), QVariant(false));
    EXPECT_GT(engine->Eval(QStringLiteral("n")).toDouble(), 0);
    EXPECT_EQ(engine->Error().Number, 0);
}

TEST_F(JScriptEngineTest, HugeArrayIsStoppedAsOutOfMemory) {
    engine->AddCode(QStringLiteral("var a = new Array(1e9).fill(0);"));
    EXPECT_EQ(engine->Error().Number, 7);
    engine->Error().Clear();
    EXPECT_EQ(engine->Eval(QStringLiteral("typeof a")).toString(), QStringLiteral("undefined"));
}

TEST_F(JScriptEngineTest, SafeSubsetRefusesFileSystemObjects) {
    script::ObjectFactory::registerObject(QStringLiteral("Test.Files"), false,
                                          [] { return std::make_unique<jscripttest::TestFiles>(); });
    const auto create = [&](const char* progId) {
        engine->Error().Clear();
        engine->AddCode(QStringLiteral("var made = new ActiveXObject('%1').Greeting();").arg(QLatin1String(progId)));
        return engine->Error();
    };
    engine->setUseSafeSubset(true);
    for (const char* progId : {"Scripting.FileSystemObject", "WScript.Shell", "test.files"}) {
        const script::ScriptError error = create(progId);
        EXPECT_EQ(error.Number, 429) << progId;
        EXPECT_TRUE(error.Description.contains(QStringLiteral("sicherer Scriptausführung"))) << progId;
    }
    EXPECT_EQ(create("Nirgends.Objekt").Description,
              QStringLiteral("ActiveX-Komponente kann kein Objekt erstellen: 'Nirgends.Objekt'"));

    engine->setUseSafeSubset(false);
    EXPECT_EQ(create("Test.Files").Number, 0);
    EXPECT_EQ(engine->Eval(QStringLiteral("made")).toString(), QStringLiteral("hallo"));
    // Outside the safe subset a name nobody registered still fails: the engine has no file access of its own.
    EXPECT_EQ(create("Scripting.FileSystemObject").Number, 429);
    script::ObjectFactory::unregisterObject(QStringLiteral("Test.Files"));
}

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
    engine->AddObject(QStringLiteral("Eintrag"), replacement.get(), false);
    EXPECT_EQ(engine->Eval(QStringLiteral("Eintrag.Name")).toString(), QStringLiteral("neu"));
}

} // namespace
