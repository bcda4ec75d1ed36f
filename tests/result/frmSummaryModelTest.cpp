// The result window's model: the row rule, the element tags, the layout pass, scrolling and clearing.
#include "ResultWindowFixture.h"

#include "result/SummaryDesign.h"
#include "script/ScriptControl.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

using namespace resulttest;
using toolkit::Element;

namespace {

// Whole twips, a half to the even neighbour, as the window rounds.
int even(double value) {
    // std::nearbyint rounds in the current rounding mode, which defaults to round-half-to-even. So
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// ---- the row rule ----

struct Placement {
    // Index of the column within the row, from 0.
    int column;
    // The display's top in twips.
    int top;
};

struct RowCase {
    const char* name;
    // Operations in order: "v<Rows>" a value display, "c" a caption, "t" a text display, "b" a bar.
    std::vector<std::string> operations;
    std::vector<Placement> values; // where each value display lands
    // The rows setting that LastRows() reports after the last operation.
    int lastRows;
};

// Prints the case by name in failure messages.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class RowRuleTest : public ResultWindowTest, public ::testing::WithParamInterface<RowCase> {};

// The amount each non-value operation moves NextTop: a caption 488 twips, a text display 2918, a
// bar 503.
constexpr int CaptionLine = 128 + 360;
constexpr int TextLine = 128 + 255 + 2535;
constexpr int BarLine = 128 + 375;

// Tops are traced from NextTop. In "CaptionEndsTheRow", the first v2 sits at 128, and NextTop
// becomes 128 + 255 = 383 (LineHeight). The caption adds 488, giving 871. The next v2 then sits at
// 871 + 128 = 999 in column 0, and the one after it shares that top in column 1. A change of rows
// starts a new line even when the row is not full.
const RowCase kRowCases[] = {
    {"OneEntryPerRow", {"v1", "v1", "v1"}, {{0, 128}, {0, 128 + LineHeight}, {0, 128 + 2 * LineHeight}}, 1},
    {"TwoEntriesPerRow", {"v2", "v2", "v2"}, {{0, 128}, {1, 128}, {0, 128 + LineHeight}}, 2},
    {"ThreeEntriesPerRow", {"v3", "v3", "v3", "v3"}, {{0, 128}, {1, 128}, {2, 128}, {0, 128 + LineHeight}}, 3},
    {"ChangeOfRowsStartsANewLine",
     {"v2", "v2", "v2", "v3"},
     {{0, 128}, {1, 128}, {0, 128 + LineHeight}, {0, 128 + 2 * LineHeight}},
     3},
    {"ChangeInTheMiddleOfARow", {"v3", "v2"}, {{0, 128}, {0, 128 + LineHeight}}, 2},
    {"RowsZeroAndNegativeCountAsOne",
     {"v0", "v-5", "v1"},
     {{0, 128}, {0, 128 + LineHeight}, {0, 128 + 2 * LineHeight}},
     1},
    {"CaptionEndsTheRow",
     {"v2", "c", "v2", "v2"},
     {{0, 128}, {0, LineHeight + CaptionLine + 128}, {1, LineHeight + CaptionLine + 128}},
     2},
    {"TextDisplayEndsTheRow", {"v2", "t", "v2"}, {{0, 128}, {0, LineHeight + TextLine + 128}}, 2},
    {"BarEndsTheRow", {"v3", "v3", "b", "v3"}, {{0, 128}, {1, 128}, {0, LineHeight + BarLine + 128}}, 3},
};

TEST_P(RowRuleTest, PlacesEachValueDisplay) {
    const RowCase& c = GetParam();
    for (const std::string& op : c.operations) {
        if (op == "c")
            window->AddCaption("Überschrift");
        else if (op == "t")
            window->AddTextDisplay("Text", "Inhalt");
        else if (op == "b")
            window->AddBar("a|b", "1|1", "255|65280");
        else
            window->AddValueDisplay("Name", "Wert", 255, std::stoi(op.substr(1)));
    }
    // The text display's label carries the tag "HTML:Label:0:1" with no colour part. Value-display
    // labels carry a colour part, such as "HTML:Label:0:2:255", so the tag tells the two apart.
    const auto labels = shown(window->lblLabels());
    std::vector<const Element*> valueLabels;
    for (const Element* label : labels)
        if (label->Tag != "HTML:Label:0:1") valueLabels.push_back(label);
    const auto values = shown(window->lblValues());
    const auto keys = shown(window->shpColors());
    ASSERT_EQ(values.size(), c.values.size());
    ASSERT_EQ(valueLabels.size(), c.values.size());
    ASSERT_EQ(keys.size(), c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
        SCOPED_TRACE(i);
        const int column = c.values[i].column;
        EXPECT_EQ(values[i]->Top, c.values[i].top);
        EXPECT_EQ(valueLabels[i]->Top, c.values[i].top);
        EXPECT_EQ(keys[i]->Top, c.values[i].top + 30); // centred on the 195-twip label line
        // Splitting on ':', section 2 is the column. For example, "HTML:Value:1:2" gives 1.
        EXPECT_EQ(values[i]->Tag.section(':', 2, 2).toInt(), column);
        EXPECT_EQ(valueLabels[i]->Tag.section(':', 2, 2).toInt(), column);
    }
    EXPECT_EQ(window->LastRows(), c.lastRows);
    EXPECT_EQ(window->ColumnIndex(), c.values.back().column);
    // A value display is 255 twips high, so NextTop sits at its bottom.
    EXPECT_EQ(window->NextTop(), c.values.back().top + 255);
}

INSTANTIATE_TEST_SUITE_P(ResultWindow, RowRuleTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- element tags ----

TEST_F(ResultWindowTest, EveryElementCarriesTheTagOfItsKind) {
    window->AddCaption("Überschrift");
    window->AddTextDisplay("Liste", "a\r\nb");
    window->AddValueDisplay("Mit Farbe", "12", 255, 2);
    window->AddValueDisplay("Ohne Farbe", "13", -1, 2);
    window->AddBar("x|y", "3|1", "255|65280");

    QStringList tags;
    for (const Element* element : window->Controls())
        if (element->Visible && !element->Tag.isEmpty()) tags << element->Tag;
    const QStringList expected = {
        "HTML:Caption",       // lblCaptions(0)
        "HTML:Label:0:1",     // lblLabels(0): the text display's label
        "HTML:Value:0:2",     // lblValues(0)
        "HTML:Color:0:2",     // shpColors(0)
        "HTML:Textbox",       // txtBoxes(0)
        "HTML:BarPiece:0:75", // shpBarPieces(0)
        "HTML:Box",           // shpBoxes(0)
        "HTML:Caption",       // lblPluginsCaption
        "HTML:Label",         // lblPluginsList
        "HTML:Label:0:2:255", // added elements in the order they were configured
        "HTML:Label:1:2:-1",  "HTML:Value:1:2", "HTML:BarPiece:75:25",
    };
    EXPECT_EQ(tags, expected);
    // The key-less entry took no colour key: one key and the spare.
    EXPECT_EQ(window->shpColors().Count(), 2);
}

// ---- bar-piece numbers in the user's number format ----

struct PieceCase {
    const char* name;
    QLocale locale;
    const char* values;
    QStringList tags;
};

void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.name;
}

// QLocale::setDefault changes the whole process, so the US-English default is put back after each
// case.
class BarPieceNumbersTest : public ResultWindowTest, public ::testing::WithParamInterface<PieceCase> {
protected:
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Percentages are written with the locale's decimal separator. In English, 1/3 gives 33.33, and
// the last start is 66.67, which is rounded rather than summed from the shares.
const PieceCase kPieceCases[] = {
    {"GermanThirds",
     QLocale(QLocale::German, QLocale::Germany),
     "1|1|1",
     {"HTML:BarPiece:0:33,33", "HTML:BarPiece:33,33:33,33", "HTML:BarPiece:66,67:33,33"}},
    {"EnglishThirds",
     QLocale(QLocale::English, QLocale::UnitedStates),
     "1|1|1",
     {"HTML:BarPiece:0:33.33", "HTML:BarPiece:33.33:33.33", "HTML:BarPiece:66.67:33.33"}},
    // 1/800 is 0.125 exactly: a half goes to the even neighbour.
    {"GermanHalvesToEven",
     QLocale(QLocale::German, QLocale::Germany),
     "1|799",
     {"HTML:BarPiece:0:0,12", "HTML:BarPiece:0,12:99,88"}},
    {"EnglishHalvesToEven",
     QLocale(QLocale::English, QLocale::UnitedStates),
     "1|799",
     {"HTML:BarPiece:0:0.12", "HTML:BarPiece:0.12:99.88"}},
};

TEST_P(BarPieceNumbersTest, AreWrittenAndReadBackInTheUsersFormat) {
    const PieceCase& c = GetParam();
    // The tags are written with the default locale, so it is set before AddBar.
    QLocale::setDefault(c.locale);
    const QString values = c.values;
    QStringList colors;
    for (int i = 0; i < c.tags.size(); ++i)
        colors << "255";
    // One label "l" and one colour 255 per expected piece, so every value is drawn.
    window->AddBar(QStringList(c.tags.size(), "l").join('|'), values, colors.join('|'));

    const auto pieces = shown(window->shpBarPieces());
    ASSERT_EQ(pieces.size(), static_cast<size_t>(c.tags.size()));
    // The bar spans the surface less a 128-twip margin on each side: 9600 - 256 = 9344 twips.
    const double span = SurfaceWidth - 256;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i]->Tag, c.tags[static_cast<qsizetype>(i)]);
        // The layout pass read the numbers back: positions follow the rounded percentages, and each piece ends
        // where the next begins (the last one at the frame's end).
        const double start = c.locale.toDouble(pieces[i]->Tag.section(':', 2, 2));
        // The test reads the tag back with the same locale; a comma tag read with the US locale
        // would give a different number.
        const double width = c.locale.toDouble(pieces[i]->Tag.section(':', 3, 3));
        EXPECT_GT(width, 0);
        // For a start of 33.33: 128 + 9344 × 0.3333 = 3242.35, which rounds to 3242.
        EXPECT_EQ(pieces[i]->Left, even(128 + span * start / 100));
        // The last piece ends at the frame's end, 128 + 9344 = 9472, rather than at the sum of its
        // rounded percentages.
        const int end = i + 1 < pieces.size() ? pieces[i + 1]->Left : 128 + int(span);
        EXPECT_EQ(pieces[i]->Left + pieces[i]->Width, end);
    }
}

