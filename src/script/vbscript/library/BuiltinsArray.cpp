// The array functions: Array, Split, Join and Filter (LBound/UBound live with the core built-ins).
#include "script/vbscript/library/LibraryHelpers.h"

#include <QVarLengthArray>

namespace vbs {
namespace {
using namespace lib;

// Array(values...): a one-dimensional array of the arguments, 0-based.
Value fnArray(Context&, Args a) {
    std::vector<Value> items;
    items.reserve(a.size());
    for (const Value& v : a)
        items.push_back(v.isMissing() ? Value() : v);
    return Value::array(ArrayData::fromValues(std::move(items)));
}

// Split(expression[, delimiter[, count[, compare]]]): the pieces between delimiters (default a blank), at most
// count of them (-1: all; the last piece keeps the rest). "" gives an empty array.
Value fnSplit(Context& c, Args a) {
    arg::notNull(a, 0);
    const TextArg textArg(c, a, 0);
    const QString& text = *textArg;
    arg::notNull(a, 1);
    const QString delimiter = arg::string(c, a, 1, QStringLiteral(" "));
    const std::int32_t count = arg::given(a, 2) ? countArg(c, a, 2, -1) : -1;
    const Qt::CaseSensitivity cs = compareMode(c, a, 3);
    if (text.isEmpty() || count == 0) return Value::array(ArrayData::fromValues({}));
    if (delimiter.isEmpty()) return Value::array(ArrayData::fromValues({Value(text)}));
    // Where the pieces lie first, then the pieces at once (appendSharedParts); a chat line's words fit the buffer.
    QVarLengthArray<TextPart, 32> parts;
    const auto full = [&] { return count >= 0 && parts.size() >= count - 1; };
    qsizetype from = 0;
    if (delimiter.size() == 1 && cs == Qt::CaseSensitive) {
        // One character compared as such (usually a blank): a plain scan, which beats a search call per word on
        // the short words of a chat line.
        const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
        const char16_t separator = delimiter.front().unicode();
        for (qsizetype i = 0, n = text.size(); i < n; ++i) {
            if (chars[i] != separator) continue;
            if (full()) break;
            parts.push_back({from, i - from});
            from = i + 1;
        }
    } else {
        while (!full()) {
            const qsizetype at = text.indexOf(delimiter, from, cs);
            if (at < 0) break;
            parts.push_back({from, at - from});
            from = at + delimiter.size();
        }
    }
    parts.push_back({from, text.size() - from});
    std::vector<Value> items;
    appendSharedParts(items, text, parts);
    return Value::array(ArrayData::fromValues(std::move(items)));
}

// The one-dimensional array in the (default value of the) first argument of Join and Filter: 94 for Null, 13 for
// anything else. The caller keeps `held` alive while it reads the array.
const ArrayData& listArg(const Value& held) {
    if (held.isNull()) raise(Err::InvalidUseOfNull);
    if (!held.isArray()) raise(Err::TypeMismatch);
    const ArrayData& list = *held.asArray();
    if (list.dimensions() != 1) raise(Err::TypeMismatch);
    return list;
}

// Join(list[, delimiter]): the elements as text with the delimiter (default a blank) between them; a Null element
// is a type mismatch.
Value fnJoin(Context& c, Args a) {
    const Value held = arg::value(c, a, 0);
    const ArrayData& list = listArg(held);
    arg::notNull(a, 1);
    const QString delimiter = arg::string(c, a, 1, QStringLiteral(" "));
    QString out;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        if (k) out += delimiter;
        checkTextLength(out.size());
        const Value& item = list.items[k];
        if (item.isString()) {
            reserveMemory(2 * item.asString().size()); // one large text may be in the list many times
            out += item.asString();
        } else if (item.isNull()) {
            raise(Err::TypeMismatch);
        } else {
            out += item.defaultValue(c).toString();
        }
    }
    return out;
}

// Filter(list, value[, include[, compare]]): the elements that contain value (or, with include False, do not).
Value fnFilter(Context& c, Args a) {
    const Value held = arg::value(c, a, 0);
    const ArrayData& list = listArg(held);
    arg::notNull(a, 1);
    const QString match = arg::string(c, a, 1);
    arg::notNull(a, 2);
    const bool include = arg::boolean(c, a, 2, true);
    const Qt::CaseSensitivity cs = compareMode(c, a, 3);
    std::vector<Value> items;
    for (const Value& item : list.items) {
        if (item.isNull()) raise(Err::InvalidUseOfNull);
        QString text = item.defaultValue(c).toString();
        if (text.contains(match, cs) == include) items.emplace_back(std::move(text));
    }
    return Value::array(ArrayData::fromValues(std::move(items)));
}

} // namespace

void registerArray(Registry& r) {
    r.add({
        {"Array", 0, 255, fnArray},
        {"Split", 1, 4, fnSplit},
        {"Join", 1, 2, fnJoin},
        {"Filter", 2, 4, fnFilter},
    });
}

} // namespace vbs
