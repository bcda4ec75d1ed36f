/*
 * Shows a SummaryModel in a subwindow of the multiple-document area, forwarding the script
 * operations to the model and mirroring its elements in widgets. The client widget's resizes reach
 * the model as twips through setInnerSize, and both scroll bars' changes reach it through
 * setVerticalScroll and setHorizontalScroll. Every changed signal from the model queues at most
 * one syncWidgets, which moves the surface, updates the element widgets, shortens labels that
 * would overlap their values and copies the bar states. The window emits Activated and Deactivated
 * on changes of its active state, and Unloaded once when a close is accepted.
 */
#include "frmSummary.h"

#include "result/ElementTags.h"
#include "toolkit/ElementWidgets.h"
#include "toolkit/Seams.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <optional>

using toolkit::Element;
using toolkit::ElementKind;

// The model is a child of the window and goes with it; WA_DeleteOnClose deletes the window when it
// closes.
frmSummary::frmSummary(QWidget* parent) : QMdiSubWindow(parent), m_model(new result::SummaryModel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_model->caption());

    m_client = new QWidget;
    m_surface = new QWidget(m_client);
    m_surface->setAutoFillBackground(true);
    QPalette palette = m_surface->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base)); // the system's window colour
    m_surface->setPalette(palette);
    m_client->setAutoFillBackground(true);
    m_client->setPalette(palette);
    // The bars belong to the client, not the surface, so they stay in place while the surface
    // moves under them.
    m_vertical = new QScrollBar(Qt::Vertical, m_client);
    m_horizontal = new QScrollBar(Qt::Horizontal, m_client);
    // Every element widget sits on the surface, so moving the surface scrolls them all together.
    m_widgets = std::make_unique<toolkit::ElementWidgets>(m_surface);
    setWidget(m_client);
    m_client->installEventFilter(this);
    m_surface->installEventFilter(this);

    connect(m_model, &result::SummaryModel::loaded, this, &frmSummary::Loaded);
    connect(m_model, &result::SummaryModel::changed, this, &frmSummary::scheduleSync);
    connect(m_model, &result::SummaryModel::captionChanged, this, [this] { setWindowTitle(m_model->caption()); });
    // Both bars relay the window out on every change, dragging included.
    connect(m_vertical, &QScrollBar::valueChanged, m_model, &result::SummaryModel::setVerticalScroll);
    connect(m_horizontal, &QScrollBar::valueChanged, m_model, &result::SummaryModel::setHorizontalScroll);
    // Only a change of the active flag emits; other state changes, such as minimising while
    // active, emit nothing.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
            emit Activated();
        else if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
            emit Deactivated();
    });
}

frmSummary::~frmSummary() = default;

void frmSummary::ClearDisplay() {
    m_model->ClearDisplay();
}

void frmSummary::Form_Resize() {
    m_model->Form_Resize();
}

void frmSummary::AddCaption(const QString& Text) {
    m_model->AddCaption(Text);
}

void frmSummary::AddTextDisplay(const QString& Text, const QString& Value) {
    m_model->AddTextDisplay(Text, Value);
}

void frmSummary::AddValueDisplay(const QString& Text, const QString& Value, int Colorbox, int Rows) {
    m_model->AddValueDisplay(Text, Value, Colorbox, Rows);
}

void frmSummary::AddBar(const QString& xLabels, const QString& xValues, const QString& xColors) {
    m_model->AddBar(xLabels, xValues, xColors);
}

void frmSummary::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    // m_unloaded ensures Unloaded is emitted only once, even if the window gets further close
    // events.
    if (event->isAccepted() && !m_unloaded) {
        m_unloaded = true;
        emit Unloaded();
    }
}

void frmSummary::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    // scheduleSync does nothing while the window is hidden, so showing it must bring the widgets
    // up to date with what changed in between.
    syncWidgets();
}

