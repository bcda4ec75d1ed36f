// The JScript compatibility objects, written in JavaScript and evaluated once per engine at start-up.
#pragma once

namespace script::jscript {

// A function expression `(native, global) => void` that defines ActiveXObject, Enumerator, VBArray and the
// JScript engine functions on `global`. `native` carries the engine's helpers: isHost, isCollection, count, item
// (1-based) and createObject.
[[nodiscard]] const char* preludeSource();

// A function expression of the same form, evaluated after it: JScript 5.8's behaviour of the built-in objects
// where it differs visibly from the engine's (regular expressions, split and replace, dates, errors, ...).
[[nodiscard]] const char* languagePreludeSource();

} // namespace script::jscript
