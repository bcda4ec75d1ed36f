#include "frmSummary.h"

#include "result/Markup.h"
#include "script/ScriptControl.h"
#include "toolkit/ElementWidgets.h"
#include "toolkit/Numbers.h"
#include "toolkit/Seams.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPalette>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

using toolkit::Element;
using toolkit::ElementKind;

namespace {

// Layout constants in twips.
constexpr int Margin = 128;     // left margin and vertical gap
constexpr int TwoMargins = 256; // twice the margin; also the gap between columns
constexpr int KeyGap = 64;      // between a colour key and its label
constexpr int ScrollBarSize = 255;
constexpr int BarTableSize = 256; // entries in AddBar's value and colour tables

const QString kWindowCaption = QStringLiteral("Auswertungsergebnisse");
const QString kPluginsCaption = QStringLiteral("Aktivierte Plugins:");

const QString kNotANumber = QStringLiteral("AddBar: Der Listeneintrag „%1“ ist keine Zahl.");
const QString kTooManyItems = QStringLiteral("AddBar: Eine Liste hat mehr als 256 Einträge.");
const QString kBarOverflow = QStringLiteral("AddBar: Überlauf – die Werte des Balkens sind zu groß.");
const QString kRowsOverflow = QStringLiteral("AddValueDisplay: Überlauf – Rows muss zwischen -32768 und 32767 liegen.");

constexpr int ErrOverflow = 6;
constexpr int ErrSubscript = 9;
constexpr int ErrTypeMismatch = 13;

// Every conversion of a fraction to whole twips rounds a half to the even neighbour.
int whole(double value) {
    const double rounded = toolkit::roundHalfEven(value);
    return static_cast<int>(
        std::clamp(rounded, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// ---- design ----

Element designElement(ElementKind kind, const QString& name) {
    Element e;
    e.kind = kind;
    e.Name = name;
    e.serial = toolkit::nextElementSerial();
    return e;
}

Element designLabel(const QString& name, double fontSize, bool bold, int height) {
    Element e = designElement(ElementKind::Label, name);
    e.Font.Size = fontSize;
    e.Font.Bold = bold;
    e.Height = height;
    return e;
}

Element designShape(const QString& name, int width, int height, bool opaque) {
    Element e = designElement(ElementKind::Shape, name);
    e.Width = width;
    e.Height = height;
    e.Opaque = opaque;
    e.Border = true;
    return e;
}

Element designScrollBar(const QString& name, bool vertical) {
    Element e = designElement(ElementKind::ScrollBar, name);
    e.scroll.vertical = vertical;
    (vertical ? e.Width : e.Height) = ScrollBarSize;
    return e;
}

Element designCaptionTemplate() {
    Element e = designLabel(QStringLiteral("lblCaptions"), 13.5, true, 360);
    e.AutoSize = true;
    e.Visible = false;
    return e;
}

Element designLabelTemplate() {
    Element e = designLabel(QStringLiteral("lblLabels"), 8.25, false, 195);
    e.Visible = false;
    return e;
}

Element designValueTemplate() {
    Element e = designLabel(QStringLiteral("lblValues"), 8.25, false, 255);
    e.Width = 975;
    e.alignment = toolkit::Alignment::Right;
    e.Visible = false;
    return e;
}

Element designColorTemplate() {
    Element e = designShape(QStringLiteral("shpColors"), 135, 135, true);
    e.Visible = false;
    return e;
}

Element designTextBoxTemplate() {
    Element e = designElement(ElementKind::TextBox, QStringLiteral("txtBoxes"));
    e.Width = 615;
    e.Height = 2535;
    e.Visible = false;
    return e;
}

Element designBarPieceTemplate() {
    Element e = designShape(QStringLiteral("shpBarPieces"), 135, 375, true);
    e.BackColor = 0x0080FF; // orange; the one template the design leaves visible
    return e;
}

Element designBoxTemplate() {
    Element e = designShape(QStringLiteral("shpBoxes"), 0, 375, false);
    e.Tag = QStringLiteral("HTML:Box");
    e.Visible = false;
    return e;
}

Element designPluginsCaption() {
    Element e = designLabel(QStringLiteral("lblPluginsCaption"), 8.25, true, 255);
    e.Caption = kPluginsCaption;
    e.Tag = QStringLiteral("HTML:Caption");
    e.Left = Margin;
    e.Width = 4815;
    return e;
}

Element designPluginsList() {
    Element e = designLabel(QStringLiteral("lblPluginsList"), 8.25, false, 195);
    e.Tag = QStringLiteral("HTML:Label");
    e.Left = Margin;
    e.WordWrap = false;
    return e;
}

Element designContainer() {
    Element e = designElement(ElementKind::Surface, QStringLiteral("Container"));
    e.Width = frmSummary::DefaultInnerWidth - ScrollBarSize;
    e.Height = frmSummary::DefaultInnerHeight - ScrollBarSize;
    e.Opaque = true;
    return e;
}

// ---- element tags ----

// The ":"-separated fields of a tag, without copying. Fields past the sixth are not needed by anyone.
struct TagFields {
    static constexpr int Max = 6;
    QStringView field[Max];
    int count = 0;

    explicit TagFields(QStringView tag) {
        qsizetype start = 0;
        while (count < Max) {
            const qsizetype colon = tag.indexOf(u':', start);
            field[count++] = tag.mid(start, colon < 0 ? tag.size() - start : colon - start);
            if (colon < 0) break;
            start = colon + 1;
        }
    }

    // Field i as a whole number; nothing when it is missing or not a whole number.
    [[nodiscard]] std::optional<int> integer(int i) const {
        if (i >= count) return std::nullopt;
        bool ok = false;
        const int value = field[i].trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

    // Field i as a decimal number in the user's number format.
    [[nodiscard]] std::optional<double> decimal(int i) const {
        if (i >= count) return std::nullopt;
        return toolkit::parseNumber(field[i].toString());
    }
};

// The column an element of a value display sits in: its "c" and "n" fields (third and fourth).
struct Column {
    int index = 0;
    int count = 1;

    static std::optional<Column> fromTag(const TagFields& tag) {
        const auto c = tag.integer(2);
        const auto n = tag.integer(3);
        if (!c || !n || *n == 0) return std::nullopt;
        return Column{*c, *n};
    }

    // Column width (W - 256 n) / n and the column's left edge 128 + c (width + 256), unrounded.
    [[nodiscard]] double width(int surfaceWidth) const { return (surfaceWidth - double(TwoMargins) * count) / count; }
    [[nodiscard]] double left(int surfaceWidth) const { return Margin + index * (width(surfaceWidth) + TwoMargins); }
};

QString columnTag(const char* kind, int column, int rows) {
    return QStringLiteral("HTML:%1:%2:%3").arg(QLatin1String(kind)).arg(column).arg(rows);
}

QString percentText(double percent) {
    return toolkit::numberToText(toolkit::roundHalfEven(percent, 2));
}

// A width a script or the window size may make negative; a rectangle cannot be narrower than nothing.
void setWidth(Element& element, double width) {
    if (width >= 0) element.Width = whole(width);
}

// ---- AddBar's lists ----

// Converts a "|"-separated list into the 256-entry table: each item as a decimal number in the user's number
// format, cut towards minus infinity. An empty list has no items.
std::array<qint32, BarTableSize> barTable(const QString& list) {
    std::array<qint32, BarTableSize> table{};
    if (list.isEmpty()) return table;
    const QStringList items = list.split(QLatin1Char('|'));
    if (items.size() > BarTableSize) throw script::HostError(kTooManyItems, ErrSubscript);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto number = toolkit::parseNumber(items[i]);
        if (!number || !std::isfinite(*number)) throw script::HostError(kNotANumber.arg(items[i]), ErrTypeMismatch);
        const double floored = std::floor(*number);
        if (floored < std::numeric_limits<qint32>::min() || floored > std::numeric_limits<qint32>::max())
            throw script::HostError(kBarOverflow, ErrOverflow);
        table[static_cast<size_t>(i)] = static_cast<qint32>(floored);
    }
    return table;
}

qint32 checked32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw script::HostError(kBarOverflow, ErrOverflow);
    return static_cast<qint32>(value);
}

struct BarPiece {
    toolkit::Color color;
    double start; // percent of the bar
    double width; // percent of the bar
};

// The pieces of a bar: every considered entry whose colour is not negative, in order, as a share of their sum.
// Works out everything before a single element is taken, so an overflow leaves no half-drawn bar behind.
std::vector<BarPiece> barPieces(int labelCount, const std::array<qint32, BarTableSize>& values,
                                const std::array<qint32, BarTableSize>& colors) {
    const int last = std::min(labelCount - 1, BarTableSize - 1);
    qint32 sum = 0;
    for (int i = 0; i <= last; ++i)
        if (colors[i] >= 0) sum = checked32(qint64(sum) + values[i]);
    std::vector<BarPiece> pieces;
    if (sum <= 0) return pieces;
    qint32 offset = 0;
    for (int i = 0; i <= last; ++i) {
        if (colors[i] < 0) continue;
        const qint32 start100 = checked32(qint64(offset) * 100);
        const qint32 width100 = checked32(qint64(values[i]) * 100);
        pieces.push_back({colors[i], double(start100) / sum, double(width100) / sum});
        offset = checked32(qint64(offset) + values[i]);
    }
    return pieces;
}

int labelCount(const QString& labels) {
    return labels.isEmpty() ? 0 : static_cast<int>(labels.count(QLatin1Char('|'))) + 1;
}

// ---- page markup ----

QString pixels(int twips, int twipsPerPixel) {
    return QString::number(whole(double(twips) / twipsPerPixel));
}

QString fontSizeText(double size) {
    return toolkit::numberToText(size).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString alignmentText(toolkit::Alignment alignment) {
    switch (alignment) {
    case toolkit::Alignment::Right:
        return QStringLiteral("right");
    case toolkit::Alignment::Center:
        return QStringLiteral("center");
    case toolkit::Alignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// Six upper-case hexadecimal digits, red first.
QString rgbText(toolkit::Color color) {
    const toolkit::Color bits = toolkit::colorBits(color);
    return QStringLiteral("%1%2%3")
        .arg(bits & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bits >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bits >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString fontStyle(const Element& e) {
    return QStringLiteral("font-family: %1; font-size: %2pt; text-align: %3; font-weight: %4;")
        .arg(result::escapeMarkup(e.Font.Name), fontSizeText(e.Font.Size), alignmentText(e.alignment),
             e.Font.Bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

} // namespace

// ---- the window ----

frmSummary::frmSummary(QWidget* parent)
    : QMdiSubWindow(parent), m_Container(designContainer()),
      m_scrVertical(designScrollBar(QStringLiteral("scrVertical"), true)),
      m_scrHorizontal(designScrollBar(QStringLiteral("scrHorizontal"), false)), m_lblCaptions(designCaptionTemplate()),
      m_lblLabels(designLabelTemplate()), m_lblValues(designValueTemplate()), m_shpColors(designColorTemplate()),
      m_txtBoxes(designTextBoxTemplate()), m_shpBarPieces(designBarPieceTemplate()), m_shpBoxes(designBoxTemplate()),
      m_lblPluginsCaption(designPluginsCaption()), m_lblPluginsList(designPluginsList()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kWindowCaption);

    m_client = new QWidget;
    m_surface = new QWidget(m_client);
    m_surface->setAutoFillBackground(true);
    QPalette palette = m_surface->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base)); // the system's window colour
    m_surface->setPalette(palette);
    m_vertical = new QScrollBar(Qt::Vertical, m_client);
    m_horizontal = new QScrollBar(Qt::Horizontal, m_client);
    m_widgets = std::make_unique<toolkit::ElementWidgets>(m_surface);
    setWidget(m_client);
    m_client->installEventFilter(this);
    m_surface->installEventFilter(this);

    // The vertical bar relays the window out on every change, dragging included; the horizontal one only
    // records its position (it has no handler of its own).
    connect(m_vertical, &QScrollBar::valueChanged, this, &frmSummary::setVerticalScroll);
    connect(m_horizontal, &QScrollBar::valueChanged, this, &frmSummary::setHorizontalScroll);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
            emit Activated();
        else if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
            emit Deactivated();
    });
}

frmSummary::~frmSummary() = default;

void frmSummary::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && !m_unloaded) {
        m_unloaded = true;
        emit Unloaded();
    }
}

void frmSummary::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    syncWidgets();
}

bool frmSummary::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize)
        setInnerSize(m_client->width() * toolkit::TwipsPerPixelX(), m_client->height() * toolkit::TwipsPerPixelY());
    // The mouse wheel over the surface scrolls the window, as the vertical bar does.
    if (watched == m_surface && event->type() == QEvent::Wheel && m_vertical->isEnabled()) {
        QCoreApplication::sendEvent(m_vertical, event);
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmSummary::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

QString frmSummary::caption() const {
    return windowTitle();
}

QString frmSummary::pluginsListCaption() const {
    return m_lblPluginsList.Caption;
}

void frmSummary::setPluginsListCaption(const QString& text) {
    m_lblPluginsList.Caption = text;
    scheduleSync();
}

void frmSummary::setInnerSize(int twipsWidth, int twipsHeight) {
    m_ScaleWidth = twipsWidth;
    m_ScaleHeight = twipsHeight;
    Form_Resize();
}

void frmSummary::setVerticalScroll(int value) {
    const int clamped = std::clamp(value, m_scrVertical.scroll.Min, m_scrVertical.scroll.Max);
    if (clamped == m_scrVertical.scroll.Value) return;
    m_scrVertical.scroll.Value = clamped;
    Form_Resize();
}

void frmSummary::setHorizontalScroll(int value) {
    m_scrHorizontal.scroll.Value = std::clamp(value, m_scrHorizontal.scroll.Min, m_scrHorizontal.scroll.Max);
}

// Ends the row of value displays: the next value display starts a new line in column 0 whatever its Rows.
void frmSummary::endRow() {
    m_ColumnIndex = 0;
    m_LastRows = 0;
}

void frmSummary::ClearDisplay() {
    if (!m_loaded) {
        m_loaded = true;
        m_ColumnIndex = 0;
        emit Loaded();
    }
    m_NextTop = 0;
    m_ContentWidth = 0;
    m_scrVertical.scroll.Value = 0;
    m_lblPluginsList.Caption.clear();
    for (toolkit::ControlArray* array :
         {&m_lblLabels, &m_txtBoxes, &m_lblCaptions, &m_shpColors, &m_shpBarPieces, &m_shpBoxes, &m_lblValues}) {
        array->unloadAdded();
        (*array)[0].Visible = false;
    }
    m_unplaced.clear();
    m_placedWidth = -1;
    endRow();
    Form_Resize();
}

// ---- layout pass ----

void frmSummary::Form_Resize() {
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
    scheduleSync();
}

// Steps 1 to 4: the surface and the scroll bars in the window.
void frmSummary::layOutFrame() {
    m_scrVertical.Top = 0;
    m_Container.Top = -m_scrVertical.scroll.Value;
    m_Container.Left = -m_scrHorizontal.scroll.Value;
    if (m_ScaleHeight >= m_scrHorizontal.Height) {
        m_scrVertical.Height = m_ScaleHeight - m_scrHorizontal.Height;
        m_Container.Height = m_ScaleHeight - m_scrHorizontal.Height + m_scrVertical.scroll.Value;
    }
    if (m_ScaleWidth >= m_scrVertical.Width) {
        m_scrVertical.Left = m_ScaleWidth - m_scrVertical.Width;
        m_Container.Width = m_ScaleWidth - m_scrVertical.Width + m_scrHorizontal.scroll.Value;
    }
    m_scrHorizontal.Left = 0;
    m_scrHorizontal.Width = m_scrVertical.Left;
    m_scrHorizontal.Top = m_scrVertical.Height;
}

namespace {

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

} // namespace

// Step 5: room for the content, the plugin list and its caption.
void frmSummary::updateVerticalRange() {
    const qint64 pluginsHeight = qint64(m_lblPluginsList.Height) + m_lblPluginsCaption.Height;
    const qint64 needed = qint64(m_NextTop) + 320 + pluginsHeight;
    setRange(m_scrVertical.scroll, needed > m_ScaleHeight, qint64(m_NextTop) + 832 + pluginsHeight - m_ScaleHeight,
             m_ScaleHeight);
}

// Step 6: ContentWidth stays 0, so this bar is needed only while the window is narrower than the margin.
void frmSummary::updateHorizontalRange() {
    setRange(m_scrHorizontal.scroll, qint64(m_ContentWidth) + Margin > m_ScaleWidth,
             qint64(m_ContentWidth) + 512 - m_ScaleWidth, m_ScaleWidth);
}

namespace {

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

// Step 12: a bar piece covers its share of the bar, read back from its tag.
void placeBarPiece(Element& piece, int W) {
    const TagFields tag(piece.Tag);
    const auto start = tag.decimal(2);
    const auto width = tag.decimal(3);
    if (!start || !width) return;
    piece.Left = whole(Margin + (W - TwoMargins) * *start / 100);
    setWidth(piece, (W - TwoMargins) * *width / 100);
}

// Step 13.
void placeFrame(Element& frame, int W) {
    setWidth(frame, W - TwoMargins);
    frame.Left = Margin;
}

} // namespace

void frmSummary::place(Element& element, Step step, int W) {
    switch (step) {
    case Step::RowLabel:
        placeRowLabel(element, W, KeyGap + m_shpColors[0].Width);
        break;
    case Step::Value:
        placeValue(element, W);
        break;
    case Step::Key:
        placeKey(element, W);
        break;
    case Step::TextBox:
        placeTextBox(element, W);
        break;
    case Step::BarPiece:
        placeBarPiece(element, W);
        break;
    case Step::Frame:
        placeFrame(element, W);
        break;
    case Step::None:
        break;
    }
}

// Takes an element for an add operation and remembers it (and the new spare) for the next layout pass.
Element& frmSummary::take(toolkit::ControlArray& array, Step step) {
    Element& element = array.take();
    if (step != Step::None) {
        m_unplaced.push_back({&element, step});
        m_unplaced.push_back({&array[array.Count() - 1], step});
    }
    return element;
}

// Steps 8 to 14: columns, text boxes, bars and the plugin list at the surface's width.
// Every element depends only on its own tag and the width W, so while W stays the same only the elements taken
// since the last pass need placing; the others are where a full pass would put them. This keeps a summary that
// adds thousands of value displays (each ending in a layout pass) linear.
void frmSummary::layOutElements() {
    const int W = surfaceWidth();
    if (W == m_placedWidth) {
        for (const Unplaced& u : m_unplaced)
            place(*u.element, u.step, W);
    } else {
        const std::pair<toolkit::ControlArray*, Step> arrays[] = {
            {&m_lblLabels, Step::RowLabel}, {&m_lblValues, Step::Value},       {&m_shpColors, Step::Key},
            {&m_txtBoxes, Step::TextBox},   {&m_shpBarPieces, Step::BarPiece}, {&m_shpBoxes, Step::Frame}};
        for (const auto& [array, step] : arrays)
            for (const auto& element : *array)
                place(*element, step, W);
        m_placedWidth = W;
    }
    m_unplaced.clear();

    m_lblPluginsCaption.Left = Margin;
    m_lblPluginsCaption.Top = m_NextTop + TwoMargins;
    m_lblPluginsList.Left = Margin;
    m_lblPluginsList.Top = m_NextTop + 320 + m_lblPluginsCaption.Height;
    setWidth(m_lblPluginsList, W - TwoMargins);
}

// ---- add operations ----

void frmSummary::AddCaption(const QString& Text) {
    m_ColumnIndex = 0;
    endRow();
    const int W = surfaceWidth();
    Element& caption = take(m_lblCaptions, Step::None);
    caption.Visible = true;
    caption.Caption = Text;
    caption.Left = Margin;
    setWidth(caption, W - TwoMargins);
    caption.Top = m_NextTop + Margin;
    caption.Font.Bold = true;
    caption.Tag = QStringLiteral("HTML:Caption");
    m_NextTop += Margin + m_lblCaptions[0].Height;
    scheduleSync();
}

void frmSummary::AddTextDisplay(const QString& Text, const QString& Value) {
    endRow();
    const int W = surfaceWidth();
    Element& label = take(m_lblLabels, Step::RowLabel);
    label.Visible = true;
    label.Caption = Text;
    label.Left = Margin;
    setWidth(label, W - TwoMargins);
    label.Top = m_NextTop + Margin;
    label.Font.Bold = true;
    label.Tag = QStringLiteral("HTML:Label:0:1");

    Element& box = take(m_txtBoxes, Step::TextBox);
    box.Visible = true;
    box.Caption = Value;
    box.Left = Margin;
    setWidth(box, W - TwoMargins);
    box.Top = m_NextTop + Margin + m_lblValues[0].Height;
    box.Tag = QStringLiteral("HTML:Textbox");

    m_NextTop += Margin + m_lblValues[0].Height + m_txtBoxes[0].Height;
    scheduleSync();
}

void frmSummary::AddValueDisplay(const QString& Text, const QString& Value, int Colorbox, int Rows) {
    if (Rows < std::numeric_limits<qint16>::min() || Rows > std::numeric_limits<qint16>::max())
        throw script::HostError(kRowsOverflow, ErrOverflow);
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
        m_NextTop -= Margin + m_lblValues[0].Height;
    }

    Element& label = take(m_lblLabels, Step::RowLabel);
    label.Visible = true;
    label.Caption = Text;
    label.Top = m_NextTop + Margin;
    label.Font.Bold = true;
    label.Tag = QStringLiteral("HTML:Label:%1:%2:%3").arg(m_ColumnIndex).arg(m_LastRows).arg(Colorbox);

    if (Colorbox >= 0) {
        Element& key = take(m_shpColors, Step::Key);
        key.Visible = true;
        key.BackColor = toolkit::colorBits(Colorbox);
        key.Top = m_NextTop + Margin + whole((m_lblLabels[0].Height - m_shpColors[0].Height) / 2.0);
        key.Tag = columnTag("Color", m_ColumnIndex, m_LastRows);
    }

    Element& value = take(m_lblValues, Step::Value);
    value.Visible = true;
    value.Caption = Value;
    value.Top = m_NextTop + Margin;
    value.Tag = columnTag("Value", m_ColumnIndex, m_LastRows);

    m_NextTop += Margin + m_lblValues[0].Height;
    Form_Resize();
}

