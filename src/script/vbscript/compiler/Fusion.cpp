#include "script/vbscript/compiler/Fusion.h"

#include "script/vbscript/compiler/Code.h"

#include <optional>
#include <utility>

namespace vbs {
namespace {

// Whether two names are the same variable, as bound where they were written.
bool sameVariable(const NameSite& a, const NameSite& b) {
    if (a.binding.kind != b.binding.kind) return false;
    switch (a.binding.kind) {
    case Binding::Kind::Local:
    case Binding::Kind::Field:
        return a.binding.slot == b.binding.slot;
    case Binding::Kind::Global:
        return a.binding.global == b.binding.global;
    default:
        return false;
    }
}

// The variable an instruction reads (a local's slot or a global's index), for comparing two reads.
std::optional<std::pair<Binding::Kind, int>> variableRead(const Code& code, const Instruction& ins) {
    if (ins.op == Op::LoadLocal || ins.op == Op::BorrowLocal) return std::pair(Binding::Kind::Local, ins.a);
    if (ins.op != Op::PushRef && ins.op != Op::LoadGlobal) return std::nullopt;
    const Binding& b = code.names[std::size_t(ins.a)].binding;
    if (b.kind == Binding::Kind::Local) return std::pair(b.kind, b.slot);
    if (b.kind == Binding::Kind::Global) return std::pair(b.kind, b.global);
    return std::nullopt;
}

bool updatesInPlace(const Code& code, const std::vector<bool>& jumpTargets, std::size_t read) {
    const std::vector<Instruction>& at = code.instructions;
    if (read < 1 || read + InPlaceUpdateLength >= at.size()) return false;
    const Instruction& call = at[read];
    const Instruction& store = at[read + 5];
    if (call.op != Op::CallName || call.b != 1 || at[read + 1].op != Op::PushConst || at[read + 2].op != Op::Binary ||
        at[read + 3].op != Op::LetValue || store.op != Op::StoreName || store.b != 1 ||
        !(store.c & store::Subscripted) ||
        !sameVariable(code.names[std::size_t(call.a)], code.names[std::size_t(store.a)]))
        return false;
    for (std::size_t k = read + 1; k <= read + InPlaceUpdateLength; ++k)
        if (jumpTargets[k] || code.statementOf[k] != code.statementOf[read]) return false;
    const auto key = variableRead(code, at[read - 1]);
    return key && key == variableRead(code, at[read + 4]);
}

} // namespace

void markInPlaceUpdates(Code& code) {
    const std::vector<bool> targets = jumpTargets(code);
    code.updatesInPlace.assign(code.instructions.size(), false);
    for (std::size_t k = 0; k < code.instructions.size(); ++k)
        code.updatesInPlace[k] = updatesInPlace(code, targets, k);
}

} // namespace vbs
