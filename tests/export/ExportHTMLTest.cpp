// The page export: exact markup per element kind, a well-formed page, scrolling, and writing the file.
#include "export/ExportHTML.h"
#include "export/Markup.h"
#include "result/ResultWindowFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace resulttest;
using toolkit::Element;

namespace {

// The text holds &, " and <> (each must be escaped), ä (which Latin-1 can hold) and € (which it
// cannot, so the page writes it as &#8364;).
const QString kAwkward = QStringLiteral("Tom & \"Jerry\" <script>ä€");

class ExportTest : public ResultWindowTest {
protected:
    // A window holding every element kind, with text that needs escaping.
    void fill(bool multiLine = true) {
        window->AddCaption(kAwkward);
        // The colour is written as a value whose lowest byte is red. 0x0080FF appears on the page
        // as #FF8000.
        window->AddValueDisplay("Sprecher", "120", 0x0080FF, 2);
        window->AddValueDisplay("Zeilen & Wörter", "4711", -1, 2);
        window->AddTextDisplay("Liste", multiLine ? "a < b\r\nc & d" : "a < b");
        // The entry coloured -1 gets no piece of its own. The two pieces written split the frame
        // 1:2, as 207 px and 415 px.
        window->AddBar("a|b|c", "1|1|2", "255|-1|65280");
        window->setPluginsListCaption("Sprecher, Wörter");
        // Lays the elements out. The positions the tests expect are the ones after this layout.
        window->Form_Resize();
    }
};

// Three parallel lists, one entry per span or textarea in page order, so the same index finds an
// element's text and its style.
struct Markup {
    QStringList elements; // "span" or "textarea", in page order
    QStringList texts;
    QStringList styles;
};

// readElementText reads up to the element's end tag. The error check makes well-formedness part of
// every test that parses a page.
Markup parse(const QByteArray& page) {
    Markup markup;
    QXmlStreamReader reader(page);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = reader.name().toString();
        if (name != "span" && name != "textarea") continue;
        markup.elements << name;
        markup.styles << reader.attributes().value("style").toString();
        markup.texts << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    return markup;
}

TEST_F(ExportTest, EachElementKindHasItsMarkup) {
    fill();
    // The pixel figures here fit 15 twips a pixel, rounded: 135/15 = 9, 327/15 = 21.8 → 22, 616/15
    // ≈ 41.
    const QString caption = GetHTML(window->lblCaptions()[0]);
    EXPECT_EQ(
        caption,
        "<span style=\"position: absolute; left: 9px; top: 9px; width: 623px; font-family: MS Sans Serif, sans-serif; "
        "font-size: 13.5pt; text-align: left; font-weight: bold;\">Tom &amp; &quot;Jerry&quot; "
        "&lt;script&gt;ä&#8364;</span>");
    // The first value row: caption line 488, row at 616; keyed label 128 + 64 + 135 = 327 twips from the left.
    EXPECT_EQ(GetHTML(window->lblLabels()[0]),
              "<span style=\"position: absolute; left: 22px; top: 41px; width: 303px; font-family: MS Sans Serif, "
              "sans-serif; "
              "font-size: 8.25pt; text-align: left; font-weight: bold;\">Sprecher</span>");
    // The value shares its row's top (41 px) with its label but is aligned right and written in
    // normal weight.
    EXPECT_EQ(
        GetHTML(window->lblValues()[0]),
        "<span style=\"position: absolute; left: 9px; top: 41px; width: 303px; font-family: MS Sans Serif, sans-serif; "
        "font-size: 8.25pt; text-align: right; font-weight: normal;\">120</span>");
    EXPECT_EQ(
        GetHTML(window->shpColors()[0]),
        "<span style=\"position: absolute; left: 9px; top: 43px; width: 9px; height: 9px; "
        "background-color: #FF8000; font-size: 0px; border: 1px solid #000000; box-sizing: border-box;\"></span>");
    // The text area escapes < and & but keeps CR LF as it is.
    EXPECT_EQ(
        GetHTML(window->txtBoxes()[0]),
        "<textarea rows=\"\" cols=\"\" readonly=\"readonly\" style=\"position: absolute; left: 9px; top: 84px; "
        "width: 623px; height: 169px;font-family: MS Sans Serif, sans-serif; font-size: 8.25pt; text-align: left; "
        "font-weight: normal;\">a &lt; b\r\nc &amp; d</textarea>");
    // The pieces meet (9 + 207 = 216) and end where the frame ends (216 + 415 = 9 + 622); the frame's border
    // lies inside its rectangle.
    EXPECT_EQ(GetHTML(window->shpBarPieces()[0]),
              "<span style=\"position: absolute; left: 9px; top: 261px; width: 207px; height: 25px; "
              "background-color: #FF0000; font-size: 0px; border: 0px;\"></span>");
    EXPECT_EQ(GetHTML(window->shpBarPieces()[1]),
              "<span style=\"position: absolute; left: 216px; top: 261px; width: 415px; height: 25px; "
              "background-color: #00FF00; font-size: 0px; border: 0px;\"></span>");
    // The frame covers the full 622 px, and its z-index of 1000 puts it above the pieces. Its 1 px
    // border lies inside the rectangle because of box-sizing.
    EXPECT_EQ(GetHTML(window->shpBoxes()[0]),
              "<span style=\"position: absolute; left: 9px; top: 261px; width: 622px; height: 25px; "
              "z-index: 1000; font-size: 0px; border: 1px solid #000000; box-sizing: border-box;\"></span>");
    // The caption is fixed text. The plugin list set with setPluginsListCaption is a separate
    // element.
    EXPECT_EQ(GetHTML(window->lblPluginsCaption()),
              "<span style=\"position: absolute; left: 9px; top: 303px; width: 321px; font-family: MS Sans Serif, "
              "sans-serif; "
              "font-size: 8.25pt; text-align: left; font-weight: bold;\">Aktivierte Plugins:</span>");
}

// At 2 twips a pixel the tops 128, 511, 894 and 1277 become 64, 255.5, 447 and 638.5. The halves
// go to the even neighbour: 256 and 638.
TEST_F(ExportTest, PixelsRoundAHalfToTheEvenNeighbour) {
    toolkit::seams().twipsPerPixelX = [] { return 2; };
    toolkit::seams().twipsPerPixelY = [] { return 2; };
    for (int i = 0; i < 4; ++i)
        window->AddValueDisplay("Name", "Wert", -1, 1);
    // Tops 128, 511, 894, 1277 twips: 255.5 rounds up to 256, 638.5 down to 638.
    EXPECT_TRUE(GetHTML(window->lblValues()[1]).contains("top: 256px;"));
    EXPECT_TRUE(GetHTML(window->lblValues()[2]).contains("top: 447px;"));
    EXPECT_TRUE(GetHTML(window->lblValues()[3]).contains("top: 638px;"));
}

TEST_F(ExportTest, OnlyVisibleTaggedElementsAreWritten) {
    fill(false); // every write is one line of the page
    int written = 0;
    for (const Element* element : window->Controls()) {
        SCOPED_TRACE(element->displayName().toStdString());
        // Only elements that are neither the surface nor a scroll bar, and that carry a non-empty
        // Tag, produce markup.
        const bool kindWithMarkup = element->kind != toolkit::ElementKind::Surface &&
                                    element->kind != toolkit::ElementKind::ScrollBar && !element->Tag.isEmpty();
        // GetHTML returns an empty string exactly when an element is hidden or has no markup.
        EXPECT_EQ(!GetHTML(*element).isEmpty(), element->Visible && kindWithMarkup);
        written += element->Visible && kindWithMarkup;
    }
    // Hidden spares, hidden templates, the scroll bars and the surface: one empty write each.
    const QByteArray page = exporthtml::resultsPage(*window, "Quillmeter");
    const QList<QByteArray> lines = page.split('\n');
    // The line holding "<div>" ends the header. After it, each control in Controls() order writes
    // one line; an empty write leaves only "\r", since the split on '\n' keeps the CR.
    const auto body = std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("<div>"); });
    ASSERT_NE(body, lines.end());
    const qsizetype elementWrites = static_cast<qsizetype>(window->Controls().size());
    int nonEmpty = 0;
    for (auto it = body + 1; it != body + 1 + elementWrites; ++it)
        nonEmpty += *it != "\r";
    EXPECT_EQ(nonEmpty, written);
    // The closing line follows exactly Controls().size() lines later, so the page holds one line
    // per control, no more and no fewer.
    EXPECT_EQ(*(body + 1 + elementWrites), "</div></body></html>\r");
}

