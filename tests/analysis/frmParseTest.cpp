// The analysis dialog on the offscreen platform: its controls as designed, the buttons, Enter and Esc.
#include "analysis/frmParse.h"
#include "analysis/ChatLogCheck.h"
#include "result/frmSummary.h"
#include "toolkit/DialogLayout.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Expected text and pixel geometry of one designed control, looked up by object name; the name
// also names the test.
struct ControlCase {
    const char* name;
    const char* text; // nullptr: no text to check
    QRect pixels;     // the design's twips divided by 15
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class frmParseTest : public ::testing::Test {
protected:
    // With 15 twips per pixel, the expected rectangles are the design's twips divided by 15;
    // Label1's width of 305 pixels, for example, stands for 4575 twips.
    void SetUp() override {
        toolkit::seams().twipsPerPixelX = [] { return 15; };
        toolkit::seams().twipsPerPixelY = [] { return 15; };
        toolkit::seams().clockSecond = [] { return 0; };
        testsupport::writeText(folder.file("plugins/include.vbs"), "");
        testsupport::writeText(folder.file("plugins/include.js"), "");
        dialog = std::make_unique<frmParse>();
        // Each run's result window is kept in windows, so a test counts runs by its size and can
        // read a window's caption after the run.
        dialog->createSummaryWindow = [this] {
            windows.push_back(std::make_unique<frmSummary>());
            return windows.back().get();
        };
    }

    // Reads the text of a label, button or line edit found by object name; any other widget, or no
    // widget, gives an empty string.
    QString text(const char* name) const {
        QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return {};
    }

    // sendEvent delivers the key synchronously to the dialog itself, so its effects are visible on
    // the next line.
    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &event);
    }

    // Makes the file dialog seam answer with path and then presses the browse button, the way a
    // user picks a file.
    void chooseFile(const QString& path) {
        toolkit::seams().openFile = [path](QWidget*, const toolkit::FileDialogRequest&) { return path; };
        dialog->cmdBrowse_Click();
    }

    testsupport::ProgramFolder folder;
    // windows is declared before dialog, and members are destroyed in reverse order, so the dialog
    // goes before the result windows it was given.
    std::vector<std::unique_ptr<frmSummary>> windows;
    std::unique_ptr<frmParse> dialog;
};

