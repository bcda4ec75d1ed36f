// The layout pass of the summary model (Form_Resize): the surface and the scroll bars in the window, their
// ranges, and the horizontal places of columns, text boxes, bars and the plugin list at the surface's width.
#include "SummaryModel.h"

#include "ElementTags.h"
#include "SummaryDesign.h"
#include "text/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace result {
namespace {

using toolkit::ControlArray;
using toolkit::Element;

int whole(double value) {
    return wholeTwips(value);
}

// Enables a bar with the range `max` and pages of one window, or disables it at 0.
void setRange(toolkit::ScrollState& bar, bool needed, qint64 max, int page) {
    if (!needed) {
        bar.Enabled = false;
        bar.Value = 0;
        return;
    }
    bar.Max = static_cast<int>(std::clamp<qint64>(max, 0, std::numeric_limits<int>::max()));
    bar.Value = std::min(bar.Value, bar.Max);
    bar.Enabled = true;
    if (page > 0) {
        bar.LargeChange = page;
        bar.SmallChange = std::max(1, whole(page / 10.0));
    }
}

// Steps 8 to 13 for one element. An element whose tag cannot be read keeps its place.

// Step 8: a row label sits in its column, right of its colour key when it has one.
void placeRowLabel(Element& label, int W, int keyOffset) {
    if (!label.Visible) return;
    const TagFields tag(label.Tag);
    const auto column = Column::fromTag(tag);
    if (!column) return;
    const int key = tag.count > 4 ? tag.integer(4).value_or(-1) : -1;
    label.Left = whole(column->left(W));
    setWidth(label, column->width(W));
    if (key >= 0) label.Left += keyOffset;
}

// Step 9: a value fills its column; being right-aligned, it ends at the column's right edge.
void placeValue(Element& value, int W) {
    if (!value.Visible) return;
    if (const auto column = Column::fromTag(TagFields(value.Tag))) {
        value.Left = whole(column->left(W));
        setWidth(value, column->width(W));
    }
}

// Step 10: a colour key starts its column and keeps its width.
void placeKey(Element& key, int W) {
    if (!key.Visible) return;
    if (const auto column = Column::fromTag(TagFields(key.Tag))) key.Left = whole(column->left(W));
}

// Step 11.
void placeTextBox(Element& box, int W) {
    setWidth(box, W - TwoMargins);
}

// Step 12: a bar piece covers its share of the bar, read back from its tag. The shares are written to two
// decimals each, so a piece's start plus its width may miss the next piece's start (or the bar's end) by a
// hundredth of a percent; the piece ends where the next one begins, and the last one at the frame's end, so that
// the pieces tile the frame. `next` is the element after the piece in its array, which may start another bar.
void placeBarPiece(Element& piece, const Element* next, int W) {
    const TagFields tag(piece.Tag);
    const auto start = tag.decimal(2);
    const auto width = tag.decimal(3);
    if (!start || !width) return;
    const auto hundredths = [](double percent) { return qint64(text::roundHalfEven(percent * 100)); };
    const qint64 from = hundredths(*start);
    qint64 to = hundredths(*start + *width);
    const auto meets = [&to](qint64 edge) { return edge != to && std::abs(edge - to) <= 1; };
    std::optional<double> nextStart;
    if (next && next->Visible && next->Top == piece.Top) nextStart = TagFields(next->Tag).decimal(2);
    if (nextStart && meets(hundredths(*nextStart)))
        to = hundredths(*nextStart);
    else if (!nextStart && meets(100 * 100))
        to = 100 * 100;
    const double span = W - TwoMargins;
    const int left = whole(Margin + span * double(from) / 10000);
    const int right = whole(Margin + span * double(to) / 10000);
    piece.Left = left;
    if (right >= left) piece.Width = right - left;
}

// Step 13.
void placeFrame(Element& frame, int W) {
    setWidth(frame, W - TwoMargins);
    frame.Left = Margin;
}

} // namespace

void SummaryModel::Form_Resize() {
    if (m_inLayout) return;
    m_inLayout = true;
    // Disabling a bar or shrinking its range moves its value, which lays the window out again; two rounds
    // reach the state that second pass would leave.
    for (int round = 0; round < 2; ++round) {
        const int vertical = m_scrVertical.scroll.Value;
        const int horizontal = m_scrHorizontal.scroll.Value;
        layOutFrame();
        updateVerticalRange();
        updateHorizontalRange();
        if (vertical == m_scrVertical.scroll.Value && horizontal == m_scrHorizontal.scroll.Value) break;
    }
    layOutElements();
    m_inLayout = false;
    emit changed();
}

