// Kept apart from the engine: JavaScriptCore's option functions come with GLib's headers, which the Qt code of
// the engine does not need.
#include "EngineOptions.h"

#include <jsc/jsc.h>

namespace script::jscript {

void configureJavaScriptCore() {
    static const bool configured = [] {
        jsc_options_set_boolean("useWasm", FALSE);
        return true;
    }();
    (void)configured;
}

} // namespace script::jscript
