// Numbers as text and the program's rounding: reading and writing numbers in the user's number format (the
// default QLocale), the half-to-even rounding, and which Qt value types are numbers.
#pragma once

#include <QMetaType>
#include <QString>

#include <cmath>
#include <optional>

namespace text {

// --- reading ------------------------------------------------------------------------------------------------------

// How a text that starts with "&" reads as a number. The two readers disagree on purpose; each caller names its own.
enum class RadixText {
    // The host's lists and settings (AddBar's values and colours, element tags, setup.ini switches): "&H" and
    // hexadecimal digits are the number they write, up to 63 bits, so "&HFFFF" is 65535 (the colour yellow) and
    // "&HFFFFFFFF" 4294967295. "&O" is no number.
    AsWritten,
    // VBScript's conversion of text to a number (CLng("&HFFFF"), "&H10" + 1, IsNumeric): "&H" and "&O" give up to
    // 32 bits as a Long, so "&HFFFFFFFF" is -1, and "&H" with at most four digits is an Integer: "&HFFFF" is -1,
    // "&H0FFFF" 65535. "&O17" is 15.
    VBScript,
};

// Converts text to a number in the user's number format: blanks around the text are ignored, group separators are
// accepted, and text written with a plain "." as the decimal separator is accepted where the user's format cannot
// read it. "&H" (and, for VBScript, "&O") followed by digits of that base only reads as `radix` says.
// Returns nothing for text that is not a number (including the empty text).
[[nodiscard]] std::optional<double> parseNumber(const QString& text, RadixText radix);

// A setup.ini switch: the text read as a number (RadixText::AsWritten), cut towards minus infinity, on when not 0.
// Returns nothing when the text is not a number.
[[nodiscard]] std::optional<bool> parseSwitch(const QString& text);

// --- rounding -----------------------------------------------------------------------------------------------------

// Rounds a half to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Every conversion of a fraction to a whole
// number rounds this way; the value's own binary value decides (2.4999999999999996 -> 2).
[[nodiscard]] inline double roundHalfEven(double value) {
    return std::nearbyint(value); // the default floating-point rounding mode rounds to nearest, ties to even
}

// Where a value exactly halfway between its two neighbours goes.
enum class Tie {
    ToEven,       // the program's rounding, and VBScript's Round
    AwayFromZero, // VBScript's FormatNumber, FormatCurrency and FormatPercent
};

// Rounds to `decimals` places. The tie is decided on the decimal text of the scaled value, with 15 significant
// digits, not on its binary neighbour: 2.675 * 100 is 267.49999999999997 in binary but 267.5 as text, so 2.675 ->
// 2.68 and 0.125 -> 0.12 with Tie::ToEven. A value too large to scale comes back as it is.
[[nodiscard]] double roundToDecimals(double value, int decimals, Tie tie);

// --- writing ------------------------------------------------------------------------------------------------------

// Writes a number as plain decimal text in the user's number format, as VBScript's CStr does: no group separators,
// at most `significantDigits` significant digits (15 for a Double, 7 for a Single), no trailing zeros, exponent form
// ("1E+20", "1E-07") below 1E-4 and from 10 ^ significantDigits on: 50 -> "50", 33.33 -> "33,33" in German.
// NaN is "NaN", the infinities "1,#INF" and "-1,#INF".
[[nodiscard]] QString numberToText(double value, int significantDigits = 15);

// --- value types --------------------------------------------------------------------------------------------------

// Whether values of the type are whole numbers (int, long, char, ... signed or not), or numbers of any kind
// (adding double and float). Bool is no number.
[[nodiscard]] bool isWholeNumberType(QMetaType type);
[[nodiscard]] bool isNumberType(QMetaType type);

} // namespace text