class DesignedControls : public frmParseTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(DesignedControls, HaveTheirTextPositionAndSize) {
    // At a desktop font small enough for every text to fit its design box, the dialog is the design at 15 twips
    // per pixel.
    const testsupport::ScopedApplicationFont smallFont(7);
    // The dialog is built again because the fixture's dialog was built before the small font was
    // set.
    dialog = std::make_unique<frmParse>();
    ASSERT_EQ(dialog->layoutFactor(), 1.0);
    const ControlCase& c = GetParam();
    QWidget* widget = dialog->findChild<QWidget*>(QLatin1String(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.pixels);
    if (c.text) {
        EXPECT_EQ(text(c.name), QString::fromUtf8(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignedControls,
    ::testing::Values(
        ControlCase{"Label1", "Auszuwertende Chat.log-Datei.", QRect(48, 8, 305, 17)},
        ControlCase{"txtFile", "", QRect(48, 24, 265, 19)}, ControlCase{"cmdBrowse", "...", QRect(320, 24, 33, 19)},
        ControlCase{"cmdParse", "Auswertung", QRect(360, 8, 89, 25)},
        ControlCase{"cmdCancel", "Abbrechen", QRect(360, 40, 89, 25)},
        ControlCase{"Label2",
                    "Wähle einfach die Datei aus, die du auswerten möchtest. Wenn du neue Plugins installiert hast, "
                    "kann es sein, dass du diese erst in den Einstellungen aktivieren musst.",
                    QRect(8, 48, 345, 25)},
        ControlCase{"Label3", "Status:", QRect(8, 88, 57, 17)}, ControlCase{"lblStatus", "...", QRect(48, 88, 401, 17)},
        ControlCase{"prgStatus", nullptr, QRect(8, 104, 441, 17)}, ControlCase{"Image1", nullptr, QRect(8, 8, 32, 32)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmParseTest, IsAFixedDialogWithoutWindowButtons) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Auswertung durchführen..."));
    // The design's 457 x 129 pixels, grown by one factor for the desktop's font.
    const QSize size(static_cast<int>(std::nearbyint(457 * dialog->layoutFactor())),
                     static_cast<int>(std::nearbyint(129 * dialog->layoutFactor())));
    // At factor 1.0 this is 457 x 129. Minimum and maximum are equal, so the dialog cannot be
    // resized.
    EXPECT_EQ(dialog->minimumSize(), size);
    EXPECT_EQ(dialog->maximumSize(), size);
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog->txtFile->isReadOnly()); // a path can be typed or pasted
    EXPECT_TRUE(dialog->cmdParse->isDefault());
    EXPECT_FALSE(dialog->cmdParse->isEnabled());
}

TEST_F(frmParseTest, BrowseAsksWithTheDesignedFilterAndEnablesTheAnalysis) {
    toolkit::FileDialogRequest asked;
    // An empty optional is how the seam reports a cancelled file dialog.
    toolkit::seams().openFile = [&asked](QWidget*, const toolkit::FileDialogRequest& request) {
        asked = request;
        return std::optional<QString>();
    };
    dialog->cmdBrowse_Click();
    EXPECT_EQ(asked.title, QStringLiteral("Chat.log-Datei auswählen..."));
    EXPECT_EQ(asked.filter, QStringLiteral("Chat.log (chat.log);;Alle Berichte (*.log);;Alle Dateien (*.*)"));
    EXPECT_EQ(dialog->txtFile->text(), QString()) << "a cancelled choice changes nothing";
    EXPECT_FALSE(dialog->cmdParse->isEnabled());

    chooseFile(folder.file("Chat.log"));
    EXPECT_EQ(dialog->txtFile->text(), folder.file("Chat.log"));
    EXPECT_TRUE(dialog->cmdParse->isEnabled());
}

TEST_F(frmParseTest, EnterRunsTheAnalysisAndHidesTheDialog) {
    // Form_Load must succeed before a run, and it sets the status text to Bereit.
    ASSERT_TRUE(dialog->Form_Load());
    EXPECT_EQ(dialog->lblStatus->text(), QStringLiteral("Bereit"));
    testsupport::writeText(folder.file("Chat.log"), "eins\r\nzwei\r\n");
    chooseFile(folder.file("Chat.log"));
    dialog->show();

    press(Qt::Key_Return);

    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->caption(), folder.file("Chat.log"));
    EXPECT_TRUE(dialog->cmdParse->isEnabled());
    EXPECT_TRUE(dialog->cmdBrowse->isEnabled());
    EXPECT_EQ(dialog->prgStatus->value(), 0);
    EXPECT_EQ(dialog->txtFile->text(), folder.file("Chat.log")) << "the last choice stays";
}

TEST_F(frmParseTest, EscapeCancelsAndHides) {
    ASSERT_TRUE(dialog->Form_Load());
    dialog->show();
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Escape sets CancelRequested to -1. The click below shows that the next analysis clears it,
    // because a result window still appears.
    EXPECT_EQ(dialog->CancelRequested, -1);
    EXPECT_EQ(dialog->lblStatus->text(), QStringLiteral("Bereit"));
    // The next analysis clears the flag.
    testsupport::writeText(folder.file("Chat.log"), "x");
    chooseFile(folder.file("Chat.log"));
    dialog->show();
    dialog->cmdParse->click();
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(frmParseTest, ALogThatCannotBeOpenedLeavesAWorkingDialog) {
    ASSERT_TRUE(dialog->Form_Load());
    chooseFile(folder.file("geloescht.log"));
    dialog->show();
    dialog->cmdParse->click();

    // A missing log gives one message naming the file and no result window. The dialog stays open
    // with its buttons enabled, so another file can be picked.
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_TRUE(folder.messages()[0].text.contains(QStringLiteral("geloescht.log")));
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->cmdParse->isEnabled());
    EXPECT_TRUE(dialog->cmdBrowse->isEnabled());
    EXPECT_EQ(dialog->lblStatus->text(), QStringLiteral("Bereit"));
}

// Every text of the dialog shows whole at a large desktop font, in the desktop's font size: the help text is no
// longer shrunk to fit its design box.
TEST_F(frmParseTest, ALargeDesktopFontGrowsTheDialogNotShrinksItsTexts) {
    const testsupport::ScopedApplicationFont desktopFont(20);
    dialog = std::make_unique<frmParse>();
    // A 20-pixel desktop font needs a factor above 1.4. Each text must fit its grown box at no
    // less than the desktop's font size.
    EXPECT_GT(dialog->layoutFactor(), 1.4);
    for (const char* name : {"Label1", "Label2", "Label3", "cmdParse", "cmdCancel"}) {
        const QWidget* text = dialog->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(toolkit::DialogLayout::textFits(*text)) << name;
        EXPECT_GE(QFontInfo(text->font()).pixelSize(), 20) << name;
    }
}

// A typed path is checked when "Auswertung" is pressed: a missing file or a folder is named in a message and
// nothing runs; a file that is plainly not a chat log runs only when the user says so.
struct TypedCase {
    const char* name;
    QByteArray bytes; // empty: no file
    // When true, a folder is made at the path instead of a file.
    bool folder;
    int answer; // to the question, 0 when none is expected
    // When true, exactly one result window is expected, captioned with the trimmed path.
    bool runs;
    const char* says; // part of the message or question
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedPath : public frmParseTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedPath, IsCheckedBeforeTheRun) {
    const TypedCase& c = GetParam();
    ASSERT_TRUE(dialog->Form_Load());
    const QString path = folder.file("eingetippt.log");
    if (c.folder) QDir().mkpath(path);
    if (!c.bytes.isEmpty()) testsupport::writeFile(path, c.bytes);
    std::vector<toolkit::MessageRequest> asked;
    toolkit::seams().messageBox = [&](const toolkit::MessageRequest& request) {
        asked.push_back(request);
        // Questions get the case's answer, and plain messages get OK.
        return c.answer ? c.answer : int(toolkit::AnswerOk);
    };
    dialog->show();
    // Spaces around the typed path are ignored, since a run's caption must equal the bare path.
    dialog->txtFile->setText(QStringLiteral("  ") + path + QStringLiteral(" "));
    ASSERT_TRUE(dialog->cmdParse->isEnabled()) << "typing a path enables the analysis";
    dialog->cmdParse->click();

    EXPECT_EQ(windows.size(), c.runs ? 1u : 0u);
    // One message or question is expected, except for a run that needed no question. ChatLog runs
    // with no question. Missing and Folder get a message and no run. The two binary files are
    // asked about and run only on yes.
    ASSERT_EQ(asked.size(), c.runs && !c.answer ? 0u : 1u);
    if (!asked.empty()) {
        EXPECT_TRUE(asked[0].text.contains(QString::fromUtf8(c.says))) << asked[0].text.toStdString();
    }
    if (c.runs) {
        EXPECT_EQ(windows.front()->caption(), path);
    }
}

// Both binary files are full of control bytes: one is 4096 NULs, and the other is a 12-byte
// pattern holding several NULs, repeated 100 times.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedPath,
    ::testing::Values(TypedCase{"ChatLog", "[12:00] Anna: Hallo\r\n", false, 0, true, ""},
                      TypedCase{"Missing", "", false, 0, false, "eingetippt.log"},
                      TypedCase{"Folder", "", true, 0, false, "Ordner"},
                      TypedCase{"BinaryAnsweredNo", QByteArray(4096, '\0'), false, toolkit::AnswerNo, false,
                                "Die Datei sieht nicht wie ein Chat-Log aus. Trotzdem auswerten?"},
                      TypedCase{"BinaryAnsweredYes", QByteArray("MZ\x90\0\x03\0\0\0\x04\0\0\0", 12).repeated(100),
                                false, toolkit::AnswerYes, true, "Trotzdem auswerten?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChatLogCheck, CountsControlBytesInTheFirst64KiB) {
    testsupport::ProgramFolder folder;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool chatLog;
    };
    // Each line holds a tab, a CR and an LF, which are 3 of its 38 bytes, plus one byte above 127.
    // Yet it counts as text, so these are not among the control bytes being counted.
    const QByteArray text = QByteArray("[12:00:01] [Gilde] Anna: Hallo\tihr \xE4\r\n").repeated(2000);
    // The limit lies at 1 %: one control byte in 100 passes, while two in 100 do not. UTF-16 text
    // fails through its NUL bytes, and NULs after the first 64 KiB are never looked at.
    const Case cases[] = {
        {"Text", text, true},
        {"Empty", "", true},
        {"OnePercentOfControls", QByteArray(99, 'x') + '\x01', true},
        {"MoreThanOnePercent", QByteArray(98, 'x') + QByteArray(2, '\x01'), false},
        {"Utf16", QByteArray("H\0a\0l\0l\0o\0\r\0\n\0", 14).repeated(50), false},
        {"ControlsAfterTheFirst64KiB", text.left(64 * 1024) + QByteArray(10000, '\0'), true},
    };
    for (const Case& c : cases) {
        const QString path = folder.file(QString::fromLatin1(c.name));
        testsupport::writeFile(path, c.bytes);
        EXPECT_EQ(analysis::looksLikeChatLog(path), c.chatLog) << c.name;
    }
    // A missing file counts as a chat log, so the check lets the run go ahead and the run itself
    // reports that the file cannot be read.
    EXPECT_TRUE(analysis::looksLikeChatLog(folder.file("fehlt"))) << "the run says why it cannot read it";
}

// The file dialog starts in the folder it last ended in, also after a new start.
TEST_F(frmParseTest, TheFileDialogRemembersItsFolder) {
    const QString logs = folder.file("logs");
    QDir().mkpath(logs);
    // A comment and another section come before the change, to show that the rest of setup.ini
    // survives.
    const QByteArray before = "; Kommentar\r\n[plugins]\r\nqm.a=1\r\n";
    testsupport::writeFile(folder.file("setup.ini"), before);
    chooseFile(logs + "/Chat.log");

    // A second dialog stands for a new start of the program.
    auto fresh = std::make_unique<frmParse>();
    toolkit::FileDialogRequest asked;
    toolkit::seams().openFile = [&asked](QWidget*, const toolkit::FileDialogRequest& request) {
        asked = request;
        return std::optional<QString>();
    };
    fresh->cmdBrowse_Click();
    EXPECT_EQ(asked.directory, logs);
    const QByteArray after = testsupport::readFile(folder.file("setup.ini"));
    EXPECT_TRUE(after.startsWith(before)) << "the file's other content stays byte for byte";
    // The folder is stored in setup.ini under a [desktop] section, and the file's earlier bytes
    // stay at its start.
    EXPECT_TRUE(after.contains("[desktop]"));
}

} // namespace
