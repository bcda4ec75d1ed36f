// AddBar: the 256-entry tables, the floor conversion and every way the call can fail.
#include "ResultWindowFixture.h"

#include "script/ScriptControl.h"

#include <QStringList>

using namespace resulttest;

namespace {

// One AddBar call and what it should leave behind. The three strings are pipe-separated lists.
// pieceTags holds the tags of the visible bar pieces, in order. error -1 marks the one case where
// only the number of pieces is checked.
struct BarCase {
    const char* name;
    QString labels;
    QString values;
    QString colors;
    QStringList pieceTags; // expected pieces; a frame comes with them
    int error;             // VBScript error number, 0 for none
};

// gtest prints a failing parameter with this, so a failure shows the case's name instead of the
// struct's bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins count copies of item with '|'. For example, items(3, "1") gives "1|1|1".
QString items(int count, const QString& item) {
    return QStringList(count, item).join('|');
}

// Values are cut to whole numbers towards minus infinity before the shares are taken. For example,
// "2.7|1.2" becomes 2 and 1, a sum of 3, so the pieces are 66.67 and 33.33. A colour of -1 leaves
// its piece out, and its value out of the sum: 30|10 with the second colour -1 gives one piece of
// 100. The expected errors are VBScript numbers: 9 subscript out of range, 13 type mismatch, 6
// overflow.
const BarCase kBarCases[] = {
    {"AllColoursNegative", "a|b", "1|2", "-1|-1", {}, 0},
    {"SumOfZero", "a|b", "0|0", "255|255", {}, 0},
    {"NegativeColourLeavesItsValueOut", "a|b", "30|10", "255|-1", {"HTML:BarPiece:0:100"}, 0},
    {"ItemsAreCutTowardsMinusInfinity",
     "a|b",
     "2.7|1.2",
     "255|65280",
     {"HTML:BarPiece:0:66.67", "HTML:BarPiece:66.67:33.33"},
     0},
    {"MissingValuesCountAsZero",
     "a|b|c",
     "5",
     "255|255|255",
     {"HTML:BarPiece:0:100", "HTML:BarPiece:100:0", "HTML:BarPiece:100:0"},
     0},
    {"MissingColoursCountAsBlack", "a|b", "1|1", "", {"HTML:BarPiece:0:50", "HTML:BarPiece:50:50"}, 0},
    {"OnlyTheLabelsCountDecides", "a", "1|1", "255|255", {"HTML:BarPiece:0:100"}, 0},
    {"NoLabelsNoBar", "", "1|1", "255|255", {}, 0},
    {"TwoHundredFiftySixItems", items(256, "x"), items(256, "1"), items(256, "0"), {}, -1},
    {"TwoHundredFiftySevenValues", "a", items(257, "1"), "255", {}, 9},
    {"TwoHundredFiftySevenColours", "a", "1", items(257, "255"), {}, 9},
    {"NonNumericValue", "a|b", "1|x", "255|255", {}, 13},
    // "&H" reads as written (the colour yellow, not VBScript's Integer -1, which would leave the piece out); "&O" is
    // no number here
    {"HexColourReadsAsWritten", "a", "1", "&HFFFF", {"HTML:BarPiece:0:100"}, 0},
    {"OctalIsNoNumber", "a", "1", "&O17", {}, 13},
    {"EmptyColourItem", "a|b", "1|2", "255|", {}, 13},
    {"ValueBeyondThirtyTwoBits", "a", "3000000000", "255", {}, 6},
    {"HundredfoldLeavesThirtyTwoBits", "a|b", "30000000|1", "255|255", {}, 6},
    {"SumLeavesThirtyTwoBits", "a|b", "2000000000|2000000000", "255|255", {}, 6},
};

// Adds the case parameter to the fixture's window, which is already cleared and sized.
class AddBarTest : public ResultWindowTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(AddBarTest, AddsPiecesAndAFrameOrNothing) {
    const BarCase& c = GetParam();
    // NextTop is read after this display, so the bar's height below is measured from the row it
    // closes.
    window->AddValueDisplay("Davor", "1", -1, 2); // AddBar ends this row in every case
    const int nextTop = window->NextTop();
    int error = 0;
    try {
        window->AddBar(c.labels, c.values, c.colors);
    } catch (const script::HostError& e) {
        // The exception's number is what gets compared with the case's error.
        error = e.number();
        EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_EQ(window->ColumnIndex(), 0);

    // The 256-item case only shows that 256 pieces fit. Its colours are all 0, so each piece is
    // drawn.
    if (c.error == -1) { // 256 pieces: check the count only
        EXPECT_EQ(error, 0);
        EXPECT_EQ(shown(window->shpBarPieces()).size(), 256u);
        return;
    }
    EXPECT_EQ(error, c.error);
    const auto pieces = shown(window->shpBarPieces());
    QStringList tags;
    for (const auto* piece : pieces)
        tags << piece->Tag;
    EXPECT_EQ(tags, c.pieceTags);
    // A shown bar has exactly one frame. It moves NextTop on by 128 + 375 = 503 twips. A bar with
    // no pieces moves nothing.
    const bool bar = !c.pieceTags.isEmpty();
    EXPECT_EQ(shown(window->shpBoxes()).size(), bar ? 1u : 0u);
    EXPECT_EQ(window->NextTop(), nextTop + (bar ? 128 + 375 : 0));
    for (const auto* piece : pieces) {
        EXPECT_EQ(piece->Top, nextTop + 128);
        // Each piece's border is drawn in its own fill colour.
        EXPECT_EQ(piece->BorderColor, piece->BackColor);
    }
    // A failed call leaves nothing behind, not even an unframed piece.
    if (error != 0) {
        // Count() includes hidden elements. One means the pieces array holds only its single
        // hidden element, so nothing was taken from it.
        EXPECT_EQ(window->shpBarPieces().Count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ResultWindow, AddBarTest, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 255 stays 0x0000FF. &H1FF0000 has a bit above 24, which is dropped and leaves 0xFF0000. The
// frame shares the pieces' top and is 375 twips high.
TEST_F(ResultWindowTest, BarPiecesTakeTheirColours) {
    window->AddBar("a|b", "1|1", "255|&H1FF0000");
    const auto pieces = shown(window->shpBarPieces());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->BackColor, 0x0000FF);
    EXPECT_EQ(pieces[1]->BackColor, 0xFF0000); // cut to 24 bits
    EXPECT_EQ(window->shpBoxes()[0].Top, pieces[0]->Top);
    EXPECT_EQ(window->shpBoxes()[0].Height, 375);
}

} // namespace
