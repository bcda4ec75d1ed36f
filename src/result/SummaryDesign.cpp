/*
 * Holds the twip rounding shared by the window's layout and builds the design elements. Each is a
 * fresh element from a common maker with a new serial, a kind and a name, to which its design's
 * sizes, fonts, tags and visibility are then added.
 */
#include "SummaryDesign.h"

#include "text/Numbers.h"

#include <algorithm>
#include <limits>

namespace result {

int wholeTwips(double value) {
    // 2.5 becomes 2 and 3.5 becomes 4; values beyond the int range are clamped to its ends before
    // the cast, which would otherwise be undefined.
    const double rounded = text::roundHalfEven(value);
    return static_cast<int>(
        std::clamp(rounded, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

void setWidth(toolkit::Element& element, double width) {
    // A negative width leaves the element's previous width as it was.
    if (width >= 0) element.Width = wholeTwips(width);
}

} // namespace result

namespace result::design {
namespace {

using toolkit::Element;
using toolkit::ElementKind;

Element element(ElementKind kind, const QString& name) {
    Element e;
    e.kind = kind;
    e.Name = name;
    // Every element made here takes the next serial from the toolkit.
    e.serial = toolkit::nextElementSerial();
    return e;
}

Element label(const QString& name, double fontSize, bool bold, int height) {
    Element e = element(ElementKind::Label, name);
    e.Font.Size = fontSize;
    e.Font.Bold = bold;
    e.Height = height;
    return e;
}

Element shape(const QString& name, int width, int height, bool opaque) {
    Element e = element(ElementKind::Shape, name);
    e.Width = width;
    e.Height = height;
    e.Opaque = opaque;
    e.Border = true;
    return e;
}

Element scrollBar(const QString& name, bool vertical) {
    Element e = element(ElementKind::ScrollBar, name);
    e.scroll.vertical = vertical;
    (vertical ? e.Width : e.Height) = ScrollBarSize;
    return e;
}

} // namespace

Element Container() {
    Element e = element(ElementKind::Surface, QStringLiteral("Container"));
    // The surface leaves room for both bars: 9600 - 255 = 9345 wide and 7200 - 255 = 6945 high.
    e.Width = DefaultInnerWidth - ScrollBarSize;
    e.Height = DefaultInnerHeight - ScrollBarSize;
    e.Opaque = true;
    return e;
}

Element scrVertical() {
    return scrollBar(QStringLiteral("scrVertical"), true);
}

Element scrHorizontal() {
    return scrollBar(QStringLiteral("scrHorizontal"), false);
}

Element lblCaptions() {
    Element e = label(QStringLiteral("lblCaptions"), 13.5, true, 360);
    e.AutoSize = true;
    e.Visible = false;
    return e;
}

Element lblLabels() {
    Element e = label(QStringLiteral("lblLabels"), 8.25, false, 195);
    e.Visible = false;
    return e;
}

Element lblValues() {
    Element e = label(QStringLiteral("lblValues"), 8.25, false, 255);
    e.Width = 975;
    e.alignment = toolkit::Alignment::Right;
    e.Visible = false;
    return e;
}

Element shpColors() {
    Element e = shape(QStringLiteral("shpColors"), 135, 135, true);
    e.Visible = false;
    return e;
}

Element txtBoxes() {
    Element e = element(ElementKind::TextBox, QStringLiteral("txtBoxes"));
    e.Width = 615;
    e.Height = 2535;
    e.Visible = false;
    return e;
}

Element shpBarPieces() {
    Element e = shape(QStringLiteral("shpBarPieces"), 135, 375, true);
    e.BackColor = 0x0080FF; // orange; the one template the design leaves visible
    return e;
}

Element shpBoxes() {
    // Starts at width 0 and not opaque, keeping the border that shape() always turns on.
    Element e = shape(QStringLiteral("shpBoxes"), 0, 375, false);
    e.Tag = QStringLiteral("HTML:Box");
    e.Visible = false;
    return e;
}

Element lblPluginsCaption() {
    Element e = label(QStringLiteral("lblPluginsCaption"), 8.25, true, 255);
    e.Caption = QStringLiteral("Aktivierte Plugins:");
    // The same text as tag::Caption.
    e.Tag = QStringLiteral("HTML:Caption");
    e.Left = Margin;
    e.Width = 4815;
    return e;
}

Element lblPluginsList() {
    Element e = label(QStringLiteral("lblPluginsList"), 8.25, false, 195);
    e.Tag = QStringLiteral("HTML:Label");
    e.Left = Margin;
    // Kept to one line, with word wrap off.
    e.WordWrap = false;
    return e;
}

} // namespace result::design
