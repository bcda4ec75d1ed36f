/*
 * Tests the plugin settings dialog: its two-column list model of plugin rows, the icon chosen for
 * each script file, and the secure-scripting box read from setup.ini. It also covers the Apply, OK
 * and Cancel paths that write setup.ini and call the state callback, and the dialog's layout at
 * the design font and at a larger one. The fixture owns a program folder and records every
 * callback call in order. Tests can therefore compare both what was written to the file and the
 * sequence in which plugins were switched.
 */
#include "settings/frmOptions.h"
#include "settings/INIMod.h"

#include "support/TestSupport.h"
#include "toolkit/DialogLayout.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// One call of the state callback the dialog is given; the defaulted equality lets whole vectors of
// calls be compared with EXPECT_EQ.
struct SetStateCall {
    QString ID;
    bool Active;
    bool operator==(const SetStateCall&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a failed comparison
// as "ID=1" instead of raw bytes.
void PrintTo(const SetStateCall& call, std::ostream* os) {
    *os << call.ID.toStdString() << "=" << call.Active;
}

class FrmOptionsTest : public ::testing::Test {
protected:
    // Folder the dialog reads and writes setup.ini in; folder.file builds paths inside it, and
    // messages() collects the message boxes the code asked to show.
    testsupport::ProgramFolder folder;
    // Every callback call in the order the dialog made it; tests that open several dialogs from
    // one fixture clear it between rounds.
    std::vector<SetStateCall> calls;

    // Builds a dialog over the given rows, wiring a callback that appends each (ID, Active) pair
    // to calls.
    std::unique_ptr<frmOptions> open(std::vector<PluginRow> rows) {
        return std::make_unique<frmOptions>(std::move(rows), [this](const QString& ID, bool Active) {
            calls.push_back({ID, Active});
        });
    }
    // The fallback "absent" tells a missing key apart from a stored "0" or an empty value.
    QString stored(const QString& section, const QString& key) {
        return GetProfileValue(section, key, QStringLiteral("absent"), folder.file("setup.ini"), 256);
    }
};

// Each row literal is name, file name, ID and active flag, as the assertions read them back:
// column 0 shows the name with a check box and icon, column 1 the file, and UserRole carries the
// ID.
TEST_F(FrmOptionsTest, ListShowsEveryRowWithCheckIconAndTag) {
    auto dialog = open({{"Sprecher", "speakers.vbs", "speakers", true}, {"Wörter", "words.js", "words", false}});
    PluginListModel& model = dialog->pluginList();
    // The tester checks the model's consistency rules on every change and aborts the test on the
    // first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Funktion");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Dateiname");
    EXPECT_EQ(model.index(1, 0).data().toString(), "Wörter");
    EXPECT_EQ(model.index(1, 1).data().toString(), "words.js");
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole).toString(), "words");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // Checking a row changes only that row's state and tells the view.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Checking row 1 from unchecked must emit exactly one dataChanged whose first index is that
    // very cell, and it must leave row 0 active.
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(1, 0));
    EXPECT_TRUE(model.rows()[1].Active);
    EXPECT_TRUE(model.rows()[0].Active);
    // The file-name column is not checkable, so a check-state change there is refused and returns
    // false.
    EXPECT_FALSE(model.setData(model.index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
}

// The cases show a case-sensitive choice: "A.VBS" is JScript while a bare "vbs" without a dot is
// VBScript; every other name, the empty one included, is JScript.
TEST(PluginIconTest, ChosenByTheExactEngineRuleAndColoured) {
    struct Case {
        const char* file;
        ScriptIcon icon;
    };
    for (const Case& c :
         {Case{"a.vbs", ScriptIcon::VBScript}, Case{"A.VBS", ScriptIcon::JScript}, Case{"a.js", ScriptIcon::JScript},
          Case{"vbs", ScriptIcon::VBScript}, Case{"", ScriptIcon::JScript}})
        EXPECT_EQ(pluginIconFor(c.file), c.icon) << c.file;

    // The paper of the symbol: cyan for VBScript, yellow for JScript.
    const QImage vbs = pluginIcon(ScriptIcon::VBScript).pixmap(16, 16).toImage();
    const QImage js = pluginIcon(ScriptIcon::JScript).pixmap(16, 16).toImage();
    // The pixel sampled on the 16x16 pixmap lies on the symbol's paper, so its colour tells the
    // two icons apart.
    EXPECT_EQ(QColor(vbs.pixel(4, 13)).rgb(), QColor(Qt::cyan).rgb());
    EXPECT_EQ(QColor(js.pixel(4, 13)).rgb(), QColor(Qt::yellow).rgb());
}

// The safe-scripting box on load: any whole part other than 0 is on; text that is no number counts as the default.
TEST_F(FrmOptionsTest, SecureCheckBoxFollowsTheStoredSwitch) {
    struct Case {
        const char* fileText; // nullptr: no setup.ini
        Qt::CheckState expected;
    };
    // Worked cases: "0.9" has whole part 0, so the box is off; "-1" and "2" are non-zero, so it is
    // on; "ja" is no number and falls back to the default, which the no-file case shows to be on.
    const Case cases[] = {
        {nullptr, Qt::Checked},
        {"[settings]\r\nsecure=0\r\n", Qt::Unchecked},
        {"[settings]\r\nsecure=1\r\n", Qt::Checked},
        {"[settings]\r\nsecure=2\r\n", Qt::Checked},
        {"[settings]\r\nsecure=0.9\r\n", Qt::Unchecked},
        {"[settings]\r\nsecure=-1\r\n", Qt::Checked},
        {"[settings]\r\nsecure=ja\r\n", Qt::Checked},
    };
    for (const Case& c : cases) {
        // Removing the file first keeps each case independent of whatever the previous case wrote.
        QFile::remove(folder.file("setup.ini"));
        if (c.fileText) writeFile(folder.file("setup.ini"), c.fileText);
        auto dialog = open({});
        EXPECT_EQ(dialog->secureScripting().checkState(), c.expected) << (c.fileText ? c.fileText : "no file");
    }
}

// Runs twice so that both values of the secure flag are written after the rows and checked in the
// file.
TEST_F(FrmOptionsTest, ApplyWritesRowsFirstThenSecureAndSwitchesTheRegistry) {
    for (const bool secure : {true, false}) {
        SCOPED_TRACE(secure);
        QFile::remove(folder.file("setup.ini"));
        calls.clear();
        // Two registrations share the ID "dup": both are written, the later one's state is what stays.
        auto dialog =
            open({{"Eins", "a.vbs", "dup", true}, {"Zwei", "b.js", "solo", true}, {"Drei", "c.js", "dup", false}});
        dialog->secureScripting().setChecked(secure);
        // Unchecks "solo" before Apply, so the written and switched state differs from the state
        // the row was built with.
        dialog->pluginList().setData(dialog->pluginList().index(1, 0), Qt::Unchecked, Qt::CheckStateRole);

        dialog->findChild<QPushButton*>("cmdApply")->click();

        // "dup" ends as 0 because the third row is written after the first and overwrites it.
        EXPECT_EQ(stored("plugins", "dup"), "0");
        EXPECT_EQ(stored("plugins", "solo"), "0");
        EXPECT_EQ(stored("settings", "secure"), secure ? "1" : "0");
        const QByteArray text = readFile(folder.file("setup.ini"));
        // The plugins section appears before the settings section, showing that the rows are
        // written before the secure flag.
        EXPECT_LT(text.indexOf("[plugins]"), text.indexOf("[settings]"));
        // The callback sees every row in list order, duplicates included, with the state each row
        // had at Apply.
        const std::vector<SetStateCall> expected{{"dup", true}, {"solo", false}, {"dup", false}};
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(folder.messages().empty());
    }
}

// With no rows only the secure key is written; the box starts checked, so it stores "1", and the
// file holds exactly one '='.
TEST_F(FrmOptionsTest, ApplyWithNoPluginsWritesOnlySecure) {
    auto dialog = open({});
    dialog->cmdApply_Click();
    EXPECT_EQ(stored("settings", "secure"), "1");
    EXPECT_EQ(readFile(folder.file("setup.ini")).count('='), 1);
}

// Cancel must leave no file and make no callback; OK must both apply the change and accept.
TEST_F(FrmOptionsTest, OkAppliesAndClosesCancelDropsChanges) {
    auto dialog = open({{"Eins", "a.vbs", "one", false}});
    dialog->pluginList().setData(dialog->pluginList().index(0, 0), Qt::Checked, Qt::CheckStateRole);
    dialog->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(folder.file("setup.ini")));
    EXPECT_TRUE(calls.empty());

    // Reassigning destroys the cancelled dialog before the fresh one is used.
    dialog = open({{"Eins", "a.vbs", "one", false}});
    dialog->pluginList().setData(dialog->pluginList().index(0, 0), Qt::Checked, Qt::CheckStateRole);
    dialog->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored("plugins", "one"), "1");
    EXPECT_EQ(calls, (std::vector<SetStateCall>{{"one", true}}));
}

