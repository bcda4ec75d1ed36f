/*
 * Tests the MDI main window: menu captions, shortcuts and enabled states as result windows open
 * and close, and analyses run through the parse dialog with a fake script engine. It also covers
 * current-document tracking, export, saving and reopening result files, the settings dialog, the
 * read-me, the about box, and the remembered window geometry. The fixture writes plugin scripts, a
 * setup.ini and a log into a program folder, then builds the window with a factory that gives
 * frmParse two FakeEngine instances. Most tests call startCancelled first, which runs Form_Load
 * while a timer cancels the analysis dialog. They then use analyse, which fills in and submits the
 * dialog inside its modal loop.
 */
#include "shell/frmMain.h"

#include "export/ExportHTML.h"
#include "shell/AboutBox.h"
#include "shell/ReadmeWindow.h"

#include "settings/INIMod.h"
#include "settings/frmOptions.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using testsupport::writeText;

namespace {

// A script engine that understands two things: top-level lines "Register <ID> <Name> <SummaryFunc>", and a
// summary procedure that adds a caption and a value naming the procedure. Enough to drive real analyses.
class FakeEngine : public script::ScriptControl {
public:
    QString Language() const override { return QStringLiteral("Fake"); }
    void setUseSafeSubset(bool safe) override { m_safe = safe; }
    bool UseSafeSubset() const override { return m_safe; }
    void setTimeout(int) override {}
    int Timeout() const override { return DefaultTimeoutMs; }
    // Keeps the object only if it is a Plugin; AddCode and Run dereference it, so the plugin
    // object has to be added before any code.
    void AddObject(const QString&, QObject* object, bool) override { m_plugin = qobject_cast<Plugin*>(object); }
    // Only lines of exactly four space-separated words starting with Register register a function;
    // empty include scripts therefore register nothing.
    void AddCode(const QString& code) override {
        for (const QString& line : code.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() == 4 && words[0] == QLatin1String("Register"))
                m_plugin->Register(words[1], words[2], {}, {}, words[3], false);
        }
    }
    // Ignores its arguments and adds a caption "<procedure> <log file name>", e.g. "Summary
    // Chat.log"; the export and save tests search for this text.
    QVariant Run(const QString& name, const QVariantList&) override {
        m_plugin->AddCaption(name + QLatin1Char(' ') + QFileInfo(m_plugin->LogFile).fileName());
        m_plugin->AddTextValue(QStringLiteral("Zeilen"), QStringLiteral("3"), 0x0080FF, 1);
        return {};
    }
    void Run(const QString&, const QString&) override {}
    QVariant Eval(const QString&) override { return {}; }
    script::ScriptError& Error() override { return m_error; }
    void setUi(script::ScriptUi) override {}

private:
    QPointer<Plugin> m_plugin;
    script::ScriptError m_error;
    // Starts in safe mode, matching what the dialog expects before settings are applied.
    bool m_safe = true;
};

