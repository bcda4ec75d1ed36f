/*
 * Expands the catalogue into texts in row order, so a HostErr's value indexes both this table and
 * kHostErrorNumbers; formats a row with its details or finds a number's text.
 */
#include "HostErrors.h"

#include <array>

namespace script {
namespace {

constexpr std::array kTexts = {
#define QM_HOST_ERROR_TEXT(name, number, text) text,
    QM_HOST_ERRORS(QM_HOST_ERROR_TEXT)
#undef QM_HOST_ERROR_TEXT
};
static_assert(std::size(kTexts) == std::size(kHostErrorNumbers));

} // namespace

QString hostErrorText(HostErr error, const QStringList& details) {
    const QString text = QString::fromUtf8(kTexts[static_cast<size_t>(error)]);
    if (text.contains(u"%2")) return text.arg(details.value(0), details.value(1));
    if (text.contains(u"%1")) return text.arg(details.value(0));
    if (details.size() == 1 && !details[0].isEmpty()) return text + QStringLiteral(": '") + details[0] + u'\'';
    return text;
}

QString hostErrorTextOf(int number) {
    // The first matching row wins, so for 429 this returns the number's own text, not
    // UnsafeObject's.
    for (size_t i = 0; i < kTexts.size(); ++i)
        if (kHostErrorNumbers[i] == number) return QString::fromUtf8(kTexts[i]);
    return {};
}

} // namespace script
