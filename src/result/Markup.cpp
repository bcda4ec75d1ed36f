/*
 * Escapes text for markup one code point at a time, so a surrogate pair becomes a single numeric
 * reference.
 */
#include "Markup.h"

#include <QList>

namespace result {
namespace {

// The character ranges XML 1.0 allows; U+0001 or U+FFFE fails here and is written as &#65533;.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString escapeMarkup(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            out += QLatin1String("&amp;");
            continue;
        case U'<':
            out += QLatin1String("&lt;");
            continue;
        case U'>':
            out += QLatin1String("&gt;");
            continue;
        case U'"':
            out += QLatin1String("&quot;");
            continue;
        default:
            break;
        }
        if (!allowedInXml(c))
            out += QLatin1String("&#65533;");
        else if (c > 0xFF)
            out += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
        else
            out += QChar(static_cast<char16_t>(c));
    }
    return out;
}

} // namespace result
