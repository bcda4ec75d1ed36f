// The layout pass at the edges of the window's width: the minimum surface width, and bars that tile their frame.
#include "ResultWindowFixture.h"

#include "result/SummaryDesign.h"
#include "toolkit/ElementWidgets.h"

#include <QRegularExpression>

#include <array>

using namespace resulttest;
using toolkit::Element;

namespace {

// Every element's place and size on the surface.
std::vector<std::array<int, 4>> geometry(const result::SummaryModel& model) {
    std::vector<std::array<int, 4>> result;
    for (const Element* e : model.Controls())
        if (e->kind != toolkit::ElementKind::Surface && e->kind != toolkit::ElementKind::ScrollBar)
            result.push_back({e->Left, e->Top, e->Width, e->Height});
    return result;
}

void fill(result::SummaryModel& model) {
    model.AddCaption("Allgemein");
    model.AddValueDisplay("Durchschnittliche Zeilenlänge", "67,3 Zeichen", -1, 2);
    model.AddValueDisplay("Zeitraum", "18:00:23 - 19:37:50", 255, 2);
    model.AddTextDisplay("Längste Nachricht", "Text");
    model.AddBar("a|b|c", "1|1|1", "255|65280|16711680");
    model.setPluginsListCaption("Allgemein");
}

class MinimumWidthTest : public ResultWindowTest, public ::testing::WithParamInterface<int> {};

// Below the minimum surface width the layout is the one at the minimum: columns, text boxes and bars keep their
// width and the horizontal bar scrolls the surface by the difference.
TEST_P(MinimumWidthTest, TheLayoutStopsShrinkingAndTheSurfaceScrolls) {
    fill(*window);
    const int minimumWindow = result::MinimumSurfaceWidth + 255;
    window->setInnerSize(minimumWindow, InnerHeight);
    const auto atMinimum = geometry(*window);
    EXPECT_FALSE(window->scrHorizontal().scroll.Enabled);

    const int innerWidth = GetParam();
    window->setInnerSize(innerWidth, InnerHeight);
    EXPECT_EQ(window->Container().Width, result::MinimumSurfaceWidth);
    EXPECT_EQ(geometry(*window), atMinimum);
    const auto& bar = window->scrHorizontal().scroll;
    ASSERT_TRUE(bar.Enabled);
    EXPECT_EQ(bar.Max, minimumWindow - innerWidth);
    EXPECT_EQ(bar.LargeChange, innerWidth - 255);

    // Scrolled to its end, the surface's right edge meets the vertical bar; the elements stay where they are.
    window->setHorizontalScroll(bar.Max);
    EXPECT_EQ(window->Container().Left, -(minimumWindow - innerWidth));
    EXPECT_EQ(window->Container().Left + window->Container().Width, window->scrVertical().Left);
    EXPECT_EQ(geometry(*window), atMinimum);

    // Wide again, the bar goes and the surface returns.
    window->setInnerSize(InnerWidth, InnerHeight);
    EXPECT_FALSE(window->scrHorizontal().scroll.Enabled);
    EXPECT_EQ(window->Container().Left, 0);
    EXPECT_EQ(window->Container().Width, InnerWidth - 255);
}

// 520 pixels is the window the overprinting was seen in; 300 and 100 go further.
INSTANTIATE_TEST_SUITE_P(ResultWindow, MinimumWidthTest, ::testing::Values(520 * 15 - 40, 4500, 1500, 600));

// ---- bars tile their frame ----

struct TileCase {
    const char* name;
    const char* values;
    const char* colors;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

const TileCase kTileCases[] = {
    {"Thirds", "1|1|1", "255|65280|16711680"},
    {"Hours", "13|7|3|2|1|1|2|5|9|14|18|21|25|27|26|24|22|23|28|31|30|27|22|17",
     "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23"},
    {"Sevenths", "1|1|1|1|1|1|1", "1|2|3|4|5|6|7"},
    {"UnevenShares", "997|1|1|1", "255|65280|16711680|0"},
    {"ColourlessPieceLeftOut", "5|3|2", "255|-1|65280"},
};

class BarTilingTest : public ResultWindowTest, public ::testing::WithParamInterface<std::tuple<TileCase, int>> {};

TEST_P(BarTilingTest, PiecesMeetInTwipsAndInPixels) {
    const auto& [c, pixelsWide] = GetParam();
    const QString values = QString::fromLatin1(c.values);
    window->AddBar(QString(values).replace(QRegularExpression("[0-9]+"), "x"), values, c.colors);
    window->AddBar("a|b", "1|2", "255|65280"); // a second bar, which the first one's last piece must not meet
    window->setInnerSize(pixelsWide * 15, InnerHeight);

    for (const Element* frame : shown(window->shpBoxes())) {
        std::vector<const Element*> pieces;
        for (const Element* piece : shown(window->shpBarPieces()))
            if (piece->Top == frame->Top) pieces.push_back(piece);
        ASSERT_FALSE(pieces.empty());
        // Twips: from the frame's left edge to its right edge without a gap or an overlap.
        int edge = frame->Left;
        for (const Element* piece : pieces) {
            EXPECT_EQ(piece->Left, edge);
            edge = piece->Left + piece->Width;
        }
        EXPECT_EQ(edge, frame->Left + frame->Width);
        // Pixels: the same, as the window draws them.
        const QRect frameRect = toolkit::pixelRect(*frame);
        int pixel = frameRect.left();
        for (const Element* piece : pieces) {
            const QRect rect = toolkit::pixelRect(*piece);
            EXPECT_EQ(rect.left(), pixel);
            pixel = rect.left() + rect.width();
        }
        EXPECT_EQ(pixel, frameRect.left() + frameRect.width());
    }
}

INSTANTIATE_TEST_SUITE_P(ResultWindow, BarTilingTest,
                         ::testing::Combine(::testing::ValuesIn(kTileCases),
                                            ::testing::Values(600, 777, 1024, 1263, 1920)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