// Runs `action` once the dialog is on screen (inside its modal loop).
void whenShown(QDialog& dialog, std::function<void()> action) {
    // The timer is owned by the dialog so it dies with it; it polls every 5 ms because the caller
    // is blocked inside the modal loop.
    auto* timer = new QTimer(&dialog);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, &dialog, [timer, &dialog, action = std::move(action)] {
        // Ticks that arrive before the dialog is visible do nothing, so the action never runs
        // against a hidden dialog.
        if (!dialog.isVisible()) return;
        // Stopping and deleting the timer makes the action run exactly once.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

class FrmMainTest : public ::testing::Test {
protected:
    testsupport::ProgramFolder folder;
    std::unique_ptr<frmMain> window;
    // Declared after folder, so the folder exists when this path is built.
    QString log = folder.file("Chat.log");

    // setup.ini marks "words" active and "other" inactive; both include files must exist, since a
    // missing include ends the program, as a later test shows.
    FrmMainTest() {
        writeText(folder.file("plugins/include.vbs"), "");
        writeText(folder.file("plugins/include.js"), "");
        writeText(folder.file("plugins/words.vbs"), "Register words Wörter Summary\r\n");
        writeText(folder.file("plugins/other.js"), "Register other Andere Summary\r\n");
        writeText(folder.file("setup.ini"), "[plugins]\r\nwords=1\r\nother=0\r\n");
        writeText(log, "eins\r\nzwei\r\ndrei\r\n");
        window = std::make_unique<frmMain>([](QWidget* owner) {
            return new frmParse(std::make_unique<FakeEngine>(), std::make_unique<FakeEngine>(), owner);
        });
    }
    // Destroys the window and its result windows first, while the folder and its files still
    // exist.
    ~FrmMainTest() override { window.reset(); }

    // A missing entry records a failure and counts as disabled.
    bool enabled(const char* name) {
        QAction* entry = window->menuEntry(QLatin1String(name));
        EXPECT_NE(entry, nullptr) << name;
        return entry && entry->isEnabled();
    }
    // Schedules Cancel for the moment the analysis dialog shows, then loads the window; this
    // leaves the window up with the dialog loaded but hidden.
    void startCancelled() {
        whenShown(window->analysisDialog(), [this] { window->analysisDialog().cmdCancel_Click(); });
        window->Form_Load();
    }
    // One analysis through the dialog, as "&Neu..." opens it.
    void analyse(const QString& file) {
        frmParse& dialog = window->analysisDialog();
        // The file name and parse click run inside the dialog's modal loop, which the menu trigger
        // below starts.
        whenShown(dialog, [&dialog, file] {
            dialog.txtFile->setText(file);
            dialog.cmdParse_Click();
        });
        window->menuEntry("mnuFileNew")->trigger();
    }
    // A sub-window that is not a frmSummary appears as nullptr.
    std::vector<frmSummary*> resultWindows() {
        std::vector<frmSummary*> windows;
        for (QMdiSubWindow* sub : window->mdiArea().subWindowList())
            windows.push_back(qobject_cast<frmSummary*>(sub));
        return windows;
    }
    QStringList windowMenuTexts() {
        // Rebuilds the list from the open windows so the texts match the current state.
        window->updateWindowMenu();
        QStringList texts;
        for (const QAction* item : window->windowMenu().actions())
            texts.append(item->text());
        return texts;
    }
};

struct MenuCase {
    const char* name;
    const char* caption;
    QKeySequence key;
    bool enabledAtStart;
};

TEST_F(FrmMainTest, EveryMenuEntryHasItsCaptionKeyAndStartState) {
    const MenuCase cases[] = {
        {"mnuFile", "&Datei", {}, true},
        {"mnuFileNew", "&Neu...", QKeySequence("Ctrl+N"), true},
        {"mnuFileOpen", "Ö&ffnen", QKeySequence("Ctrl+O"), true},
        {"mnuFileSave", "&Speichern...", QKeySequence("Ctrl+S"), false},
        {"mnuFileSeparator1", "", {}, true},
        {"mnuFileSaveExport", "Exportieren", {}, false},
        {"mnuFileSaveText", "&Textdokument", QKeySequence("Ctrl+T"), false},
        {"mnuFileSaveHTML", "&HTML", QKeySequence("Ctrl+H"), true},
        {"mnuFileSeparator2", "", {}, true},
        {"mnuFileClose", "B&eenden", {}, true},
        {"mnuExtras", "E&xtras", {}, true},
        {"mnuExtrasSettings", "&Einstellungen...", QKeySequence("F2"), true},
        {"mnuWindows", "&Fenster", {}, false},
        {"mnuHelp", "&?", {}, true},
        {"mnuHelpHelp", "&Liesmich", QKeySequence("F1"), true},
        {"mnuHelpSeparator", "", {}, true},
        {"mnuHelpAbout", "Inf&o", {}, true},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QAction* entry = window->menuEntry(QLatin1String(c.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QString::fromUtf8(c.caption));
        // An empty caption marks a separator entry.
        EXPECT_EQ(entry->isSeparator(), *c.caption == '\0');
        EXPECT_EQ(entry->shortcut(), c.key);
        EXPECT_EQ(entry->isEnabled(), c.enabledAtStart);
    }
    EXPECT_EQ(window->windowTitle(), "Quillmeter");
    EXPECT_EQ(window->WindowCount(), 0);
    EXPECT_EQ(window->CurrentDocument(), nullptr);
}

// The entries whose state depends on the open result windows, and their state with none and with some open:
// "Öffnen" always, the others only with a result window.
struct StateCase {
    const char* name;
    bool withoutWindows;
    bool withWindows;
};
// "Neu", "HTML" and "Info" stay enabled without result windows.
const StateCase kStates[] = {
    {"mnuFileNew", true, true},         {"mnuFileOpen", true, true},      {"mnuFileSave", false, true},
    {"mnuFileSaveExport", false, true}, {"mnuFileSaveText", false, true}, {"mnuFileSaveHTML", true, true},
    {"mnuWindows", false, true},        {"mnuHelpAbout", true, true},
};

TEST_F(FrmMainTest, MenusFollowStartUpAnalysesAndClosing) {
    const auto expectStates = [this](bool windowsOpen) {
        for (const StateCase& c : kStates)
            EXPECT_EQ(enabled(c.name), windowsOpen ? c.withWindows : c.withoutWindows)
                << c.name << (windowsOpen ? " with result windows" : " without result windows");
    };
    // Entry states are checked before any analysis, then with windows, then after each close.
    startCancelled();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->analysisDialog().isLoaded());
    EXPECT_FALSE(window->analysisDialog().isVisible());
    expectStates(false);
    EXPECT_EQ(window->WindowCount(), 0);

    analyse(log);
    EXPECT_EQ(window->WindowCount(), 1);
    expectStates(true);
    analyse(log);
    ASSERT_EQ(window->WindowCount(), 2);
    EXPECT_FALSE(window->analysisDialog().isVisible());

    const std::vector<frmSummary*> windows = resultWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (const frmSummary* result : windows)
        EXPECT_EQ(result->caption(), log);
    EXPECT_TRUE(windows[1]->isMaximized()); // the newest is active and fills the frame
    // Two analyses of one log are told apart by the time of the analysis; the caption stays the log's path.
    windows[0]->model().setAnalysisTime(QDateTime(QDate(2024, 5, 17), QTime(21, 4, 9)));
    windows[1]->model().setAnalysisTime(QDateTime(QDate(2024, 5, 17), QTime(21, 6, 30)));
    // Entries are numbered from &1 in window order, and each shows the path with the analysis time
    // as dd.MM.yyyy, HH:mm:ss.
    EXPECT_EQ(windowMenuTexts(),
              QStringList({"&1 " + log + " (17.05.2024, 21:04:09)", "&2 " + log + " (17.05.2024, 21:06:30)"}));
    EXPECT_EQ(windows[0]->windowTitle(), log);

    // processEvents lets the close finish so the count and menu states reflect it.
    windows[0]->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->WindowCount(), 1);
    expectStates(true);
    EXPECT_EQ(windowMenuTexts().size(), 1);

    windows[1]->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->WindowCount(), 0);
    expectStates(false);
    EXPECT_EQ(window->CurrentDocument(), nullptr);
}

