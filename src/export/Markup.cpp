/*
 * Turns the elements of a result window into XHTML markup for the results page. escapeMarkup makes
 * any text fit an ISO 8859-1 page: it escapes the four markup characters, writes code points above
 * 0xFF as numeric references, and replaces characters XML does not allow with the reference to
 * U+FFFD. GetHTML picks a text span, a shape or a textarea from the element's Tag and places it
 * absolutely. It converts twips to pixels with the twips per pixel the toolkit returns, so the
 * page follows whatever those seams are set to.
 */
#include "Markup.h"

#include "text/Numbers.h"
#include "toolkit/Seams.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace exporthtml {
namespace {

// Tab, line feed, carriage return and the ranges that leave out the other control characters, the
// surrogates, and 0xFFFE and 0xFFFF.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString escapeMarkup(const QString& text) {
    QString out;
    // An extra eighth leaves room for some references before the string has to grow.
    out.reserve(text.size() + text.size() / 8);
    // Working on code points keeps a surrogate pair together, so U+1F600 becomes the single
    // reference "&#128512;" rather than two.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        // Each continue leaves the switch and moves on to the next character, skipping the checks
        // below.
        case U'&':
            out += QLatin1String("&amp;");
            continue;
        case U'<':
            out += QLatin1String("&lt;");
            continue;
        case U'>':
            out += QLatin1String("&gt;");
            continue;
        case U'"':
            out += QLatin1String("&quot;");
            continue;
        default:
            break;
        }
        // For example "é" (0xE9) stays as it is, "€" (0x20AC) becomes "&#8364;" and the control
        // character 0x01 becomes "&#65533;".
        if (!allowedInXml(c))
            out += QLatin1String("&#65533;");
        else if (c > 0xFF)
            out += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
        else
            out += QChar(static_cast<char16_t>(c));
    }
    return out;
}

namespace {

using toolkit::Element;

// Pixels from twips, a half to the even neighbour.
int wholePixels(double twips, int twipsPerPixel) {
    // With 12 twips per pixel, 18 twips (1.5) and 30 twips (2.5) both give 2 pixels.
    const double rounded = text::roundHalfEven(twips / twipsPerPixel);
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(
        std::clamp(rounded, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QString pixels(int twips, int twipsPerPixel) {
    return QString::number(wholePixels(twips, twipsPerPixel));
}

// The pixels between two edges given in twips, each edge rounded on its own; never below 0.
QString pixels(qint64 farEdge, int twipsPerPixel, int nearEdge) {
    // Rounding both edges keeps neighbouring shapes touching: at 15 twips per pixel, Left 22 and
    // Width 22 give edges 3 and 1, so 2 pixels wide, where the width alone would round to 1.
    return QString::number(
        std::max(0, wholePixels(double(farEdge), twipsPerPixel) - wholePixels(nearEdge, twipsPerPixel)));
}

QString fontSizeText(double size) {
    // CSS needs a point as the decimal separator, so any comma from numberToText is turned into
    // one, as "8,25" into "8.25".
    return text::numberToText(size).replace(QLatin1Char(','), QLatin1Char('.'));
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
    // Left and any value not listed above end up here.
    return QStringLiteral("left");
}

// Six upper-case hexadecimal digits, red first.
QString rgbText(toolkit::Color color) {
    const toolkit::Color bits = toolkit::colorBits(color);
    // For example, bits 0x0080FF give "FF8000": the low byte is red, the next green, the third
    // blue.
    return QStringLiteral("%1%2%3")
        .arg(bits & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bits >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bits >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The element's font, then the generic family, which browsers without the named font use instead of a serif one.
QString fontStyle(const Element& e) {
    // The font name is escaped because it lands inside the style attribute.
    return QStringLiteral("font-family: %1, sans-serif; font-size: %2pt; text-align: %3; font-weight: %4;")
        .arg(escapeMarkup(e.Font.Name), fontSizeText(e.Font.Size), alignmentText(e.alignment),
             e.Font.Bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

} // namespace
} // namespace exporthtml

QString GetHTML(const toolkit::Element& Ctl) {
    using namespace exporthtml;
    // An invisible element gives an empty string, but resultsPage still writes its line end.
    if (!Ctl.Visible) return {};
    const int tx = toolkit::TwipsPerPixelX();
    const int ty = toolkit::TwipsPerPixelY();
    const QString L = pixels(Ctl.Left, tx);
    const QString T = pixels(Ctl.Top, ty);
    const QString W = pixels(Ctl.Width, tx);
    const QString H = pixels(Ctl.Height, ty);
    const QString& tag = Ctl.Tag;
    // Tags are matched as substrings anywhere, so the order of the checks below decides: a tag
    // holding both HTML:Label and HTML:Box is written as text.
    const auto has = [&tag](const char* key) { return tag.contains(QLatin1String(key)); };

    if (has("HTML:Label") || has("HTML:Value") || has("HTML:Caption")) {
        // Text spans take the element's own width and no height, so the browser wraps the text
        // within that width.
        return QStringLiteral("<span style=\"position: absolute; left: %1px; top: %2px; width: %3px; %4\">%5</span>")
            .arg(L, T, W, fontStyle(Ctl), escapeMarkup(Ctl.Caption));
    }
    if (has("HTML:Color") || has("HTML:BarPiece") || has("HTML:Box")) {
        // Shapes by their edges, as the window places them, so that the pieces of a bar meet; a border lies
        // inside the shape's rectangle, as in the window, so that the frame ends where its pieces end.
        const QString shapeW = pixels(qint64(Ctl.Left) + Ctl.Width, tx, Ctl.Left);
        const QString shapeH = pixels(qint64(Ctl.Top) + Ctl.Height, ty, Ctl.Top);
        // A box frame has no fill and a z-index of 1000, so it lies above the bar pieces it
        // surrounds; colour keys and bar pieces are filled with the back colour.
        const QString X = has("HTML:Box") ? QStringLiteral("z-index: 1000; ")
                                          : QStringLiteral("background-color: #%1; ").arg(rgbText(Ctl.BackColor));
        // Boxes and colour keys get a one-pixel black border kept inside their rectangle; bar
        // pieces get none.
        const QString Y = has("HTML:Box") || has("HTML:Color")
                              ? QStringLiteral("1px solid #000000; box-sizing: border-box")
                              : QStringLiteral("0px");
        return QStringLiteral("<span style=\"position: absolute; left: %1px; top: %2px; width: %3px; height: %4px; "
                              "%5font-size: 0px; border: %6;\"></span>")
            .arg(L, T, shapeW, shapeH, X, Y);
    }
    if (has("HTML:Textbox")) {
        return QStringLiteral("<textarea rows=\"\" cols=\"\" readonly=\"readonly\" style=\"position: absolute; "
                              "left: %1px; top: %2px; width: %3px; height: %4px;%5\">%6</textarea>")
            .arg(L, T, W, H, fontStyle(Ctl), escapeMarkup(Ctl.Caption));
    }
    // Any other tag, such as one without one of the kinds above, writes nothing.
    return {};
}
