// JScript's error constructors: `new Error(number, description)` and its kinds, plus RegExpError.
//
// They replace the engine's Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError and URIError on
// the global object and keep their prototypes, so errors the engine raises still are instances of them. They are
// native functions: an error made by a native call takes the line of the script that called it, where a
// constructor written in JavaScript would give every error the line of that constructor.
#pragma once

#include <JavaScriptCore/JavaScript.h>

namespace script::jscript {

// The class of the constructor objects (created once per engine, released with it).
[[nodiscard]] JSClassRef createErrorConstructorClass();

// Puts the constructors on `global`; `constructorClass` comes from createErrorConstructorClass.
void installErrorConstructors(JSContextRef ctx, JSObjectRef global, JSClassRef constructorClass);

} // namespace script::jscript
