// The JScript engine: ScriptControl over JavaScriptCore.
//
// Owns one JavaScriptCore context per engine instance, the wrapping of host QObjects for scripts, the error
// reporting in JScript's numbers and German texts, the time-out, and the compatibility objects plugins written
// for JScript rely on (ActiveXObject with Scripting.Dictionary, Enumerator, VBArray), and JScript 5.8's behaviour
// where the engine's differs visibly (SourceRewriter, ErrorConstructors, the language prelude). It never reaches
// files, processes or the network by itself; objects that do come only from script::ObjectFactory.
#pragma once

#include "script/ScriptControl.h"

#include <memory>

namespace script {

[[nodiscard]] std::unique_ptr<ScriptControl> createJScriptEngine();

} // namespace script
