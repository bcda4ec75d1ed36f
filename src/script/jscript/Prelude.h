// The JScript compatibility objects, written in JavaScript and evaluated once per engine at start-up.
#pragma once

namespace script::jscript {

// A function expression `(native, global) => void` that defines ActiveXObject, Enumerator, VBArray and the
// JScript engine functions on `global`. `native` carries the engine's helpers: isHost, isCollection, count, item
// (1-based) and createObject.
[[nodiscard]] const char* preludeSource();

} // namespace script::jscript
