// The host object's display methods: their argument rules, and failing in the script without a window.
#include "analysis/Engines.h"
#include "analysis/Plugin.h"
#include "result/frmSummary.h"
#include "script/HostBridge.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace bridge = script::HostBridge;

namespace {

// A real window and a Plugin wired to it, so that calls go through the host's late binding to the
// window's model.
class HostDisplayMethodsTest : public ::testing::Test {
protected:
    testsupport::ProgramFolder folder;
    frmSummary window;
    Plugin plugin;

    // The window is cleared before the plugin gets it, so each test starts from an empty model.
    void SetUp() override {
        window.ClearDisplay();
        plugin.setSummaryWindow(&window);
    }
    // Called as a script calls: by name through the late binding.
    void call(const char* method, const QVariantList& args) { (void)bridge::call(&plugin, method, args); }
};

// Through the host, an empty caption adds nothing: the caption array keeps only its one element,
// and NextTop stays 0.
TEST_F(HostDisplayMethodsTest, AnEmptyCaptionAddsNothingThroughTheHost) {
    call("AddCaption", {""});
    EXPECT_EQ(window.model().lblCaptions().Count(), 1);
    EXPECT_EQ(window.model().NextTop(), 0);
    // The lower-case name still reaches AddCaption, so the host matches method names without
    // regard to case.
    call("addcaption", {"Sprecher"});
    EXPECT_EQ(window.model().lblCaptions()[0].Caption, "Sprecher");
    // The window itself takes an empty caption as a line of its own.
    (void)bridge::call(&window, "AddCaption", {""});
    // The window now holds three captions: "Sprecher", the empty caption added directly, and the
    // hidden spare.
    EXPECT_EQ(window.model().lblCaptions().Count(), 3);
    EXPECT_TRUE(window.model().lblCaptions()[1].Visible);
}

TEST_F(HostDisplayMethodsTest, AnEmptyValueIsShownAsLeer) {
    // Colour -1 means no colour key. The label's tag carries column 0, rows 1 and colour -1.
    call("AddTextValue", {"Name", "", -1, 1});
    EXPECT_EQ(window.model().lblValues()[0].Caption, "(leer)");
    EXPECT_EQ(window.model().lblLabels()[0].Tag, "HTML:Label:0:1:-1");
    EXPECT_EQ(window.model().shpColors().Count(), 1); // no colour key
    EXPECT_FALSE(window.model().shpColors()[0].Visible);

    call("AddTextBox", {"Liste", ""});
    EXPECT_EQ(window.model().txtBoxes()[0].Caption, "(leer)");
    // Colour and rows given as doubles are taken as 255 and 2. The colour key lands in
    // shpColors(0) because the first display took none.
    call("AddTextValue", {"Name", "7", 255.0, 2.0});
    EXPECT_EQ(window.model().lblValues()[1].Caption, "7");
    EXPECT_EQ(window.model().shpColors()[0].BackColor, 255);
}

// The host passes AddBar's three strings on as they are. A non-numeric value reaches the script as
// error 13.
TEST_F(HostDisplayMethodsTest, AddBarIsForwardedUnchanged) {
    call("AddBar", {"a|b", "30|10", "255|-1"});
    EXPECT_EQ(window.model().shpBarPieces()[0].Tag, "HTML:BarPiece:0:100");
    try {
        call("AddBar", {"a", "x", "255"});
        FAIL() << "no error";
    } catch (const script::HostError& error) {
        EXPECT_EQ(error.number(), 13);
    }
}

// With no window set, every method fails with error 91, and the message names SummaryWindow. This
// includes an empty caption, which would otherwise add nothing.
TEST_F(HostDisplayMethodsTest, EveryDisplayMethodFailsWithoutAWindow) {
    plugin.setSummaryWindow(nullptr);
    const std::pair<const char*, QVariantList> calls[] = {
        {"AddCaption", {"Text"}},         {"AddCaption", {""}},
        {"AddTextBox", {"Name", "Wert"}}, {"AddTextValue", {"Name", "Wert", 255, 1}},
        {"AddBar", {"a", "1", "255"}},
    };
    for (const auto& [method, args] : calls) {
        SCOPED_TRACE(method);
        try {
            call(method, args);
            ADD_FAILURE() << "no error";
        } catch (const script::HostError& error) {
            EXPECT_EQ(error.number(), 91);
            EXPECT_TRUE(error.description().contains("SummaryWindow"));
        }
    }
}

TEST_F(HostDisplayMethodsTest, AClosedWindowCountsAsEmpty) {
    // The window is closed, and its deferred deletion is run at once. The plugin's pointer then
    // refers to a window that no longer exists, and the call must fail as it does with none.
    auto* closing = new frmSummary; // deletes itself when closed
    closing->ClearDisplay();
    plugin.setSummaryWindow(closing);
    closing->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_THROW(call("AddCaption", {"Text"}), script::HostError);
}

// One script engine: a factory for it, code that must run without error, and one line that must
// fail.
struct ScriptCase {
    const char* name;
    std::unique_ptr<script::ScriptControl> (*create)();
    const char* code;
    const char* failing;
};

// Both engines reach the window through the host object, through its members as global names, and through
// SummaryWindow directly.
TEST_F(HostDisplayMethodsTest, ScriptsFillTheWindowInBothEngines) {
    // With "1|2", the second piece starts at 33.33 and spans 66.67 percent.
    const ScriptCase cases[] = {
        {"VBScript", analysis::createVBScriptControl,
         "Plugin.AddTextValue \"Zeilen\", \"\", -1, 1\r\n"
         "SummaryWindow.AddCaption \"Direkt\"\r\n"
         "AddBar \"a|b\", \"1|2\", \"255|65280\"\r\n",
         "AddBar \"a\", \"x\", \"255\"\r\n"},
        {"JScript", analysis::createJScriptControl,
         "Plugin.AddTextValue('Zeilen', '', -1, 1);\n"
         "SummaryWindow.AddCaption('Direkt');\n"
         "AddBar('a|b', '1|2', '255|65280');\n",
         "AddBar('a', 'x', '255');\n"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is cleared for each engine, so index 0 refers to what this engine's code
        // added.
        window.ClearDisplay();
        auto engine = c.create();
        // The true third argument lets the code call the plugin's members as global names, as the
        // bare AddBar does.
        engine->AddObject("Plugin", &plugin, true);
        engine->AddCode(c.code);
        ASSERT_FALSE(engine->Error().pending()) << engine->Error().Description.toStdString();
        EXPECT_EQ(window.model().lblValues()[0].Caption, "(leer)");
        EXPECT_EQ(window.model().lblCaptions()[0].Caption, "Direkt");
        EXPECT_EQ(window.model().shpBarPieces()[1].Tag, "HTML:BarPiece:33.33:66.67");

        engine->AddCode(c.failing);
        EXPECT_TRUE(engine->Error().pending());
        // A non-numeric bar value has to come back to either engine as a pending script error
        // whose description contains "keine Zahl".
        EXPECT_TRUE(engine->Error().Description.contains("keine Zahl")) << engine->Error().Description.toStdString();
    }
}

} // namespace