TEST_F(FrmMainTest, EveryAnalysisRecordsItsTime) {
    startCancelled();
    // The lower bound is one second early to leave slack around the moment of analysis.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    analyse(log);
    const std::vector<frmSummary*> windows = resultWindows();
    ASSERT_EQ(windows.size(), 1u);
    const QDateTime time = windows[0]->model().analysisTime();
    EXPECT_GE(time, before);
    EXPECT_LE(time, QDateTime::currentDateTime());
    EXPECT_TRUE(windowMenuTexts().at(0).endsWith(time.toString(" (dd.MM.yyyy, HH:mm:ss)")));
}

TEST_F(FrmMainTest, CurrentDocumentFollowsActivation) {
    startCancelled();
    analyse(log);
    analyse(log);
    const std::vector<frmSummary*> windows = resultWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(window->CurrentDocument(), windows[1]); // the newest window is the active one

    window->mdiArea().setActiveSubWindow(windows[0]);
    EXPECT_EQ(window->CurrentDocument(), windows[0]);
    EXPECT_EQ(windowMenuTexts().size(), 2);
    // The active window's entry in the window menu is checked.
    EXPECT_TRUE(window->windowMenu().actions().at(0)->isChecked());

    // Choosing the other window from the list activates it.
    window->windowMenu().actions().at(1)->trigger();
    EXPECT_EQ(window->CurrentDocument(), windows[1]);
    EXPECT_EQ(window->mdiArea().activeSubWindow(), windows[1]);

    windows[1]->close();
    // Flushing deferred deletes destroys the closed window, so CurrentDocument can no longer point
    // at it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(window->CurrentDocument(), windows[1]);
}

TEST_F(FrmMainTest, ClosingTheMainWindowClosesEveryResultWindow) {
    startCancelled();
    analyse(log);
    analyse(log);
    ASSERT_EQ(window->WindowCount(), 2);
    // "Beenden" closes the main window, and every result window goes with it.
    window->menuEntry("mnuFileClose")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->WindowCount(), 0);
    EXPECT_TRUE(window->mdiArea().subWindowList().isEmpty());
}

