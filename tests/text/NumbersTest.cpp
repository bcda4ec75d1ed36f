/*
 * Checks the text number routines under chosen formats: parsing in two radix modes, on/off
 * switches, half-to-even rounding, rounding to decimals with two tie rules, writing numbers as
 * text and telling number types apart. LocaleScope swaps Qt's default locale and CommaNumericScope
 * the C library's numeric locale, and each puts the old one back on destruction, so one case's
 * format never leaks into the next. Most tests walk a table of cases and stream the input into the
 * failure message.
 */
#include "text/Numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

class LocaleScope {
public:
    // QLocale() reads the default before setDefault replaces it, so scopes nest: when the
    // innermost one dies, the next outer one's locale is back in force.
    explicit LocaleScope(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// The C library's number format for the scope, when the system has a locale that writes a decimal comma.
class CommaNumericScope {
public:
    // Querying with nullptr changes nothing; the name is copied into a string because the next
    // setlocale call may overwrite the buffer it points to.
    CommaNumericScope() : m_saved(std::setlocale(LC_NUMERIC, nullptr)) {
        // The first name the system accepts that also writes a decimal comma is kept; if none
        // does, the saved locale comes back and active() reports false.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') return;
        std::setlocale(LC_NUMERIC, m_saved.c_str());
    }
    ~CommaNumericScope() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    [[nodiscard]] static bool active() { return *std::localeconv()->decimal_point == ','; }

private:
    std::string m_saved;
};

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

struct ParseCase {
    QLocale locale;
    const char* text;
    std::optional<double> expected;
};

// Each case expects the same result under both radix modes, since none of these texts uses a form
// on which the modes differ.
TEST(Numbers, ParsesInTheUserFormatAndRejectsWhatIsNoNumber) {
    const ParseCase cases[] = {
        {kGerman, "1", 1.0},           {kGerman, " 2 ", 2.0},          {kGerman, "0,9", 0.9},
        {kGerman, "1.000", 1000.0},                           // group separator
        {kGerman, "-3,5", -3.5},       {kGerman, "0.5", 0.5}, // a plain "." where the user's format cannot read the
                                                              // text
        {kGerman, "&H1F", 31.0},       {kEnglish, "0.9", 0.9},         {kEnglish, "1,000", 1000.0},
        {kEnglish, "1e3", 1000.0},     {kEnglish, "-7", -7.0},         {kEnglish, "123456789012", 123456789012.0},
        {kGerman, "", std::nullopt},   {kGerman, "   ", std::nullopt}, {kGerman, "abc", std::nullopt},
        {kEnglish, "-", std::nullopt}, {kEnglish, "1x", std::nullopt}, {kEnglish, "&Hxyz", std::nullopt},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        for (const auto radix : {text::RadixText::AsWritten, text::RadixText::VBScript})
            EXPECT_EQ(text::parseNumber(QString::fromUtf8(c.text), radix), c.expected)
                << c.text << " in " << c.locale.name().toStdString();
    }
}

// The "&" forms, as each caller reads them: the host's lists and settings (AddBar, element tags, setup.ini) read
// hexadecimal as written; VBScript's text conversions read "&H" and "&O" with VBScript's 16- and 32-bit widths.
struct RadixCase {
    const char* text;
    std::optional<double> host;     // RadixText::AsWritten
    std::optional<double> vbscript; // RadixText::VBScript
};

// The modes split on width: &H8000 is 32768 as written but 32768 − 65536 = −32768 for VBScript,
// and &HFFFFFFFF is 4294967295 as written but 4294967295 − 4294967296 = −1. Leading zeros count,
// so &H0FFFF has five digits and stays 65535. As written, hexadecimal is read up to
// &H7FFFFFFFFFFFFFFF and octal not at all.
TEST(Numbers, ReadsTheAmpersandFormsAsEachCallerChooses) {
    constexpr auto none = std::nullopt;
    const RadixCase cases[] = {
        {"&HFF", 255, 255},
        {"&hff", 255, 255},
        {" &H10 ", 16, 16},
        {"&H7FFF", 32767, 32767},
        {"&H8000", 32768, -32768},
        {"&HFFFF", 65535, -1},     // the colour yellow, or VBScript's Integer -1
        {"&H0FFFF", 65535, 65535}, // five digits: a Long in VBScript
        {"&HFFFFF", 1048575, 1048575},
        {"&HFFFFFFFF", 4294967295.0, -1},
        {"&H100000000", 4294967296.0, none},
        {"&H7FFFFFFFFFFFFFFF", 9223372036854775807.0, none},
        {"&H8000000000000000", none, none},
        {"&O17", none, 15},
        {"&o17", none, 15},
        {"&O177777", none, 65535},
        {"&O37777777777", none, -1},
        {"&O40000000000", none, none},
        {"&O18", none, none},
        {"&H", none, none},
        {"&O", none, none},
        {"&", none, none},
        {"&17", none, none},
        {"&HFFFF&", none, none},
        {"&H1 F", none, none},
        // digits of the base only: no sign, blank or "0x" after the "&H"
        {"&H-FF", none, none},
        {"&H+FF", none, none},
        {"&H 1F", none, none},
        {"&H0x1F", none, none},
        {"&O-7", none, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::parseNumber(QString::fromUtf8(c.text), text::RadixText::AsWritten), c.host) << c.text;
        EXPECT_EQ(text::parseNumber(QString::fromUtf8(c.text), text::RadixText::VBScript), c.vbscript) << c.text;
    }
}

// The whole part is the floor, so −0,5 gives −1 and is on while 0,9 gives 0 and is off; &HFFFF is
// non-zero in either reading, and &O1 gives no value, as in the as-written reading.
TEST(Numbers, SwitchIsOnWhenTheWholePartIsNotZero) {
    LocaleScope scope(kGerman);
    EXPECT_EQ(text::parseSwitch("1"), true);
    EXPECT_EQ(text::parseSwitch("2"), true);
    EXPECT_EQ(text::parseSwitch("0"), false);
    EXPECT_EQ(text::parseSwitch("0,9"), false);
    EXPECT_EQ(text::parseSwitch("-0,5"), true); // cut towards minus infinity: -1
    EXPECT_EQ(text::parseSwitch("&HFFFF"), true);
    EXPECT_EQ(text::parseSwitch("&O1"), std::nullopt);
    EXPECT_EQ(text::parseSwitch("ja"), std::nullopt);
}

// Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up;
// 2.4999999999999996, the last double below 2.5, is no tie and gives 2.
TEST(Numbers, RoundsHalfToEven) {
    const std::pair<double, double> whole[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},
                                               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {2.4999999999999996, 2}};
    for (auto [in, out] : whole)
        EXPECT_EQ(text::roundHalfEven(in), out) << in;
}

struct DecimalCase {
    double value;
    int decimals;
    double toEven;       // Tie::ToEven: the program's rounding and VBScript's Round
    double awayFromZero; // Tie::AwayFromZero: VBScript's FormatNumber
};

// The tie is judged on the value's decimal text: 2.675 is stored just below, yet its text ends in
// 5, so both rules give 2.68. 0.125 at two places gives 0.12 to even and 0.13 away from zero.
// 1.4999999999999998 reads as 1.5 and becomes 2. Scaling 1e307 by 100 would pass the double range,
// so it comes back unchanged.
TEST(Numbers, RoundsToDecimalsDecidingTheTieOnTheDecimalText) {
    const double huge = 1e307;
    const double infinity = std::numeric_limits<double>::infinity();
    const DecimalCase cases[] = {
        {0.125, 2, 0.12, 0.13},
        {0.135, 2, 0.14, 0.14},
        {2.675, 2, 2.68, 2.68}, // 267.49999999999997 in binary, 267.5 as text
        {0.285, 2, 0.28, 0.29},
        {-2.675, 2, -2.68, -2.68},
        {-0.125, 2, -0.12, -0.13},
        {33.333333, 2, 33.33, 33.33},
        {66.666666, 2, 66.67, 66.67},
        {100.0, 2, 100.0, 100.0},
        {2.75, 1, 2.8, 2.8},
        {2.65, 1, 2.6, 2.7},
        {9546.43185, 4, 9546.4318, 9546.4319},
        {2.5, 0, 2.0, 3.0},
        {1.4999999999999998, 0, 2.0, 2.0}, // 1.5 as text; roundHalfEven alone decides on the binary value
        {huge, 2, huge, huge},             // too large to scale: as it is
        {infinity, 2, infinity, infinity},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(text::roundToDecimals(c.value, c.decimals, text::Tie::ToEven), c.toEven)
            << c.value << " at " << c.decimals;
        EXPECT_DOUBLE_EQ(text::roundToDecimals(c.value, c.decimals, text::Tie::AwayFromZero), c.awayFromZero)
            << c.value << " at " << c.decimals;
    }
}

// The C library's number format is the user's once a program sets it (Qt does so at start); a German one writes
// "267,5", which a reader of "267.5" would cut to 267.
TEST(Numbers, RoundsToDecimalsWhateverTheCLibrarysNumberFormat) {
    // The scope is built before the check so that active() sees the locale it picked; on a skip
    // the destructor still restores the old format.
    const CommaNumericScope scope;
    if (!CommaNumericScope::active()) GTEST_SKIP() << "no locale with a decimal comma on this system";
    EXPECT_DOUBLE_EQ(text::roundToDecimals(2.75, 1, text::Tie::ToEven), 2.8);
    EXPECT_DOUBLE_EQ(text::roundToDecimals(2.675, 2, text::Tie::AwayFromZero), 2.68);
    LocaleScope german(kGerman);
    EXPECT_EQ(text::numberToText(2.5), "2,5");
}

struct TextCase {
    double value;
    int digits;
    const char* english;
    const char* german;
};

// Digits counts significant digits: 1/3 gives fifteen 3s at 15 and seven at 7. Once the value
// needs more digits than allowed, the text switches to E notation with a signed two-digit
// exponent: 1e14 still fits at 15 but 1e15 becomes 1E+15, and 12345678 at 7 becomes 1.234568E+07.
// 0.0001 stays plain while 0.00001 becomes 1E-05. −0.0 prints as 0.
TEST(Numbers, WritesPlainDecimalTextInTheUserFormat) {
    const TextCase cases[] = {
        {33.33, 15, "33.33", "33,33"},
        {50, 15, "50", "50"},
        {0, 15, "0", "0"},
        {-0.0, 15, "0", "0"},
        {-0.5, 15, "-0.5", "-0,5"},
        {123456789, 15, "123456789", "123456789"},
        {0.1 + 0.2, 15, "0.3", "0,3"},
        {1.0 / 3, 15, "0.333333333333333", "0,333333333333333"},
        {1.0 / 3, 7, "0.3333333", "0,3333333"},
        {0.0001, 15, "0.0001", "0,0001"},
        {0.00001, 15, "1E-05", "1E-05"},
        {1.5e-7, 15, "1.5E-07", "1,5E-07"},
        {1e14, 15, "100000000000000", "100000000000000"},
        {1e15, 15, "1E+15", "1E+15"},
        {1e20, 15, "1E+20", "1E+20"},
        {12345678, 7, "1.234568E+07", "1,234568E+07"},
        {1e100, 15, "1E+100", "1E+100"},
        {std::nan(""), 15, "NaN", "NaN"},
        {std::numeric_limits<double>::infinity(), 15, "1,#INF", "1,#INF"},
        {-std::numeric_limits<double>::infinity(), 15, "-1,#INF", "-1,#INF"},
    };
    for (const auto& c : cases) {
        {
            // The inner block ends the English scope before the German one saves the default, so
            // the German scope restores the test's default, not English.
            LocaleScope scope(kEnglish);
            EXPECT_EQ(text::numberToText(c.value, c.digits), c.english) << c.english;
        }
        LocaleScope scope(kGerman);
        EXPECT_EQ(text::numberToText(c.value, c.digits), c.german) << c.german;
    }
    LocaleScope scope(kGerman);
    // Text written in German reads back in German to the same value: 12,5 gives 12.5.
    EXPECT_EQ(text::parseNumber(text::numberToText(12.5), text::RadixText::AsWritten), 12.5);
}

// Char, SChar and UChar count as whole numbers; Bool and QChar are not numbers at all, and Float
// and Double are numbers but not whole.
TEST(Numbers, KnowsWhichValueTypesAreNumbers) {
    struct TypeCase {
        QMetaType::Type type;
        bool whole;
        bool number;
    };
    const TypeCase cases[] = {
        {QMetaType::Int, true, true},       {QMetaType::UInt, true, true},          {QMetaType::Long, true, true},
        {QMetaType::ULong, true, true},     {QMetaType::LongLong, true, true},      {QMetaType::ULongLong, true, true},
        {QMetaType::Short, true, true},     {QMetaType::UShort, true, true},        {QMetaType::Char, true, true},
        {QMetaType::SChar, true, true},     {QMetaType::UChar, true, true},         {QMetaType::Double, false, true},
        {QMetaType::Float, false, true},    {QMetaType::Bool, false, false},        {QMetaType::QString, false, false},
        {QMetaType::QChar, false, false},   {QMetaType::QDate, false, false},       {QMetaType::QVariant, false, false},
        {QMetaType::Nullptr, false, false}, {QMetaType::QObjectStar, false, false},
    };
    for (const auto& c : cases) {
        const QMetaType type(c.type);
        EXPECT_EQ(text::isWholeNumberType(type), c.whole) << type.name();
        EXPECT_EQ(text::isNumberType(type), c.number) << type.name();
    }
}

} // namespace