void frmSummary::AddBar(const QString& xLabels, const QString& xValues, const QString& xColors) {
    m_ColumnIndex = 0;
    endRow();
    const auto values = barTable(xValues);
    const auto colors = barTable(xColors);
    const std::vector<BarPiece> pieces = barPieces(labelCount(xLabels), values, colors);
    if (!pieces.empty()) {
        for (const BarPiece& p : pieces) {
            Element& piece = take(m_shpBarPieces, Step::BarPiece);
            piece.Visible = true;
            piece.Top = m_NextTop + Margin;
            piece.BackColor = toolkit::colorBits(p.color);
            piece.BorderColor = toolkit::colorBits(p.color);
            piece.Tag = QStringLiteral("HTML:BarPiece:%1:%2").arg(percentText(p.start), percentText(p.width));
        }
        Element& frame = take(m_shpBoxes, Step::Frame);
        frame.Visible = true;
        frame.Top = m_NextTop + Margin;
        m_NextTop += Margin + m_shpBarPieces[0].Height;
    }
    Form_Resize();
}

// ---- element order and export markup ----

std::vector<const Element*> frmSummary::Controls() const {
    const toolkit::ControlArray* arrays[] = {&m_lblCaptions, &m_lblLabels,    &m_lblValues, &m_shpColors,
                                             &m_txtBoxes,    &m_shpBarPieces, &m_shpBoxes};
    std::vector<const Element*> design{&m_Container, &m_scrVertical, &m_scrHorizontal};
    std::vector<const Element*> added;
    for (const toolkit::ControlArray* array : arrays) {
        design.push_back(&(*array)[0]);
        for (int i = 1; i < array->Count(); ++i)
            added.push_back(&(*array)[i]);
    }
    design.push_back(&m_lblPluginsCaption);
    design.push_back(&m_lblPluginsList);
    std::sort(added.begin(), added.end(), [](const Element* a, const Element* b) { return a->serial < b->serial; });
    design.insert(design.end(), added.begin(), added.end());
    return design;
}

