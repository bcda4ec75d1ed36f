// The text export: what each kind of element becomes in the plain-text page, and writing the file.
#include "export/ExportText.h"
#include "result/ResultWindowFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

using namespace resulttest;

namespace {

// One table row: the test's name, the calls that fill the result window, and the lines expected
// between the path header and the blank line that opens the plugin list.
struct KindCase {
    const char* name;
    std::function<void(result::SummaryModel&)> fill;
    QStringList lines; // the page after its header line, without the plugin list
};

// GoogleTest uses this to show a parameter in failure output; it prints only the name, not the
// fill function.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

const KindCase kKinds[] = {
    {"Caption", [](auto& w) { w.AddCaption("Allgemein"); }, {"", "Allgemein", "========="}},
    {"ValueRowsInAlignedColumns",
     [](auto& w) {
         // In a one-column table each label is padded to the longest label plus two spaces. Values
         // are right-aligned to the widest value, so "4.711" ends where "67,3 Zeichen" ends.
         w.AddValueDisplay("Zeilen", "4.711", -1, 1);
         w.AddValueDisplay("Durchschnittliche Zeilenlänge", "67,3 Zeichen", 255, 1);
     },
     {"Zeilen                                4.711", "Durchschnittliche Zeilenlänge  67,3 Zeichen"}},
    {"EntriesOfOneRowSideBySide",
     [](auto& w) {
         // With a row width of two, entries fill a row in pairs and the third starts a new row.
         // Columns are aligned across rows: "Zeichen" sets the first label column, and "6789" sets
         // the right edge of the first values.
         w.AddValueDisplay("Zeilen", "12", -1, 2);
         w.AddValueDisplay("Wörter", "345", -1, 2);
         w.AddValueDisplay("Zeichen", "6789", -1, 2);
     },
     {"Zeilen     12    Wörter  345", "Zeichen  6789"}},
    {"ANewRowWidthStartsANewTable",
     [](auto& w) {
         // A change of row width from 2 to 1 ends the first table. "Langer Name" is therefore
         // measured on its own, and the "A  1    Bb  22" row keeps its narrow columns.
         w.AddValueDisplay("A", "1", -1, 2);
         w.AddValueDisplay("Bb", "22", -1, 2);
         w.AddValueDisplay("Langer Name", "3", -1, 1);
     },
     {"A  1    Bb  22", "Langer Name  3"}},
    {"TextBoxIndented",
     [](auto& w) { w.AddTextDisplay("Längste Nachricht", "erste Zeile\r\nzweite Zeile"); },
     {"Längste Nachricht", "    erste Zeile", "    zweite Zeile"}},
    {"BarAsShares", [](auto& w) { w.AddBar("a|b|c", "1|1|2", "255|65280|16711680"); }, {"Balken: 25 % | 25 % | 50 %"}},
    {"ColourlessPieceLeftOut", [](auto& w) { w.AddBar("a|b", "30|10", "255|-1"); }, {"Balken: 100 %"}},
    {"EmptyBarWritesNothing", [](auto& w) { w.AddBar("a", "0", "255"); }, {}},
};

class TextKinds : public ResultWindowTest, public ::testing::WithParamInterface<KindCase> {};

// Every case gets the same header and the same plugin-list tail, so a row only needs to state its
// own lines.
TEST_P(TextKinds, AreWrittenAsText) {
    const KindCase& c = GetParam();
    window->setCaption("/logs/Chat.log");
    c.fill(*window);
    window->setPluginsListCaption("Allgemein");
    window->Form_Resize();
    QStringList expected{"Auswertungsergebnis: /logs/Chat.log"};
    expected << c.lines << ""
             << "Aktivierte Plugins:"
             << "-------------------"
             << "Allgemein";
    const QString text = exporttext::resultsText(*window);
    // The page ends in CRLF. Chopping those two characters before splitting keeps an empty last
    // element out of the compared list.
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_EQ(text.chopped(2).split("\r\n"), expected) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ExportText, TextKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The file at the path already holds other text. Writing replaces it, so the page starts at the
// first byte, and non-Latin-1 characters read back intact through UTF-8.
TEST_F(ResultWindowTest, TheTextPageNamesTheTimeOfTheAnalysisAndIsWrittenAsUtf8) {
    window->setCaption("C:\\Spiel\\Chat.log");
    window->setAnalysisTime(QDateTime(QDate(2024, 5, 17), QTime(21, 4, 9)));
    window->AddCaption("Grüße €");
    QTemporaryDir dir;
    const QString path = dir.filePath("results.txt");
    testsupport::writeFile(path, "alt");
    ASSERT_EQ(writeResultsText(*window, path), std::nullopt);
    const QString written = QString::fromUtf8(testsupport::readFile(path));
    EXPECT_TRUE(written.startsWith("Auswertungsergebnis: C:\\Spiel\\Chat.log\r\nAusgewertet am 17.05.2024, 21:04:09\r\n"
                                   "\r\nGrüße €\r\n=======\r\n"))
        << written.toStdString();

    // The subfolder "fehlt" is never created, so the write fails. The returned message must
    // contain the path in the platform's native separators.
    const QString nowhere = dir.filePath("fehlt/results.txt");
    const auto failure = writeResultsText(*window, nowhere);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(QDir::toNativeSeparators(nowhere)));
}

} // namespace
