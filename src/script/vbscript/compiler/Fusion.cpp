/*
 * Marks, in finished code, each CallName that starts the `d(k) = d(k) + 1` shape so the run loop
 * may update that element in place. markInPlaceUpdates tests every index with updatesInPlace,
 * which checks the six instructions' opcodes and operand counts, that call and store name one
 * variable, that no jump lands inside and all stay in one statement, and that the key is read from
 * one variable both times.
 */
#include "script/vbscript/compiler/Fusion.h"

#include "script/vbscript/compiler/Code.h"

#include <optional>
#include <utility>

namespace vbs {
namespace {

// A variable as the code binds it (a local's or a field's slot, a global's index), for telling whether two names
// or two reads are the same variable; nothing for other bindings.
using Variable = std::pair<Binding::Kind, int>;

std::optional<Variable> variableOf(const Binding& b) {
    switch (b.kind) {
    case Binding::Kind::Local:
    case Binding::Kind::Field:
        return Variable(b.kind, b.slot);
    case Binding::Kind::Global:
        return Variable(b.kind, b.global);
    default:
        return std::nullopt;
    }
}

bool sameVariable(const NameSite& a, const NameSite& b) {
    const auto variable = variableOf(a.binding);
    // Names whose binding is not a variable never match, even when both are Dynamic with the same
    // name.
    return variable && variable == variableOf(b.binding);
}

// The variable an instruction reads.
std::optional<Variable> variableRead(const Code& code, const Instruction& ins) {
    if (ins.op == Op::LoadLocal || ins.op == Op::BorrowLocal) return Variable(Binding::Kind::Local, ins.a);
    if (ins.op != Op::PushRef && ins.op != Op::LoadGlobal) return std::nullopt;
    return variableOf(code.names[std::size_t(ins.a)].binding);
}

bool updatesInPlace(const Code& code, const std::vector<bool>& targets, std::size_t read) {
    const std::vector<Instruction>& at = code.instructions;
    // The key's load sits before the call, so read 0 cannot qualify; with 8 instructions, read 2
    // ends at 7 and passes, read 3 would end at 8 and fails.
    if (read < 1 || read + InPlaceUpdateLength >= at.size()) return false;
    const Instruction& call = at[read];
    const Instruction& store = at[read + InPlaceUpdateLength];
    if (call.op != Op::CallName || call.b != 1 || at[read + 1].op != Op::PushConst || at[read + 2].op != Op::Binary ||
        at[read + 3].op != Op::LetValue || store.op != Op::StoreName || store.b != 1 ||
        !(store.c & store::Subscripted) ||
        !sameVariable(code.names[std::size_t(call.a)], code.names[std::size_t(store.a)]))
        return false;
    // A jump landing inside would enter the sequence midway, and a span crossing statements would
    // break On Error Resume Next.
    for (std::size_t k = read + 1; k <= read + InPlaceUpdateLength; ++k)
        if (targets[k] || code.statementOf[k] != code.statementOf[read]) return false;
    // The key is loaded just before the call and again just before StoreName.
    const auto key = variableRead(code, at[read - 1]);
    return key && key == variableRead(code, at[read + InPlaceUpdateLength - 1]);
}

} // namespace

void markInPlaceUpdates(Code& code, const std::vector<bool>& targets) {
    // assign also clears marks left from an earlier pass.
    code.updatesInPlace.assign(code.instructions.size(), false);
    for (std::size_t k = 0; k < code.instructions.size(); ++k)
        code.updatesInPlace[k] = updatesInPlace(code, targets, k);
}

} // namespace vbs
