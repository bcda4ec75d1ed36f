// The parser: tokens to a syntax tree (Ast.h), one Unit per text. Declarations are collected into the unit
// (procedures, classes, module variables); names are bound afterwards by the resolver.
#pragma once

#include "script/vbscript/compiler/Ast.h"

namespace vbs {

// Parses a whole program text; throws a compile ScriptException (1002, 1024, 1025, ...) with line and column.
[[nodiscard]] std::unique_ptr<Unit> parseProgram(const QString& source);

// Parses one expression (for Eval); throws like parseProgram.
[[nodiscard]] std::unique_ptr<Unit> parseExpression(const QString& source);

} // namespace vbs
