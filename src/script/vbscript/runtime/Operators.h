// VBScript's operators on runtime values: arithmetic with its widening rules, comparison and the logical operators.
// Operands arrive with object default values already taken.
#pragma once

#include "script/vbscript/runtime/Value.h"

namespace vbs {

// ORDER: the parser's precedence table lists the same operators.
enum class BinaryOp : std::uint8_t {
    Pow,
    Mul,
    Div,
    IntDiv,
    Mod,
    Add,
    Sub,
    Concat,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};

// Evaluates every binary operator except Is (object identity, which the interpreter handles).
[[nodiscard]] Value binary(BinaryOp op, const Value& left, const Value& right);
[[nodiscard]] Value negate(const Value& operand);
[[nodiscard]] Value logicalNot(const Value& operand);

// Compares two values as `=` and `<` do: -1, 0, 1, or nothing when either side is Null. Strings compare by
// character code; a number is less than any string; Empty is 0 beside a number and "" beside a string.
[[nodiscard]] std::optional<int> compareValues(const Value& left, const Value& right);

// True when the value is True or a nonzero number (conditions of If, While, ...). Null counts as False.
[[nodiscard]] bool isTrue(const Value& condition);

} // namespace vbs