// A settings file that cannot be written is reported once, naming it; the running registry is switched anyway.
TEST_F(FrmOptionsTest, FailedWriteIsReportedAndRegistryStillSwitched) {
    // A directory named setup.ini makes every write to that path fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir("setup.ini")); // a folder in the way: no file can be written there
    auto dialog = open({{"Eins", "a.vbs", "one", true}, {"Zwei", "b.js", "two", false}});
    dialog->cmdApply_Click();

    // One report for the whole apply, although two rows and the secure flag each try to write.
    ASSERT_EQ(folder.messages().size(), 1u);
    const toolkit::MessageRequest& message = folder.messages().front();
    EXPECT_TRUE(message.text.contains(QDir::toNativeSeparators(folder.file("setup.ini"))))
        << message.text.toStdString();
    EXPECT_EQ(message.icon, toolkit::MessageIcon::Error);
    // The callback still receives both rows in list order despite the failed write.
    EXPECT_EQ(calls, (std::vector<SetStateCall>{{"one", true}, {"two", false}}));
}

// The design's places in pixels at 15 twips per pixel, and the dialog's size.
struct PlaceCase {
    // Name of the child widget to look up with findChild.
    const char* name;
    QRect rect;
};
// Dialog size at layout factor 1, in pixels.
const QSize kDesignSize(377, 392);
const PlaceCase kPlaces[] = {
    {"Frame1", {8, 8, 361, 345}},      {"lstPlugins", {8, 56, 345, 161}}, {"chkSecureScripting", {8, 224, 345, 17}},
    {"Shape1", {8, 248, 345, 89}},     {"Image1", {16, 256, 32, 32}},     {"cmdOK", {88, 360, 89, 25}},
    {"cmdCancel", {184, 360, 89, 25}}, {"cmdApply", {280, 360, 89, 25}}};

