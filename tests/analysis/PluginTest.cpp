// The host object as scripts reach it: every call goes through the late binding the engines use.
#include "analysis/Plugin.h"
#include "result/frmSummary.h"
#include "script/HostBridge.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace bridge = script::HostBridge;

namespace {

class PluginTest : public ::testing::Test {
protected:
    testsupport::ProgramFolder folder;
    Plugin plugin;

    // CurFile is set first because Register records the current file as the entry's file. The
    // arguments are the id, the display name, the init, line and summary procedure names, and the
    // flag that is read back as NoChat. The lowercase names work because members are matched
    // without regard to case.
    void registerFrom(const QString& file, const QString& id, const QString& name) {
        bridge::set(&plugin, "curfile", file);
        (void)bridge::call(&plugin, "register", {id, name, "Init", "Line", "Summary", false});
    }
    // Entries are one-based and are reached through the same item call that scripts use; index 1
    // on an empty registry fails with error 9.
    PluginEntry* entry(int oneBased) {
        return qobject_cast<PluginEntry*>(bridge::asObject(bridge::item(plugin.PluginFunctions(), oneBased)));
    }
};

TEST_F(PluginTest, RegisterRecordsTheCallAndReadsTheActiveFlag) {
    // Register reads each id's switch from setup.ini: 1 and 2 switch an entry on, 0.9 is cut to 0
    // and so off, and a missing key means off. The next test writes the section heading in
    // lowercase and it still matches.
    testsupport::writeText(folder.file("setup.ini"), "[Plugins]\r\nspeakers=1\r\nhours=0.9\r\nwords=2\r\n");
    registerFrom("a.vbs", "speakers", "Sprecher");
    registerFrom("b.js", "hours", "Stunden");
    registerFrom("b.js", "words", "Wörter");
    registerFrom("b.js", "new", "Neu");

    ASSERT_EQ(bridge::count(plugin.PluginFunctions()), 4);
    const PluginEntry* first = entry(1);
    EXPECT_EQ(first->Name, "Sprecher");
    EXPECT_EQ(first->file, "a.vbs");
    EXPECT_EQ(first->ID, "speakers");
    EXPECT_EQ(first->InitFunc, "Init");
    EXPECT_EQ(first->LineFunc, "Line");
    EXPECT_EQ(first->SummaryFunc, "Summary");
    EXPECT_TRUE(first->Active);
    EXPECT_FALSE(entry(2)->Active); // 0.9 is cut to 0
    EXPECT_TRUE(entry(3)->Active);
    EXPECT_FALSE(entry(4)->Active); // no line yet: inactive
    EXPECT_EQ(bridge::get(entry(3), "name").toString(), QString::fromUtf8("Wörter"));
}

TEST_F(PluginTest, TheSameIdTwiceGivesTwoEntriesThatSwitchTogether) {
    testsupport::writeText(folder.file("setup.ini"), "[plugins]\r\nshared=1\r\n");
    registerFrom("one.vbs", "shared", "Eins");
    registerFrom("two.js", "shared", "Zwei");
    registerFrom("two.js", "Shared", "Andere Schreibweise");
    EXPECT_TRUE(entry(1)->Active);
    EXPECT_TRUE(entry(2)->Active);
    EXPECT_TRUE(entry(3)->Active); // setup.ini keys match without regard to case

    (void)bridge::call(&plugin, "SetState", {"shared", false});
    // SetState switches every entry whose id matches exactly and leaves "Shared" as it was.
    // Calling it with an id that no entry has changes nothing and raises no error.
    EXPECT_FALSE(entry(1)->Active);
    EXPECT_FALSE(entry(2)->Active);
    EXPECT_TRUE(entry(3)->Active); // SetState compares exactly
    (void)bridge::call(&plugin, "SetState", {"nobody", true});
    EXPECT_FALSE(entry(1)->Active);
}

TEST_F(PluginTest, ANonNumericSettingFailsRegisterBeforeAnythingIsAdded) {
    testsupport::writeText(folder.file("setup.ini"), "[plugins]\r\nbroken=ja\r\n");
    try {
        registerFrom("x.js", "broken", "Kaputt");
        FAIL() << "Register accepted a non-numeric switch";
    } catch (const script::HostError& error) {
        // A value that is not a number fails with error 13 and a description naming the key. The
        // registry stays empty, so the check happens before the entry is added.
        EXPECT_EQ(error.number(), 13);
        EXPECT_TRUE(error.description().contains("broken"));
    }
    EXPECT_EQ(plugin.PluginFunctions()->Count(), 0);
}

// Empty procedure names are accepted, and the sixth argument true is read back as NoChat.
TEST_F(PluginTest, PluginWithoutProceduresIsListed) {
    (void)bridge::call(&plugin, "Register", {"empty", "Leer", "", "", "", true});
    ASSERT_EQ(plugin.PluginFunctions()->Count(), 1);
    EXPECT_TRUE(entry(1)->NoChat);
    EXPECT_TRUE(entry(1)->LineFunc.isEmpty());
}

TEST_F(PluginTest, MembersAreReadAndWrittenByNameWithoutRegardToCase) {
    bridge::set(&plugin, "LOGFILE", "C:/chat.log");
    EXPECT_EQ(plugin.LogFile, "C:/chat.log");
    EXPECT_EQ(bridge::get(&plugin, "logfile").toString(), "C:/chat.log");
    EXPECT_EQ(bridge::findMember(&plugin, "register"), bridge::MemberKind::Method);
    EXPECT_EQ(bridge::findMember(&plugin, "PluginFunctions"), bridge::MemberKind::Property);
    // deleteLater is a slot that every QObject has, yet scripts are not offered it; only the
    // host's own members are visible.
    EXPECT_EQ(bridge::findMember(&plugin, "deleteLater"), bridge::MemberKind::None);
    EXPECT_TRUE(bridge::isCollection(plugin.PluginFunctions()));
    // SummaryWindow reads as no object until one is set.
    EXPECT_EQ(bridge::asObject(bridge::get(&plugin, "SummaryWindow")), nullptr);
    const QStringList names = bridge::memberNames(&plugin);
    for (const char* name : {"Register", "SetState", "AddCaption", "AddTextBox", "AddTextValue", "AddBar",
                             "PluginFunctions", "CurFile", "LogFile", "SummaryWindow"})
        EXPECT_TRUE(names.contains(name)) << name;
}

TEST_F(PluginTest, ScriptsReplaceTheRegistryWithOneTheyKeptOrWithNothing) {
    registerFrom("a.vbs", "a", "A");
    const QVariant kept = bridge::get(&plugin, "PluginFunctions");

    // Setting the registry to no object makes the next read create an empty one. Setting back a
    // kept one restores its entries, so A is there again.
    bridge::set(&plugin, "PluginFunctions", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_EQ(bridge::count(bridge::asObject(bridge::get(&plugin, "PluginFunctions"))), 0); // a fresh, empty one
    registerFrom("b.vbs", "b", "B");
    EXPECT_EQ(plugin.PluginFunctions()->Count(), 1);

    bridge::set(&plugin, "pluginfunctions", kept);
    ASSERT_EQ(plugin.PluginFunctions()->Count(), 1);
    EXPECT_EQ(entry(1)->Name, "A");
}

// One expected failure: a label for the message, the call, and the error number that the HostError
// must carry.
struct BridgeError {
    const char* what;
    std::function<void(Plugin&)> call;
    int number;
};

TEST_F(PluginTest, BridgeFailuresCarryTheScriptErrorNumber) {
    // The cases run in order on the fixture's one plugin. item out of range relies on the registry
    // still being empty, before the later case registers x.
    const BridgeError cases[] = {
        {"unknown member", [](Plugin& p) { (void)bridge::call(&p, "Nope", {}); }, 438},
        {"wrong argument count", [](Plugin& p) { (void)bridge::call(&p, "SetState", {"x"}); }, 450},
        {"item out of range", [](Plugin& p) { (void)bridge::item(p.PluginFunctions(), 1); }, 9},
        {"read-only property", [](Plugin& p) { bridge::set(p.PluginFunctions(), "Count", 1); }, 450},
        {"not an object", [](Plugin& p) { bridge::set(&p, "SummaryWindow", "text"); }, 13},
        // The display methods would call themselves without end.
        {"the host object as its own result window",
         [](Plugin& p) { bridge::set(&p, "SummaryWindow", QVariant::fromValue<QObject*>(&p)); }, 13},
        {"an entry as the registry",
         [](Plugin& p) {
             (void)bridge::call(&p, "Register", {"x", "X", "", "", "", false});
             // An entry is not a collection, so it is refused as the registry with error 13.
             bridge::set(&p, "PluginFunctions", bridge::item(p.PluginFunctions(), 1));
         },
         13},
        {"number out of range",
         [](Plugin& p) {
             (void)bridge::call(&p, "AddTextValue", {"a", "b", 1e12, 1});
         },
         6},
        {"no object", [](Plugin&) { (void)bridge::call(nullptr, "x", {}); }, 424},
    };
    // Each call must throw a HostError; a call that returns normally is reported as a failure
    // naming the case.
    for (const auto& c : cases) {
        try {
            c.call(plugin);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const script::HostError& error) {
            EXPECT_EQ(error.number(), c.number) << c.what << ": " << error.description().toStdString();
        }
    }
}

// frmSummary is a widget, but scripts see only its own methods, found without regard to case.
// Inherited members such as show or windowTitle stay hidden.
TEST(HostBridgeVisibility, AResultWindowShowsScriptsOnlyItsOwnMembers) {
    frmSummary window;
    EXPECT_EQ(bridge::findMember(&window, "addcaption"), bridge::MemberKind::Method);
    EXPECT_EQ(bridge::findMember(&window, "ClearDisplay"), bridge::MemberKind::Method);
    for (const char* widgetMember : {"close", "show", "geometry", "windowTitle", "setWindowTitle"})
        EXPECT_EQ(bridge::findMember(&window, widgetMember), bridge::MemberKind::None) << widgetMember;
}

} // namespace
