// Element tags: the text in an element's Tag that names its kind and carries its column or bar geometry.
//
// Written by the add operations, read by the layout pass and the export. Fields are separated by ":"; numbers are
// plain decimal text, bar percentages in the user's number format (the same format reads them back).
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace result {

// The ":"-separated fields of a tag, without copying. Fields past the sixth are not needed by anyone.
struct TagFields {
    static constexpr int Max = 6;
    QStringView field[Max];
    int count = 0;

    explicit TagFields(QStringView tag);

    // Field i as a whole number; nothing when it is missing or not a whole number.
    [[nodiscard]] std::optional<int> integer(int i) const;
    // Field i as a decimal number in the user's number format.
    [[nodiscard]] std::optional<double> decimal(int i) const;
};

// The column an element of a value display sits in: its "c" and "n" fields (third and fourth).
struct Column {
    int index = 0;
    int count = 1;

    static std::optional<Column> fromTag(const TagFields& tag);

    // Column width (W - 256 n) / n and the column's left edge 128 + c (width + 256), unrounded.
    [[nodiscard]] double width(int surfaceWidth) const;
    [[nodiscard]] double left(int surfaceWidth) const;
};

namespace tag {

inline const QString Caption = QStringLiteral("HTML:Caption");
inline const QString TextLabel = QStringLiteral("HTML:Label:0:1");
inline const QString Textbox = QStringLiteral("HTML:Textbox");

// "HTML:Label:c:n:k", the label of a value display with its colour (below 0: no key).
[[nodiscard]] QString valueLabel(int column, int rows, int color);
// "HTML:Value:c:n" and "HTML:Color:c:n".
[[nodiscard]] QString value(int column, int rows);
[[nodiscard]] QString colorKey(int column, int rows);
// "HTML:BarPiece:s:w", both rounded to 2 decimals in the user's number format.
[[nodiscard]] QString barPiece(double start, double width);

} // namespace tag
} // namespace result
