// The Qt widgets that show result-window elements: transparent labels, bordered rectangles, read-only text boxes.
//
// The element model is the truth; sync() makes one widget per element of the surface mirror it, with pixels =
// twips / TwipsPerPixel. Widgets of elements that no longer exist are deleted.
#pragma once

#include "toolkit/Element.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>

#include <vector>

class QWidget;

namespace toolkit {

// A design colour as a QColor (red in the low byte).
[[nodiscard]] QColor toQColor(Color color);
// The font of an element, with a sans-serif fallback where the named face is not installed.
[[nodiscard]] QFont toQFont(const ElementFont& font);
// An element's rectangle in pixels, each length rounded a half to the even neighbour; a shape's by its edges.
[[nodiscard]] QRect pixelRect(const Element& element);

class ElementWidgets {
public:
    // Widgets are created as children of `surface`, which owns them.
    explicit ElementWidgets(QWidget* surface) : m_surface(surface) {}

    // Mirrors labels, shapes and text boxes; other kinds are left to the window.
    void sync(const std::vector<const Element*>& elements);

    // The widget that shows an element, or nullptr (for tests and the window).
    [[nodiscard]] QWidget* widgetOf(const Element& element) const { return m_widgets.value(element.serial); }

private:
    QWidget* create(const Element& element);

    QWidget* m_surface;
    QHash<quint64, QWidget*> m_widgets;
};

} // namespace toolkit