TEST_F(FrmMainTest, IncludeFailureEndsTheProgram) {
    QFile::remove(folder.file("plugins/include.js"));
    bool terminated = false;
    // Replacing terminate keeps the test process alive and records that the program would end.
    window->analysisDialog().terminate = [&terminated] { terminated = true; };
    window->Form_Load(); // no modal loop: the load fails before the dialog shows
    EXPECT_TRUE(terminated);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0].text, "Include-Script konnte nicht geladen werden!");
}

TEST_F(FrmMainTest, SettingsDialogListsTheRegistryAndSwitchesIt) {
    startCancelled();
    auto options = window->createOptionsDialog();
    PluginListModel& list = options->pluginList();
    ASSERT_EQ(list.rowCount(), 2);
    // Rows follow load order, VBScript files before JScript, so "words" comes first even though
    // both were registered.
    EXPECT_EQ(list.rows()[0].Name, "Wörter"); // VBScript files load first
    EXPECT_EQ(list.rows()[0].file, "words.vbs");
    EXPECT_TRUE(list.rows()[0].Active);
    EXPECT_FALSE(list.rows()[1].Active);

    list.setData(list.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    list.setData(list.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    options->cmdApply_Click();
    // Apply switches the running registry of the analysis dialog's plugin object, not only
    // setup.ini.
    const auto& entries = window->analysisDialog().objPlugin->PluginFunctions()->entries();
    EXPECT_FALSE(entries[0]->Active);
    EXPECT_TRUE(entries[1]->Active);
    EXPECT_EQ(GetProfileValue("plugins", "other", "", folder.file("setup.ini"), 256), "1");
}

TEST_F(FrmMainTest, ExportWritesTheActiveWindow) {
    const QString other = folder.file("Anderes.log");
    writeText(other, "vier\r\n");
    startCancelled();
    analyse(log);
    analyse(other);
    const std::vector<frmSummary*> windows = resultWindows();
    ASSERT_EQ(windows.size(), 2u);
    const QString page = folder.file("results.html");

    struct Case {
        int active;
        const char* expected;
        const char* notExpected;
    };
    // Each round activates a different window and checks that the page holds only that window's
    // caption.
    for (const Case& c :
         {Case{1, "Summary Anderes.log", "Summary Chat.log"}, Case{0, "Summary Chat.log", "Summary Anderes.log"}}) {
        // The page goes to results.html in the program folder, overwritten each round.
        window->mdiArea().setActiveSubWindow(windows[static_cast<size_t>(c.active)]);
        QAction* html = window->menuEntry("mnuFileSaveHTML");
        ASSERT_TRUE(html->isEnabled() && window->menuEntry("mnuFileSaveExport")->isEnabled());
        html->trigger();
        const QByteArray written = testsupport::readFile(page);
        EXPECT_TRUE(written.contains(c.expected)) << c.expected;
        EXPECT_FALSE(written.contains(c.notExpected)) << c.notExpected;
        // The program name in the title is written with HTML-escaped quotes.
        EXPECT_TRUE(written.contains("<title>Auswertungsergebnis - &quot;Quillmeter&quot;</title>"));
    }
    EXPECT_TRUE(folder.messages().empty());

    // While the program is not the active application no window is CurrentDocument; the frame's current one is
    // written.
    emit windows[0]->Deactivated();
    ASSERT_EQ(window->CurrentDocument(), nullptr);
    QFile::remove(page);
    window->menuEntry("mnuFileSaveHTML")->trigger();
    EXPECT_TRUE(testsupport::readFile(page).contains("Summary Chat.log"));
}

TEST_F(FrmMainTest, FailedExportNamesTheFile) {
    startCancelled();
    analyse(log);
    // A directory named results.html makes the page unwritable.
    ASSERT_TRUE(QDir(folder.path()).mkdir("results.html")); // a folder in the way: the page cannot be written
    window->menuEntry("mnuFileSaveHTML")->trigger();
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_TRUE(folder.messages()[0].text.contains("results.html")) << folder.messages()[0].text.toStdString();
    EXPECT_EQ(folder.messages()[0].icon, toolkit::MessageIcon::Error);
}

// The read-me opens with the desktop's program for rich text; where there is none, or the file is missing, the
// program shows the same text in a window of its own, without an error.
TEST_F(FrmMainTest, ReadMeOpensWithTheDesktopOrInAWindowOfItsOwn) {
    QStringList opened;
    bool canOpen = false;
    // Records every path handed to the desktop and answers with canOpen, so tests choose whether a
    // desktop program exists.
    toolkit::seams().openDocument = [&](const QString& path) {
        opened.append(path);
        return canOpen;
    };
    const auto readmeWindow = [this] { return window->findChild<ReadmeWindow*>(); };

    // Without liesmich.rtf nothing is handed to the desktop; the built-in text shows in a
    // ReadmeWindow.
    window->menuEntry("mnuHelpHelp")->trigger(); // missing file
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_NE(readmeWindow(), nullptr);
    EXPECT_TRUE(readmeWindow()->isVisible());
    EXPECT_TRUE(readmeWindow()->browser().toPlainText().contains("Die erste Auswertung"));
    readmeWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(readmeWindow(), nullptr);

    writeText(folder.file("liesmich.rtf"), "{\\rtf1 Hallo}");
    window->menuEntry("mnuHelpHelp")->trigger(); // nothing can open it
    EXPECT_EQ(opened, QStringList({folder.file("liesmich.rtf")}));
    ASSERT_NE(readmeWindow(), nullptr);
    // The desktop is asked again here, and when it refuses the already open window is raised
    // instead of a new one being made.
    window->menuEntry("mnuHelpHelp")->trigger(); // the window that is open comes to the front; no second one
    EXPECT_EQ(window->findChildren<ReadmeWindow*>().size(), 1);
    readmeWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    canOpen = true;
    window->menuEntry("mnuHelpHelp")->trigger();
    // Three paths so far: the two triggers while refused and this one, which succeeds and opens no
    // window.
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(readmeWindow(), nullptr);
    EXPECT_TRUE(folder.messages().empty());
}

// The read-me's source names every menu the program has, so the window and liesmich.rtf describe them all.
// The whole text shows, to its last section: the Markdown reader takes "<...>" for markup unless it is escaped.
TEST(ReadmeText, IsBuiltIntoTheProgramAndShowsWhole) {
    // The text is built into the program and needs no file.
    ReadmeWindow window;
    const QString text = window.browser().toPlainText();
    for (const char* mentioned :
         {"Speichern...", "Öffnen", "Textdokument", "HTML", "Einstellungen...", "Fenster", "„[23:59] <Name> Text“",
          "Dateien im Programmordner", "liesmich.rtf – diese Anleitung"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(mentioned))) << mentioned;
}

TEST_F(FrmMainTest, AboutBoxNamesTheProgramItsVersionQtAndTheLicence) {
    AboutBox box;
    const auto text = [&box](const char* name) {
        const auto* label = box.findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    };
    EXPECT_TRUE(text("lblProgram").startsWith("Quillmeter "));
    EXPECT_TRUE(text("lblProgram").contains(QRegularExpression("[0-9]+\\.[0-9]+\\.[0-9]+")));
    EXPECT_FALSE(text("lblDescription").isEmpty());
    EXPECT_TRUE(text("lblQt").contains(QString::fromLatin1(qVersion())));
    EXPECT_TRUE(text("lblLicence").startsWith("Lizenz: "));
    const auto* icon = box.findChild<QLabel*>("Image1");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());

    // "Info" opens it; OK closes it.
    bool shown = false;
    // A zero-time timer fires inside the about box's modal loop, checks that the box shows, and
    // accepts it so trigger returns.
    QTimer::singleShot(0, window.get(), [&shown, this] {
        auto* about = window->findChild<AboutBox*>();
        shown = about && about->isVisible();
        if (about) about->accept();
    });
    window->menuEntry("mnuHelpAbout")->trigger();
    EXPECT_TRUE(shown);
}

// "Speichern..." writes the active window as a result file; "Öffnen" brings it back as a new window that lists,
// looks and exports as the saved one.
TEST_F(FrmMainTest, SaveAndOpenAResultFile) {
    startCancelled();
    analyse(log);
    frmSummary* saved = resultWindows().at(0);
    const QString file = folder.file("ergebnisse/erste");
    QDir().mkpath(folder.file("ergebnisse"));
    toolkit::FileDialogRequest asked;
    // Replaces the save dialog, capturing what it was asked and answering with a name without
    // ending.
    toolkit::seams().saveFile = [&](QWidget*, const toolkit::FileDialogRequest& request) {
        asked = request;
        return std::optional<QString>(file);
    };
    window->menuEntry("mnuFileSave")->trigger();
    EXPECT_EQ(asked.filter, "Quillmeter-Ergebnis (*.qmr)");
    // The suggested file is the log's name with the result ending, e.g. Chat.log becomes Chat.qmr.
    EXPECT_TRUE(asked.directory.endsWith("Chat.qmr")) << asked.directory.toStdString();
    ASSERT_TRUE(QFileInfo::exists(file + ".qmr")) << "the ending is added";
    EXPECT_TRUE(folder.messages().empty());

    toolkit::seams().openFile = [&](QWidget*, const toolkit::FileDialogRequest& request) {
        asked = request;
        return std::optional<QString>(file + ".qmr");
    };
    window->menuEntry("mnuFileOpen")->trigger();
    // The open dialog starts in the folder the save ended in.
    EXPECT_EQ(asked.directory, folder.file("ergebnisse")) << "the dialog starts where the last one ended";
    const std::vector<frmSummary*> windows = resultWindows();
    ASSERT_EQ(windows.size(), 2u);
    frmSummary* reopened = windows[1];
    EXPECT_EQ(window->WindowCount(), 2);
    EXPECT_EQ(window->CurrentDocument(), reopened);
    EXPECT_EQ(reopened->caption(), log);
    EXPECT_EQ(window->windowListCaption(*reopened), window->windowListCaption(*saved));
    // Giving both windows the same inner size makes their exported pages comparable byte for byte.
    reopened->model().setInnerSize(saved->model().ScaleWidth(), saved->model().ScaleHeight());
    EXPECT_EQ(exporthtml::resultsPage(reopened->model(), "Quillmeter"),
              exporthtml::resultsPage(saved->model(), "Quillmeter"));

    // A file that is not a result file opens nothing and says so.
    writeText(folder.file("ergebnisse/kaputt.qmr"), "kein Ergebnis");
    toolkit::seams().openFile = [&](QWidget*, const toolkit::FileDialogRequest&) {
        return std::optional<QString>(folder.file("ergebnisse/kaputt.qmr"));
    };
    // The broken file adds no window and produces one message naming it.
    window->menuEntry("mnuFileOpen")->trigger();
    EXPECT_EQ(resultWindows().size(), 2u);
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_TRUE(folder.messages()[0].text.contains("kaputt.qmr"));
    EXPECT_TRUE(folder.messages()[0].text.contains("keine Quillmeter-Ergebnisdatei"));
}

// After an export the status bar says where it went and offers to open it; no box has to be clicked away.
TEST_F(FrmMainTest, ExportsSayWhereTheyWentAndOfferToOpenIt) {
    QStringList opened;
    toolkit::seams().openDocument = [&](const QString& path) {
        opened.append(path);
        return true;
    };
    startCancelled();
    analyse(log);
    struct Case {
        const char* entry;
        const char* file;
        const char* button;
    };
    for (const Case& c : {Case{"mnuFileSaveHTML", "results.html", "Im Browser öffnen"},
                          Case{"mnuFileSaveText", "results.txt", "Öffnen"}}) {
        SCOPED_TRACE(c.entry);
        // After each export the status bar names the file in native form, and a button offers to
        // open it.
        window->menuEntry(QLatin1String(c.entry))->trigger();
        const QString file = folder.file(QLatin1String(c.file));
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(file)));
        QPushButton& open = window->openExportButton();
        EXPECT_TRUE(open.isVisibleTo(window.get()));
        EXPECT_EQ(open.text(), QString::fromUtf8(c.button));
        // The button hands the exported file to the desktop's openDocument seam.
        open.click();
        EXPECT_EQ(opened.last(), file);
    }
    EXPECT_TRUE(testsupport::readFile(folder.file("results.txt")).contains("Summary Chat.log"));
    EXPECT_TRUE(folder.messages().empty());
}

// The main window's size, place and maximised state come back at the next start, from a section of their own in
// setup.ini; the rest of the file stays as it was.
TEST_F(FrmMainTest, TheWindowsPlaceIsRememberedBetweenStarts) {
    const QByteArray before = testsupport::readFile(folder.file("setup.ini"));
    startCancelled();
    window->setGeometry(40, 50, 700, 500);
    window->close();
    const QByteArray after = testsupport::readFile(folder.file("setup.ini"));
    // The saved geometry is appended as a new section; the file's earlier bytes stay as its
    // prefix.
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_TRUE(after.contains("[desktop]"));

    // A fresh window reads the desktop section at construction and restores the closed window's
    // geometry.
    frmMain next([](QWidget* owner) {
        return new frmParse(std::make_unique<FakeEngine>(), std::make_unique<FakeEngine>(), owner);
    });
    EXPECT_EQ(next.geometry(), QRect(40, 50, 700, 500));
}

} // namespace