QString frmSummary::GetHTML(const Element& Ctl) const {
    if (!Ctl.Visible) return {};
    const int tx = toolkit::TwipsPerPixelX();
    const int ty = toolkit::TwipsPerPixelY();
    const QString L = pixels(Ctl.Left, tx);
    const QString T = pixels(Ctl.Top, ty);
    const QString W = pixels(Ctl.Width, tx);
    const QString H = pixels(Ctl.Height, ty);
    const QString& tag = Ctl.Tag;
    const auto has = [&tag](const char* key) { return tag.contains(QLatin1String(key)); };

    if (has("HTML:Label") || has("HTML:Value") || has("HTML:Caption")) {
        return QStringLiteral("<span style=\"position: absolute; left: %1px; top: %2px; width: %3px; %4\">%5</span>")
            .arg(L, T, W, fontStyle(Ctl), result::escapeMarkup(Ctl.Caption));
    }
    if (has("HTML:Color") || has("HTML:BarPiece") || has("HTML:Box")) {
        const QString X = has("HTML:Box") ? QStringLiteral("z-index: 1000; ")
                                          : QStringLiteral("background-color: #%1; ").arg(rgbText(Ctl.BackColor));
        const QString Y =
            has("HTML:Box") || has("HTML:Color") ? QStringLiteral("1px solid #000000") : QStringLiteral("0px");
        return QStringLiteral("<span style=\"position: absolute; left: %1px; top: %2px; width: %3px; height: %4px; "
                              "%5font-size: 0px; border: %6;\"></span>")
            .arg(L, T, W, H, X, Y);
    }
    if (has("HTML:Textbox")) {
        return QStringLiteral("<textarea rows=\"\" cols=\"\" readonly=\"readonly\" style=\"position: absolute; "
                              "left: %1px; top: %2px; width: %3px; height: %4px;%5\">%6</textarea>")
            .arg(L, T, W, H, fontStyle(Ctl), result::escapeMarkup(Ctl.Caption));
    }
    return {};
}

