// The analysis dialog on the offscreen platform: its controls as designed, the buttons, Enter and Esc.
#include "analysis/frmParse.h"
#include "result/frmSummary.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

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
    void SetUp() override {
        toolkit::seams().twipsPerPixelX = [] { return 15; };
        toolkit::seams().twipsPerPixelY = [] { return 15; };
        toolkit::seams().clockSecond = [] { return 0; };
        testsupport::writeText(folder.file("plugins/include.vbs"), "");
        testsupport::writeText(folder.file("plugins/include.js"), "");
        dialog = std::make_unique<frmParse>();
        dialog->createSummaryWindow = [this] {
            windows.push_back(std::make_unique<frmSummary>());
            return windows.back().get();
        };
    }

    QString text(const char* name) const {
        QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return {};
    }

    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &event);
    }

    void chooseFile(const QString& path) {
        toolkit::seams().openFile = [path](QWidget*, const toolkit::FileDialogRequest&) { return path; };
        dialog->cmdBrowse_Click();
    }

    testsupport::ProgramFolder folder;
    std::vector<std::unique_ptr<frmSummary>> windows;
    std::unique_ptr<frmParse> dialog;
};

class DesignedControls : public frmParseTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(DesignedControls, HaveTheirTextPositionAndSize) {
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
    EXPECT_EQ(dialog->minimumSize(), QSize(457, 129));
    EXPECT_EQ(dialog->maximumSize(), QSize(457, 129));
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->txtFile->isReadOnly());
    EXPECT_TRUE(dialog->cmdParse->isDefault());
    EXPECT_FALSE(dialog->cmdParse->isEnabled());
}

TEST_F(frmParseTest, BrowseAsksWithTheDesignedFilterAndEnablesTheAnalysis) {
    toolkit::FileDialogRequest asked;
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

    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_TRUE(folder.messages()[0].text.contains(QStringLiteral("geloescht.log")));
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->cmdParse->isEnabled());
    EXPECT_TRUE(dialog->cmdBrowse->isEnabled());
    EXPECT_EQ(dialog->lblStatus->text(), QStringLiteral("Bereit"));
}

} // namespace
