// The numeric functions: Int, Fix, Round, Abs, Sgn, the elementary functions, Rnd/Randomize and the
// FormatNumber/FormatPercent/FormatCurrency family (the user's separators and currency from QLocale).
#include "script/vbscript/library/LibraryHelpers.h"

#include <QLocale>
#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <limits>

namespace vbs {
namespace {
using namespace lib;

// A Currency from a value in whole units; Overflow (6) outside Currency's range.
Value currencyFromUnits(double units) {
    const double scaled = units * 10000.0;
    if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) raise(Err::Overflow);
    return Value::currencyScaled(std::int64_t(scaled));
}

// Applies a whole-number rounding to a value and keeps its subtype where VBScript keeps it: whole numbers stay,
// Empty and Boolean become Integer (Boolean stays for Round), text becomes Double.
template <typename Round> Value roundedKeepingType(const Value& v, Round round) {
    switch (v.type()) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return v;
    case Type::Empty:
        return Value::integer(0);
    case Type::Boolean:
        return Value::integer(v.asBoolean() ? -1 : 0);
    case Type::Single:
        return Value::single(float(round(double(v.asSingle()))));
    case Type::Currency:
        return currencyFromUnits(round(double(v.asCurrencyScaled()) / 10000.0));
    case Type::Date:
        return Value::date(round(v.asDate()));
    default:
        return Value::dbl(round(v.toDouble()));
    }
}

// A Currency without its fraction, in whole-number arithmetic (a Double would lose cents of large amounts);
// `floor` rounds down instead of toward zero.
Value wholeCurrency(std::int64_t scaled, bool floor) {
    std::int64_t units = scaled / 10000;
    if (floor && scaled % 10000 < 0) {
        if (units <= std::numeric_limits<std::int64_t>::min() / 10000) raise(Err::Overflow);
        --units;
    }
    return Value::currencyScaled(units * 10000);
}

// Int(number): the largest whole number not above it; Null stays Null.
Value fnInt(Context& c, Args a) {
    const Value v = arg::value(c, a, 0);
    if (v.isNull()) return v;
    if (v.type() == Type::Currency) return wholeCurrency(v.asCurrencyScaled(), true);
    return roundedKeepingType(v, [](double d) { return std::floor(d); });
}

// Fix(number): the number without its fraction; Null stays Null.
Value fnFix(Context& c, Args a) {
    const Value v = arg::value(c, a, 0);
    if (v.isNull()) return v;
    if (v.type() == Type::Currency) return wholeCurrency(v.asCurrencyScaled(), false);
    return roundedKeepingType(v, [](double d) { return std::trunc(d); });
}

// `value` rounded half to even at `digits` decimals. Without decimals it rounds as the conversions to whole numbers
// do; with them the tie is decided on the decimal text, so that 2.675 (stored as 2.67499...) rounds as written.
double roundDigits(double value, int digits) {
    if (digits == 0) return text::roundHalfEven(value);
    return text::roundToDecimals(value, digits, text::Tie::ToEven);
}

// Round(number[, digits]): half to even; whole-number subtypes and Boolean stay as they are.
Value fnRound(Context& c, Args a) {
    const Value v = arg::value(c, a, 0);
    if (v.isNull()) raise(Err::TypeMismatch);
    const std::int32_t digits = arg::given(a, 1) ? countArg(c, a, 1, 0) : 0;
    if (v.isBoolean()) return v;
    switch (v.type()) {
    case Type::Single:
        return Value::single(float(roundDigits(double(v.asSingle()), digits)));
    case Type::Currency: {
        if (digits >= 4) return v;
        return currencyFromUnits(roundDigits(double(v.asCurrencyScaled()) / 10000.0, digits));
    }
    case Type::Date:
        return Value::date(roundDigits(v.asDate(), digits));
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return v;
    case Type::Empty:
        return Value::integer(0);
    default:
        return Value::dbl(roundDigits(v.toDouble(), digits));
    }
}

