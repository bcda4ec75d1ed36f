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

// ORDER: every instruction once: its name, then what its operands a, b and c mean (the dump prints them by these
// names; an empty text is an operand the instruction does not use).
#define VBS_OPCODES(X)                                                                                                 \
    X(PushConst, "constant", "", "")         /* push constants[a] */                                                   \
    X(PushMissing, "", "", "")               /* push an argument left out */                                           \
    X(LoadLocal, "slot", "", "")             /* push the local (or the caller's variable it refers to) */              \
    X(LoadField, "field", "", "")            /* push a field of Me */                                                  \
    X(LoadGlobal, "name", "", "")            /* push a global variable's value (else as LoadName) */                   \
    X(LoadName, "name", "", "")              /* push names[a], read or called without arguments */                     \
    X(LoadTemp, "temp", "", "")              /* push a hidden local (With object, Select subject) */                   \
    X(StoreTemp, "temp", "", "")             /* pop into a hidden local */                                             \
    X(ClearTemp, "temp", "", "")             /* let go of what a hidden local holds */                                 \
    X(WithBegin, "temp", "", "")             /* pop a With object into a hidden local; Execute and Eval see it */      \
    X(WithEnd, "temp", "", "")               /* let go of the With object */                                           \
    X(LoadWith, "", "", "")                  /* push the With object around an Execute or Eval that runs this */       \
    X(PushRef, "name", "", "")               /* an argument that may be passed ByRef: the variable itself */           \
    X(Me, "", "", "")                        /* push Me */                                                             \
    X(New, "constant", "", "")               /* push a new instance of the class named by constants[a] */              \
    X(CallName, "name", "argc", "call")      /* names[a](args): element, call or default member */                     \
    X(CallBuiltin, "name", "argc", "")       /* a library function */                                                  \
    X(CallMember, "member", "argc", "call")  /* object.member(args); the object lies below the arguments */            \
    X(Index, "argc", "", "")                 /* value(args) for a value that is not a name */                          \
    X(StoreLocal, "slot", "let", "")         /* pop into a local; with let, an object's default value */               \
    X(StoreField, "field", "let", "")        /* pop into a field of Me */                                              \
    X(StoreGlobal, "name", "let", "")        /* pop into a global variable (else as StoreName) */                      \
    X(StoreName, "name", "argc", "mode")     /* names[a](args) = value; the value lies below the arguments */          \
    X(StoreMember, "member", "argc", "mode") /* object.member(args) = value; value, object, arguments */               \
    X(StoreIndex, "argc", "mode", "")        /* value(args) = value for a value that is not a name */                  \
    X(LetValue, "", "", "")                  /* the value a Let stores: an object's default value */                   \
    X(SetValue, "", "", "")                  /* the value a Set stores: it must be an object */                        \
    X(DefaultValue, "", "", "")              /* an object's default value, other values unchanged */                   \
    X(Negate, "", "", "")                                                                                              \
    X(Not, "", "", "")                                                                                                 \
    X(Binary, "op", "", "") /* the operator BinaryOp(a) on the two values on top */                                    \
    X(Is, "", "", "")                                                                                                  \
    X(CaseCompare, "op", "", "") /* subject op test, for Case lists */                                                 \
    X(CaseRange, "", "", "")     /* lower <= subject <= upper, for Case lower To upper */                              \
    X(Pop, "", "", "")                                                                                                 \
    X(Jump, "target", "", "")                                                                                          \
    X(JumpIfFalse, "target", "", "") /* pop a condition; jump when it is not True */                                   \
    X(JumpIfTrue, "target", "", "")                                                                                    \
    X(ForPrep, "name", "temp", "exit")     /* pop start, end, step; set the counter; jump to exit if done */           \
    X(ForNext, "name", "temp", "body")     /* step the counter; jump back to the body unless done */                   \
    X(ForEachPrep, "iterator", "exit", "") /* pop a group; push its first element or jump to exit */                   \
    X(ForEachNext, "iterator", "body", "") /* push the next element and jump back, or go on */                         \
    X(ForEachEnd, "iterator", "", "")      /* let go of the group */                                                   \
    X(OnError, "resume", "", "")           /* On Error Resume Next (a = 1) or GoTo 0 */                                \
    X(DimArray, "name", "bounds", "")      /* Dim with bounds; the bounds lie on the stack */                          \
    X(ReDim, "name", "bounds", "preserve")                                                                             \
    X(Erase, "name", "", "")                                                                                           \
    X(SetConst, "name", "", "") /* pop a constant's value into its slot */                                             \
    X(Raise, "error", "", "")   /* a runtime error the compiler already knows of */                                    \
    X(Return, "", "", "")       /* end of a procedure or text */                                                       \
    X(ReturnValue, "", "", "")  /* end of an Eval expression: pop its value */

enum class Op : std::uint8_t {
#define VBS_OPCODE_ENUM(name, a, b, c) name,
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

[[nodiscard]] const char* opName(Op op);

} // namespace vbs
