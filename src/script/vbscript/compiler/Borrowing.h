// Borrowed arguments: a pass over finished code that lets built-ins read local text variables in place.
//
// Copying a text onto the stack and letting go of the copy after the call count the QString's reference up and
// down, two atomic operations; a plugin that takes a line apart does that a dozen times per line (`Len(Word)`,
// `InStr(Line, ": ")`, `Mid(Line, Start, n)`, `d(Word) = ...`). Where nothing can assign the variable between the
// load and the call, the load becomes BorrowLocal: the slot gets the text's bits without a reference of its own.
// That holds when
// - the value's only reader is a built-in call (any built-in but those that run script text in the caller's scope)
//   or the key of a `name(key) = value` store;
// - the instructions between the load and that reader only push values and apply operators: no call that could
//   receive the variable ByRef, no store, no jump;
// - at run time the variable holds a text and is the frame's own, not a caller's variable given ByRef (only the
//   frame's own code can reach those; BorrowLocal copies otherwise).
#pragma once

#include <vector>

namespace vbs {

struct Code;

// `targets`: jumpTargets(code).
void borrowLocals(Code& code, const std::vector<bool>& targets);

} // namespace vbs