// Scales every coordinate and side by factor, rounding to the nearest pixel; the factor 15 cancels
// out. Example: factor 1.5 turns x 8 into 12 and width 345 into 517.5, which nearbyint rounds to
// 518 under the default rounding mode.
QRect scaled(const QRect& rect, double factor) {
    const auto px = [factor](int pixels) { return static_cast<int>(std::nearbyint(pixels * 15 * factor / 15)); };
    return QRect(px(rect.x()), px(rect.y()), px(rect.width()), px(rect.height()));
}

TEST_F(FrmOptionsTest, ControlsHaveTheirDesignTextsAndPlaces) {
    // Fixing both axes at 15 twips per pixel makes one design pixel equal one screen pixel.
    toolkit::seams().twipsPerPixelX = [] { return 15; };
    toolkit::seams().twipsPerPixelY = [] { return 15; };
    // A 9-point font needs no growth, so the layout factor stays exactly 1.
    const testsupport::ScopedApplicationFont designFont(9); // no taller than the design's 13-pixel line
    auto dialog = open({});
    // ASSERT stops here because every place check below would fail once scaling applies.
    ASSERT_EQ(dialog->layoutFactor(), 1.0);
    EXPECT_EQ(dialog->size(), kDesignSize);
    for (const PlaceCase& c : kPlaces) {
        const auto* widget = dialog->findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.rect) << c.name;
    }
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdApply")->text(), "Übernehmen");
}

// With a larger desktop font the whole design grows by one factor until every text shows whole; no text is made
// smaller than the desktop's font.
TEST_F(FrmOptionsTest, ALargerDesktopFontScalesTheDesignInsteadOfShrinkingTexts) {
    toolkit::seams().twipsPerPixelX = [] { return 15; };
    toolkit::seams().twipsPerPixelY = [] { return 15; };
    // A 20-point desktop font is too tall for the design's lines and forces the layout to grow.
    const testsupport::ScopedApplicationFont desktopFont(20);
    auto dialog = open({});
    const double factor = dialog->layoutFactor();
    // The factor must grow well beyond 1 to fit 20-point text.
    EXPECT_GT(factor, 1.4);
    EXPECT_EQ(dialog->size(), scaled(QRect(QPoint(), kDesignSize), factor).size());
    for (const PlaceCase& c : kPlaces) {
        const auto* widget = dialog->findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), scaled(c.rect, factor)) << c.name;
    }
    // Only labels and buttons carry text; each must fit whole and keep at least the desktop font's
    // pixel size.
    for (const QWidget* text : dialog->findChildren<QWidget*>()) {
        if (!qobject_cast<const QLabel*>(text) && !qobject_cast<const QAbstractButton*>(text)) continue;
        EXPECT_TRUE(toolkit::DialogLayout::textFits(*text)) << text->objectName().toStdString();
        EXPECT_GE(QFontInfo(text->font()).pixelSize(), 20) << text->objectName().toStdString();
    }
}

} // namespace