// Steps 1 to 4: the surface and the scroll bars in the window.
void SummaryModel::layOutFrame() {
    m_scrVertical.Top = 0;
    m_Container.Top = -m_scrVertical.scroll.Value;
    m_Container.Left = -m_scrHorizontal.scroll.Value;
    if (m_ScaleHeight >= m_scrHorizontal.Height) {
        m_scrVertical.Height = m_ScaleHeight - m_scrHorizontal.Height;
        m_Container.Height = m_ScaleHeight - m_scrHorizontal.Height + m_scrVertical.scroll.Value;
    }
    if (m_ScaleWidth >= m_scrVertical.Width) {
        m_scrVertical.Left = m_ScaleWidth - m_scrVertical.Width;
        // Below the content's width the surface stops shrinking; the horizontal bar moves it instead.
        m_Container.Width = std::max(m_ScaleWidth - m_scrVertical.Width, m_ContentWidth);
    }
    m_scrHorizontal.Left = 0;
    m_scrHorizontal.Width = m_scrVertical.Left;
    m_scrHorizontal.Top = m_scrVertical.Height;
}

// Step 5: room for the content, the plugin list and its caption.
void SummaryModel::updateVerticalRange() {
    const qint64 pluginsHeight = qint64(m_lblPluginsList.Height) + m_lblPluginsCaption.Height;
    const qint64 needed = qint64(m_NextTop) + 320 + pluginsHeight;
    setRange(m_scrVertical.scroll, needed > m_ScaleHeight, qint64(m_NextTop) + 832 + pluginsHeight - m_ScaleHeight,
             m_ScaleHeight);
}

// Step 6: the horizontal bar scrolls while the part of the window beside the vertical bar is narrower than the
// content's width (the surface's minimum width), by the difference.
void SummaryModel::updateHorizontalRange() {
    const int visible = std::max(0, m_ScaleWidth - m_scrVertical.Width);
    setRange(m_scrHorizontal.scroll, m_ContentWidth > visible, qint64(m_ContentWidth) - visible, visible);
}

void SummaryModel::place(Element& element, LayoutStep step, int W) {
    switch (step) {
    case LayoutStep::RowLabel:
        placeRowLabel(element, W, KeyGap + shpColors()[0].Width);
        break;
    case LayoutStep::Value:
        placeValue(element, W);
        break;
    case LayoutStep::Key:
        placeKey(element, W);
        break;
    case LayoutStep::TextBox:
        placeTextBox(element, W);
        break;
    case LayoutStep::BarPiece: {
        const toolkit::ControlArray& pieces = shpBarPieces();
        placeBarPiece(element, element.Index + 1 < pieces.Count() ? &pieces[element.Index + 1] : nullptr, W);
        break;
    }
    case LayoutStep::Frame:
        placeFrame(element, W);
        break;
    case LayoutStep::None:
        break;
    }
}

// Steps 8 to 14: columns, text boxes, bars and the plugin list at the surface's width.
// Every element depends only on its own tag and the width W, so while W stays the same only the elements taken
// since the last pass need placing; the others are where a full pass would put them. This keeps a summary that
// adds thousands of value displays (each ending in a layout pass) linear.
void SummaryModel::layOutElements() {
    const int W = surfaceWidth();
    if (W == m_placedWidth) {
        for (const Unplaced& u : m_unplaced)
            place(*u.element, u.step, W);
    } else {
        for (size_t i = 0; i < m_arrays.size(); ++i) {
            const LayoutStep step = layoutStepOf(static_cast<ArrayId>(i));
            if (step == LayoutStep::None) continue;
            for (const auto& element : m_arrays[i])
                place(*element, step, W);
        }
        m_placedWidth = W;
    }
    m_unplaced.clear();

    m_lblPluginsCaption.Left = Margin;
    m_lblPluginsCaption.Top = m_NextTop + TwoMargins;
    m_lblPluginsList.Left = Margin;
    m_lblPluginsList.Top = m_NextTop + 320 + m_lblPluginsCaption.Height;
    setWidth(m_lblPluginsList, W - TwoMargins);
}

} // namespace result
