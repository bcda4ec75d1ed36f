/*
 * Turns AddBar's three lists into bar pieces in two passes over 256-entry tables: the first sums
 * the values of entries whose colour is 0 or more, and the second gives each such entry a start
 * and width as percent of that sum. Sums and products are formed in 64 bits and checked back into
 * 32.
 */
#include "BarShares.h"

#include "script/ScriptControl.h"
#include "text/Numbers.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

namespace result {
namespace {

constexpr int BarTableSize = 256; // entries in AddBar's value and colour tables
using BarTable = std::array<qint32, BarTableSize>;

// Converts a "|"-separated list into the 256-entry table: each item as a decimal number in the user's number
// format, cut towards minus infinity. An empty list has no items.
BarTable barTable(const QString& list) {
    BarTable table{};
    if (list.isEmpty()) return table;
    const QStringList items = list.split(QLatin1Char('|'));
    if (items.size() > BarTableSize) throw script::HostError(script::HostErr::BarTooManyItems);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto number = text::parseNumber(items[i], text::RadixText::AsWritten);
        if (!number || !std::isfinite(*number)) throw script::HostError(script::HostErr::BarItemNotANumber, {items[i]});
        // 2.7 becomes 2 and -1.5 becomes -2; the range check applies to the cut value.
        const double floored = std::floor(*number);
        if (floored < std::numeric_limits<qint32>::min() || floored > std::numeric_limits<qint32>::max())
            throw script::HostError(script::HostErr::BarOverflow);
        table[static_cast<size_t>(i)] = static_cast<qint32>(floored);
    }
    return table;
}

qint32 checked32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw script::HostError(script::HostErr::BarOverflow);
    return static_cast<qint32>(value);
}

int labelCount(const QString& labels) {
    return labels.isEmpty() ? 0 : static_cast<int>(labels.count(QLatin1Char('|'))) + 1;
}

} // namespace

std::vector<BarPiece> barPieces(const QString& labels, const QString& values, const QString& colors) {
    const BarTable valueTable = barTable(values);
    const BarTable colorTable = barTable(colors);
    // Labels "a|b|c" give last = 2; empty labels give -1, so neither loop runs and no pieces
    // result.
    const int last = std::min(labelCount(labels) - 1, BarTableSize - 1);
    qint32 sum = 0;
    for (int i = 0; i <= last; ++i)
        if (colorTable[i] >= 0) sum = checked32(qint64(sum) + valueTable[i]);
    std::vector<BarPiece> pieces;
    // Also keeps the divisions below from dividing by zero.
    if (sum <= 0) return pieces;
    qint32 offset = 0;
    for (int i = 0; i <= last; ++i) {
        if (colorTable[i] < 0) continue;
        const qint32 start100 = checked32(qint64(offset) * 100);
        const qint32 width100 = checked32(qint64(valueTable[i]) * 100);
        // Values "1|2|1" and colours "5|-1|7" give sum 2, then colour 5 at 0 with width 50 and
        // colour 7 at 50 with width 50; the skipped entry does not move the offset.
        pieces.push_back({colorTable[i], double(start100) / sum, double(width100) / sum});
        offset = checked32(qint64(offset) + valueTable[i]);
    }
    return pieces;
}

} // namespace result
