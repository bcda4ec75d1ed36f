#include "Numbers.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace toolkit {

std::optional<double> parseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;

    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qlonglong value = trimmed.mid(2).toLongLong(&ok, 16);
        if (!ok) return std::nullopt;
        return static_cast<double>(value);
    }

    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    if (ok) return value;
    const double plain = QLocale::c().toDouble(trimmed, &ok);
    if (ok) return plain;
    return std::nullopt;
}

double roundHalfEven(double value) {
    // The default floating-point rounding mode rounds to nearest with ties to even.
    return std::nearbyint(value);
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // Decide on the shortest decimal text of the value, not on its binary neighbour, so that 0.125 is a half.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    const double exact = std::strtod(buffer, nullptr);
    const double scale = std::pow(10.0, decimals);
    const double scaled = exact * scale;
    double rounded = std::nearbyint(scaled);
    // Products such as 2.675 * 100 = 267.49999999999997 are halves in decimal: look at the text of the product.
    std::snprintf(buffer, sizeof buffer, "%.12f", scaled);
    const double cleaned = std::strtod(buffer, nullptr);
    const double fraction = cleaned - std::floor(cleaned);
    if (std::fabs(fraction - 0.5) < 1e-9) rounded = std::nearbyint(std::floor(cleaned) + 0.5);
    return rounded / scale;
}

QString numberToText(double value) {
    if (value == 0) return QStringLiteral("0");
    QString text = QLocale::c().toString(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // Exponent form as VB writes it: 1E+20, 1E-07.
        const int e = text.indexOf(QLatin1Char('e'));
        QString mantissa = text.left(e);
        const int exponent = text.mid(e + 1).toInt();
        text = mantissa + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
               QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::optional<bool> parseSwitch(const QString& text) {
    const auto number = parseNumber(text);
    if (!number) return std::nullopt;
    return std::floor(*number) != 0;
}

} // namespace toolkit
