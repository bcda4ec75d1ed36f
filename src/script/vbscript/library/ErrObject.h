// The Err object: the script's view of the last runtime error (Number, Description, Source, Raise, Clear).
#pragma once

#include "script/vbscript/runtime/Value.h"

namespace vbs {

// What Err shows; the interpreter fills it when an error is resumed past and clears it at procedure exits.
struct ErrState {
    int number = 0;
    QString description;
    QString source;
};

// The Err object over the interpreter's error state, which outlives it.
[[nodiscard]] Ref<Object> makeErrObject(ErrState& state);

} // namespace vbs
