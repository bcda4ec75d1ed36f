// The generator: turns a resolved syntax tree into Code. The tree's nodes say what to emit; the generator owns
// the bookkeeping: the statement table, labels and jumps, hidden locals, the stack depth, the constant and name
// tables, and the loops and With blocks an Exit or a `.member` refers to.
#pragma once

#include "script/vbscript/compiler/Ast.h"

namespace vbs {

class Generator {
public:
    explicit Generator(Code& code, int initialDepth = 0);

    // What a procedure, a module text, an Eval expression or a class's field set-up compiles to.
    static void procedure(Procedure& procedure);
    static void module(Unit& unit);
    static void expression(Unit& unit);
    static void fields(ClassDef& cls);

    // --- emitting (put: `emit` is a Qt keyword)
    // ---------------------------------------------------------------------------------------------
    int put(Op op, int a = 0, int b = 0, int c = 0);
    [[nodiscard]] int here() const { return int(m_code.instructions.size()); }
    // Points the jump at `at` to `target`.
    void patch(int at, int target);
    void patchToHere(const std::vector<int>& jumps);

    void value(Expr& e) { e.generate(*this); }
    void block(Block& b);
    void statement(Stmt& s);
    // A statement entry of its own inside the current statement (an If condition); returns its index.
    int beginPart(int line, int column);
    void endPart(int saved, int resume);
    void setResume(int resume);
    void setResumeOf(int part, int resume);
    [[nodiscard]] int currentPart() const { return m_statement; }

    // Pushes the arguments; with `mayGoByRef`, variables are pushed as references and array elements are given
    // write-backs. Returns the call site's operand (0: none).
    int arguments(ArgList& args, bool mayGoByRef);
    // Stores the value on top of the stack into a target expression.
    void store(Expr& target, int mode);
    [[nodiscard]] static bool storesDirectly(const Expr& target);

    // --- tables -----------------------------------------------------------------------------------------------
    int constant(const Value& v);
    int name(const NameExpr& n);
    int member(const QString& name, const QString& lowerName);

    // --- hidden locals, loops and With blocks ------------------------------------------------------------------
    int allocateTemps(int count);
    void freeTemps(int count);
    int allocateIterator();
    void freeIterator();

    struct Scope {
        enum class Kind : std::uint8_t { For, ForEach, Do, With, Select } kind;
        int slot = -1; // temp (With, Select) or iterator (For Each)
        std::vector<int> exits;
    };
    void pushScope(Scope::Kind kind, int slot = -1) { m_scopes.push_back({kind, slot, {}}); }
    Scope popScope();
    // Exit For / Exit Do: lets go of what the blocks being left hold, then jumps to the end of the loop.
    void exitLoop(Flow flow);
    // The With block `.member` refers to: its temp, or -1 outside any.
    [[nodiscard]] int withTemp() const;
    void withObject(const MemberExpr& m);

private:
    void declarationsThenBody(Block& declarations, Block& body);
    void adjustDepth(Op op, int a, int b);

    Code& m_code;
    bool m_dynamicWith = false;
    int m_statement = -1;
    int m_depth = 0;
    int m_temps = 0;
    int m_iterators = 0;
    std::vector<Scope> m_scopes;
};

} // namespace vbs
