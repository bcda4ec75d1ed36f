/*
 * Splits tags at ":" into views of at most six fields and reads them as numbers. It derives a
 * value display's column geometry from a tag and builds the tag texts the add operations store.
 */
#include "ElementTags.h"

#include "SummaryDesign.h"
#include "text/Numbers.h"

namespace result {

TagFields::TagFields(QStringView tag) {
    qsizetype start = 0;
    while (count < Max) {
        const qsizetype colon = tag.indexOf(u':', start);
        // The sixth field ends at its colon and anything after it is dropped; an empty tag still
        // yields one empty field.
        field[count++] = tag.mid(start, colon < 0 ? tag.size() - start : colon - start);
        if (colon < 0) break;
        start = colon + 1;
    }
}

std::optional<int> TagFields::integer(int i) const {
    if (i >= count) return std::nullopt;
    bool ok = false;
    const int value = field[i].trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> TagFields::decimal(int i) const {
    if (i >= count) return std::nullopt;
    return text::parseNumber(field[i].toString(), text::RadixText::AsWritten);
}

std::optional<Column> Column::fromTag(const TagFields& tag) {
    const auto c = tag.integer(2);
    const auto n = tag.integer(3);
    // Only a count of 0 is refused, since width divides by it.
    if (!c || !n || *n == 0) return std::nullopt;
    return Column{*c, *n};
}

double Column::width(int surfaceWidth) const {
    // A surface of 9000 with 2 columns gives width (9000 - 512) / 2 = 4244, and column 1's left
    // edge is 128 + 4244 + 256 = 4628.
    return (surfaceWidth - double(TwoMargins) * count) / count;
}

double Column::left(int surfaceWidth) const {
    return Margin + index * (width(surfaceWidth) + TwoMargins);
}

namespace tag {
namespace {

QString columnTag(QLatin1String kind, int column, int rows) {
    return QStringLiteral("HTML:%1:%2:%3").arg(kind).arg(column).arg(rows);
}

QString percentText(double percent) {
    // Halves go to the even neighbour; 33.3333 is written as 33.33 in the user's number format.
    return text::numberToText(text::roundToDecimals(percent, 2, text::Tie::ToEven));
}

} // namespace

QString valueLabel(int column, int rows, int color) {
    return QStringLiteral("HTML:Label:%1:%2:%3").arg(column).arg(rows).arg(color);
}

QString value(int column, int rows) {
    return columnTag(QLatin1String("Value"), column, rows);
}

QString colorKey(int column, int rows) {
    return columnTag(QLatin1String("Color"), column, rows);
}

QString barPiece(double start, double width) {
    return QStringLiteral("HTML:BarPiece:%1:%2").arg(percentText(start), percentText(width));
}

} // namespace tag
} // namespace result
