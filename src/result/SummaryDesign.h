// The result window's design: its layout constants and the design elements (the surface, the scroll bars, the
// seven array templates and the plugin list with its caption), in twips.
#pragma once

#include "toolkit/Element.h"

namespace result {

// Layout constants in twips.
inline constexpr int Margin = 128;     // left margin and vertical gap
inline constexpr int TwoMargins = 256; // twice the margin; also the gap between columns
inline constexpr int KeyGap = 64;      // between a colour key and its label
inline constexpr int ScrollBarSize = 255;

// The window's inner size until a view or a caller sets it (640 x 480 pixels at 15 twips per pixel).
inline constexpr int DefaultInnerWidth = 9600;
inline constexpr int DefaultInnerHeight = 7200;

// The content's width: below this surface width the layout stops shrinking and the horizontal bar scrolls the
// surface instead, so that columns keep room for a label beside its value (600 pixels at 15 twips per pixel).
// Above it the layout follows the window's width.
inline constexpr int MinimumSurfaceWidth = 9000;

// A fraction as whole twips, a half to the even neighbour (as every such conversion in the window).
[[nodiscard]] int wholeTwips(double value);
// Sets a width a script or the window size may make negative; a rectangle cannot be narrower than nothing.
void setWidth(toolkit::Element& element, double width);

namespace design {

[[nodiscard]] toolkit::Element Container();
[[nodiscard]] toolkit::Element scrVertical();
[[nodiscard]] toolkit::Element scrHorizontal();
[[nodiscard]] toolkit::Element lblCaptions();
[[nodiscard]] toolkit::Element lblLabels();
[[nodiscard]] toolkit::Element lblValues();
[[nodiscard]] toolkit::Element shpColors();
[[nodiscard]] toolkit::Element txtBoxes();
[[nodiscard]] toolkit::Element shpBarPieces();
[[nodiscard]] toolkit::Element shpBoxes();
[[nodiscard]] toolkit::Element lblPluginsCaption();
[[nodiscard]] toolkit::Element lblPluginsList();

} // namespace design
} // namespace result
