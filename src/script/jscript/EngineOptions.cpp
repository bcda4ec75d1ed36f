// Kept apart from the engine: JavaScriptCore's option functions come with GLib's headers, which the Qt code of
// the engine does not need.
#include "EngineOptions.h"

#include <jsc/jsc.h>

namespace script::jscript {

void configureJavaScriptCore() {
    static const bool configured = [] {
        jsc_options_set_boolean("useWasm", FALSE);
        // The watchdog stops a script through a trap. With signal-based traps a helper thread of the engine keeps
        // signalling the program's thread until the trap is served, which only happens in script code: while the
        // VBScript plugins or the host run, that is a thousand signals a second for nothing. Polled traps are
        // served at the checks the compiled script code makes anyway.
        jsc_options_set_boolean("usePollingTraps", TRUE);
        return true;
    }();
    (void)configured;
}

} // namespace script::jscript
