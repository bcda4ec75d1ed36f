// Result files: a window saved and opened again is the same window; damaged and foreign files are refused with a
// message that names them.
#include "ResultWindowFixture.h"

#include "export/ExportHTML.h"
#include "export/Markup.h"
#include "result/ResultFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace resulttest;

namespace {

// Adds a temporary folder for the files it writes; the folder goes away with the test.
class ResultFileTest : public ResultWindowTest {
protected:
    QTemporaryDir dir;

    // Fills a model with text that needs escaping (&, <, >), non-ASCII letters, a CR LF inside a
    // text display, a bar with a left-out piece, an empty caption and three-per-row displays.
    // Form_Resize then runs the layout pass.
    void fill(result::SummaryModel& model) {
        model.setCaption("/home/spieler/Chat & Log.log");
        model.setAnalysisTime(QDateTime(QDate(2024, 5, 17), QTime(21, 4, 9)));
        model.AddCaption("Allgemein <Werte>");
        model.AddValueDisplay("Zeilen", "4.711", -1, 2);
        model.AddValueDisplay("Wörter", "€ 12", 0x0080FF, 2);
        model.AddValueDisplay("Allein", "1", 255, 3);
        model.AddTextDisplay("Längste Nachricht", "eins\r\nzwei");
        model.AddBar("a|b|c", "1|1|2", "255|-1|65280");
        model.AddCaption("");
        model.setPluginsListCaption("Allgemein, Stunden");
        model.Form_Resize();
    }

    // The page's markup of every element, in the window's element order.
    static QStringList markup(const result::SummaryModel& model) {
        QStringList lines;
        for (const toolkit::Element* element : model.Controls())
            lines << GetHTML(*element);
        return lines;
    }

