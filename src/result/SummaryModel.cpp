/*
 * Holds the summary window as plain elements: three design elements, the plugin labels and seven
 * element arrays, all described by one table, kArrays, that gives each array's name, template,
 * layout step and place in the clearing order. The add operations take elements from the arrays,
 * set their text, top and tag, and move m_NextTop down the surface. Each taken element is queued
 * in m_unplaced so the next Form_Resize places only those elements while the surface width stays
 * the same. ClearDisplay, saved and restore reset, export and rebuild that state, and Controls
 * gives the element order that saving and the view follow.
 */
#include "SummaryModel.h"

#include "BarShares.h"
#include "ElementTags.h"
#include "SummaryDesign.h"
#include "script/ScriptControl.h"
#include "text/Numbers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace result {
namespace {

using toolkit::ControlArray;
using toolkit::Element;

// The element arrays, one row each, in the window's element order (Controls() and the page follow it): the design
// of element 0, the layout step that places the array's elements, and the array's place in ClearDisplay's order.
struct ArrayRow {
    // cleared is a slot from 0 to 6 in ClearDisplay's order; clearingOrder inverts it, so each
    // slot must appear once, and a repeated one would leave another slot holding ArrayId 0.
    ArrayId id;
    const char* name;
    Element (*design)();
    LayoutStep step;
    int cleared;
};

constexpr ArrayRow kArrays[] = {
    //  array                name            design of element 0    layout step          cleared
    {ArrayId::lblCaptions, "lblCaptions", design::lblCaptions, LayoutStep::None, 2},
    {ArrayId::lblLabels, "lblLabels", design::lblLabels, LayoutStep::RowLabel, 0},
    {ArrayId::lblValues, "lblValues", design::lblValues, LayoutStep::Value, 6},
    {ArrayId::shpColors, "shpColors", design::shpColors, LayoutStep::Key, 3},
    {ArrayId::txtBoxes, "txtBoxes", design::txtBoxes, LayoutStep::TextBox, 1},
    {ArrayId::shpBarPieces, "shpBarPieces", design::shpBarPieces, LayoutStep::BarPiece, 4},
    {ArrayId::shpBoxes, "shpBoxes", design::shpBoxes, LayoutStep::Frame, 5},
};
static_assert(std::size(kArrays) == ArrayCount);

// A row's position must equal its ArrayId, so layoutStepOf and arrayName can index kArrays
// directly by the id instead of searching it.
constexpr bool rowsInArrayOrder() {
    for (size_t i = 0; i < std::size(kArrays); ++i)
        if (static_cast<size_t>(kArrays[i].id) != i) return false;
    return true;
}
static_assert(rowsInArrayOrder(), "kArrays lists the arrays in ArrayId order");

// The arrays in ClearDisplay's order.
constexpr std::array<ArrayId, ArrayCount> clearingOrder() {
    // Value-initialised, so every slot holds ArrayId 0 until a row fills it.
    std::array<ArrayId, ArrayCount> order{};
    for (const ArrayRow& row : kArrays)
        order[static_cast<size_t>(row.cleared)] = row.id;
    return order;
}

// Builds m_arrays in ArrayId order, each ControlArray started from its row's element-0 design,
// matching the index that array() uses.
template <size_t... I> std::array<ControlArray, ArrayCount> designArrays(std::index_sequence<I...>) {
    return {ControlArray(kArrays[I].design())...};
}

} // namespace

LayoutStep layoutStepOf(ArrayId id) {
    return kArrays[static_cast<size_t>(id)].step;
}

// m_ContentWidth starts at the minimum surface width, and the inner size uses the design defaults
// until setInnerSize; no layout pass runs here.
SummaryModel::SummaryModel(QObject* parent)
    : QObject(parent), m_Container(design::Container()), m_scrVertical(design::scrVertical()),
      m_scrHorizontal(design::scrHorizontal()), m_arrays(designArrays(std::make_index_sequence<ArrayCount>())),
      m_lblPluginsCaption(design::lblPluginsCaption()), m_lblPluginsList(design::lblPluginsList()),
      m_ContentWidth(MinimumSurfaceWidth), m_ScaleWidth(DefaultInnerWidth), m_ScaleHeight(DefaultInnerHeight) {
}