bool frmSummary::eventFilter(QObject* watched, QEvent* event) {
    // The client's size in pixels is multiplied by the twips per pixel of each axis; every resize
    // runs the model's layout pass.
    if (watched == m_client && event->type() == QEvent::Resize)
        m_model->setInnerSize(m_client->width() * toolkit::TwipsPerPixelX(),
                              m_client->height() * toolkit::TwipsPerPixelY());
    // The mouse wheel over the surface scrolls the window, as the vertical bar does.
    if (watched == m_surface && event->type() == QEvent::Wheel && m_vertical->isEnabled()) {
        // The vertical bar handles the wheel and its valueChanged moves the model; returning true
        // keeps the surface from handling it as well. A disabled bar lets the event through.
        QCoreApplication::sendEvent(m_vertical, event);
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

// ---- the widget mirror ----

void frmSummary::scheduleSync() {
    // Many changed signals in one turn of the event loop, such as those from a long run of add
    // operations, lead to a single sync.
    if (m_syncPending || !isVisible()) return;
    m_syncPending = true;
    QMetaObject::invokeMethod(this, &frmSummary::syncWidgets, Qt::QueuedConnection);
}

void frmSummary::syncScrollBar(QScrollBar* bar, const Element& element) {
    // Blocks valueChanged while the bar is set from the model, which would otherwise call back
    // into the model and lay the window out again.
    const QSignalBlocker block(bar);
    bar->setGeometry(toolkit::pixelRect(element));
    // A disabled bar shows no thumb, whatever range it last had.
    bar->setRange(element.scroll.Min, element.scroll.Enabled ? element.scroll.Max : element.scroll.Min);
    bar->setPageStep(element.scroll.LargeChange);
    bar->setSingleStep(element.scroll.SmallChange);
    bar->setValue(element.scroll.Value);
    bar->setEnabled(element.scroll.Enabled);
    // A bar shows only while it scrolls; its strip is then the window's colour, like the surface beside it.
    bar->setVisible(element.Visible && element.scroll.Enabled);
}

void frmSummary::syncWidgets() {
    // Cleared first, so a change made during this sync schedules another.
    m_syncPending = false;
    m_surface->setGeometry(toolkit::pixelRect(m_model->Container()));
    std::vector<const Element*> elements = m_model->Controls();
    // The surface and the two bars have their own widgets here and are set up separately below.
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const Element* e) {
                                      return e->kind == ElementKind::Surface || e->kind == ElementKind::ScrollBar;
                                  }),
                   elements.end());
    m_widgets->sync(elements);
    // Bar frames lie above their pieces, as in the page export.
    for (const auto& frame : m_model->shpBoxes())
        if (QWidget* widget = m_widgets->widgetOf(*frame)) widget->raise();
    // Runs after the sync, so it measures the geometry and fonts the sync has just set.
    elideRowLabels();
    syncScrollBar(m_vertical, m_model->scrVertical());
    syncScrollBar(m_horizontal, m_model->scrHorizontal());
    // Keeps both bars above the surface, which shares the client with them.
    m_vertical->raise();
    m_horizontal->raise();
}

namespace {

// Where a value display's label and value sit: their line and column.
struct Cell {
    // A value display's label and value share their top and their column, so equal cells pair
    // them.
    int top;
    int column;
    int count;
    bool operator==(const Cell&) const = default;
};

size_t qHash(const Cell& cell, size_t seed = 0) {
    return qHashMulti(seed, cell.top, cell.column, cell.count);
}

std::optional<Cell> cellOf(const Element& element) {
    const auto column = result::Column::fromTag(result::TagFields(element.Tag));
    if (!column) return std::nullopt;
    return Cell{element.Top, column->index, column->count};
}

constexpr int LabelValueGap = 6; // pixels between an elided label and its value

} // namespace

// A label longer than the room its value leaves in the column ends in "…" before the value instead of running
// over it; the whole text is its tool tip.
void frmSummary::elideRowLabels() {
    // Maps each visible value to its cell; labels without a column tag, such as text display
    // labels, find no value and are left as they are.
    QHash<Cell, const Element*> values;
    for (const auto& value : m_model->lblValues())
        if (value->Visible)
            if (const auto cell = cellOf(*value)) values.insert(*cell, value.get());
    for (const auto& label : m_model->lblLabels()) {
        auto* widget = qobject_cast<QLabel*>(m_widgets->widgetOf(*label));
        if (!widget || !label->Visible) continue;
        const auto cell = cellOf(*label);
        const Element* value = cell ? values.value(*cell) : nullptr;
        const auto* valueWidget = value ? m_widgets->widgetOf(*value) : nullptr;
        if (!valueWidget) continue;
        const int valueText = QFontMetrics(valueWidget->font()).horizontalAdvance(value->Caption);
        // The value is right-aligned, so its text starts its own width left of the widget's right
        // edge. Example: right edge 299, text 60, label at 100 leaves 300 - 60 - 6 - 100 = 134
        // pixels.
        const int room = valueWidget->geometry().right() + 1 - valueText - LabelValueGap - widget->x();
        const QFontMetrics metrics(widget->font());
        if (metrics.horizontalAdvance(label->Caption) <= room) {
            widget->setToolTip(QString());
            continue;
        }
        // Without word wrap, the elided text stays on one line instead of wrapping inside the
        // label's height.
        widget->setWordWrap(false);
        widget->setText(metrics.elidedText(label->Caption, Qt::ElideRight, std::max(0, room)));
        widget->setToolTip(label->Caption);
    }
}

// The surface and the two bars map to this window's own widgets; every other element is looked up
// among the element widgets.
QWidget* frmSummary::widgetOf(const Element& element) const {
    if (&element == &m_model->Container()) return m_surface;
    if (&element == &m_model->scrVertical()) return m_vertical;
    if (&element == &m_model->scrHorizontal()) return m_horizontal;
    return m_widgets->widgetOf(element);
}
