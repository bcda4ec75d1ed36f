/*
 * Checks the toolkit's number routines under German and US English formats: parsing text to a
 * value or to nothing, switches, half-to-even rounding to whole numbers or to places, and writing
 * numbers as text. LocaleScope sets Qt's default locale for its lifetime and puts back the one it
 * found, so one case's format does not leak into the next.
 */
#include "toolkit/Numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

struct ParseCase {
    QLocale locale;
    const char* text;
    std::optional<double> expected;
};

// parseNumber takes no radix choice here; &H1F reads as 31 even in German, and text of blanks
// alone gives no value.
TEST(Numbers, ParsesInTheUserFormatAndRejectsWhatIsNoNumber) {
    const ParseCase cases[] = {
        {kGerman, "1", 1.0},
        {kGerman, " 2 ", 2.0},
        {kGerman, "0,9", 0.9},
        {kGerman, "1.000", 1000.0}, // group separator
        {kGerman, "-3,5", -3.5},
        {kGerman, "&H1F", 31.0},
        {kEnglish, "0.9", 0.9},
        {kEnglish, "1,000", 1000.0},
        {kEnglish, "1e3", 1000.0},
        {kGerman, "", std::nullopt},
        {kGerman, "   ", std::nullopt},
        {kGerman, "abc", std::nullopt},
        {kEnglish, "1x", std::nullopt},
        {kEnglish, "&Hxyz", std::nullopt},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(toolkit::parseNumber(QString::fromUtf8(c.text)), c.expected)
            << c.text << " in " << c.locale.name().toStdString();
    }
}

TEST(Numbers, SwitchIsOnWhenTheWholePartIsNotZero) {
    LocaleScope scope(kGerman);
    EXPECT_EQ(toolkit::parseSwitch("1"), true);
    EXPECT_EQ(toolkit::parseSwitch("2"), true);
    EXPECT_EQ(toolkit::parseSwitch("0"), false);
    EXPECT_EQ(toolkit::parseSwitch("0,9"), false);
    EXPECT_EQ(toolkit::parseSwitch("-0,5"), true); // cut towards minus infinity: -1
    EXPECT_EQ(toolkit::parseSwitch("ja"), std::nullopt);
}

TEST(Numbers, RoundsHalfToEven) {
    const std::pair<double, double> whole[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},   {3.5, 4},
                                               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (auto [in, out] : whole)
        EXPECT_EQ(toolkit::roundHalfEven(in), out) << in;
    // With places, ties are judged as written: 0.125 gives 0.12 and 0.135 gives 0.14, each to the
    // even digit, and 2.675 gives 2.68 though its binary value lies just below.
    const std::pair<double, double> twoPlaces[] = {{0.125, 0.12},      {0.135, 0.14},      {2.675, 2.68},
                                                   {33.333333, 33.33}, {66.666666, 66.67}, {100.0, 100.0}};
    for (auto [in, out] : twoPlaces)
        EXPECT_DOUBLE_EQ(toolkit::roundHalfEven(in, 2), out) << in;
}

TEST(Numbers, WritesPlainDecimalTextInTheUserFormat) {
    {
        // The German block closes before the English scope starts, so the English scope restores
        // the test's default when the test ends.
        LocaleScope scope(kGerman);
        EXPECT_EQ(toolkit::numberToText(33.33), "33,33");
        EXPECT_EQ(toolkit::numberToText(50), "50");
        EXPECT_EQ(toolkit::numberToText(0), "0");
        EXPECT_EQ(toolkit::numberToText(123456789), "123456789");
        // The German text 12,5 parses back to 12.5.
        EXPECT_EQ(toolkit::parseNumber(toolkit::numberToText(12.5)), 12.5);
    }
    LocaleScope scope(kEnglish);
    EXPECT_EQ(toolkit::numberToText(33.33), "33.33");
    EXPECT_EQ(toolkit::numberToText(-0.5), "-0.5");
}

} // namespace
