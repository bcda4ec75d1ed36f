// One element of a result window, as a plain model in twips.
//
// The element's position, size, texts, font, colours and tag are the truth; a Qt widget (ElementWidgets.h) only
// mirrors them. Layout and export work on this model, so they run and are tested without a display.
#pragma once

#include <QString>
#include <QtGlobal>

namespace toolkit {

enum class ElementKind {
    Label,     // text on a transparent or filled background
    Shape,     // rectangle with a fill and a one-pixel border
    TextBox,   // multi-line, read-only text with a vertical scroll bar
    ScrollBar, // vertical or horizontal scroll bar on the window
    Surface,   // the movable container that holds every other element
};

// A colour as the design writes it: blue * 65536 + green * 256 + red. Below 0 means "no colour" where allowed.
using Color = qint32;

inline constexpr Color ColorBlack = 0x000000;
inline constexpr Color ColorWhite = 0xFFFFFF;

// Cuts a colour to its 24 colour bits (a value above &HFFFFFF carries no further colour information).
[[nodiscard]] constexpr Color colorBits(Color color) {
    return color & 0xFFFFFF;
}

enum class Alignment { Left = 0, Right = 1, Center = 2 };

struct ElementFont {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25; // points
    bool Bold = false;
};

// The range and position of a scroll bar. Whole 32-bit numbers, so that content of any height scrolls.
struct ScrollState {
    int Value = 0;
    int Min = 0;
    int Max = 32767;
    int LargeChange = 1;
    int SmallChange = 1;
    bool Enabled = true;
    bool vertical = true;
};

struct Element {
    ElementKind kind = ElementKind::Label;
    QString Name;       // design name, e.g. "lblValues"
    int Index = -1;     // position in its control array, -1 for a single element
    quint64 serial = 0; // creation order over the whole program; identifies the element's widget

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    QString Tag;

    ElementFont Font;
    Alignment alignment = Alignment::Left;
    QString Caption; // a label's Caption or a text box's Text
    bool AutoSize = false;
    bool WordWrap = true;

    bool Opaque = false; // background filled with BackColor (labels, shapes)
    Color BackColor = ColorWhite;
    Color BorderColor = ColorBlack;
    bool Border = false; // a one-pixel border in BorderColor (shapes)

    ScrollState scroll; // scroll bars only

    // The element's index as text, for messages and debugging: "lblValues(3)" or "Container".
    [[nodiscard]] QString displayName() const {
        return Index < 0 ? Name : QStringLiteral("%1(%2)").arg(Name).arg(Index);
    }
};

// A new serial number: every element created gets the next one, so serials give the creation order.
[[nodiscard]] quint64 nextElementSerial();

} // namespace toolkit
