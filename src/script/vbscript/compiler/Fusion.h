// Fusion: a pass over finished code that marks instruction sequences the run loop does in one step.
//
// `d(k) = d(k) + 1` is how scripts count: the element is read (CallName), the operator applied with a constant, and
// the result stored into the same element (StoreName), with the same variable as the key both times. When `d` holds
// an object whose default member is such a place (the Dictionary's Item), the run loop reads, changes and writes it
// where it lies: one look-up instead of two, and no copies. The mark only says the instructions have that shape;
// the run loop checks the object and the element's value, and takes the instructions one by one otherwise.
#pragma once

#include <vector>

namespace vbs {

struct Code;

// The instructions after a marked CallName that the update in place covers:
// PushConst, Binary, LetValue, the key's load, StoreName.
constexpr int InPlaceUpdateLength = 5;

// `targets`: jumpTargets(code).
void markInPlaceUpdates(Code& code, const std::vector<bool>& targets);

} // namespace vbs