SummaryModel::~SummaryModel() = default;

void SummaryModel::setCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    emit captionChanged();
}

// Emits changed without a layout pass, so the scroll ranges only follow the list at the next
// Form_Resize.
void SummaryModel::setPluginsListCaption(const QString& text) {
    m_lblPluginsList.Caption = text;
    emit changed();
}

void SummaryModel::setInnerSize(int twipsWidth, int twipsHeight) {
    m_ScaleWidth = twipsWidth;
    m_ScaleHeight = twipsHeight;
    Form_Resize();
}

void SummaryModel::setVerticalScroll(int value) {
    // The value is clamped to the bar's range; an unchanged value returns without laying out
    // again.
    const int clamped = std::clamp(value, m_scrVertical.scroll.Min, m_scrVertical.scroll.Max);
    if (clamped == m_scrVertical.scroll.Value) return;
    m_scrVertical.scroll.Value = clamped;
    Form_Resize();
}

// The horizontal bar moves the surface at once, as the vertical one does: it scrolls a window narrower than the
// minimum surface width.
void SummaryModel::setHorizontalScroll(int value) {
    const int clamped = std::clamp(value, m_scrHorizontal.scroll.Min, m_scrHorizontal.scroll.Max);
    if (clamped == m_scrHorizontal.scroll.Value) return;
    m_scrHorizontal.scroll.Value = clamped;
    Form_Resize();
}

// Ends the row of value displays: the next value display starts a new line in column 0 whatever its Rows.
void SummaryModel::endRow() {
    // With m_LastRows at 0, the next AddValueDisplay, whose Rows is at least 1, always differs
    // from it and so starts a new line in column 0.
    m_ColumnIndex = 0;
    m_LastRows = 0;
}

void SummaryModel::ClearDisplay() {
    if (!m_loaded) {
        m_loaded = true;
        m_ColumnIndex = 0;
        emit loaded();
    }
    // The horizontal bar's value is left here; the layout pass clamps it to the new range.
    m_NextTop = 0;
    m_ContentWidth = MinimumSurfaceWidth;
    m_scrVertical.scroll.Value = 0;
    m_lblPluginsList.Caption.clear();
    // Each array drops its added elements and hides its template, element 0, which stays as the
    // array's design.
    for (const ArrayId id : clearingOrder()) {
        array(id).unloadAdded();
        array(id)[0].Visible = false;
    }
    m_unplaced.clear();
    // -1 matches no width, so the next pass places every array in full instead of the queued
    // elements.
    m_placedWidth = -1;
    endRow();
    Form_Resize();
}

// Takes an element for an add operation and remembers it (and the new spare) for the next layout pass.
Element& SummaryModel::take(ArrayId id) {
    ControlArray& elements = array(id);
    Element& element = elements.take();
    const LayoutStep step = layoutStepOf(id);
    // lblCaptions has no layout step, so its elements keep the place they were given when added
    // and are not queued.
    if (step != LayoutStep::None) {
        m_unplaced.push_back({&element, step});
        m_unplaced.push_back({&elements[elements.Count() - 1], step});
    }
    return element;
}

// ---- add operations ----

namespace {} // namespace

// Takes an element that spans the surface's width at the left margin, for captions and text displays.
Element& SummaryModel::takeLine(ArrayId id, const QString& text, int top, const QString& tagText) {
    Element& element = take(id);
    element.Visible = true;
    element.Caption = text;
    element.Left = Margin;
    // The width is that of the surface at this moment; for captions it is never set again by a
    // layout pass.
    setWidth(element, surfaceWidth() - TwoMargins);
    element.Top = top;
    element.Tag = tagText;
    return element;
}

