// The Err object: the script's view of the last runtime error (Number, Description, Source, Raise, Clear).
#pragma once

#include "script/vbscript/runtime/Value.h"

namespace vbs {

// What Err shows; the interpreter fills it when an error is resumed past and clears it at procedure exits.
struct ErrState {
    int number = 0;
    QString description;
    QString source;
    QString helpFile;
    int helpContext = 0;
};

// The VBScript error number a number given to Err.Raise stands for: 1..65535 as they are, a COM status code
// (HRESULT) of the VBScript facility (0x800A####) or a known COM error as its VBScript error, other status codes
// (vbObjectError + n) as they are; 0 and numbers above 65535 are an invalid call (5).
[[nodiscard]] int raisedErrorNumber(std::int32_t number);

// The Err object over the interpreter's error state, which outlives it.
[[nodiscard]] Ref<Object> makeErrObject(ErrState& state);

} // namespace vbs
