// The compact form the interpreter runs. Every procedure, every text given to AddCode, Execute or ExecuteGlobal,
// every Eval expression and every class's field set-up becomes one Code: a flat array of 16-byte instructions over
// a small value stack, with side tables for the constants, names, members and calls the instructions use. Names
// arrive already bound to slots, so nothing is looked up by name while the code runs. Once a text's code exists
// its syntax tree is dropped.
#pragma once

#include "script/vbscript/library/Builtins.h"
#include "script/vbscript/runtime/Operators.h"

#include <QString>

#include <memory>
#include <vector>

namespace vbs {

struct Procedure;

// Where a name lives, decided by the resolver.
struct Binding {
    enum class Kind : std::uint8_t {
        Unresolved,
        Local,    // slot of the running procedure's frame
        Global,   // entry of the global module (variable, constant, procedure, host object, ...)
        Dynamic,  // undeclared in a procedure: the global if one exists when it runs, else an implicit local
        Field,    // field of Me
        Member,   // method or property of Me's class, called without Me.
        Builtin,  // a function of the library
        Constant, // a constant of the library
    };
    Kind kind = Kind::Unresolved;
    int slot = -1;   // Local, Dynamic (local part), Field, Member
    int global = -1; // Global, Dynamic
    const BuiltinFunction* builtin = nullptr;
    const Value* constant = nullptr;
};

// Every instruction once: X(name, stack effect, jump operand, operand a, b, c).
// - The stack effect is how many values the instruction leaves on the stack minus how many it takes, written over
//   its operands `a` and `b`, on the path that goes on to the next instruction (ForEachPrep, which pops the group
//   and pushes its first element, is 0; ForEachNext, which pushes the next element only when it jumps back, too).
//   The generator counts the stack depth with it; every instruction must have one.
// - The jump operand (None, A, B or C) holds the target of an instruction that jumps; the generator patches it.
// - Operands a, b and c are named as the listing prints them; an empty text is an operand the instruction does not
//   use.
// clang-format off
#define VBS_OPCODES(X)                                                                                                 \
    X(PushConst,    1,        None, "constant", "", "")         /* push constants[a] */                               \
    X(PushMissing,  1,        None, "", "", "")                 /* push an argument left out */                       \
    X(LoadLocal,    1,        None, "slot", "", "")             /* push the local (or the caller's variable it is) */ \
    X(BorrowLocal,  1,        None, "slot", "", "")             /* LoadLocal read only by a built-in (Borrowing) */   \
    X(LoadField,    1,        None, "field", "", "")            /* push a field of Me */                              \
    X(LoadGlobal,   1,        None, "name", "", "")             /* push a global variable's value (else LoadName) */  \
    X(LoadName,     1,        None, "name", "", "")             /* push names[a], read or called without arguments */ \
    X(LoadTemp,     1,        None, "temp", "", "")             /* push a hidden local (With object, Select subject) */\
    X(StoreTemp,    -1,       None, "temp", "", "")             /* pop into a hidden local */                         \
    X(ClearTemp,    0,        None, "temp", "", "")             /* let go of what a hidden local holds */             \
    X(WithBegin,    -1,       None, "temp", "", "")             /* pop a With object into a hidden local */           \
    X(WithEnd,      0,        None, "temp", "", "")             /* let go of the With object */                       \
    X(LoadWith,     1,        None, "", "", "")                 /* push the With object around an Execute or Eval */  \
    X(PushRef,      1,        None, "name", "", "")             /* a possible ByRef argument: the variable itself */  \
    X(Me,           1,        None, "", "", "")                 /* push Me */                                         \
    X(New,          1,        None, "constant", "", "")         /* push a new instance of the class constants[a] */   \
    X(CallName,     1 - b,    None, "name", "argc", "call")     /* names[a](args): element, call or default member */ \
    X(CallBuiltin,  1 - b,    None, "name", "argc", "")         /* a library function */                              \
    X(CallMember,   -b,       None, "member", "argc", "call")   /* object.member(args); the object is below them */   \
    X(Index,        -a,       None, "argc", "", "")             /* value(args) for a value that is not a name */      \
    X(StoreLocal,   -1,       None, "slot", "let", "")          /* pop into a local; with let, a default value */     \
    X(StoreField,   -1,       None, "field", "let", "")         /* pop into a field of Me */                          \
    X(StoreGlobal,  -1,       None, "name", "let", "")          /* pop into a global variable (else StoreName) */     \
    X(StoreName,    -(b + 1), None, "name", "argc", "mode")     /* names[a](args) = value; value below the args */    \
    X(StoreMember,  -(b + 2), None, "member", "argc", "mode")   /* object.member(args) = value; value, object, args */ \
    X(StoreIndex,   -(a + 2), None, "argc", "mode", "")         /* value(args) = value for a value that is no name */ \
    X(LetValue,     0,        None, "", "", "")                 /* the value a Let stores: an object's default */     \
    X(SetValue,     0,        None, "", "", "")                 /* the value a Set stores: it must be an object */    \
    X(DefaultValue, 0,        None, "", "", "")                 /* an object's default value, others unchanged */     \
    X(Negate,       0,        None, "", "", "")                                                                       \
    X(Not,          0,        None, "", "", "")                                                                       \
    X(Binary,       -1,       None, "op", "", "")               /* the operator BinaryOp(a) on the top two values */  \
    X(Is,           -1,       None, "", "", "")                                                                       \
    X(CaseCompare,  -1,       None, "op", "", "")               /* subject op test, for Case lists */                 \
    X(CaseRange,    -2,       None, "", "", "")                 /* lower <= subject <= upper, for Case x To y */      \
    X(Pop,          -1,       None, "", "", "")                                                                       \
    X(Jump,         0,        A,    "target", "", "")                                                                 \
    X(JumpIfFalse,  -1,       A,    "target", "", "")           /* pop a condition; jump when it is not True */       \
    X(JumpIfTrue,   -1,       A,    "target", "", "")                                                                 \
    X(ForPrep,      -3,       C,    "name", "temp", "exit")     /* pop start, end, step; set the counter; or exit */  \
    X(ForNext,      0,        C,    "name", "temp", "body")     /* step the counter; back to the body unless done */  \
    X(ForEachPrep,  0,        B,    "iterator", "exit", "")     /* pop a group; push its first element or exit */     \
    X(ForEachNext,  0,        B,    "iterator", "body", "")     /* push the next element and jump back, or go on */   \
    X(ForEachEnd,   0,        None, "iterator", "", "")         /* let go of the group */                             \
    X(OnError,      0,        None, "resume", "", "")           /* On Error Resume Next (a = 1) or GoTo 0 */          \
    X(DimArray,     -b,       None, "name", "bounds", "")       /* Dim with bounds; the bounds lie on the stack */    \
    X(ReDim,        -b,       None, "name", "bounds", "preserve")                                                     \
    X(Erase,        0,        None, "name", "", "")                                                                   \
    X(SetConst,     -1,       None, "name", "", "")             /* pop a constant's value into its slot */            \
    X(Raise,        0,        None, "error", "", "")            /* a runtime error the compiler already knows of */   \
    X(Return,       0,        None, "", "", "")                 /* end of a procedure or text */                      \
    X(ReturnValue,  -1,       None, "", "", "")                 /* end of an Eval expression: pop its value */
// clang-format on

enum class Op : std::uint8_t {
#define VBS_OPCODE_ENUM(name, effect, jump, a, b, c) name,
    VBS_OPCODES(VBS_OPCODE_ENUM)
#undef VBS_OPCODE_ENUM
};

struct Instruction {
    Op op;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};
static_assert(sizeof(Instruction) == 16);

// A name the code reads, calls, assigns or passes ByRef, with what the resolver decided about it.
struct NameSite {
    QString name;
    Binding binding;
    bool explicitDeclarations = false; // Option Explicit was in force where the name was written
    bool asStatement = false;          // a call statement: its value is not needed
};

// object.member: the name, and the member id found last time for objects with the same member table.
struct MemberSite {
    QString name;
    QString lowerName;
    const void* cachedTable = nullptr;
    int cachedId = -1;
};

struct Code;

// How a store treats the value: Let or Set (for Property Let/Set), or Set exactly when the value is an object
// (For Each elements and write-backs). `Subscripted` marks a name written with parentheses.
namespace store {
constexpr int Let = 0;
constexpr int Set = 1;
constexpr int SetIfObject = 2;
constexpr int Subscripted = 4;
} // namespace store

// A call whose arguments include array elements that may go ByRef to a script procedure (c of CallName and
// CallMember is its index + 1). Such an element is copied in, and after the call `writeBack` stores the final
// value into the element again.
struct CallSite {
    struct ElementArgument {
        int argument = 0;
        NameSite base;                   // the array variable, without subscripts
        std::shared_ptr<Code> writeBack; // runs with the value on its stack
    };
    std::vector<ElementArgument> elements;
};

// A statement's place in the code: where it is in the source, and where On Error Resume Next goes on when one
// of its instructions fails.
struct StatementInfo {
    int line = 0;
    int column = 0;
    int start = 0;
    int resume = 0;
    int depth = 0; // values on the stack when it starts (0 except in a write-back)
};

struct Code {
    std::vector<Instruction> instructions;
    std::vector<int> statementOf; // one entry per instruction
    std::vector<StatementInfo> statements;
    std::vector<Value> constants;
    std::vector<NameSite> names;
    std::vector<MemberSite> members;
    std::vector<CallSite> calls;
    // True at a CallName that reads d(k) in `d(k) = d(k) <operator> constant` (Fusion.h).
    std::vector<bool> updatesInPlace;
    int temps = 0;     // hidden locals: With objects, Select subjects, For bounds
    int iterators = 0; // For Each groups being walked
    int maxStack = 0;
    bool fragment = false; // a write-back: its errors belong to the statement that made the call
    QString sourceName;    // the script file it was compiled from; "" for text given to Execute or Eval

    [[nodiscard]] bool empty() const { return instructions.empty(); }
    // One instruction per line: offset, statement line, name, operands and what they refer to.
    [[nodiscard]] QString dump() const;

private:
    [[nodiscard]] QString operandText(const char* kind, int value) const;
};

// The operand an instruction's jump target is in.
enum class JumpOperand : std::uint8_t { None, A, B, C };

[[nodiscard]] const char* opName(Op op);
// How an instruction with operands a and b changes the stack depth (VBS_OPCODES).
[[nodiscard]] int stackEffect(Op op, int a, int b);
[[nodiscard]] JumpOperand jumpOperand(Op op);
// For each instruction (and the end), whether some jump goes there.
[[nodiscard]] std::vector<bool> jumpTargets(const Code& code);

} // namespace vbs