void SummaryModel::AddCaption(const QString& Text) {
    m_ColumnIndex = 0;
    endRow();
    // The caption's top is one margin below the current end; m_NextTop then moves past it by the
    // margin and the template caption's height.
    takeLine(ArrayId::lblCaptions, Text, m_NextTop + Margin, tag::Caption).Font.Bold = true;
    m_NextTop += Margin + lblCaptions()[0].Height;
    // Only changed is emitted, with no layout pass, so the scroll ranges follow at the next
    // Form_Resize.
    emit changed();
}

void SummaryModel::AddTextDisplay(const QString& Text, const QString& Value) {
    endRow();
    takeLine(ArrayId::lblLabels, Text, m_NextTop + Margin, tag::TextLabel).Font.Bold = true;
    // The box sits one value line below its label.
    takeLine(ArrayId::txtBoxes, Value, m_NextTop + Margin + lblValues()[0].Height, tag::Textbox);
    m_NextTop += Margin + lblValues()[0].Height + txtBoxes()[0].Height;
    emit changed();
}

void SummaryModel::AddValueDisplay(const QString& Text, const QString& Value, int Colorbox, int Rows) {
    // The 16-bit check comes before the clamp, so 0 and negatives down to -32768 become 1, while
    // 40000 is rejected.
    if (Rows < std::numeric_limits<qint16>::min() || Rows > std::numeric_limits<qint16>::max())
        throw script::HostError(script::HostErr::RowsOverflow);
    if (Rows <= 0) Rows = 1;

    // The row rule: a new Rows value or a full row starts a new line; otherwise the entry shares the line of
    // the one before, one column further right.
    if (Rows != m_LastRows) {
        m_LastRows = Rows;
        m_ColumnIndex = 0;
    } else if (m_LastRows == m_ColumnIndex + 1) {
        m_ColumnIndex = 0;
    } else {
        ++m_ColumnIndex;
        // Undoes the advance the previous entry made at the end of this method, so this entry
        // lands on that entry's line.
        m_NextTop -= Margin + lblValues()[0].Height;
    }

    Element& label = take(ArrayId::lblLabels);
    label.Visible = true;
    label.Caption = Text;
    label.Top = m_NextTop + Margin;
    label.Font.Bold = true;
    // placeRowLabel reads this tag back to find the column and whether to shift the label right of
    // a colour key.
    label.Tag = tag::valueLabel(m_ColumnIndex, m_LastRows, Colorbox);

    if (Colorbox >= 0) {
        Element& key = take(ArrayId::shpColors);
        key.Visible = true;
        key.BackColor = toolkit::colorBits(Colorbox);
        // Centres the key vertically on the label; for example, a label 195 high and a key 135
        // high give an offset of 30.
        key.Top = m_NextTop + Margin + wholeTwips((lblLabels()[0].Height - shpColors()[0].Height) / 2.0);
        key.Tag = tag::colorKey(m_ColumnIndex, m_LastRows);
    }

    Element& value = take(ArrayId::lblValues);
    value.Visible = true;
    value.Caption = Value;
    value.Top = m_NextTop + Margin;
    value.Tag = tag::value(m_ColumnIndex, m_LastRows);

    m_NextTop += Margin + lblValues()[0].Height;
    // A full layout pass follows each value display; the queue in m_unplaced keeps it to the three
    // to five elements just taken.
    Form_Resize();
}

void SummaryModel::AddBar(const QString& xLabels, const QString& xValues, const QString& xColors) {
    m_ColumnIndex = 0;
    endRow();
    const std::vector<BarPiece> pieces = barPieces(xLabels, xValues, xColors);
    // With no pieces, nothing is taken and m_NextTop stays, but the layout pass still runs.
    if (!pieces.empty()) {
        for (const BarPiece& p : pieces) {
            Element& piece = take(ArrayId::shpBarPieces);
            piece.Visible = true;
            // All pieces of one bar share this top; placeBarPiece relies on that to tell the next
            // piece of the same bar from the first piece of another.
            piece.Top = m_NextTop + Margin;
            piece.BackColor = toolkit::colorBits(p.color);
            piece.BorderColor = toolkit::colorBits(p.color);
            piece.Tag = tag::barPiece(p.start, p.width);
        }
        // The frame is taken after the pieces, in its own array, so a piece's successor in
        // shpBarPieces is only ever another piece or a spare.
        Element& frame = take(ArrayId::shpBoxes);
        frame.Visible = true;
        frame.Top = m_NextTop + Margin;
        m_NextTop += Margin + shpBarPieces()[0].Height;
    }
    Form_Resize();
}

