#include "frmSummary.h"

#include "toolkit/ElementWidgets.h"
#include "toolkit/Seams.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

using toolkit::Element;
using toolkit::ElementKind;

frmSummary::frmSummary(QWidget* parent) : QMdiSubWindow(parent), m_model(new result::SummaryModel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_model->caption());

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

    connect(m_model, &result::SummaryModel::loaded, this, &frmSummary::Loaded);
    connect(m_model, &result::SummaryModel::changed, this, &frmSummary::scheduleSync);
    connect(m_model, &result::SummaryModel::captionChanged, this, [this] { setWindowTitle(m_model->caption()); });
    // The vertical bar relays the window out on every change, dragging included; the horizontal one only
    // records its position (it has no handler of its own).
    connect(m_vertical, &QScrollBar::valueChanged, m_model, &result::SummaryModel::setVerticalScroll);
    connect(m_horizontal, &QScrollBar::valueChanged, m_model, &result::SummaryModel::setHorizontalScroll);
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
        m_model->setInnerSize(m_client->width() * toolkit::TwipsPerPixelX(),
                              m_client->height() * toolkit::TwipsPerPixelY());
    // The mouse wheel over the surface scrolls the window, as the vertical bar does.
    if (watched == m_surface && event->type() == QEvent::Wheel && m_vertical->isEnabled()) {
        QCoreApplication::sendEvent(m_vertical, event);
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

// ---- the widget mirror ----

void frmSummary::scheduleSync() {
    if (m_syncPending || !isVisible()) return;
    m_syncPending = true;
    QMetaObject::invokeMethod(this, &frmSummary::syncWidgets, Qt::QueuedConnection);
}

void frmSummary::syncScrollBar(QScrollBar* bar, const Element& element) {
    const QSignalBlocker block(bar);
    bar->setGeometry(toolkit::pixelRect(element));
    // A disabled bar shows no thumb, whatever range it last had.
    bar->setRange(element.scroll.Min, element.scroll.Enabled ? element.scroll.Max : element.scroll.Min);
    bar->setPageStep(element.scroll.LargeChange);
    bar->setSingleStep(element.scroll.SmallChange);
    bar->setValue(element.scroll.Value);
    bar->setEnabled(element.scroll.Enabled);
    bar->setVisible(element.Visible);
}

void frmSummary::syncWidgets() {
    m_syncPending = false;
    m_surface->setGeometry(toolkit::pixelRect(m_model->Container()));
    std::vector<const Element*> elements = m_model->Controls();
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const Element* e) {
                                      return e->kind == ElementKind::Surface || e->kind == ElementKind::ScrollBar;
                                  }),
                   elements.end());
    m_widgets->sync(elements);
    // Bar frames lie above their pieces, as in the page export.
    for (const auto& frame : m_model->shpBoxes())
        if (QWidget* widget = m_widgets->widgetOf(*frame)) widget->raise();
    syncScrollBar(m_vertical, m_model->scrVertical());
    syncScrollBar(m_horizontal, m_model->scrHorizontal());
    m_vertical->raise();
    m_horizontal->raise();
}

QWidget* frmSummary::widgetOf(const Element& element) const {
    if (&element == &m_model->Container()) return m_surface;
    if (&element == &m_model->scrVertical()) return m_vertical;
    if (&element == &m_model->scrHorizontal()) return m_horizontal;
    return m_widgets->widgetOf(element);
}
