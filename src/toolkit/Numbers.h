// Numbers as the user writes them: the one text-to-number conversion and the one rounding of the program.
#pragma once

#include <QString>

#include <optional>

namespace toolkit {

// Converts text to a number in the user's number format (the default QLocale): blanks around the text are
// ignored, group separators are accepted, and "&H" hexadecimal whole numbers are read as well. Text written
// with a plain "." as the decimal separator is accepted where the user's format cannot read it.
// Returns nothing for text that is not a number (including the empty text).
[[nodiscard]] std::optional<double> parseNumber(const QString& text);

// Rounds a half to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
[[nodiscard]] double roundHalfEven(double value);

// Rounds to `decimals` places, a half to the even neighbour (on the decimal text, so 0.125 -> 0.12, 2.675 -> 2.68).
[[nodiscard]] double roundHalfEven(double value, int decimals);

// Writes a number as plain decimal text in the user's number format: no group separators, no exponent for
// ordinary sizes, at most 15 significant digits, no trailing zeros (50 -> "50", 33.33 -> "33,33" in German).
[[nodiscard]] QString numberToText(double value);

// A switch value: the text read as a number, cut towards minus infinity, on when not 0.
// Returns nothing when the text is not a number.
[[nodiscard]] std::optional<bool> parseSwitch(const QString& text);

} // namespace toolkit
