// Process-wide settings of JavaScriptCore, made once before the first engine is created.
#pragma once

namespace script::jscript {

// Leaves out what JScript never had and a plugin could use to escape the time-out: WebAssembly, whose code the
// watchdog cannot interrupt. Must run before the first context group exists; later calls do nothing.
void configureJavaScriptCore();

} // namespace script::jscript
