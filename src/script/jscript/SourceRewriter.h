// The step between a script's text and JavaScriptCore: the two JScript forms the engine's grammar reads
// differently are rewritten into calls of prelude helpers.
//
// - A property put through a call, the way JScript code fills a Dictionary: `d.Item(k) = v` (and `+=` and the
//   other assignment operators) becomes `d.__jscriptPut__("Item", k).value = v`; the helper's `value` setter
//   puts the property with the call's arguments, its getter calls the method (for the compound operators).
// - A catch clause with a plain name: `catch (e) {` becomes `catch (e) {e = __jscriptCatch__(e);`, which gives
//   an error the engine raised JScript's name, number, description and (German) message.
//
// The rewriting reads the text as the engine does, token by token: strings, comments, templates and regular
// expression literals are never touched, and a slash is told apart as division or the start of a regular
// expression from what precedes it. It only inserts text on the lines it changes, so every line keeps its number.
#pragma once

#include <QString>

namespace script::jscript {

inline constexpr char16_t kPutHelper[] = u"__jscriptPut__";
inline constexpr char16_t kCatchHelper[] = u"__jscriptCatch__";

// The text with every property put through a call and every catch clause rewritten; unchanged when it has none.
[[nodiscard]] QString rewriteSource(const QString& source);

} // namespace script::jscript
