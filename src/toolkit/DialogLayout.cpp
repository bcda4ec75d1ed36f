/*
 * Lays out a dialog from design coordinates in twips, turning them into pixels with a factor that
 * enlarges everything when the dialog font is taller than the design's line. place records each
 * control's design rectangle, so apply can recompute every geometry and the dialog's fixed size.
 * fit raises the factor in 5% steps until every recorded control's text fits or the next step
 * would pass 4. The constructor applies once, so the dialog has its size before any control is
 * placed.
 */
#include "DialogLayout.h"

#include "text/Numbers.h"
#include "toolkit/Seams.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace toolkit {
namespace {

constexpr int DesignLineTwips = 195; // one line of the design's 8-point dialog font
constexpr double GrowthStep = 1.05;
constexpr double LargestFactor = 4.0;

int scaled(int twips, int twipsPerPixel, double factor) {
    // With 15 twips per pixel and factor 1.0, 300 twips are 20 pixels; halves go to the even
    // neighbour.
    return static_cast<int>(text::roundHalfEven(twips * factor / twipsPerPixel));
}

} // namespace

DialogLayout::DialogLayout(QWidget* dialog, int designWidth, int designHeight)
    : m_dialog(dialog), m_design(designWidth, designHeight) {
    const double designLine = double(DesignLineTwips) / TwipsPerPixelY();
    // The factor never drops below 1, so a smaller font does not shrink the dialog. A 16-pixel
    // font against a 13-pixel design line gives about 1.23.
    m_factor = std::max(1.0, QFontMetrics(dialog->font()).height() / designLine);
    apply();
}

void DialogLayout::place(QWidget* control, int left, int top, int width, int height) {
    // Twips are stored, not pixels, so a later apply can redo the geometry with a new factor.
    m_placements.push_back({control, QRect(left, top, width, height)});
    control->setGeometry(pixelsX(left), pixelsY(top), pixelsX(width), pixelsY(height));
}

int DialogLayout::pixelsX(int twips) const {
    return scaled(twips, TwipsPerPixelX(), m_factor);
}

int DialogLayout::pixelsY(int twips) const {
    return scaled(twips, TwipsPerPixelY(), m_factor);
}

void DialogLayout::apply() {
    for (const Placement& p : m_placements)
        p.control->setGeometry(pixelsX(p.design.left()), pixelsY(p.design.top()), pixelsX(p.design.width()),
                               pixelsY(p.design.height()));
    m_dialog->setFixedSize(pixelsX(m_design.width()), pixelsY(m_design.height()));
}

void DialogLayout::fit() {
    const auto allFit = [this] {
        return std::all_of(m_placements.begin(), m_placements.end(),
                           [](const Placement& p) { return textFits(*p.control); });
    };
    // Apply first, so textFits measures the sizes at the current factor.
    apply();
    // From 1.0, the largest factor reached is 1.05^28, about 3.92; past that the loop ends even if
    // some text still does not fit.
    while (!allFit() && m_factor * GrowthStep <= LargestFactor) {
        m_factor *= GrowthStep;
        apply();
    }
}

bool DialogLayout::textFits(const QWidget& control) {
    const QFontMetrics metrics(control.font());
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // An empty label or a picture label always counts as fitting.
        if (label->text().isEmpty() || !label->pixmap().isNull()) return true;
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        // A word longer than the line sticks out to the right instead of wrapping.
        const QRect needed = metrics.boundingRect(QRect(0, 0, control.width(), 100000), flags, label->text());
        return needed.width() <= control.width() && needed.height() <= control.height();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        // The check indicator and its spacing come before the text, plus a 2-pixel margin.
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                              box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        return indicator + metrics.horizontalAdvance(box->text()) + 2 <= control.width() &&
               metrics.height() <= control.height();
    }
    // QCheckBox is itself a QAbstractButton, so it must be tested first, or it would be measured
    // as a push button.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        QString text = button->text();
        // The mnemonic marker '&' is not drawn, so it is removed before measuring.
        text.remove(QLatin1Char('&'));
        return metrics.horizontalAdvance(text) + 8 <= control.width() && metrics.height() + 4 <= control.height();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return metrics.horizontalAdvance(group->title()) + 16 <= control.width();
    // Any other kind of control always counts as fitting.
    return true;
}

} // namespace toolkit