// ---- saving and restoring ----

QString arrayName(ArrayId id) {
    return QLatin1String(kArrays[static_cast<size_t>(id)].name);
}

// Searches the seven rows; any other name, such as one of a design element outside the arrays,
// gives nothing.
std::optional<ArrayId> arrayNamed(const QString& name) {
    for (const ArrayRow& row : kArrays)
        if (arrayName(row.id) == name) return row.id;
    return std::nullopt;
}

namespace {

// Copies what a result file keeps of an element; its kind, name, index and serial stay those of `target`.
void copyProperties(Element& target, const Element& source) {
    // Copying the whole source and then restoring the four identity fields keeps the target in its
    // array slot and in its place in Controls' order.
    Element copy = source;
    copy.kind = target.kind;
    copy.Name = target.Name;
    copy.Index = target.Index;
    copy.serial = target.serial;
    target = std::move(copy);
}

} // namespace

SavedSummary SummaryModel::saved() const {
    SavedSummary result;
    result.caption = m_caption;
    result.analysisTime = m_analysisTime;
    result.pluginsList = pluginsListCaption();
    result.NextTop = m_NextTop;
    result.ContentWidth = m_ContentWidth;
    result.ColumnIndex = m_ColumnIndex;
    result.LastRows = m_LastRows;
    // Only elements whose Name is an array's name and whose Index is not negative are kept; the
    // plugin list travels as its caption in pluginsList.
    for (const Element* element : Controls())
        if (const auto id = arrayNamed(element->Name); id && element->Index >= 0)
            result.elements.push_back({id, element->Index, *element});
    return result;
}

void SummaryModel::restore(const SavedSummary& saved) {
    // After this, every array holds only element 0, so Count is 1.
    ClearDisplay();
    for (const SavedElement& s : saved.elements) {
        if (!s.array) continue;
        ControlArray& elements = array(*s.array);
        // Index 0 overwrites the template; an index equal to Count loads the next element; any
        // other index, a gap or one out of order, is skipped. Saved indices 0, 1, 2 thus load in
        // turn, while 2 before 1 would find Count 1 and be dropped.
        if (s.index == 0)
            copyProperties(elements[0], s.element);
        else if (s.index == elements.Count())
            copyProperties(elements.Load(), s.element);
    }
    m_lblPluginsList.Caption = saved.pluginsList;
    m_NextTop = saved.NextTop;
    m_ContentWidth = saved.ContentWidth;
    m_ColumnIndex = saved.ColumnIndex;
    m_LastRows = saved.LastRows;
    m_analysisTime = saved.analysisTime;
    setCaption(saved.caption);
    // The restored elements were loaded without take and are not queued, so only a full pass
    // places them.
    m_placedWidth = -1;
    Form_Resize();
}

// ---- element order ----

std::vector<const Element*> SummaryModel::Controls() const {
    // Design elements come first: the surface and both bars, each array's element 0 in ArrayId
    // order, then the two plugin labels.
    std::vector<const Element*> design{&m_Container, &m_scrVertical, &m_scrHorizontal};
    std::vector<const Element*> added;
    for (const ControlArray& elements : m_arrays) {
        design.push_back(&elements[0]);
        for (int i = 1; i < elements.Count(); ++i)
            added.push_back(&elements[i]);
    }
    design.push_back(&m_lblPluginsCaption);
    design.push_back(&m_lblPluginsList);
    // Added elements follow, ordered by serial across all arrays, so elements added alternately to
    // different arrays keep their interleaving.
    std::sort(added.begin(), added.end(), [](const Element* a, const Element* b) { return a->serial < b->serial; });
    design.insert(design.end(), added.begin(), added.end());
    return design;
}

} // namespace result