INSTANTIATE_TEST_SUITE_P(ResultWindow, BarPieceNumbersTest, ::testing::ValuesIn(kPieceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the layout pass ----

class LayoutWidthTest : public ResultWindowTest, public ::testing::WithParamInterface<int> {};

// Two columns, a text display, a bar and the plugin list, at several widths. Each width is checked
// against formulas in W.
TEST_P(LayoutWidthTest, ColumnsTextBoxesAndBarsSpanTheSurface) {
    window->AddValueDisplay("Links", "1", 255, 2);
    window->AddValueDisplay("Rechts", "2", -1, 2);
    window->AddTextDisplay("Text", "Inhalt");
    window->AddBar("a|b", "1|3", "255|65280");
    window->setPluginsListCaption("Sprecher, Wörter");

    const int innerWidth = GetParam();
    window->setInnerSize(innerWidth, InnerHeight);
    const int W = innerWidth - 255; // at least the minimum surface width
    ASSERT_EQ(window->Container().Width, W);
    // Two columns share W less 512 twips of margins and gap. At W = 9600 each is 4544 wide.
    const int column = even((W - 512) / 2.0);

    const auto labels = shown(window->lblLabels());
    const auto values = shown(window->lblValues());
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(values.size(), 2u);
    // Column 0 with a colour key, column 1 without.
    EXPECT_EQ(labels[0]->Left, 128 + 64 + 135);
    EXPECT_EQ(labels[0]->Width, column);
    // Column 1 starts a column plus 256 after the margin. At W = 9600 that is 128 + 4544 + 256 =
    // 4928.
    EXPECT_EQ(labels[1]->Left, even(128 + (W - 512) / 2.0 + 256));
    EXPECT_EQ(labels[1]->Width, column);
    EXPECT_EQ(values[0]->Left, 128);
    EXPECT_EQ(values[0]->Width, column);
    EXPECT_EQ(values[1]->Left, labels[1]->Left);
    EXPECT_EQ(values[1]->Width, column);
    EXPECT_EQ(window->shpColors()[0].Left, 128);
    EXPECT_EQ(window->shpColors()[0].Width, 135);
    // The text display's label spans the surface in its one column.
    EXPECT_EQ(labels[2]->Left, 128);
    EXPECT_EQ(labels[2]->Width, W - 256);
    for (const auto& box : window->txtBoxes())
        EXPECT_EQ(box->Width, W - 256);
    const auto pieces = shown(window->shpBarPieces());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->Left, 128);
    // Values 1 and 3 give the first piece 25 percent. At W = 9600 that is 9344 × 0.25 = 2336
    // twips.
    EXPECT_EQ(pieces[0]->Width, even((W - 256) * 0.25));
    EXPECT_EQ(pieces[1]->Left, even(128 + (W - 256) * 0.25));
    EXPECT_EQ(pieces[1]->Left + pieces[1]->Width, 128 + W - 256);
    EXPECT_EQ(window->shpBoxes()[0].Left, 128);
    EXPECT_EQ(window->shpBoxes()[0].Width, W - 256);
    // The plugin list below everything: caption 256 under NextTop, names 64 below the caption's bottom.
    EXPECT_EQ(window->lblPluginsCaption().Left, 128);
    EXPECT_EQ(window->lblPluginsCaption().Top, window->NextTop() + 256);
    EXPECT_EQ(window->lblPluginsList().Top, window->lblPluginsCaption().Top + 64 + 255);
    EXPECT_EQ(window->lblPluginsList().Width, W - 256);
}

// The default width, a wider one, and the exact minimum.
INSTANTIATE_TEST_SUITE_P(ResultWindow, LayoutWidthTest,
                         ::testing::Values(InnerWidth, 15255, result::MinimumSurfaceWidth + 255));

// A caption keeps the width it was given when added: 9344 twips at the default size, even after
// the window narrows.
TEST_F(ResultWindowTest, CaptionsKeepTheWidthTheyWereGiven) {
    window->AddCaption("Überschrift");
    window->setInnerSize(5255, InnerHeight);
    EXPECT_EQ(window->lblCaptions()[0].Width, SurfaceWidth - 256);
    EXPECT_EQ(window->lblCaptions()[0].Left, 128);
}

// Each add lays out its own elements as it goes. Resizing wider and back forces one full pass over
// everything, and the geometry must not change.
TEST_F(ResultWindowTest, LayingOutAfterEachAddEqualsOneFullPass) {
    for (int i = 0; i < 3; ++i) {
        window->AddValueDisplay("Name", "Wert", 255, 3);
        window->AddCaption("Teil");
        window->AddValueDisplay("Name", "Wert", -1, 2);
        window->AddValueDisplay("Name", "Wert", 65280, 2);
        window->AddTextDisplay("Text", "Inhalt");
        window->AddBar("a|b", "1|2", "255|65280");
        window->AddValueDisplay("Name", "Wert", 255, 1);
    }
    // Unlike the position list further down, this one includes the surface and the scroll bars.
    const auto geometry = [this] {
        std::vector<std::array<int, 4>> result;
        for (const Element* e : window->Controls())
            result.push_back({e->Left, e->Top, e->Width, e->Height});
        return result;
    };
    const auto incremental = geometry();
    window->setInnerSize(InnerWidth + 1500, InnerHeight);
    window->setInnerSize(InnerWidth, InnerHeight);
    EXPECT_EQ(geometry(), incremental);
}

// ---- scroll ranges ----

struct RangeCase {
    const char* name;
    // Each display adds 2918 twips to NextTop. Forty of them pass 32767, the largest 16-bit value.
    int textDisplays; // each is 128 + 255 + 2535 twips high
    int innerWidth;
    int innerHeight;
};

class ScrollRangeTest : public ResultWindowTest, public ::testing::WithParamInterface<RangeCase> {};

// An empty window needs 320 + 450 = 770 twips, so a height of 770 fits exactly and 769 enables the
// bar. The width cases sit at and around the 255-twip bar and the minimum surface width.
const RangeCase kRangeCases[] = {
    {"Empty", 0, InnerWidth, InnerHeight},
    {"FitsExactly", 0, InnerWidth, 320 + 450},
    {"OneTooMany", 0, InnerWidth, 320 + 450 - 1},
    {"TallContent", 3, InnerWidth, InnerHeight},
    {"BeyondSixteenBits", 40, InnerWidth, InnerHeight},
    {"NarrowerThanTheMargin", 0, 100, InnerHeight},
    {"AsWideAsTheMargin", 0, 128, InnerHeight},
    {"NarrowerThanTheMinimum", 0, 6000, InnerHeight},
    {"JustTheMinimum", 0, result::MinimumSurfaceWidth + 255, InnerHeight},
    {"OneTwipBelowTheMinimum", 0, result::MinimumSurfaceWidth + 254, InnerHeight},
};

TEST_P(ScrollRangeTest, FollowTheContentAndTheWindow) {
    const RangeCase& c = GetParam();
    for (int i = 0; i < c.textDisplays; ++i)
        window->AddTextDisplay("Text", "Inhalt");
    window->setInnerSize(c.innerWidth, c.innerHeight);

    const auto& vertical = window->scrVertical().scroll;
    // The test's test for whether the content fits: NextTop plus 320 + 195 + 255 = 770 twips below
    // it.
    const int needed = window->NextTop() + 320 + 195 + 255;
    if (needed > c.innerHeight) {
        EXPECT_TRUE(vertical.Enabled);
        // The range of the vertical bar is computed from NextTop + 832 + 450, less the window's
        // height.
        EXPECT_EQ(vertical.Max, window->NextTop() + 832 + 450 - c.innerHeight);
        EXPECT_EQ(vertical.LargeChange, c.innerHeight);
        // One small step is a tenth of the height, rounded half to even.
        EXPECT_EQ(vertical.SmallChange, even(c.innerHeight / 10.0));
    } else {
        EXPECT_FALSE(vertical.Enabled);
        EXPECT_EQ(vertical.Value, 0);
    }
    // The horizontal bar scrolls the surface while the window beside the vertical bar is narrower than the
    // minimum surface width.
    const auto& horizontal = window->scrHorizontal().scroll;
    // Widths below the vertical bar's 255 twips leave nothing visible; the 100-twip case is
    // clamped to 0.
    const int visible = std::max(0, c.innerWidth - 255);
    if (visible < result::MinimumSurfaceWidth) {
        EXPECT_TRUE(horizontal.Enabled);
        EXPECT_EQ(horizontal.Max, result::MinimumSurfaceWidth - visible);
        // With no width visible, the large step is left unchecked.
        if (visible > 0) {
            EXPECT_EQ(horizontal.LargeChange, visible);
        }
    } else {
        EXPECT_FALSE(horizontal.Enabled);
        EXPECT_EQ(horizontal.Value, 0);
    }
    // The bars frame the surface.
    if (c.innerWidth >= 255) {
        EXPECT_EQ(window->scrVertical().Left, c.innerWidth - 255);
        EXPECT_EQ(window->scrHorizontal().Width, c.innerWidth - 255);
    }
    if (c.innerHeight >= 255) {
        EXPECT_EQ(window->scrVertical().Height, c.innerHeight - 255);
        EXPECT_EQ(window->scrHorizontal().Top, c.innerHeight - 255);
    }
}

INSTANTIATE_TEST_SUITE_P(ResultWindow, ScrollRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Max above 32767 shows the vertical range is not held to 16 bits. At the end, the surface is
// moved up by Max and made taller by Max, so its bottom stays at the window's edge.
TEST_F(ResultWindowTest, ContentOfAnyHeightScrollsToItsEnd) {
    for (int i = 0; i < 40; ++i)
        window->AddTextDisplay("Text", "Inhalt");
    window->Form_Resize(); // captions and text displays leave the layout pass to the end of the analysis
    const int max = window->scrVertical().scroll.Max;
    ASSERT_GT(max, 32767);
    window->setVerticalScroll(max);
    EXPECT_EQ(window->Container().Top, -max);
    EXPECT_EQ(window->Container().Height, InnerHeight - 255 + max);
    // The last element and the plugin list are within the window once scrolled to the end.
    EXPECT_LE(window->lblPluginsList().Top + 195 - max, InnerHeight - 255);
}

// Scrolling moves only the surface's Top; the elements' own coordinates stay as they were.
TEST_F(ResultWindowTest, ScrollingMovesTheSurfaceNotTheElements) {
    for (int i = 0; i < 4; ++i) {
        window->AddCaption("Teil");
        window->AddValueDisplay("Name", "Wert", 255, 2);
        window->AddValueDisplay("Name", "Wert", -1, 2);
        window->AddTextDisplay("Text", "Inhalt");
        window->AddBar("a|b", "1|2", "255|65280");
    }
    const auto positions = [this] {
        // The surface and scroll bars are left out, since scrolling moves them.
        std::vector<std::array<int, 4>> result;
        for (const Element* e : window->Controls())
            if (e->kind != toolkit::ElementKind::Surface && e->kind != toolkit::ElementKind::ScrollBar)
                result.push_back({e->Left, e->Top, e->Width, e->Height});
        return result;
    };
    const auto before = positions();
    window->setVerticalScroll(1000);
    EXPECT_EQ(window->scrVertical().scroll.Value, 1000);
    EXPECT_EQ(window->Container().Top, -1000);
    EXPECT_EQ(positions(), before);

    // A window that grows until everything fits drops the bar back to 0 and the surface with it.
    window->setInnerSize(InnerWidth, 100000);
    EXPECT_FALSE(window->scrVertical().scroll.Enabled);
    EXPECT_EQ(window->scrVertical().scroll.Value, 0);
    EXPECT_EQ(window->Container().Top, 0);
}

// ---- clearing and loading ----

TEST_F(ResultWindowTest, ClearDisplayEmptiesTheWindowAndHidesEveryTemplate) {
    // A model built here without the fixture, so it still has its initial size and the design's
    // visible bar-piece element.
    result::SummaryModel fresh;
    int loaded = 0;
    QObject::connect(&fresh, &result::SummaryModel::loaded, [&loaded] { ++loaded; });
    // Without a display the window has its documented inner size.
    EXPECT_EQ(fresh.ScaleWidth(), result::DefaultInnerWidth);
    EXPECT_EQ(fresh.ScaleHeight(), result::DefaultInnerHeight);
    // The bar-piece template is the one the design leaves visible.
    EXPECT_TRUE(fresh.shpBarPieces()[0].Visible);
    fresh.AddCaption("Vorher");
    fresh.AddValueDisplay("Name", "Wert", 255, 1);
    fresh.AddTextDisplay("Text", "Inhalt");
    fresh.AddBar("a|b", "1|2", "255|65280");
    fresh.setPluginsListCaption("Sprecher");
    fresh.setInnerSize(InnerWidth, 500);
    fresh.setVerticalScroll(300);

    // Clearing twice in a row must raise loaded only once.
    fresh.ClearDisplay();
    fresh.ClearDisplay();
    EXPECT_EQ(loaded, 1);
    // Each element array goes back to a single hidden element.
    for (const toolkit::ControlArray* array :
         {&fresh.lblCaptions(), &fresh.lblLabels(), &fresh.lblValues(), &fresh.shpColors(), &fresh.txtBoxes(),
          &fresh.shpBarPieces(), &fresh.shpBoxes()}) {
        SCOPED_TRACE((*array)[0].Name.toStdString());
        EXPECT_EQ(array->Count(), 1);
        EXPECT_FALSE((*array)[0].Visible);
    }
    EXPECT_EQ(fresh.NextTop(), 0);
    // After clearing, the content width is the minimum surface width.
    EXPECT_EQ(fresh.ContentWidth(), result::MinimumSurfaceWidth);
    EXPECT_EQ(fresh.scrVertical().scroll.Value, 0);
    EXPECT_EQ(fresh.Container().Top, 0);
    EXPECT_EQ(fresh.pluginsListCaption(), "");
    // The plugins caption stays visible after clearing, with an empty caption text.
    EXPECT_TRUE(fresh.lblPluginsCaption().Visible);
    // A value display after clearing starts at the top in column 0.
    fresh.AddValueDisplay("Name", "Wert", -1, 1);
    // The row state is reset too: the next display starts at the 128-twip top margin.
    EXPECT_EQ(fresh.lblValues()[0].Top, 128);
}

// Each add configures the hidden spare and then makes a new one. Two adds leave three elements:
// the two shown and one new spare.
TEST_F(ResultWindowTest, TakingAnElementLeavesOneHiddenSpare) {
    window->AddValueDisplay("A", "1", -1, 1);
    window->AddValueDisplay("B", "2", -1, 1);
    const auto& values = window->lblValues();
    ASSERT_EQ(values.Count(), 3);
    EXPECT_EQ(values[0].Caption, "1");
    EXPECT_EQ(values[1].Caption, "2");
    EXPECT_FALSE(values[2].Visible);
    // The spare is a copy of element 0 as it was when the spare was made.
    EXPECT_EQ(values[2].alignment, toolkit::Alignment::Right);
    EXPECT_EQ(values[2].Width, values[1].Width);
}

TEST_F(ResultWindowTest, ColoursAboveTwentyFourBitsAreCut) {
    // 0x7F0080FF is cut to its low 24 bits, 0x0080FF.
    window->AddValueDisplay("Name", "Wert", 0x7F0080FF, 1);
    EXPECT_EQ(window->shpColors()[0].BackColor, 0x0080FF);
}

// 40000 rows is past 32767, so the call fails with VBScript's overflow, error 6. The value array
// still holds only its one element, so nothing was taken from it.
TEST_F(ResultWindowTest, RowsBeyondSixteenBitsOverflow) {
    try {
        window->AddValueDisplay("Name", "Wert", -1, 40000);
        FAIL() << "no error";
    } catch (const script::HostError& error) {
        EXPECT_EQ(error.number(), 6);
    }
    EXPECT_EQ(window->lblValues().Count(), 1);
}

} // namespace
