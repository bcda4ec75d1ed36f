#include "script/vbscript/compiler/Borrowing.h"

#include "script/vbscript/compiler/Code.h"

#include <optional>
#include <vector>

namespace vbs {
namespace {

// How many values an instruction takes and leaves, for the instructions that may stand between a borrowed load
// and its reader; nothing for all others, which end the search.
struct Effect {
    int takes = 0;
    int leaves = 0;
};

std::optional<Effect> passiveEffect(const Instruction& ins) {
    switch (ins.op) {
    case Op::PushConst:
    case Op::PushMissing:
    case Op::LoadLocal:
    case Op::BorrowLocal:
    case Op::LoadField:
    case Op::LoadGlobal:
    case Op::LoadName:
    case Op::LoadTemp:
    case Op::Me:
        return Effect{0, 1};
    case Op::Negate:
    case Op::Not:
    case Op::DefaultValue:
        return Effect{1, 1};
    case Op::Binary:
    case Op::Is:
        return Effect{2, 1};
    default:
        return std::nullopt;
    }
}

const BuiltinFunction* builtinOf(const Code& code, const Instruction& ins) {
    return code.names[std::size_t(ins.a)].binding.builtin;
}

// Whether the value LoadLocal at `at` pushes is read only by a built-in call or a store's key, with nothing in
// between that could assign the variable.
bool onlyReadInPlace(const Code& code, const std::vector<bool>& targets, std::size_t at) {
    int above = 0; // values pushed on top of the loaded one
    for (std::size_t k = at + 1; k < code.instructions.size(); ++k) {
        if (targets[k] || code.statementOf[k] != code.statementOf[at]) return false;
        const Instruction& ins = code.instructions[k];
        if (ins.op == Op::CallBuiltin) {
            const BuiltinFunction* builtin = builtinOf(code, ins);
            if (!builtin || builtin->runsCallerCode) return false;
            if (ins.b > above) return true; // the loaded value is one of its arguments
            above += 1 - ins.b;
            continue;
        }
        if (ins.op == Op::StoreName) // `name(key) = value`: the value lies below the keys
            return ins.b > above && (ins.c & store::Subscripted);
        const std::optional<Effect> effect = passiveEffect(ins);
        if (!effect || effect->takes > above) return false;
        above += effect->leaves - effect->takes;
    }
    return false;
}

} // namespace

void borrowLocals(Code& code, const std::vector<bool>& targets) {
    for (std::size_t k = 0; k < code.instructions.size(); ++k) {
        if (code.instructions[k].op == Op::LoadLocal && onlyReadInPlace(code, targets, k))
            code.instructions[k].op = Op::BorrowLocal;
    }
}

} // namespace vbs
