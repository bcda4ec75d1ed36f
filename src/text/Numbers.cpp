#include "Numbers.h"

#include <QLocale>

#include <charconv>
#include <cstdint>

namespace text {
namespace {

// Plain whole numbers ("13", "-7") are by far the most common numeric text; they need no locale.
std::optional<double> simpleWholeNumber(const QString& text) {
    const qsizetype n = text.size();
    if (n == 0 || n > 9) return std::nullopt;
    const qsizetype first = text[0] == u'-' ? 1 : 0;
    if (first == n) return std::nullopt;
    std::int32_t value = 0;
    for (qsizetype k = first; k < n; ++k) {
        const char16_t c = text[k].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return first ? -double(value) : double(value);
}

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The digits of `base` that make up all of `digits`, as a number up to `limit`; nothing for an empty text, a
// character that is no such digit (a sign or a blank, too) or a value past the limit.
std::optional<std::uint64_t> radixDigits(QStringView digits, int base, std::uint64_t limit) {
    if (digits.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base) return std::nullopt;
        if (value > (limit - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// A trimmed text that starts with '&'.
std::optional<double> radixNumber(QStringView text, RadixText radix) {
    if (text.size() < 2) return std::nullopt;
    const char16_t kind = text[1].toUpper().unicode();
    const QStringView digits = text.mid(2);
    if (radix == RadixText::AsWritten) {
        if (kind != u'H') return std::nullopt;
        const auto value = radixDigits(digits, 16, std::uint64_t(INT64_MAX));
        return value ? std::optional<double>(double(*value)) : std::nullopt;
    }
    if (kind != u'H' && kind != u'O') return std::nullopt;
    const auto value = radixDigits(digits, kind == u'H' ? 16 : 8, UINT32_MAX);
    if (!value) return std::nullopt;
    if (kind == u'H' && digits.size() <= 4) return double(std::int16_t(std::uint16_t(*value)));
    return double(std::int32_t(std::uint32_t(*value)));
}

// `value` with `digits` significant decimal digits, read back: the decimal text the value stands for. Written with
// std::to_chars, which does not depend on the C library's locale.
double decimalText(double value, int digits) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    double read = value;
    std::from_chars(buffer, written.ptr, read);
    return read;
}

} // namespace

std::optional<double> parseNumber(const QString& input, RadixText radix) {
    if (const auto simple = simpleWholeNumber(input)) return simple;
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (trimmed.front() == u'&') return radixNumber(trimmed, radix);
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    if (ok) return value;
    const double plain = QLocale::c().toDouble(trimmed, &ok);
    if (ok) return plain;
    return std::nullopt;
}

std::optional<bool> parseSwitch(const QString& text) {
    const auto number = parseNumber(text, RadixText::AsWritten);
    if (!number) return std::nullopt;
    return std::floor(*number) != 0;
}

double roundToDecimals(double value, int decimals, Tie tie) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    const double written = decimalText(scaled, 15);
    return (tie == Tie::ToEven ? roundHalfEven(written) : std::round(written)) / scale;
}

QString numberToText(double value, int significantDigits) {
    if (value == 0) return QStringLiteral("0");
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("1,#INF") : QStringLiteral("-1,#INF");
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    // C writes at least two exponent digits ("1e+15", "1e-05"), as VBScript does, which writes a capital E.
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    text.replace(u'e', u'E');
    const QString decimal = QLocale().decimalPoint();
    if (decimal != u".") text.replace(u'.', decimal);
    return text;
}

bool isWholeNumberType(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isNumberType(QMetaType type) {
    return isWholeNumberType(type) || type.id() == QMetaType::Double || type.id() == QMetaType::Float;
}

} // namespace text
