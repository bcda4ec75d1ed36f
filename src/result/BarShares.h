// AddBar's arithmetic: the three "|"-separated lists turned into the pieces of a bar and their shares.
#pragma once

#include "toolkit/Element.h"

#include <QString>

#include <vector>

namespace result {

struct BarPiece {
    toolkit::Color color;
    double start; // percent of the bar, unrounded
    double width; // percent of the bar, unrounded
};

// The pieces of the bar that AddBar(labels, values, colors) draws: every considered entry whose colour is not
// negative, in order, as a share of their sum; none when the sum is not above 0. Only the number of labels counts.
// Values and colours are read as decimal numbers in the user's number format and cut towards minus infinity into
// two 256-entry tables of 32-bit numbers (missing entries 0). Throws script::HostError for a list of more than 256
// items (9), an item that is not a number (13), or a number or running total that leaves the 32-bit range (6).
// Everything is worked out before an element is taken, so a failing call leaves no half-drawn bar behind.
[[nodiscard]] std::vector<BarPiece> barPieces(const QString& labels, const QString& values, const QString& colors);

} // namespace result