TEST_F(ExportTest, PageIsWellFormedAndKeepsEveryText) {
    fill();
    const Markup markup = parse(exporthtml::resultsPage(*window, "Quill & Meter"));
    EXPECT_EQ(markup.elements.count("textarea"), 1);
    EXPECT_TRUE(markup.texts.contains(kAwkward));
    EXPECT_TRUE(markup.texts.contains("Zeilen & Wörter"));
    EXPECT_TRUE(markup.texts.contains("a < b\nc & d")); // XML reads CR LF as LF
    EXPECT_TRUE(markup.texts.contains("Sprecher, Wörter"));
    // Because the lists are parallel, the index of the text "4711" also finds that element's
    // style.
    const qsizetype value = markup.texts.indexOf("4711");
    ASSERT_GE(value, 0);
    EXPECT_TRUE(markup.styles[value].contains("text-align: right;"));
    // One span or text area per visible tagged element.
    int visibleTagged = 0;
    for (const Element* element : window->Controls())
        visibleTagged += element->Visible && !element->Tag.isEmpty();
    // There is one span or text area for each visible element that has a Tag.
    EXPECT_EQ(markup.elements.size(), visibleTagged);
}

TEST_F(ExportTest, ScrollingDoesNotChangeThePage) {
    fill();
    // Five more text displays make the content taller than the window, so the vertical scroll bar
    // turns on.
    for (int i = 0; i < 5; ++i)
        window->AddTextDisplay("Mehr", "Text");
    window->Form_Resize();
    const QByteArray unscrolled = exporthtml::resultsPage(*window, "Quillmeter");
    ASSERT_TRUE(window->scrVertical().scroll.Enabled);
    window->setVerticalScroll(window->scrVertical().scroll.Max);
    // The container has moved, yet the page stays the same, so positions are written relative to
    // the content, not to the scrolled view.
    ASSERT_NE(window->Container().Top, 0);
    EXPECT_EQ(exporthtml::resultsPage(*window, "Quillmeter"), unscrolled);
}