    // openResultFile returns either an error message or a SavedSummary. On error the message is
    // recorded as a failure, and an empty summary is returned so the comparisons still run and
    // report.
    static result::SavedSummary opened(const QString& path) {
        auto read = result::openResultFile(path);
        if (const auto* failure = std::get_if<QString>(&read)) {
            ADD_FAILURE() << failure->toStdString();
            return {};
        }
        return std::get<result::SavedSummary>(read);
    }
};

TEST_F(ResultFileTest, ASavedWindowOpensAsTheSameWindow) {
    fill(*window);
    const QString path = dir.filePath("ergebnis.qmr");
    ASSERT_EQ(result::saveResultFile(*window, path), std::nullopt);

    result::SummaryModel reopened;
    int loaded = 0;
    // Counts the loaded signals during restore.
    QObject::connect(&reopened, &result::SummaryModel::loaded, [&loaded] { ++loaded; });
    // The size is set before restore, so the layout after restore uses the same width as the
    // original's.
    reopened.setInnerSize(InnerWidth, InnerHeight);
    reopened.restore(opened(path));
    EXPECT_EQ(loaded, 1) << "opening a file loads the window, as an analysis does";

    // Equal markup and an equal exported page mean every element came back with the same text, tag
    // and geometry.
    EXPECT_EQ(markup(reopened), markup(*window));
    EXPECT_EQ(exporthtml::resultsPage(reopened, "Quillmeter"), exporthtml::resultsPage(*window, "Quillmeter"));
    EXPECT_EQ(reopened.caption(), window->caption());
    EXPECT_EQ(reopened.analysisTime(), window->analysisTime());
    EXPECT_EQ(reopened.pluginsListCaption(), "Allgemein, Stunden");
    EXPECT_EQ(reopened.NextTop(), window->NextTop());
    EXPECT_EQ(reopened.scrVertical().scroll.Max, window->scrVertical().scroll.Max);

    // It lays out, scrolls and grows on as the saved one does.
    for (result::SummaryModel* model : {window.get(), &reopened}) {
        // The row state must survive too. A three-per-row display after restore has to land where
        // it lands in the original, and so does the wider layout and the scroll offset.
        model->setInnerSize(InnerWidth + 3000, 2000);
        model->setVerticalScroll(500);
        model->AddValueDisplay("Danach", "2", -1, 3);
    }
    EXPECT_EQ(markup(reopened), markup(*window));
    EXPECT_EQ(reopened.Container().Top, window->Container().Top);

    // Saved again, the file is the same.
    const QString again = dir.filePath("nochmal.qmr");
    ASSERT_EQ(result::saveResultFile(reopened, again), std::nullopt);
    // The original was changed by the loop as well, so it is saved again; both files now hold the
    // same state and can be compared byte for byte.
    ASSERT_EQ(result::saveResultFile(*window, path), std::nullopt);
    EXPECT_EQ(testsupport::readFile(again), testsupport::readFile(path));
}

// An empty window saves and opens again, with no analysis time set.
TEST_F(ResultFileTest, AnEmptyWindowRoundTrips) {
    const QString path = dir.filePath("leer.qmr");
    ASSERT_EQ(result::saveResultFile(*window, path), std::nullopt);
    result::SummaryModel reopened;
    reopened.setInnerSize(InnerWidth, InnerHeight);
    reopened.restore(opened(path));
    EXPECT_EQ(markup(reopened), markup(*window));
    EXPECT_FALSE(reopened.analysisTime().isValid());
}

// ---- files that are not result files, or damaged ones ----

struct BadCase {
    // Name printed for the case; the test name uses it as well.
    const char* name;
    QByteArray bytes;
    const char* says; // part of the message
};

// Prints the case by name in failure messages.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// A valid file with one change made to its JSON.
QByteArray changed(void (*change)(QJsonObject&)) {
    // A minimal valid file is one value display. Its bytes are parsed as a JSON object and
    // changed, and the result is serialised again. A no-op change still gives a valid file in
    // QJsonDocument's own layout.
    result::SummaryModel model;
    model.ClearDisplay();
    model.AddValueDisplay("Name", "Wert", 255, 1);
    QJsonObject root = QJsonDocument::fromJson(result::resultFileBytes(model.saved())).object();
    change(root);
    return QJsonDocument(root).toJson();
}

// Each damaged file comes with a fragment that must appear in the message. The truncated case
// keeps only the first 300 bytes of a valid file, so the JSON is cut off.
std::vector<BadCase> badCases() {
    return {
        {"Empty", "", "keine Quillmeter-Ergebnisdatei"},
        {"PlainText", "Dies ist ein Chat-Log.\r\n", "keine Quillmeter-Ergebnisdatei"},
        {"OtherJson", R"({"format": "etwas anderes", "version": 1})", "keine Quillmeter-Ergebnisdatei"},
        {"Truncated", changed([](QJsonObject&) {}).left(300), "keine Quillmeter-Ergebnisdatei"},
        {"NewerVersion", changed([](QJsonObject& o) { o["version"] = 2; }), "neueren Version"},
        {"NoVersion", changed([](QJsonObject& o) { o.remove("version"); }), "beschädigt"},
        {"NoElements", changed([](QJsonObject& o) { o.remove("elements"); }), "„elements“ fehlt"},
        {"ElementsNotAList", changed([](QJsonObject& o) { o["elements"] = 3; }), "keine Liste"},
        {"UnknownArray", changed([](QJsonObject& o) {
             // The first element names an element array the window does not have. The message has
             // to name that array.
             QJsonArray elements = o["elements"].toArray();
             QJsonObject first = elements[0].toObject();
             first["array"] = "lblGibtEsNicht";
             elements[0] = first;
             o["elements"] = elements;
         }),
         "lblGibtEsNicht"},
        {"ElementMissing", changed([](QJsonObject& o) {
             // With one element removed, the list no longer matches the window's elements, and the
             // file counts as damaged.
             QJsonArray elements = o["elements"].toArray();
             elements.removeAt(0);
             o["elements"] = elements;
         }),
         "beschädigt"},
        {"TextNotAString", changed([](QJsonObject& o) {
             QJsonArray elements = o["elements"].toArray();
             QJsonObject first = elements[0].toObject();
             // A number in place of a string, refused with the field's name.
             first["text"] = 12;
             elements[0] = first;
             o["elements"] = elements;
         }),
         "„text“ ist kein Text"},
        {"WidthNotWhole", changed([](QJsonObject& o) {
             QJsonArray elements = o["elements"].toArray();
             QJsonObject first = elements[0].toObject();
             // A width of 1.5 is not a whole number of twips.
             first["width"] = 1.5;
             elements[0] = first;
             o["elements"] = elements;
         }),
         "„width“"},
        {"BadTime", changed([](QJsonObject& o) { o["analysisTime"] = "gestern"; }), "Zeitpunkt"},
    };
}

// Needs no window, only the bytes of a file.
class BadResultFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadResultFile, IsRefusedWithAMessageNamingIt) {
    const BadCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("kaputt.qmr");
    // The damaged bytes are written under a fixed name, so the message can be checked for that
    // path.
    testsupport::writeFile(path, c.bytes);
    const auto read = result::openResultFile(path);
    const auto* message = std::get_if<QString>(&read);
    ASSERT_NE(message, nullptr);
    // The path appears with the platform's separators, as QDir::toNativeSeparators writes it.
    EXPECT_TRUE(message->contains(QDir::toNativeSeparators(path))) << message->toStdString();
    EXPECT_TRUE(message->contains(QString::fromUtf8(c.says))) << message->toStdString();
}

INSTANTIATE_TEST_SUITE_P(ResultFile, BadResultFile, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Both directions name the file. A file that does not exist cannot be opened, and a save into
// folders that do not exist fails with a message rather than an exception.
TEST(ResultFile, AFileThatCannotBeReadOrWrittenIsNamed) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("fehlt.qmr");
    const auto read = result::openResultFile(missing);
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    EXPECT_TRUE(std::get<QString>(read).contains(QDir::toNativeSeparators(missing)));

    result::SummaryModel model;
    const QString nowhere = dir.filePath("kein/ordner/x.qmr");
    const auto failure = result::saveResultFile(model, nowhere);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(QDir::toNativeSeparators(nowhere)));
}

} // namespace
