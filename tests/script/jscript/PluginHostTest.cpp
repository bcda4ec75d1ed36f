// The JScript engine with the real host object: registration, the registry as a collection, a failing Register.
#include "analysis/Plugin.h"
#include "script/jscript/JScriptEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class JScriptPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The [plugins] section gives zwei the value 1 and kaputt a non-numeric value; the
        // failing-Register test registers exactly the id kaputt.
        testsupport::writeText(folder.file(QStringLiteral("setup.ini")),
                               QStringLiteral("[plugins]\r\nzwei=1\r\nkaputt=abc\r\n"));
        // The tests also call Register, SetState and PluginFunctions without the Plugin prefix,
        // and rely on this registration with true for that.
        engine->AddObject(QStringLiteral("Plugin"), &plugin, true);
    }

    // Converts the result to text, so counts and Booleans compare as "2" or "false".
    QString eval(const char* expression) { return engine->Eval(QString::fromUtf8(expression)).toString(); }

    testsupport::ProgramFolder folder;
    Plugin plugin;
    // Members are destroyed in reverse order, so the engine, which holds a pointer to plugin, goes
    // before plugin and folder.
    std::unique_ptr<script::ScriptControl> engine = script::createJScriptEngine();
};

TEST_F(JScriptPluginTest, RegistersThroughBothNamesWithFileFromCurFile) {
    // Register reads CurFile when it runs, so each entry keeps the file that was current during
    // its own AddCode.
    plugin.CurFile = QStringLiteral("eins.js");
    engine->AddCode(QStringLiteral("Register('eins', 'Eins', 'init', 'line', 'summary', false);"));
    plugin.CurFile = QStringLiteral("zwei.js");
    engine->AddCode(QStringLiteral("Plugin.Register('zwei', 'Zwei', '', 'line', '', true);"));
    ASSERT_EQ(engine->Error().Number, 0) << engine->Error().Description.toStdString();

    // Item counts from 1, in registration order.
    EXPECT_EQ(eval("Plugin.PluginFunctions.Count"), QStringLiteral("2"));
    EXPECT_EQ(eval("Plugin.PluginFunctions.Item(1).file + ',' + Plugin.PluginFunctions.Item(2).file"),
              QStringLiteral("eins.js,zwei.js"));
    EXPECT_EQ(eval("Plugin.PluginFunctions.Item(1).Active + ',' + Plugin.PluginFunctions.Item(2).Active"),
              QStringLiteral("false,true"));
    EXPECT_EQ(eval("var names = []; for (var e = new Enumerator(PluginFunctions); !e.atEnd(); e.moveNext())"
                   " names.push(e.item().Name); names.join()"),
              QStringLiteral("Eins,Zwei"));
    EXPECT_EQ(eval("SetState('eins', true); Plugin.PluginFunctions.Item(1).Active"), QStringLiteral("true"));
}

TEST_F(JScriptPluginTest, FailingRegisterIsARuntimeErrorOfTheScript) {
    engine->AddCode(QStringLiteral("var before = 1;\r\nRegister('kaputt', 'K', '', '', '', false);\r\nbefore = 2;"));
    EXPECT_NE(engine->Error().Number, 0);
    EXPECT_EQ(engine->Error().Source, QStringLiteral("JScript-Laufzeitfehler"));
    EXPECT_EQ(engine->Error().Line, 2);
    engine->Error().Clear();
    EXPECT_EQ(eval("before + ':' + Plugin.PluginFunctions.Count"), QStringLiteral("1:0"));
}

} // namespace