// ---- widgets ----

void frmSummary::scheduleSync() {
    if (m_syncPending || !isVisible()) return;
    m_syncPending = true;
    QMetaObject::invokeMethod(this, &frmSummary::syncWidgets, Qt::QueuedConnection);
}

void frmSummary::syncScrollBar(QScrollBar* bar, const Element& model) {
    const QSignalBlocker block(bar);
    bar->setGeometry(toolkit::pixelRect(model));
    // A disabled bar shows no thumb, whatever range it last had.
    bar->setRange(model.scroll.Min, model.scroll.Enabled ? model.scroll.Max : model.scroll.Min);
    bar->setPageStep(model.scroll.LargeChange);
    bar->setSingleStep(model.scroll.SmallChange);
    bar->setValue(model.scroll.Value);
    bar->setEnabled(model.scroll.Enabled);
    bar->setVisible(model.Visible);
}

void frmSummary::syncWidgets() {
    m_syncPending = false;
    m_surface->setGeometry(toolkit::pixelRect(m_Container));
    std::vector<const Element*> elements = Controls();
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const Element* e) {
                                      return e->kind == ElementKind::Surface || e->kind == ElementKind::ScrollBar;
                                  }),
                   elements.end());
    m_widgets->sync(elements);
    // Bar frames lie above their pieces, as in the page export.
    for (const auto& frame : m_shpBoxes)
        if (QWidget* widget = m_widgets->widgetOf(*frame)) widget->raise();
    syncScrollBar(m_vertical, m_scrVertical);
    syncScrollBar(m_horizontal, m_scrHorizontal);
    m_vertical->raise();
    m_horizontal->raise();
}

QWidget* frmSummary::widgetOf(const Element& element) const {
    if (&element == &m_Container) return m_surface;
    if (&element == &m_scrVertical) return m_vertical;
    if (&element == &m_scrHorizontal) return m_horizontal;
    return m_widgets->widgetOf(element);
}
