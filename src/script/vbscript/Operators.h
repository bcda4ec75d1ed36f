// VBScript's operators on runtime values: arithmetic with its widening rules, comparison and the logical operators.
// Operands arrive with object default values already taken.
#pragma once

#include "Value.h"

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
// `leftLiteral` / `rightLiteral` tell comparisons that an operand was written as a literal: VBScript converts a
// literal to the other operand's kind when a number meets a string.
[[nodiscard]] Value binary(BinaryOp op, const Value& left, const Value& right, bool leftLiteral = false,
                           bool rightLiteral = false);
[[nodiscard]] Value negate(const Value& operand);
[[nodiscard]] Value logicalNot(const Value& operand);

// Compares two values as `=` and `<` do: -1, 0, 1, or nothing when either side is Null.
[[nodiscard]] std::optional<int> compareValues(const Value& left, const Value& right, bool leftLiteral = false,
                                               bool rightLiteral = false);

// True when the value is True or a nonzero number (conditions of If, While, ...). Null counts as False.
[[nodiscard]] bool isTrue(const Value& condition);

} // namespace vbs
