// The conversion functions CBool ... CSng (CStr lives with the core), the type tests IsNumeric and IsDate, and RGB.
// Text is read in the user's number and date format (QLocale), as the conversions in Value do.
#include "script/vbscript/library/LibraryHelpers.h"

namespace vbs {

namespace lib {
double dateArg(Context& c, Args a, std::size_t i) {
    arg::notNull(a, i);
    return arg::value(c, a, i).toDate();
}
} // namespace lib

namespace {
using namespace lib;

// Every C... conversion rejects Null (94); Empty converts to zero (or False).
const Value& notNullValue(Context& c, Args a, Value& holder) {
    holder = arg::value(c, a, 0);
    if (holder.isNull()) raise(Err::InvalidUseOfNull);
    return holder;
}

Value fnCBool(Context& c, Args a) {
    Value v;
    return Value::boolean(notNullValue(c, a, v).toBoolean());
}
// CByte(True) is 255: the Boolean's 16 bits, not -1 out of range.
Value fnCByte(Context& c, Args a) {
    Value v;
    if (notNullValue(c, a, v).isBoolean()) return Value::byte(v.asBoolean() ? 255 : 0);
    return Value::byte(v.toByte());
}
Value fnCInt(Context& c, Args a) {
    Value v;
    return Value::integer(notNullValue(c, a, v).toInteger());
}
Value fnCLng(Context& c, Args a) {
    Value v;
    return Value::longValue(notNullValue(c, a, v).toLong());
}
Value fnCSng(Context& c, Args a) {
    Value v;
    return Value::single(notNullValue(c, a, v).toSingle());
}
Value fnCDbl(Context& c, Args a) {
    Value v;
    return Value::dbl(notNullValue(c, a, v).toDouble());
}
Value fnCCur(Context& c, Args a) {
    Value v;
    return Value::currencyScaled(notNullValue(c, a, v).toCurrencyScaled());
}
// CDate(value): text as a date or time in the user's format (or a number as days), numbers as days.
Value fnCDate(Context& c, Args a) {
    Value v;
    return Value::date(notNullValue(c, a, v).toDate());
}

// IsNumeric(value): numbers, Booleans, Empty and numeric text; not dates, Null, arrays or objects.
Value fnIsNumeric(Context& c, Args a) {
    const Value& raw = a[0];
    if (raw.isObjectType() && !raw.isNothing()) {
        try {
            return fnIsNumeric(c, Args(&static_cast<const Value&>(raw.defaultValue(c)), 1));
        } catch (const ScriptException&) {
            return Value::boolean(false);
        }
    }
    if (raw.isNumber() || raw.isEmpty() || raw.isBoolean()) return Value::boolean(true);
    return Value::boolean(raw.isString() && text::parseNumber(raw.asString(), text::RadixText::VBScript).has_value());
}

// IsDate(value): a Date, or text that reads as a date or time.
Value fnIsDate(Context& c, Args a) {
    Value v = a[0];
    if (v.isObjectType() && !v.isNothing()) {
        try {
            v = v.defaultValue(c);
        } catch (const ScriptException&) {
            return Value::boolean(false);
        }
    }
    if (v.type() == Type::Date) return Value::boolean(true);
    if (v.isString()) return Value::boolean(parseDate(v.asString()).has_value());
    return Value::boolean(false);
}

// RGB(red, green, blue): red + green * 256 + blue * 65536; parts above 255 count as 255, negative ones are invalid.
Value fnRGB(Context& c, Args a) {
    std::int32_t colour = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t part = countArg(c, a, k, 0);
        colour |= std::min(part, 255) << (8 * k);
    }
    return Value::longValue(colour);
}

} // namespace

void registerConvert(Registry& r) {
    r.add({
        {"CBool", 1, 1, fnCBool},
        {"CByte", 1, 1, fnCByte, CallUse::ValueOnly},
        {"CCur", 1, 1, fnCCur, CallUse::ValueOnly},
        {"CDate", 1, 1, fnCDate, CallUse::ValueOnly},
        {"CDbl", 1, 1, fnCDbl, CallUse::ValueOnly},
        {"CInt", 1, 1, fnCInt, CallUse::ValueOnly},
        {"CLng", 1, 1, fnCLng, CallUse::ValueOnly},
        {"CSng", 1, 1, fnCSng, CallUse::ValueOnly},
        {"IsNumeric", 1, 1, fnIsNumeric},
        {"IsDate", 1, 1, fnIsDate},
        {"RGB", 3, 3, fnRGB},
    });
}

} // namespace vbs
