// VBScript's operators on runtime values: arithmetic with its widening rules, comparison and the logical operators.
// Operands arrive with object default values already taken.
#pragma once

#include "script/vbscript/runtime/Value.h"

namespace vbs {

// Every binary operator once: X(name, spelling, token, precedence). The spelling is what the code listing shows;
// the token is how the lexer reads it (a Tok for a symbol, a Keyword for a word; only the parser expands this
// column); a higher precedence binds tighter. Unary Not sits at 6, between And and the comparisons, and unary minus
// above ^ (-x ^ 2 is (-x) ^ 2).
// clang-format off
#define VBS_BINARY_OPERATORS(X)                                                                                        \
    X(Pow,    "^",   Tok::Caret,     14)                                                                               \
    X(Mul,    "*",   Tok::Star,      12)                                                                               \
    X(Div,    "/",   Tok::Slash,     12)                                                                               \
    X(IntDiv, "\\",  Tok::Backslash, 11)                                                                               \
    X(Mod,    "Mod", Keyword::Mod,   10)                                                                               \
    X(Add,    "+",   Tok::Plus,      9)                                                                                \
    X(Sub,    "-",   Tok::Minus,     9)                                                                                \
    X(Concat, "&",   Tok::Amp,       8)                                                                                \
    X(Eq,     "=",   Tok::Eq,        7)                                                                                \
    X(Ne,     "<>",  Tok::Ne,        7)                                                                                \
    X(Lt,     "<",   Tok::Lt,        7)                                                                                \
    X(Gt,     ">",   Tok::Gt,        7)                                                                                \
    X(Le,     "<=",  Tok::Le,        7)                                                                                \
    X(Ge,     ">=",  Tok::Ge,        7)                                                                                \
    X(Is,     "Is",  Keyword::Is,    7)                                                                                \
    X(And,    "And", Keyword::And,   5)                                                                                \
    X(Or,     "Or",  Keyword::Or,    4)                                                                                \
    X(Xor,    "Xor", Keyword::Xor,   3)                                                                                \
    X(Eqv,    "Eqv", Keyword::Eqv,   2)                                                                                \
    X(Imp,    "Imp", Keyword::Imp,   1)
// clang-format on

enum class BinaryOp : std::uint8_t {
#define VBS_BINARY_OPERATOR_ENUM(name, spelling, token, precedence) name,
    VBS_BINARY_OPERATORS(VBS_BINARY_OPERATOR_ENUM)
#undef VBS_BINARY_OPERATOR_ENUM
};

// How an operator is written ("Mod", "<=").
[[nodiscard]] const char* binaryOperatorSpelling(BinaryOp op);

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
