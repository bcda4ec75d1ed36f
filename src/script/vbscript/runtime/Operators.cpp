/*
 * Implements VBScript's operators on Values: arithmetic, division, powers, concatenation,
 * comparison and the logical operators, with binary as the dispatcher the running code calls. Most
 * numeric operators treat Null as contagious before they convert anything, while Add, Concat, the
 * comparisons and the logical operators each give Null their own rules. Numeric operands are
 * classified into a Kind; two whole numbers are worked in 64 bits and narrowed by wholeResult, and
 * any other pair is widened and built by floatResult or currencyResult. Failures leave through
 * raise with an Err code rather than through a return value.
 */
#include "script/vbscript/runtime/Operators.h"

#include "text/Numbers.h"

#include <cmath>
#include <limits>

namespace vbs {
namespace {

// The numeric kinds arithmetic works in, in widening order.
enum class Kind { Byte, Integer, Long, Single, Double, Currency, Date };

// Boolean and Empty count as Integer, and every type not listed, String included, falls to Double.
Kind kindOf(const Value& v) {
    switch (v.type()) {
    case Type::Byte:
        return Kind::Byte;
    case Type::Integer:
    case Type::Boolean:
    case Type::Empty:
        return Kind::Integer;
    case Type::Long:
        return Kind::Long;
    case Type::Single:
        return Kind::Single;
    case Type::Currency:
        return Kind::Currency;
    case Type::Date:
        return Kind::Date;
    default:
        return Kind::Double;
    }
}

bool isWhole(Kind k) {
    return k == Kind::Byte || k == Kind::Integer || k == Kind::Long;
}

// Reached only when isWhole(kindOf(v)) holds, so only Byte, Integer, Long, Boolean and Empty can
// arrive; True is -1.
std::int64_t wholeOf(const Value& v) {
    switch (v.type()) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return v.wholeNumber();
    case Type::Boolean:
        return v.asBoolean() ? -1 : 0;
    default:
        return 0; // Empty
    }
}

// A whole-number result in the narrowest kind at least `kind` that holds it (Byte -> Integer -> Long -> Double).
Value wholeResult(std::int64_t n, Kind kind) {
    // Byte 200 + 100 = 300 fails the Byte test, then passes the Integer test because kind is not
    // Long; Integer 32767 + 1 skips to Long; a Long kind never narrows to Integer.
    if (kind == Kind::Byte && n >= 0 && n <= 255) return Value::byte(std::uint8_t(n));
    if (kind != Kind::Long && n >= -32768 && n <= 32767) return Value::integer(std::int16_t(n));
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return Value::longValue(std::int32_t(n));
    return Value::dbl(double(n));
}

Value currencyResult(double scaled) {
    // The argument is already scaled by 10000, and the negated test also rejects NaN. The value is
    // rounded half to even before it is cut to 64 bits.
    if (!(std::fabs(scaled) < 9.2233720368547e18)) raise(Err::Overflow);
    return Value::currencyScaled(std::int64_t(text::roundHalfEven(scaled)));
}

// Date beats everything, then Double; Currency beside Single and Long beside Single both go to
// Double (Long + Single gives Double), and otherwise the later enumerator wins.
Kind widen(Kind a, Kind b) {
    if (a == Kind::Date || b == Kind::Date) return Kind::Date;
    if (a == Kind::Double || b == Kind::Double) return Kind::Double;
    if (a == Kind::Currency || b == Kind::Currency)
        return (a == Kind::Single || b == Kind::Single) ? Kind::Double : Kind::Currency;
    if (a == Kind::Single || b == Kind::Single)
        return (a == Kind::Long || b == Kind::Long) ? Kind::Double : Kind::Single;
    return std::max(a, b);
}

Value floatResult(double d, Kind kind) {
    // A Single result is range-checked before it is narrowed, so a Double that fits may still
    // overflow as a Single.
    if (!std::isfinite(d)) raise(Err::Overflow);
    if (kind == Kind::Single) {
        if (std::fabs(d) > std::numeric_limits<float>::max()) raise(Err::Overflow);
        return Value::single(float(d));
    }
    if (kind == Kind::Date) return Value::date(d);
    return Value::dbl(d);
}

// +, - and * on numeric operands (already converted with toNumeric).
Value arithmetic(BinaryOp op, const Value& a, const Value& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // Two 32-bit operands cannot overflow 64 bits, even when multiplied, so the exact result is
    // formed first and wholeResult then picks its width.
    if (isWhole(ka) && isWhole(kb)) {
        const std::int64_t x = wholeOf(a);
        const std::int64_t y = wholeOf(b);
        const std::int64_t r = op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y;
        return wholeResult(r, std::max(ka, kb));
    }
    Kind kind = widen(ka, kb);
    if (kind == Kind::Currency) {
        // Both sides are scaled by 10000, so a product carries 10^8 and is divided back: 1.5 * 2
        // gives 15000 * 20000 / 10000 = 30000, that is 3.
        const double x = double(a.toCurrencyScaled());
        const double y = double(b.toCurrencyScaled());
        return currencyResult(op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y / 10000.0);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    // Date times anything and Date minus Date give a Double, while Date plus or minus a number
    // stays a Date.
    if (kind == Kind::Date && (op == BinaryOp::Mul || (op == BinaryOp::Sub && ka == Kind::Date && kb == Kind::Date)))
        kind = Kind::Double;
    return floatResult(op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y, kind);
}

Value add(const Value& a, const Value& b) {
    // Null wins even beside a string; a string beside Empty comes back unchanged, and only then
    // are both sides made numeric.
    if (a.isNull() || b.isNull()) return Value::null();
    if (a.isString() && b.isString()) return a.asString() + b.asString();
    if (a.isString() && b.isEmpty()) return a;
    if (b.isString() && a.isEmpty()) return b;
    return arithmetic(BinaryOp::Add, a.toNumeric(), b.toNumeric());
}

Value divide(const Value& a, const Value& b) {
    const double x = a.toDouble();
    const double y = b.toDouble();
    // 0 / 0 raises Overflow, any other x / 0 raises DivisionByZero, and the result is always a
    // Double.
    if (y == 0) raise(x == 0 ? Err::Overflow : Err::DivisionByZero);
    const double r = x / y;
    if (!std::isfinite(r)) raise(Err::Overflow);
    return Value::dbl(r);
}

// \ and Mod round both operands to whole numbers (a half to even) first.
Value integerDivision(BinaryOp op, const Value& a, const Value& b) {
    // A result stays Byte or Integer only when neither operand is wider, and is otherwise at least
    // Long. C++ division truncates toward zero and % takes the dividend's sign, so -7 Mod 2 is -1;
    // a quotient beyond the 32-bit range becomes a Double through wholeResult.
    const Kind kind = std::max(kindOf(a), kindOf(b)) <= Kind::Integer ? std::max(kindOf(a), kindOf(b)) : Kind::Long;
    const std::int64_t x = a.toLong();
    const std::int64_t y = b.toLong();
    if (y == 0) raise(Err::DivisionByZero);
    return wholeResult(op == BinaryOp::IntDiv ? x / y : x % y, kind);
}

Value power(const Value& a, const Value& b) {
    const double x = a.toDouble();
    const double y = b.toDouble();
    // Zero raised to a negative power, and a negative base raised to a fractional power, raise
    // InvalidCall; any other result is a Double.
    if (x == 0 && y < 0) raise(Err::InvalidCall);
    if (x < 0 && y != std::trunc(y)) raise(Err::InvalidCall);
    const double r = std::pow(x, y);
    if (!std::isfinite(r)) raise(Err::Overflow);
    return Value::dbl(r);
}

Value concat(const Value& a, const Value& b) {
    // The result is Null only when both sides are; a single Null side adds no text.
    if (a.isNull() && b.isNull()) return Value::null();
    const QString left = a.isNull() ? QString() : a.toString();
    const QString right = b.isNull() ? QString() : b.toString();
    reserveMemory(2 * (std::int64_t(left.size()) + right.size())); // `s = s & s` doubles with every round
    return left + right;
}

// And, Or, Xor, Eqv, Imp: bitwise on whole numbers, Boolean when both sides are Boolean.
std::int64_t bitwise(BinaryOp op, std::int64_t x, std::int64_t y) {
    // Eqv is the complement of Xor and Imp is (Not x) Or y, both on the full 64-bit operands
    // before the caller narrows the result.
    switch (op) {
    case BinaryOp::And:
        return x & y;
    case BinaryOp::Or:
        return x | y;
    case BinaryOp::Xor:
        return x ^ y;
    case BinaryOp::Eqv:
        return ~(x ^ y);
    default:
        return ~x | y; // Imp
    }
}

// Sets the width of a logical result: Byte, Integer for Boolean and Empty, and Long for everything
// else, Double included.
Kind logicalKind(const Value& v) {
    switch (v.type()) {
    case Type::Byte:
        return Kind::Byte;
    case Type::Integer:
    case Type::Boolean:
    case Type::Empty:
        return Kind::Integer;
    default:
        return Kind::Long;
    }
}

std::int64_t logicalOperand(const Value& v) {
    if (v.isBoolean()) return v.asBoolean() ? -1 : 0;
    return v.toLong();
}

// Text in a logical operation: a number when it reads as one, else a Boolean when it names one (13 otherwise).
Value logicalFromText(const QString& text) {
    if (const auto number = text::parseNumber(text, text::RadixText::VBScript)) return Value::dbl(*number);
    if (const auto named = parseBooleanText(text)) return Value::boolean(*named);
    raise(Err::TypeMismatch);
}

// Null meets the logical operators as an unknown: False And Null is False, True Or Null is True, else Null.
Value logicalValues(BinaryOp op, const Value& a, const Value& b) {
    // Xor and Eqv with Null always give Null. Null Imp True gives True, and False Imp Null gives
    // True in the other operand's kind. 0 And Null gives 0 in that kind, and -1 Or Null returns -1
    // itself.
    if (a.isNull() || b.isNull()) {
        const Value& other = a.isNull() ? b : a;
        if (other.isNull()) return Value::null();
        const std::int64_t known = logicalOperand(other);
        if (op == BinaryOp::And && known == 0)
            return other.isBoolean() ? Value::boolean(false) : wholeResult(0, logicalKind(other));
        if (op == BinaryOp::Or && known == -1) return other;
        if (op == BinaryOp::Imp && a.isNull() && known == -1) return other;
        if (op == BinaryOp::Imp && b.isNull() && known == 0)
            return other.isBoolean() ? Value::boolean(true) : wholeResult(-1, logicalKind(other));
        return Value::null();
    }
    const std::int64_t r = bitwise(op, logicalOperand(a), logicalOperand(b));
    // Only two Booleans give a Boolean, so True And 1 gives an Integer. Byte results are masked,
    // so Byte 5 Eqv Byte 3 gives 249 rather than a negative number.
    if (a.isBoolean() && b.isBoolean()) return Value::boolean(r != 0);
    const Kind kind = std::max(logicalKind(a), logicalKind(b));
    if (kind == Kind::Byte) return Value::byte(std::uint8_t(r & 0xFF));
    if (kind == Kind::Integer) return Value::integer(std::int16_t(r));
    return Value::longValue(std::int32_t(r));
}

// Kept out of line: the common operands of And and Or are Booleans and numbers.
Q_NEVER_INLINE Value logicalWithText(BinaryOp op, const Value& a, const Value& b) {
    return logicalValues(op, a.isString() ? logicalFromText(a.asString()) : a,
                         b.isString() ? logicalFromText(b.asString()) : b);
}

Value logical(BinaryOp op, const Value& a, const Value& b) {
    // Text is turned into a number or a Boolean first, so "True" And True works as two Booleans.
    if (a.isString() || b.isString()) return logicalWithText(op, a, b);
    return logicalValues(op, a, b);
}

int sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

bool isNumericLike(const Value& v) {
    return v.isNumber() || v.isBoolean() || v.type() == Type::Date;
}

} // namespace

const char* binaryOperatorSpelling(BinaryOp op) {
    static constexpr const char* spellings[] = {
#define VBS_BINARY_OPERATOR_SPELLING(name, spelling, token, precedence) spelling,
        VBS_BINARY_OPERATORS(VBS_BINARY_OPERATOR_SPELLING)
#undef VBS_BINARY_OPERATOR_SPELLING
    };
    // The table is generated from the VBS_BINARY_OPERATORS list in its own order, so indexing by
    // op holds only while BinaryOp follows that same order.
    return spellings[std::size_t(op)];
}

std::optional<int> compareValues(const Value& a, const Value& b) {
    // Null gives no order at all, and binary turns that into a Null result. Strings compare by
    // code unit and case-sensitively.
    if (a.isNull() || b.isNull()) return std::nullopt;
    if (a.isString() && b.isString()) {
        const int c = a.asString().compare(b.asString(), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Empty equals "" and sorts before any non-empty string.
    if (a.isEmpty() && b.isString()) return b.asString().isEmpty() ? 0 : -1;
    if (b.isEmpty() && a.isString()) return a.asString().isEmpty() ? 0 : 1;
    if (a.isString() || b.isString()) return a.isString() ? 1 : -1; // a number is less than any string
    // Anything that is not number-like or Empty, an object for example, raises TypeMismatch.
    if (!isNumericLike(a) && !a.isEmpty()) raise(Err::TypeMismatch);
    if (!isNumericLike(b) && !b.isEmpty()) raise(Err::TypeMismatch);
    if (a.isWholeNumber() && b.isWholeNumber()) {
        const int x = a.wholeNumber();
        const int y = b.wholeNumber();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.type() == Type::Currency && b.type() == Type::Currency) {
        const auto x = a.asCurrencyScaled();
        const auto y = b.asCurrencyScaled();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // A Single beside a Double compares at the Single's precision: CSng(0.1) = 0.1
    if ((a.type() == Type::Single && b.type() == Type::Double) ||
        (a.type() == Type::Double && b.type() == Type::Single)) {
        const float x = float(a.toDouble());
        const float y = float(b.toDouble());
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Any remaining mix, a Date beside a Long for example, is compared as Doubles by the sign of
    // their difference.
    return sign(a.toDouble() - b.toDouble());
}

// Each operator goes to its helper, and the numeric operators that check for Null themselves do so
// before converting, so Null never reaches toNumeric.
Value binary(BinaryOp op, const Value& a, const Value& b) {
    switch (op) {
    case BinaryOp::Add:
        return add(a, b);
    case BinaryOp::Sub:
    case BinaryOp::Mul:
        if (a.isNull() || b.isNull()) return Value::null();
        return arithmetic(op, a.toNumeric(), b.toNumeric());
    case BinaryOp::Div:
        if (a.isNull() || b.isNull()) return Value::null();
        return divide(a, b);
    case BinaryOp::IntDiv:
    case BinaryOp::Mod:
        if (a.isNull() || b.isNull()) return Value::null();
        return integerDivision(op, a.toNumeric(), b.toNumeric());
    case BinaryOp::Pow:
        if (a.isNull() || b.isNull()) return Value::null();
        return power(a, b);
    case BinaryOp::Concat:
        return concat(a, b);
    case BinaryOp::Eq:
    case BinaryOp::Ne:
    case BinaryOp::Lt:
    case BinaryOp::Gt:
    case BinaryOp::Le:
    case BinaryOp::Ge: {
        const auto c = compareValues(a, b);
        if (!c) return Value::null();
        switch (op) {
        case BinaryOp::Eq:
            return Value::boolean(*c == 0);
        case BinaryOp::Ne:
            return Value::boolean(*c != 0);
        case BinaryOp::Lt:
            return Value::boolean(*c < 0);
        case BinaryOp::Gt:
            return Value::boolean(*c > 0);
        case BinaryOp::Le:
            return Value::boolean(*c <= 0);
        default:
            return Value::boolean(*c >= 0);
        }
    }
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    case BinaryOp::Imp:
        return logical(op, a, b);
    case BinaryOp::Is:
        // Is is not evaluated here, so asking binary for it ends in the InternalError below.
        break;
    }
    raise(Err::InternalError);
}

// Negation widens where the sign needs room: a Byte becomes an Integer, Integer -32768 becomes
// Long 32768, and True (-1) gives Integer 1.
Value negate(const Value& v) {
    switch (v.type()) {
    case Type::Null:
        return v;
    case Type::Empty:
        return Value::integer(0);
    case Type::Boolean:
        return Value::integer(v.asBoolean() ? 1 : 0);
    case Type::Byte:
        return wholeResult(-std::int64_t(v.asByte()), Kind::Integer);
    case Type::Integer:
        return wholeResult(-std::int64_t(v.asInteger()), Kind::Integer);
    case Type::Long:
        return wholeResult(-std::int64_t(v.asLong()), Kind::Long);
    case Type::Single:
        return Value::single(-v.asSingle());
    case Type::Currency:
        return currencyResult(-double(v.asCurrencyScaled()));
    case Type::Date:
        return Value::date(-v.asDate());
    default:
        return Value::dbl(-v.toDouble());
    }
}

// Empty reads as 0, so Not Empty is -1. A Byte stays a Byte, and text is read first, so a numeric
// string ends as a Long through the default branch.
Value logicalNot(const Value& v) {
    switch (v.type()) {
    case Type::Null:
        return v;
    case Type::Boolean:
        return Value::boolean(!v.asBoolean());
    case Type::Empty:
        return Value::integer(-1);
    case Type::Byte:
        return Value::byte(std::uint8_t(~v.asByte()));
    case Type::Integer:
        return Value::integer(std::int16_t(~v.asInteger()));
    case Type::String:
        return logicalNot(logicalFromText(v.asString()));
    default:
        return Value::longValue(~v.toLong());
    }
}

// Null and Empty are False; types not listed are left to toBoolean.
bool isTrue(const Value& v) {
    switch (v.type()) {
    case Type::Boolean:
        return v.asBoolean();
    case Type::Null:
    case Type::Empty:
        return false;
    case Type::Integer:
        return v.asInteger() != 0;
    case Type::Long:
        return v.asLong() != 0;
    default:
        return v.toBoolean();
    }
}

} // namespace vbs