TEST_F(ExportTest, HeaderAndCodePage) {
    window->AddCaption("Grüße €");
    const QByteArray page = exporthtml::resultsPage(*window, "Quillmeter");
    EXPECT_TRUE(page.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n\r\n"
                                "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n\r\n"
                                "<html><head><title>Auswertungsergebnis - &quot;Quillmeter&quot;</title></head>"
                                "<body><div>\r\n"));
    EXPECT_TRUE(page.endsWith("</div></body></html>\r\n"));
    // ü and ß are written as the single Latin-1 bytes 0xFC and 0xDF. € has no Latin-1 byte and
    // becomes an entity.
    EXPECT_TRUE(page.contains("Gr\xFC\xDF"
                              "e &#8364;</span>"));
    // Every line ends in CR LF.
    EXPECT_EQ(page.count("\n"), page.count("\r\n"));
}

TEST_F(ExportTest, WritesThePageAndReplacesTheOldOne) {
    fill();
    QTemporaryDir dir;
    const QString path = dir.filePath("results.html");
    testsupport::writeFile(path, "old page");
    EXPECT_EQ(writeResultsPage(*window, "Quillmeter", path), std::nullopt);
    // The old content is replaced by exactly the page that resultsPage builds.
    EXPECT_EQ(testsupport::readFile(path), exporthtml::resultsPage(*window, "Quillmeter"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"results.html"}); // no temporary left over
}

TEST_F(ExportTest, AFailedWriteNamesTheFileAndKeepsWhatWasThere) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("fehlt/results.html");
    const auto message = writeResultsPage(*window, "Quillmeter", missingFolder);
    ASSERT_TRUE(message.has_value());
    // The error message names the path in the platform's native separators.
    EXPECT_TRUE(message->contains(QDir::toNativeSeparators(missingFolder)));

    // A folder in the page's place cannot be replaced by the page; it is left as it was.
    const QString occupied = dir.filePath("results.html");
    ASSERT_TRUE(QDir().mkpath(occupied + "/inhalt"));
    EXPECT_TRUE(writeResultsPage(*window, "Quillmeter", occupied).has_value());
    EXPECT_TRUE(QDir(occupied + "/inhalt").exists());
    // Neither failed write leaves the page or a temporary file behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{}); // no temporary left over
}

} // namespace