// Abs(number): the magnitude in the same subtype, widening where the negative end has no positive twin.
Value fnAbs(Context& c, Args a) {
    const Value v = arg::value(c, a, 0);
    switch (v.type()) {
    case Type::Null:
        return v;
    case Type::Empty:
        return Value::integer(0);
    case Type::Boolean:
        return Value::integer(v.asBoolean() ? 1 : 0);
    case Type::Byte:
        return v;
    case Type::Integer:
        return Value::fromInt64(std::abs(std::int64_t(v.asInteger())));
    case Type::Long:
        return v.asLong() == std::numeric_limits<std::int32_t>::min() ? Value::dbl(2147483648.0)
                                                                      : Value::longValue(std::abs(v.asLong()));
    case Type::Single:
        return Value::single(std::fabs(v.asSingle()));
    case Type::Currency:
        if (v.asCurrencyScaled() == std::numeric_limits<std::int64_t>::min()) raise(Err::Overflow);
        return Value::currencyScaled(std::abs(v.asCurrencyScaled()));
    case Type::Date:
        return Value::date(std::fabs(v.asDate()));
    default:
        return Value::dbl(std::fabs(v.toDouble()));
    }
}

// Sgn(number): -1, 0 or 1 as an Integer; Null is an invalid use.
Value fnSgn(Context& c, Args a) {
    arg::notNull(a, 0);
    const double d = arg::number(c, a, 0);
    return Value::integer(std::int16_t(d > 0 ? 1 : d < 0 ? -1 : 0));
}

// The argument of an elementary function as a Double: Null and text that is not a number are type mismatches.
double mathArg(Context& c, Args a) {
    if (isNullArg(a, 0)) raise(Err::TypeMismatch);
    return arg::number(c, a, 0);
}

// A result that must be a finite number: infinities are overflows.
Value finite(double d) {
    if (!std::isfinite(d)) raise(Err::Overflow);
    return Value::dbl(d);
}

Value fnSqr(Context& c, Args a) {
    const double d = mathArg(c, a);
    if (d < 0) raise(Err::InvalidCall);
    return Value::dbl(std::sqrt(d));
}
Value fnExp(Context& c, Args a) {
    return finite(std::exp(mathArg(c, a)));
}
Value fnLog(Context& c, Args a) {
    const double d = mathArg(c, a);
    if (d <= 0) raise(Err::InvalidCall);
    return Value::dbl(std::log(d));
}
Value fnAtn(Context& c, Args a) {
    return Value::dbl(std::atan(mathArg(c, a)));
}
Value fnCos(Context& c, Args a) {
    return Value::dbl(std::cos(mathArg(c, a)));
}
Value fnSin(Context& c, Args a) {
    return Value::dbl(std::sin(mathArg(c, a)));
}
Value fnTan(Context& c, Args a) {
    return finite(std::tan(mathArg(c, a)));
}

