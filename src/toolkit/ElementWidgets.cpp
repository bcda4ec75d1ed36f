/*
 * Turns result-window elements into Qt widgets and keeps them in step with the model. sync() walks
 * the element list, fetches each element's widget from a hash keyed by its serial or creates one,
 * copies the element's fields onto it through the per-kind apply helpers, then sets its pixel
 * geometry from pixelRect() and its visibility. Afterwards, widgets whose serial was not in the
 * list are deleted, so every call must pass all elements still meant to be shown.
 */
#include "ElementWidgets.h"

#include "text/Numbers.h"
#include "toolkit/Seams.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSet>

namespace toolkit {
namespace {

// A rectangle shape: an optional fill and a one-pixel border drawn inside its bounds.
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) {}

    // Copies the drawing fields and repaints only when one of them differs, so a sync that changes
    // nothing causes no paint. Position and size are set separately by sync().
    void apply(const Element& element) {
        const bool changed = m_opaque != element.Opaque || m_border != element.Border || m_fill != element.BackColor ||
                             m_borderColor != element.BorderColor;
        m_opaque = element.Opaque;
        m_border = element.Border;
        m_fill = element.BackColor;
        m_borderColor = element.BorderColor;
        if (changed) update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_opaque) painter.fillRect(rect(), toQColor(m_fill));
        if (m_border && width() > 0 && height() > 0) {
            painter.setPen(QPen(toQColor(m_borderColor), 1));
            painter.setBrush(Qt::NoBrush);
            // The rectangle is shrunk by one pixel on the right and bottom so the one-pixel pen
            // stays inside the widget. On a 10 x 4 widget it runs from (0,0) to (9,3).
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    bool m_opaque = false;
    bool m_border = false;
    Color m_fill = ColorWhite;
    Color m_borderColor = ColorBlack;
};

// Every alignment is top-aligned vertically; Left breaks out to the final return.
Qt::Alignment toQtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void applyLabel(QLabel& label, const Element& element) {
    label.setText(element.Caption);
    label.setFont(toQFont(element.Font));
    label.setAlignment(toQtAlignment(element.alignment));
    // An auto-sized label never wraps, even with WordWrap set.
    label.setWordWrap(element.WordWrap && !element.AutoSize);
    label.setAutoFillBackground(element.Opaque);
    // The palette is only changed for opaque labels. A transparent label keeps its old palette but
    // no longer fills with it, as autoFillBackground is off.
    if (element.Opaque) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, toQColor(element.BackColor));
        label.setPalette(palette);
    }
}

void applyTextBox(QPlainTextEdit& box, const Element& element) {
    // The text is set only when it differs, so a repeated sync does not replace the document of an
    // unchanged box.
    if (box.toPlainText() != element.Caption) box.setPlainText(element.Caption);
    box.setFont(toQFont(element.Font));
}

} // namespace

QColor toQColor(Color color) {
    // Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the 24
    // colour bits are cut first, so -1 gives white.
    const Color bits = colorBits(color);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

QFont toQFont(const ElementFont& font) {
    QFont result(font.Name);
    result.setStyleHint(QFont::SansSerif);
    result.setPointSizeF(font.Size);
    result.setBold(font.Bold);
    return result;
}

QRect pixelRect(const Element& element) {
    const double x = TwipsPerPixelX();
    const double y = TwipsPerPixelY();
    // Each pixel value is the twips value divided by twips per pixel, rounded half to even. At 15
    // twips per pixel, a label with Left 100 and Width 100 gets x 7 (from 6.67) and width 7.
    const auto px = [](double value) { return static_cast<int>(text::roundHalfEven(value)); };
    if (element.kind == ElementKind::Shape) {
        // Shapes by their edges, so that shapes that meet in twips (the pieces of a bar) meet in pixels too.
        const int left = px(element.Left / x);
        const int top = px(element.Top / y);
        // Width is the rounded right edge minus the rounded left edge. At 15 twips per pixel, Left
        // 100 and Width 100 give edges 7 and 13 and width 6, and a shape starting at 200 twips
        // also starts at pixel 13.
        return QRect(left, top, std::max(0, px((double(element.Left) + element.Width) / x) - left),
                     std::max(0, px((double(element.Top) + element.Height) / y) - top));
    }
    return QRect(px(element.Left / x), px(element.Top / y), std::max(0, px(element.Width / x)),
                 std::max(0, px(element.Height / y)));
}

// Labels and shapes let mouse events through to the surface under them, while text boxes keep
// theirs so they can be scrolled. Scroll bars and the surface get no widget here.
QWidget* ElementWidgets::create(const Element& element) {
    switch (element.kind) {
    case ElementKind::Label: {
        auto* label = new QLabel(m_surface);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    case ElementKind::Shape: {
        auto* shape = new ShapeWidget(m_surface);
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        return shape;
    }
    case ElementKind::TextBox: {
        auto* box = new QPlainTextEdit(m_surface);
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded); // a bar only when the text scrolls
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        return box;
    }
    case ElementKind::ScrollBar:
    case ElementKind::Surface:
        break;
    }
    return nullptr;
}

void ElementWidgets::sync(const std::vector<const Element*>& elements) {
    QSet<quint64> alive;
    alive.reserve(static_cast<qsizetype>(elements.size()));
    for (const Element* element : elements) {
        QWidget* widget = m_widgets.value(element->serial);
        if (!widget) {
            widget = create(*element);
            // Kinds without a widget are skipped before being marked alive, so they never enter
            // the hash.
            if (!widget) continue;
            m_widgets.insert(element->serial, widget);
        }
        // Duplicate serials in the list share one widget, and the later element's fields win.
        alive.insert(element->serial);
        switch (element->kind) {
        case ElementKind::Label:
            applyLabel(*static_cast<QLabel*>(widget), *element);
            break;
        case ElementKind::Shape:
            static_cast<ShapeWidget*>(widget)->apply(*element);
            break;
        case ElementKind::TextBox:
            applyTextBox(*static_cast<QPlainTextEdit*>(widget), *element);
            break;
        case ElementKind::ScrollBar:
        case ElementKind::Surface:
            break;
        }
        // Geometry is set on every call, so a moved element follows even when nothing else about
        // it changed.
        widget->setGeometry(pixelRect(*element));
        widget->setVisible(element->Visible);
    }
    // erase() returns the next entry, so the iterator is only advanced by hand for kept widgets.
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (alive.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value(); // the surface owns it; deleting unparents it at once
        it = m_widgets.erase(it);
    }
}

} // namespace toolkit