// The generator Rnd steps: a 24-bit linear congruential sequence, as the Windows engine uses.
float nextRandom(LibraryState& s) {
    s.rndSeed = (s.rndSeed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    s.lastRnd = float(s.rndSeed) / 16777216.0f;
    return s.lastRnd;
}

// Rnd([number]): the next number in [0, 1); 0 repeats the last one, a negative number restarts the sequence at a
// seed taken from it.
Value fnRnd(Context& c, Args a) {
    LibraryState& s = c.library();
    if (!arg::given(a, 0)) return Value::single(nextRandom(s));
    arg::notNull(a, 0);
    const float n = float(arg::number(c, a, 0));
    if (n == 0) return Value::single(s.lastRnd);
    if (n < 0) {
        const auto bits = std::bit_cast<std::uint32_t>(n);
        s.rndSeed = (bits + (bits >> 24)) & 0xFFFFFFu;
    }
    return Value::single(nextRandom(s));
}

// Randomize [number]: mixes the number (or the clock) into the middle bytes of the seed.
Value fnRandomize(Context& c, Args a) {
    LibraryState& s = c.library();
    double seed;
    if (arg::given(a, 0)) {
        arg::notNull(a, 0);
        seed = arg::number(c, a, 0);
    } else {
        const QTime now = QTime::currentTime();
        seed = now.msecsSinceStartOfDay() / 1000.0;
    }
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    const auto high = std::uint32_t(bits >> 32);
    const std::uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
    s.rndSeed = (s.rndSeed & 0xFF0000FFu) | (mixed & 0xFFFF00u);
    return {};
}

// --- FormatNumber / FormatPercent / FormatCurrency ---------------------------------------------------------------

// A tristate argument (-2 use the default, -1 True, 0 False).
bool tristate(Context& c, Args a, std::size_t i, bool fallback) {
    if (!arg::given(a, i)) return fallback;
    const std::int32_t t = arg::longValue(c, a, i);
    if (t == -2) return fallback;
    if (t != 0 && t != -1) raise(Err::InvalidCall);
    return t == -1;
}

struct NumberLayout {
    int digits = 2;
    bool leadingZero = true;
    bool parentheses = false;
    bool grouping = true;
};

// Reads the optional layout arguments that follow the number at `first`.
NumberLayout layoutArgs(Context& c, Args a, std::size_t first, bool parenthesesByDefault) {
    NumberLayout layout;
    if (arg::given(a, first)) {
        const std::int32_t digits = arg::longValue(c, a, first);
        if (digits > 255) raise(Err::InvalidCall);
        if (digits >= 0) layout.digits = digits; // -1 (and any negative count) means the user's default
    }
    layout.leadingZero = tristate(c, a, first + 1, true);
    layout.parentheses = tristate(c, a, first + 2, parenthesesByDefault);
    layout.grouping = tristate(c, a, first + 3, true);
    return layout;
}

// The magnitude of `value` in the user's separators, rounded half away from zero.
QString formatMagnitude(double value, const NumberLayout& layout) {
    const double magnitude = text::roundToDecimals(std::fabs(value), layout.digits, text::Tie::AwayFromZero);
    QLocale locale;
    locale.setNumberOptions(layout.grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = locale.toString(magnitude, 'f', layout.digits);
    if (!layout.leadingZero && text.startsWith(u'0') && text.size() > 1 && !text[1].isDigit()) text.remove(0, 1);
    return text;
}

// The number argument of the Format functions: Null and non-numbers are type mismatches.
double formatArg(Context& c, Args a) {
    if (isNullArg(a, 0)) raise(Err::TypeMismatch);
    return arg::number(c, a, 0);
}

QString withSign(double value, const QString& magnitude, bool parentheses) {
    const bool negative = value < 0 && magnitude.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (!negative) return magnitude;
    return parentheses ? u'(' + magnitude + u')' : u'-' + magnitude;
}

// FormatNumber(number[, digits[, leadingZero[, parentheses[, grouping]]]]).
Value fnFormatNumber(Context& c, Args a) {
    const double value = formatArg(c, a);
    const NumberLayout layout = layoutArgs(c, a, 1, false);
    return withSign(value, formatMagnitude(value, layout), layout.parentheses);
}

// FormatPercent: the number times 100 with a percent sign.
Value fnFormatPercent(Context& c, Args a) {
    const double value = formatArg(c, a) * 100;
    const NumberLayout layout = layoutArgs(c, a, 1, false);
    return withSign(value, formatMagnitude(value, layout) + u'%', layout.parentheses);
}

// FormatCurrency: the number with the user's currency symbol where the user's format puts it. English
// formats show negative amounts in parentheses by default, as Windows does for them.
Value fnFormatCurrency(Context& c, Args a) {
    const double value = formatArg(c, a);
    const QLocale locale;
    const bool english = locale.language() == QLocale::English;
    const NumberLayout layout = layoutArgs(c, a, 1, english);
    const QString magnitude = formatMagnitude(value, layout);
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    const bool symbolFirst = locale.toCurrencyString(1.0).startsWith(symbol);
    const QString amount = symbolFirst ? symbol + magnitude : magnitude + u' ' + symbol;
    return withSign(value, amount, layout.parentheses);
}

} // namespace

void registerMath(Registry& r) {
    r.add({
        {"Int", 1, 1, fnInt},
        {"Fix", 1, 1, fnFix},
        {"Round", 1, 2, fnRound},
        {"Abs", 1, 1, fnAbs},
        {"Sgn", 1, 1, fnSgn},
        {"Sqr", 1, 1, fnSqr},
        {"Exp", 1, 1, fnExp},
        {"Log", 1, 1, fnLog},
        {"Atn", 1, 1, fnAtn},
        {"Cos", 1, 1, fnCos},
        {"Sin", 1, 1, fnSin},
        {"Tan", 1, 1, fnTan},
        {"Rnd", 0, 1, fnRnd},
        {"Randomize", 0, 1, fnRandomize, CallUse::StatementOnly},
        {"FormatNumber", 1, 5, fnFormatNumber},
        {"FormatPercent", 1, 5, fnFormatPercent},
        {"FormatCurrency", 1, 5, fnFormatCurrency},
    });
}

} // namespace vbs
