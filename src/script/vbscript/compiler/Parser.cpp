/*
 * Builds the syntax tree of a script, a Unit, from the lexer's tokens by recursive descent.
 * parseProgram and parseExpression tokenize the whole text first. A Parser then walks the tokens
 * and fills the Unit: top-level statements go into body, procedures and classes into their lists,
 * declared module names into globalVariables. Context is kept in members: the current procedure
 * and class decide where declare puts a name, loop depths gate Exit statements, and m_inlineIf
 * makes statements stop at the line end inside a single-line If. Binary precedence comes from the
 * VBS_BINARY_OPERATORS table. NestingGuard and the chain counters refuse text that would recurse
 * too deep, and errors throw a ScriptException at the offending token.
 */
#include "script/vbscript/compiler/Parser.h"

#include "script/vbscript/compiler/Lexer.h"

#include <utility>

namespace vbs {
namespace {

// How deep blocks and parenthesised expressions may nest before the text is refused; keeps the recursive
// parser (and the code generator walking the tree) well inside the native stack.
constexpr int MaxNesting = 200;
// Longest chain of operators (`a & b & c ...`) or member accesses (`a.b.c ...`) in one expression.
constexpr int MaxChain = 2000;

// The parser's view of VBS_BINARY_OPERATORS: the token that spells each operator and its precedence level.
struct OperatorToken {
    // The implicit conversions let the table's token column hold either a Tok, for symbols, or a
    // Keyword; a Keyword becomes an Identifier token carrying that keyword.
    constexpr OperatorToken(Tok symbol) : token(symbol) {}                           // NOLINT: the table's column
    constexpr OperatorToken(Keyword word) : token(Tok::Identifier), keyword(word) {} // NOLINT: the table's column
    Tok token;
    Keyword keyword = Keyword::None;
};
struct OperatorLevel {
    OperatorToken spelled;
    BinaryOp op;
    int level;
};
// levelOf reads the row at size_t(op), so its result is right only when the rows follow BinaryOp's
// order.
constexpr OperatorLevel Operators[] = {
#define VBS_OPERATOR_LEVEL(name, spelling, token, precedence) {OperatorToken(token), BinaryOp::name, precedence},
    VBS_BINARY_OPERATORS(VBS_OPERATOR_LEVEL)
#undef VBS_OPERATOR_LEVEL
};
constexpr int levelOf(BinaryOp op) {
    return Operators[std::size_t(op)].level;
}
// Between And and the comparisons, `Not a = b` parses as Not (a = b). In `Not a And b` the operand
// stops at And, giving (Not a) And b.
constexpr int NotLevel = 6; // unary Not sits between And and the comparisons
constexpr int ComparisonLevel = levelOf(BinaryOp::Eq);
constexpr int PowLevel = levelOf(BinaryOp::Pow);
// Example: `-2 ^ 2` reads `-2` at this level before '^' is seen, so the tree is (-2) ^ 2.
constexpr int OperandLevel = PowLevel + 1; // a signed operand: unary minus binds tighter than ^
static_assert(levelOf(BinaryOp::And) < NotLevel && NotLevel < ComparisonLevel);

// Linear scan, first match wins. A symbol row matches any token of its kind; a keyword row needs
// an Identifier with the same keyword, so a plain name never matches `Mod` or `And`.
const OperatorLevel* binaryOperator(const Token& t) {
    for (const OperatorLevel& o : Operators)
        if (o.spelled.token == t.kind && (o.spelled.keyword == Keyword::None || o.spelled.keyword == t.keyword))
            return &o;
    return nullptr;
}

class Parser {
public:
    // The tokens are owned by the Parser; the Unit is filled in place.
    Parser(std::vector<Token> tokens, Unit& unit) : m_toks(std::move(tokens)), m_unit(unit) {}

    // program -> { declaration | statement } End
    void program() {
        skipNewLines();
        if (at(Keyword::Option)) {
            advance();
            expect(Keyword::Explicit, Err::SyntaxError);
            m_unit.explicitDeclarations = true;
            endOfStatement();
        }
        skipNewLines();
        while (peek().kind != Tok::End) {
            topLevel();
            skipNewLines();
        }
    }

    // The whole text must be one expression; blank lines and ':' around it are skipped, anything
    // else left over throws ExpectedEndOfStatement.
    ExprPtr soleExpression() {
        skipNewLines();
        ExprPtr e = expression();
        skipNewLines();
        if (peek().kind != Tok::End) fail(Err::ExpectedEndOfStatement);
        return e;
    }

private:
    // --- token access -----------------------------------------------------------------------------------------
    const Token& peek(std::size_t ahead = 0) const { return m_toks[std::min(m_pos + ahead, m_toks.size() - 1)]; }
    // m_pos may grow past the vector's size, but every read stays clamped to the final End token.
    const Token& advance() { return m_toks[std::min(m_pos++, m_toks.size() - 1)]; }
    bool at(Keyword k) const { return peek().is(k); }
    bool at(Tok k) const { return peek().kind == k; }
    bool accept(Keyword k) {
        if (!at(k)) return false;
        advance();
        return true;
    }
    bool accept(Tok k) {
        if (!at(k)) return false;
        advance();
        return true;
    }
    void expect(Keyword k, Err error) {
        if (!accept(k)) fail(error);
    }
    void expect(Tok k, Err error) {
        if (!accept(k)) fail(error);
    }
    [[noreturn]] void fail(Err error) const { failAt(error, peek()); }
    [[noreturn]] static void failAt(Err error, const Token& t) {
        ScriptException e(error);
        e.line = t.line;
        e.column = t.column;
        throw e;
    }
    // The end of a line (the text's end included), as opposed to a ':' between statements.
    bool atLineEnd() const { return at(Tok::End) || (at(Tok::NewLine) && peek().text != u":"); }
    bool atColon() const { return at(Tok::NewLine) && peek().text == u":"; }
    // Where a statement may end: a line end, a ':', the End that closes its block on the same line
    // (`WScript.Echo "hi" End Sub`), and inside a single-line If its Else.
    bool atEndOfStatement() const {
        // Only tests, never consumes, so a caller can check and decide who consumes the separator.
        return at(Tok::NewLine) || at(Tok::End) || at(Keyword::End) || (m_inlineIf > 0 && at(Keyword::Else));
    }
    // Consumes the separator after a statement. Inside a single-line If only a ':' is consumed: the line end, its
    // Else and a closing End belong to the If.
    void endOfStatement() {
        if (!atEndOfStatement()) fail(Err::ExpectedEndOfStatement);
        // A Keyword End or an inline If's Else is left in place for the enclosing block to read.
        if (atColon() || (m_inlineIf == 0 && at(Tok::NewLine))) advance();
    }
    // Blank lines and empty statements are allowed anywhere; inside a single-line If only up to the line end.
    void skipNewLines() {
        // Inside a single-line If only ':' tokens are skipped, so the line end stays to finish the
        // If.
        while (atColon() || (m_inlineIf == 0 && at(Tok::NewLine)))
            advance();
    }
    // A plain name: an identifier that is not a reserved word.
    QString identifier() {
        // Keywords usable as names pass (`Dim Step`); bracketed names always pass, since their
        // keyword is None. The returned text is the spelling as written.
        const Token& t = peek();
        if (t.kind != Tok::Identifier || (t.keyword != Keyword::None && !isUsableAsName(t.keyword)))
            fail(Err::ExpectedIdentifier);
        advance();
        return t.text;
    }
    // A member name after '.': any word, keywords included.
    QString memberName() {
        // Unlike identifier, reserved words pass too, so `x.End` or `obj.Class` are members.
        const Token& t = peek();
        if (t.kind != Tok::Identifier) fail(Err::ExpectedIdentifier);
        advance();
        return t.text;
    }

    // One shared counter, m_depth, counts blocks, parenthesised expressions and unary operators. A
    // level past MaxNesting (200) throws NestingTooDeep at the current token. binary and postfix
    // also add m_depth to their chain lengths.
    struct NestingGuard {
        explicit NestingGuard(Parser& p) : parser(p) {
            if (++parser.m_depth > MaxNesting) parser.fail(Err::NestingTooDeep);
        }
        ~NestingGuard() { --parser.m_depth; }
        Parser& parser;
    };

    // Every node starts with the line and column of the given token, normally the first token of
    // its construct.
    template <typename T> std::unique_ptr<T> node(const Token& at) {
        auto n = std::make_unique<T>();
        n->line = at.line;
        n->column = at.column;
        return n;
    }

    // --- declarations -----------------------------------------------------------------------------------------
    // topLevel -> [Public|Private] (Sub | Function | Class | Const | names) | Class | statement
    void topLevel() { topLevel(m_unit.body); }
    // `into` receives statements and any array-sizing DimStmt. A module-level `Public Const` goes
    // to globalDims instead, whatever block is being read.
    void topLevel(Block& into) {
        const Token& first = peek();
        if (at(Keyword::Class)) {
            classDeclaration();
            return;
        }
        if (at(Keyword::Sub) || at(Keyword::Function)) {
            procedure(true, false, nullptr);
            return;
        }
        if (at(Keyword::Public) || at(Keyword::Private)) {
            const bool isPublic = advance().is(Keyword::Public);
            const bool isDefault = accept(Keyword::Default);
            // The error points at the Public or Private, not at Default.
            if (isDefault) failAt(Err::DefaultOnlyOnMembers, first);
            if (at(Keyword::Sub) || at(Keyword::Function)) {
                procedure(isPublic, false, nullptr);
                return;
            }
            if (at(Keyword::Const)) {
                constStatement(m_unit.globalDims);
                return;
            }
            if (at(Keyword::Property)) failAt(Err::MustBeInsideClass, peek());
            variableList(into);
            return;
        }
        if (at(Keyword::Property)) fail(Err::MustBeInsideClass);
        if (at(Keyword::Option)) fail(Err::MustBeFirstStatement);
        statement(into);
    }

    // variableList -> name [ '(' [bounds] ')' ] { ',' ... }; declares in the current scope.
    // The arrays among the names are sized by a DimStmt appended to `dims` (none when there are no arrays): in
    // code that is where the Dim stands, so that the array exists from the moment the Dim runs.
    void variableList(Block& dims, bool isPublic = true) {
        // Example: `Dim a, b(3), c(2, 4)` declares a, b and c. The single DimStmt holds b with
        // bound 3 and c with bounds 2 and 4. `Dim d()` adds a target with no bounds. The Dim
        // consumes its statement end before the DimStmt is appended.
        auto dim = node<DimStmt>(peek());
        do {
            const Token& nameToken = peek();
            const QString name = identifier();
            declare(name, false, isPublic);
            if (accept(Tok::LParen)) {
                ReDimStmt::Target target;
                auto variable = node<NameExpr>(nameToken);
                variable->name = name;
                variable->lowerName = name.toLower();
                target.variable = std::move(variable);
                if (!at(Tok::RParen)) {
                    do {
                        target.bounds.push_back(expression());
                    } while (accept(Tok::Comma));
                }
                expect(Tok::RParen, Err::ExpectedCloseParen);
                dim->arrays.push_back(std::move(target));
            }
        } while (accept(Tok::Comma));
        endOfStatement();
        if (!dim->arrays.empty()) dims.push_back(std::move(dim));
    }

    // Three scopes. In a class body outside procedures, the name gets the next field index, and
    // any earlier field, method or accessor of the same name throws NameRedefined. In a procedure
    // it becomes a local, refused when the lowercased name is already a local or is the result
    // name of a Function or Property Get. Otherwise it is appended to the globals without a
    // duplicate check.
    void declare(const QString& name, bool isConstant, bool isPublic = true) {
        if (m_class && !m_proc) {
            const int index = m_class->memberFor(name);
            ClassMember& member = m_class->members[std::size_t(index)];
            if (member.field >= 0 || member.method || member.get || member.let || member.set) fail(Err::NameRedefined);
            member.field = m_class->fieldCount++;
            member.isPublic = isPublic;
            member.isConstant = isConstant;
        } else if (m_proc) {
            const QString lower = name.toLower();
            if (m_proc->locals.contains(lower) || (m_proc->resultSlot >= 0 && lower == m_proc->name.toLower()))
                fail(Err::NameRedefined);
            m_proc->addLocal(name);
        } else {
            m_unit.globalVariables.push_back({name, isConstant});
        }
    }

    // constStatement -> Const name '=' expression { ',' name '=' expression }
    void constStatement(Block& into) {
        // The value is parsed before the name is declared, so the name is not yet in scope while
        // its own value is read.
        const Token& start = advance();
        auto stmt = node<ConstStmt>(start);
        do {
            const Token& nameToken = peek();
            const QString name = identifier();
            expect(Tok::Eq, Err::ExpectedEquals);
            auto target = node<NameExpr>(nameToken);
            target->name = name;
            target->lowerName = name.toLower();
            ExprPtr value = expression();
            declare(name, true);
            stmt->items.emplace_back(std::move(target), std::move(value));
        } while (accept(Tok::Comma));
        endOfStatement();
        into.push_back(std::move(stmt));
    }

    // procedure -> (Sub | Function | Property (Get|Let|Set)) name [ '(' params ')' ] body End (Sub|Function|Property)
    void procedure(bool isPublic, bool isDefault, ClassDef* owner) {
        // `start` is the Sub, Function or Property token. endWord copies its keyword so the
        // closing `End` must repeat the same word.
        const Token& start = advance();
        auto proc = std::make_unique<Procedure>();
        proc->line = start.line;
        proc->isPublic = isPublic;
        proc->isDefault = isDefault;
        proc->owner = owner;
        proc->explicitDeclarations = m_unit.explicitDeclarations;
        Keyword endWord = start.keyword;
        Err missingEnd = Err::ExpectedSub;
        if (start.is(Keyword::Sub)) {
            proc->kind = Procedure::Kind::Sub;
        } else if (start.is(Keyword::Function)) {
            proc->kind = Procedure::Kind::Function;
            missingEnd = Err::ExpectedFunction;
        } else {
            missingEnd = Err::ExpectedProperty;
            if (accept(Keyword::Get))
                proc->kind = Procedure::Kind::PropertyGet;
            else if (accept(Keyword::Let))
                proc->kind = Procedure::Kind::PropertyLet;
            else if (accept(Keyword::Set))
                proc->kind = Procedure::Kind::PropertySet;
            else
                fail(Err::ExpectedLetSetGet);
        }
        proc->name = identifier();
        const bool parenthesised = at(Tok::LParen);
        if (accept(Tok::LParen)) {
            if (!at(Tok::RParen)) {
                do {
                    Parameter param;
                    // Without ByVal the Parameter keeps its own default for byRef; an explicit
                    // ByRef is just consumed.
                    if (accept(Keyword::ByVal))
                        param.byRef = false;
                    else
                        accept(Keyword::ByRef);
                    param.name = identifier();
                    // An array parameter `a()` is accepted; its parentheses are dropped.
                    if (accept(Tok::LParen)) expect(Tok::RParen, Err::ExpectedCloseParen);
                    // Duplicate parameter names are refused by their lowercased spelling: `(a, A)`
                    // throws NameRedefined.
                    if (proc->locals.contains(param.name.toLower())) fail(Err::NameRedefined);
                    proc->addLocal(param.name);
                    proc->params.push_back(param);
                } while (accept(Tok::Comma));
            }
            expect(Tok::RParen, Err::ExpectedCloseParen);
        }
        // A Property Let or Set needs at least one parameter; the error points at the Property
        // token.
        if ((proc->kind == Procedure::Kind::PropertyLet || proc->kind == Procedure::Kind::PropertySet) &&
            proc->params.empty())
            failAt(Err::PropertyLetSetArguments, start);
        // The result is kept in a local with the procedure's name, added after the parameters;
        // declare refuses a Dim of that name.
        if (proc->kind == Procedure::Kind::Function || proc->kind == Procedure::Kind::PropertyGet)
            proc->resultSlot = proc->addLocal(proc->name);
        // `Sub f() statement End Sub`: after the parameter list the body may start on the same line
        if (!parenthesised || atEndOfStatement()) endOfStatement();

        // The loop depths and the inline-If count are zeroed for the body and restored afterwards.
        // An Exit For in the body cannot refer to a For around the declaration, and a single-line
        // If around it does not cut the body at the line end.
        Procedure* outer = m_proc;
        const int outerFor = std::exchange(m_forDepth, 0);
        const int outerDo = std::exchange(m_doDepth, 0);
        const int outerInline = std::exchange(m_inlineIf, 0);
        m_proc = proc.get();
        block(proc->body, {Keyword::End});
        m_proc = outer;
        m_forDepth = outerFor;
        m_doDepth = outerDo;
        m_inlineIf = outerInline;
        expect(Keyword::End, missingEnd);
        // `End Sub` after a Function throws ExpectedFunction, matching the opening word.
        if (!accept(endWord)) fail(missingEnd);
        endOfStatement();

        // A module-level Property is refused only here, after its whole body has been read, at its
        // Property token.
        if (owner) {
            registerMember(*owner, *proc, start);
            owner->procedures.push_back(std::move(proc));
        } else {
            if (proc->kind != Procedure::Kind::Sub && proc->kind != Procedure::Kind::Function)
                failAt(Err::MustBeInsideClass, start);
            m_unit.procedures.push_back(std::move(proc));
        }
    }

    // Class_Initialize and Class_Terminate are matched case-insensitively, must take no
    // parameters, and are still registered as ordinary members below.
    void registerMember(ClassDef& cls, Procedure& proc, const Token& at) {
        const QString lower = proc.name.toLower();
        if (lower == u"class_initialize" || lower == u"class_terminate") {
            if (!proc.params.empty()) failAt(Err::InitTerminateArguments, at);
            (lower == u"class_initialize" ? cls.initialize : cls.terminate) = &proc;
        }
        const int index = cls.memberFor(proc.name);
        ClassMember& member = cls.members[std::size_t(index)];
        Procedure** slot = nullptr;
        switch (proc.kind) {
        case Procedure::Kind::Sub:
        case Procedure::Kind::Function:
            slot = &member.method;
            break;
        case Procedure::Kind::PropertyGet:
            slot = &member.get;
            break;
        case Procedure::Kind::PropertyLet:
            slot = &member.let;
            break;
        case Procedure::Kind::PropertySet:
            slot = &member.set;
            break;
        }
        // Get, Let and Set of one name may coexist. A second accessor of the same kind, a field of
        // that name, or a mix of a method with any accessor throws NameRedefined.
        const bool isMethod = slot == &member.method;
        if (*slot || member.field >= 0 || (isMethod && (member.get || member.let || member.set)) ||
            (!isMethod && member.method))
            failAt(Err::NameRedefined, at);
        *slot = &proc;
        // Each accessor overwrites the visibility, so the last one registered decides it.
        member.isPublic = proc.isPublic;
        if (proc.isDefault) {
            // Several accessors of the same member may each be Default; a Default on a different
            // member throws MultipleDefaults.
            if (cls.defaultMember >= 0 && cls.defaultMember != index) failAt(Err::MultipleDefaults, at);
            cls.defaultMember = index;
        }
    }

    // classDeclaration -> Class name { member } End Class
    void classDeclaration() {
        // The Class keyword is consumed here. m_class is saved and restored so declare sees class
        // scope only while members are read.
        advance();
        auto cls = std::make_unique<ClassDef>();
        cls->name = identifier();
        endOfStatement();
        ClassDef* outer = m_class;
        m_class = cls.get();
        // Each pass reads one member: a procedure with an optional Public or Private and Default,
        // or fields after Dim, Public or Private. The text's end before `End Class` throws
        // ExpectedEnd.
        for (skipNewLines(); !at(Keyword::End); skipNewLines()) {
            if (at(Tok::End)) fail(Err::ExpectedEnd);
            const Token& start = peek();
            bool isPublic = true;
            bool modifier = false;
            bool isDefault = false;
            if (at(Keyword::Public) || at(Keyword::Private)) {
                isPublic = advance().is(Keyword::Public);
                modifier = true;
                if (accept(Keyword::Default)) {
                    if (!isPublic) failAt(Err::DefaultMustBePublic, start);
                    isDefault = true;
                }
            }
            if (at(Keyword::Sub) || at(Keyword::Function) || at(Keyword::Property)) {
                // Property is not consumed yet, so the word after it is peek(1); only `Default
                // Property Get` is allowed.
                if (isDefault && at(Keyword::Property) && !peek(1).is(Keyword::Get))
                    failAt(Err::DefaultOnlyOnGet, start);
                procedure(isPublic, isDefault, cls.get());
            } else if (isDefault) {
                failAt(Err::DefaultOnlyOnMembers, start);
            } else if (accept(Keyword::Dim) || modifier) {
                classFields(*cls, isPublic);
            } else if (at(Keyword::Const)) {
                fail(Err::ExpectedStatement);
            } else {
                fail(Err::ExpectedStatement);
            }
        }
        // Consumes the End that stopped the loop.
        advance();
        expect(Keyword::Class, Err::ExpectedClass);
        endOfStatement();
        m_class = outer;
        m_unit.classes.push_back(std::move(cls));
    }

    // Array sizes of fields go to the class's own fieldDims block.
    void classFields(ClassDef& cls, bool isPublic) { variableList(cls.fieldDims, isPublic); }

    // --- statements -------------------------------------------------------------------------------------------
    // block -> { statement NewLine } until one of `ends` starts a statement
    void block(Block& into, std::initializer_list<Keyword> ends) {
        // The closing keyword in `ends` is not consumed; the caller expects it. Reaching the
        // text's end also returns, and the caller's expect then reports the missing closing word.
        NestingGuard guard(*this);
        for (;;) {
            skipNewLines();
            if (at(Tok::End) || (m_inlineIf > 0 && atLineEnd())) return;
            for (Keyword k : ends)
                if (at(k)) return;
            statement(into);
        }
    }

    void statement(Block& into) {
        const Token& t = peek();
        // A statement starts with a word (keyword or name) or with a WithDot, as in `.Caption =
        // "x"` inside a With.
        if (t.kind != Tok::Identifier && t.kind != Tok::WithDot) fail(Err::ExpectedStatement);
        switch (t.keyword) {
        case Keyword::Dim:
            advance();
            variableList(into);
            return;
        case Keyword::Public:
        case Keyword::Private:
            // Inside a procedure Public and Private are refused. Elsewhere they go through
            // topLevel with the current block, so array Dims land where the declaration stands.
            if (m_proc) fail(Err::ExpectedStatement);
            topLevel(into);
            return;
        case Keyword::Const:
            // A Const inside a nested block still lands in the procedure's dims or in globalDims,
            // not in the block being read.
            constStatement(m_proc ? m_proc->dims : m_unit.globalDims);
            return;
        case Keyword::ReDim:
            into.push_back(reDim());
            return;
        case Keyword::Erase: {
            advance();
            auto stmt = node<EraseStmt>(t);
            stmt->variable = nameOnly();
            endOfStatement();
            into.push_back(std::move(stmt));
            return;
        }
        case Keyword::If:
            into.push_back(ifStatement());
            return;
        case Keyword::Select:
            into.push_back(selectStatement());
            return;
        case Keyword::For:
            // The word after For picks the form; forEachStatement then skips that Each.
            into.push_back(peek(1).is(Keyword::Each) ? forEachStatement() : forStatement());
            return;
        case Keyword::Do:
            into.push_back(doStatement());
            return;
        case Keyword::While:
            into.push_back(whileStatement());
            return;
        case Keyword::With:
            into.push_back(withStatement());
            return;
        case Keyword::Exit:
            into.push_back(exitStatement());
            return;
        case Keyword::On:
            into.push_back(onError());
            return;
        case Keyword::Set:
            // assignment consumes the Set itself; for Let the word is consumed here and assignment
            // starts at the target.
            into.push_back(assignment(true));
            return;
        case Keyword::Let:
            advance();
            into.push_back(assignment(false));
            return;
        case Keyword::Call: {
            advance();
            auto stmt = node<CallStmt>(t);
            stmt->call = postfix();
            endOfStatement();
            // Only a Name callee is marked; a member or index call stays as it is.
            markStatement(*stmt->call);
            into.push_back(std::move(stmt));
            return;
        }
        // Randomize is a reserved word, so it becomes a call to a name "Randomize" with at most
        // one argument, passed without parentheses.
        case Keyword::Randomize: {
            advance();
            auto call = node<NameExpr>(t);
            call->name = QStringLiteral("Randomize");
            call->lowerName = QStringLiteral("randomize");
            call->asStatement = true;
            if (!atEndOfStatement()) {
                call->args.present = true;
                call->args.items.push_back(expression());
            }
            endOfStatement();
            auto stmt = node<CallStmt>(t);
            stmt->call = std::move(call);
            into.push_back(std::move(stmt));
            return;
        }
        // Stop is read and dropped; it adds no statement.
        case Keyword::Stop:
            advance();
            endOfStatement();
            return;
        case Keyword::Sub:
        case Keyword::Function:
            if (m_proc) fail(Err::ExpectedStatement);
            procedure(true, false, nullptr);
            return;
        case Keyword::Class:
            if (m_proc) fail(Err::ExpectedStatement);
            classDeclaration();
            return;
        // No break is needed: fail never returns.
        case Keyword::Loop:
            fail(Err::LoopWithoutDo);
        case Keyword::Next:
            fail(Err::UnexpectedNext);
        case Keyword::Option:
            fail(Err::MustBeFirstStatement);
        // Plain names and Me start either an assignment or a call.
        case Keyword::None:
        case Keyword::Me:
            into.push_back(callOrAssignment());
            return;
        default:
            // Keywords usable as names (Step, Error, Property and so on) may start one too.
            if (!isUsableAsName(t.keyword)) fail(Err::ExpectedStatement);
            into.push_back(callOrAssignment());
            return;
        }
    }

    // A plain variable name (ReDim, Erase, For).
    ExprPtr nameOnly() {
        const Token& t = peek();
        auto name = node<NameExpr>(t);
        name->name = identifier();
        name->lowerName = name->name.toLower();
        return name;
    }

    // reDim -> ReDim [Preserve] name '(' bounds ')' { ',' ... }. ReDim declares the names it sizes, so it works
    // under Option Explicit without a Dim: at module level as globals, in a procedure as locals unless the name is
    // known already (decided once the whole text is read, see Procedure::reDimNames).
    StmtPtr reDim() {
        // Preserve, when present, covers every target of the statement. Each target needs
        // parentheses with at least one bound.
        auto stmt = node<ReDimStmt>(advance());
        stmt->preserve = accept(Keyword::Preserve);
        do {
            ReDimStmt::Target target;
            target.variable = nameOnly();
            const QString& name = static_cast<NameExpr&>(*target.variable).name;
            if (m_proc)
                m_proc->reDimNames.append(name);
            else
                m_unit.globalVariables.push_back({name, false});
            expect(Tok::LParen, Err::ExpectedOpenParen);
            do {
                target.bounds.push_back(expression());
            } while (accept(Tok::Comma));
            expect(Tok::RParen, Err::ExpectedCloseParen);
            stmt->targets.push_back(std::move(target));
        } while (accept(Tok::Comma));
        endOfStatement();
        return stmt;
    }

    // assignment -> [Set] target '=' expression
    StmtPtr assignment(bool isSet) {
        // The node's position is the Set token when there is one. The target goes through postfix,
        // so `a(1).b = x` works.
        const Token& start = peek();
        if (isSet) advance();
        auto stmt = node<AssignStmt>(start);
        stmt->isSet = isSet;
        stmt->target = postfix();
        expect(Tok::Eq, Err::ExpectedEquals);
        stmt->value = expression();
        endOfStatement();
        return stmt;
    }

    // The statement form of a call marks the callee so its value is not asked for.
    static void markStatement(Expr& call) {
        if (call.kind == Expr::Kind::Name) static_cast<NameExpr&>(call).asStatement = true;
    }

    // callOrAssignment -> target '=' expression | callee [arguments]
    StmtPtr callOrAssignment() {
        // The callee is read once with postfix, which also returns the index of its final '('. An
        // '=' then makes it an assignment; otherwise it is a call. If the statement ends there,
        // the parentheses were its argument list. If more follows, as in `f (1) + 2, 3`, the text
        // is read again from `begin` up to that '(', so `f` is the callee and `(1) + 2` its first
        // argument.
        const Token& start = peek();
        const std::size_t begin = m_pos;
        std::size_t lastParen = 0;
        ExprPtr target = postfix(&lastParen);
        if (at(Tok::Eq)) {
            advance();
            auto stmt = node<AssignStmt>(start);
            stmt->target = std::move(target);
            stmt->value = expression();
            endOfStatement();
            return stmt;
        }
        ArgList* args = argumentsOf(*target);
        if (atEndOfStatement()) {
            // `f(x)` as a statement passes one parenthesised (by value) argument; `f(x, y)` is an error.
            if (args && args->present && lastParen != 0) {
                // `f(x, y)` as a statement throws ParenthesesInSubCall at the statement's start;
                // `f()` keeps an empty list.
                if (args->items.size() > 1) failAt(Err::ParenthesesInSubCall, start);
                if (args->items.size() == 1 && args->items[0])
                    args->items[0] = parenthesised(std::move(args->items[0]));
            }
        } else {
            // The arguments follow without parentheses; a leading '(' belongs to the first argument.
            if (lastParen != 0) {
                m_pos = begin;
                target = postfix(nullptr, lastParen);
                args = argumentsOf(*target);
            }
            // A callee that cannot take arguments, or that already has them as in `f(1)(2) 3`,
            // cannot be followed by more arguments.
            if (!args || args->present) fail(Err::ExpectedEndOfStatement);
            args->present = true;
            argumentsWithoutParens(*args);
        }
        endOfStatement();
        auto stmt = node<CallStmt>(start);
        markStatement(*target);
        stmt->call = std::move(target);
        return stmt;
    }

    // Only names, members and index expressions carry argument lists; literals, Me, New and
    // operators give nullptr.
    static ArgList* argumentsOf(Expr& e) {
        switch (e.kind) {
        case Expr::Kind::Name:
            return &static_cast<NameExpr&>(e).args;
        case Expr::Kind::Member:
            return &static_cast<MemberExpr&>(e).args;
        case Expr::Kind::Index:
            return &static_cast<IndexExpr&>(e).args;
        default:
            return nullptr;
        }
    }

    // A unary Plus around the inner expression records that it was written in parentheses.
    // unwrapCallee and the single-argument call case above both rely on this marker.
    ExprPtr parenthesised(ExprPtr inner) {
        auto wrap = std::make_unique<UnaryExpr>();
        wrap->line = inner->line;
        wrap->column = inner->column;
        wrap->op = UnaryExpr::Op::Plus;
        wrap->operand = std::move(inner);
        return wrap;
    }

    // An empty position becomes a null item: `f 1, , 3` gives 1, null, 3, and `f ,` gives two
    // nulls.
    void argumentsWithoutParens(ArgList& args) {
        do {
            if (at(Tok::Comma) || atEndOfStatement())
                args.items.push_back(nullptr);
            else
                args.items.push_back(expression());
        } while (accept(Tok::Comma));
    }

    // ifStatement -> If expr Then NewLine block {ElseIf expr Then block} [Else block] End If
    //              | If expr Then stmts [Else stmts] [End If]        (the single-line form)
    // A ':' right after Then starts the single-line form too. ElseIf and Else may have statements on their own
    // line: they are the first ones of their branch.
    StmtPtr ifStatement() {
        // Anything after Then on the same line, a ':' included, selects the single-line form.
        NestingGuard guard(*this);
        auto stmt = node<IfStmt>(advance());
        ExprPtr condition = expression();
        expect(Keyword::Then, Err::ExpectedThen);
        if (!atLineEnd()) {
            // While m_inlineIf is positive, block, skipNewLines and endOfStatement leave the line
            // end alone, so it ends this If.
            ++m_inlineIf;
            Block body;
            inlineStatements(body);
            stmt->branches.emplace_back(std::move(condition), std::move(body));
            if (accept(Keyword::Else)) inlineStatements(stmt->elseBlock);
            --m_inlineIf;
            // An `End If` may close the single-line form on the same line.
            if (at(Keyword::End) && peek(1).is(Keyword::If)) {
                advance();
                advance();
            }
            // m_inlineIf is already back to the outer value here, so outside any other single-line
            // If the line end is consumed.
            endOfStatement();
            return stmt;
        }
        Block body;
        block(body, {Keyword::ElseIf, Keyword::Else, Keyword::End});
        stmt->branches.emplace_back(std::move(condition), std::move(body));
        while (accept(Keyword::ElseIf)) {
            ExprPtr c = expression();
            expect(Keyword::Then, Err::ExpectedThen);
            Block b;
            block(b, {Keyword::ElseIf, Keyword::Else, Keyword::End});
            stmt->branches.emplace_back(std::move(c), std::move(b));
        }
        if (accept(Keyword::Else)) block(stmt->elseBlock, {Keyword::End});
        expect(Keyword::End, Err::ExpectedEnd);
        expect(Keyword::If, Err::ExpectedIf);
        endOfStatement();
        return stmt;
    }

    // The statements of a single-line If part, separated by ':', up to the line end, an Else or an End. An If
    // among them takes the rest of the line, so an Else belongs to the innermost If.
    void inlineStatements(Block& into) {
        // Example: `If a Then b = 1 : c = 2 Else d = 3` gives the body b = 1 and c = 2, because
        // each endOfStatement consumes only the ':'. The body stops at Else, and the else part d =
        // 3 stops at the line end.
        for (;;) {
            while (atColon())
                advance();
            if (atLineEnd() || at(Keyword::Else) || at(Keyword::End)) return;
            statement(into);
        }
    }

    // selectStatement -> Select Case expr NewLine { Case tests NewLine block } [Case Else block] End Select
    StmtPtr selectStatement() {
        // After the `Select Case` line blank lines are skipped. A statement before the first Case
        // makes the loop end at once, and expect then throws ExpectedEnd.
        NestingGuard guard(*this);
        auto stmt = node<SelectStmt>(advance());
        expect(Keyword::Case, Err::ExpectedCase);
        stmt->subject = expression();
        endOfStatement();
        skipNewLines();
        while (accept(Keyword::Case)) {
            if (accept(Keyword::Else)) {
                stmt->hasElse = true;
                // The separator after `Case Else` is optional, so its body may start on the same
                // line.
                accept(Tok::NewLine);
                block(stmt->elseBlock, {Keyword::End, Keyword::Case});
                // Case Else must be the last case; another Case after it throws ExpectedEnd.
                if (at(Keyword::Case)) fail(Err::ExpectedEnd);
                break;
            }
            SelectStmt::Case c;
            do {
                SelectStmt::Test test;
                if (accept(Keyword::Is)) {
                    const OperatorLevel* op = binaryOperator(peek());
                    // Only comparison operators other than Is may follow `Is`: `Case Is > 3`
                    // works, while `Case Is + 1` and `Case Is Is x` throw SyntaxError.
                    if (!op || op->level != ComparisonLevel || op->op == BinaryOp::Is) fail(Err::SyntaxError);
                    advance();
                    test.kind = SelectStmt::Test::Kind::Compare;
                    test.compareOp = op->op;
                    test.value = expression();
                } else {
                    test.value = expression();
                    if (accept(Keyword::To)) {
                        test.kind = SelectStmt::Test::Kind::Range;
                        test.upper = expression();
                    }
                }
                c.tests.push_back(std::move(test));
            } while (accept(Tok::Comma));
            // A ':' or line end after the tests is optional, so `Case 1: x = 1` puts the statement
            // in that case's body.
            accept(Tok::NewLine);
            block(c.body, {Keyword::End, Keyword::Case});
            stmt->cases.push_back(std::move(c));
        }
        expect(Keyword::End, Err::ExpectedEnd);
        expect(Keyword::Select, Err::ExpectedSelect);
        endOfStatement();
        return stmt;
    }

    // The rest of both For forms: NewLine block Next [name]. Exit For is valid inside the block.
    void loopBody(Block& body) {
        // m_forDepth counts both For forms, so Exit For works in either.
        endOfStatement();
        ++m_forDepth;
        block(body, {Keyword::Next});
        --m_forDepth;
        expect(Keyword::Next, Err::ExpectedNext);
        // The name after Next is consumed only when it is not a keyword, and it is not compared
        // with the loop's counter.
        if (at(Tok::Identifier) && peek().keyword == Keyword::None) advance();
        endOfStatement();
    }

    // forStatement -> For name '=' expr To expr [Step expr] NewLine block Next
    StmtPtr forStatement() {
        NestingGuard guard(*this);
        auto stmt = node<ForStmt>(advance());
        // The counter may be a keyword usable as a name; a reserved word or a non-name throws
        // InvalidForVariable.
        if (!at(Tok::Identifier) || (peek().keyword != Keyword::None && !isUsableAsName(peek().keyword)))
            fail(Err::InvalidForVariable);
        stmt->counter = nameOnly();
        expect(Tok::Eq, Err::ExpectedEquals);
        stmt->from = expression();
        expect(Keyword::To, Err::ExpectedTo);
        stmt->to = expression();
        // Without Step the node's step stays unset.
        if (accept(Keyword::Step)) stmt->step = expression();
        loopBody(stmt->body);
        return stmt;
    }

    // forEachStatement -> For Each name In expr NewLine block Next
    StmtPtr forEachStatement() {
        NestingGuard guard(*this);
        auto stmt = node<ForEachStmt>(advance());
        advance(); // Each
        stmt->element = nameOnly();
        expect(Keyword::In, Err::ExpectedIn);
        stmt->group = expression();
        loopBody(stmt->body);
        return stmt;
    }

    // doStatement -> Do [(While|Until) expr] NewLine block Loop [(While|Until) expr]
    StmtPtr doStatement() {
        NestingGuard guard(*this);
        auto stmt = node<DoStmt>(advance());
        // The condition is tested either at the top or at the bottom, never both: `Do While a ...
        // Loop Until b` throws ExpectedEndOfStatement.
        if (at(Keyword::While) || at(Keyword::Until)) {
            stmt->test = advance().is(Keyword::While) ? DoStmt::Test::While : DoStmt::Test::Until;
            stmt->condition = expression();
        } else if (!atEndOfStatement()) {
            fail(Err::ExpectedWhileUntilOrEnd);
        }
        endOfStatement();
        ++m_doDepth;
        block(stmt->body, {Keyword::Loop});
        --m_doDepth;
        expect(Keyword::Loop, Err::ExpectedLoop);
        if (at(Keyword::While) || at(Keyword::Until)) {
            if (stmt->test != DoStmt::Test::None) fail(Err::ExpectedEndOfStatement);
            stmt->test = advance().is(Keyword::While) ? DoStmt::Test::While : DoStmt::Test::Until;
            // testFirst is set to false only for the bottom form.
            stmt->testFirst = false;
            stmt->condition = expression();
        } else if (!atEndOfStatement()) {
            fail(Err::ExpectedWhileUntilOrEnd);
        }
        endOfStatement();
        return stmt;
    }

    // whileStatement -> While expr NewLine block Wend
    StmtPtr whileStatement() {
        NestingGuard guard(*this);
        // While ... Wend becomes a DoStmt with a While test. m_doDepth is not raised, so an Exit
        // Do inside it needs an enclosing Do.
        auto stmt = node<DoStmt>(advance());
        stmt->test = DoStmt::Test::While;
        stmt->condition = expression();
        endOfStatement();
        block(stmt->body, {Keyword::Wend});
        expect(Keyword::Wend, Err::ExpectedWend);
        endOfStatement();
        return stmt;
    }

    // withStatement -> With expr NewLine block End With
    StmtPtr withStatement() {
        // The lexer gives '.' members inside the body WithDot tokens, which postfix turns into
        // MemberExprs without an object.
        NestingGuard guard(*this);
        auto stmt = node<WithStmt>(advance());
        stmt->object = expression();
        endOfStatement();
        block(stmt->body, {Keyword::End});
        expect(Keyword::End, Err::ExpectedEnd);
        expect(Keyword::With, Err::ExpectedWith);
        endOfStatement();
        return stmt;
    }

    // exitStatement -> Exit (Do | For | Sub | Function | Property)
    StmtPtr exitStatement() {
        // The checks run before the word after Exit is consumed, so errors point at that word.
        // Exit Property fits any Get, Let or Set.
        const Token& start = advance();
        auto stmt = node<ExitStmt>(start);
        const Token& what = peek();
        if (what.is(Keyword::Do)) {
            if (m_doDepth == 0) fail(Err::InvalidExit);
            stmt->flow = Flow::ExitDo;
        } else if (what.is(Keyword::For)) {
            if (m_forDepth == 0) fail(Err::InvalidExit);
            stmt->flow = Flow::ExitFor;
        } else if (what.is(Keyword::Sub) || what.is(Keyword::Function) || what.is(Keyword::Property)) {
            const bool fits = m_proc && ((what.is(Keyword::Sub) && m_proc->kind == Procedure::Kind::Sub) ||
                                         (what.is(Keyword::Function) && m_proc->kind == Procedure::Kind::Function) ||
                                         (what.is(Keyword::Property) && m_proc->kind != Procedure::Kind::Sub &&
                                          m_proc->kind != Procedure::Kind::Function));
            if (!fits) fail(Err::InvalidExit);
            stmt->flow = Flow::ExitProcedure;
        } else {
            fail(Err::InvalidExit);
        }
        advance();
        endOfStatement();
        return stmt;
    }

    // onError -> On Error (Resume Next | GoTo 0)
    StmtPtr onError() {
        // Only two forms are read. After GoTo only a literal that is the whole number 0 passes:
        // `On Error GoTo 1` throws SyntaxError.
        auto stmt = node<OnErrorStmt>(advance());
        expect(Keyword::Error, Err::SyntaxError);
        if (accept(Keyword::Resume)) {
            expect(Keyword::Next, Err::SyntaxError);
            stmt->resumeNext = true;
        } else {
            expect(Keyword::GoTo, Err::SyntaxError);
            if (!at(Tok::Literal) || !peek().value.isWholeNumber() || peek().value.wholeNumber() != 0)
                fail(Err::SyntaxError);
            advance();
        }
        endOfStatement();
        return stmt;
    }

    // --- expressions ------------------------------------------------------------------------------------------
    ExprPtr expression() {
        // Level 1 is the lowest precedence; the guard counts each nested expression.
        NestingGuard guard(*this);
        return binary(1);
    }

    // binary(level) -> binary(level + 1) { op(level) binary(level + 1) }, with the unary operators at their levels
    ExprPtr binary(int level) {
        // Binary operators of one level nest to the left: `a - b - c` is (a - b) - c, and `2 ^ 3 ^
        // 2` is (2 ^ 3) ^ 2, which is 64.
        if (level == NotLevel && at(Keyword::Not)) {
            NestingGuard guard(*this);
            auto n = node<UnaryExpr>(advance());
            n->op = UnaryExpr::Op::Not;
            n->operand = binary(NotLevel);
            return n;
        }
        if (level == OperandLevel) {
            // At this level no binary operator is read; postfix reads the operand.
            if (!at(Tok::Minus) && !at(Tok::Plus)) return postfix();
            NestingGuard guard(*this);
            const Token& t = advance();
            auto n = node<UnaryExpr>(t);
            n->op = t.kind == Tok::Minus ? UnaryExpr::Op::Negate : UnaryExpr::Op::Plus;
            // Signs stack, each with its own guard: `--x` is Negate(Negate(x)).
            n->operand = binary(OperandLevel);
            return n;
        }
        ExprPtr left = binary(level + 1);
        // A chain of operators nests to the left: its length is a nesting depth for evaluation too.
        for (int length = 0;; ++length) {
            const OperatorLevel* op = binaryOperator(peek());
            if (!op || op->level != level) return left;
            // The chain counts as nesting: about 2000 operators in a row, fewer when already
            // nested, throw NestingTooDeep.
            if (length + m_depth > MaxChain) fail(Err::NestingTooDeep);
            auto n = node<BinaryExpr>(advance());
            n->op = op->op;
            n->left = std::move(left);
            n->right = binary(level + 1);
            left = std::move(n);
        }
    }

    // postfix -> primary { '.' name | '(' arguments ')' }. `lastParen` receives the token index of the '(' of the
    // final argument list (0 when the chain does not end with one); parsing stops before token `stopAt`.
    ExprPtr postfix(std::size_t* lastParen = nullptr, std::size_t stopAt = 0) {
        // Literals, the words True, False, Empty, Null and Nothing, and `New Name` return at once,
        // without reading a '.' or '(' after them; `(New C).x` needs the parentheses.
        const Token& start = peek();
        ExprPtr e;
        std::size_t parenAt = 0;
        if (start.kind == Tok::Literal) {
            advance();
            return std::make_unique<LiteralExpr>(start.value);
        }
        if (start.kind == Tok::LParen) {
            advance();
            NestingGuard guard(*this);
            ExprPtr inner = binary(1);
            expect(Tok::RParen, Err::ExpectedCloseParen);
            // The parentheses are kept as the unary Plus marker, so `(a)` and `a` stay
            // distinguishable later.
            e = parenthesised(std::move(inner));
        } else if (start.kind == Tok::WithDot) {
            advance();
            auto m = node<MemberExpr>(start);
            m->name = memberName();
            m->lowerName = m->name.toLower();
            e = std::move(m);
        } else if (start.kind == Tok::Identifier) {
            switch (start.keyword) {
            case Keyword::True:
                advance();
                return std::make_unique<LiteralExpr>(Value::boolean(true));
            case Keyword::False:
                advance();
                return std::make_unique<LiteralExpr>(Value::boolean(false));
            case Keyword::Empty:
                advance();
                return std::make_unique<LiteralExpr>(Value());
            case Keyword::Null:
                advance();
                return std::make_unique<LiteralExpr>(Value::null());
            case Keyword::Nothing:
                advance();
                return std::make_unique<LiteralExpr>(Value::nothing());
            case Keyword::New: {
                advance();
                auto n = node<NewExpr>(start);
                n->className = identifier();
                return n;
            }
            case Keyword::Me:
                advance();
                e = node<MeExpr>(start);
                break;
            case Keyword::Randomize: { // `Call Randomize()`; its value is a type mismatch (`x = Randomize(0)`)
                advance();
                auto n = node<NameExpr>(start);
                n->name = start.text;
                n->lowerName = n->name.toLower();
                e = std::move(n);
                break;
            }
            default: {
                auto n = node<NameExpr>(start);
                n->name = identifier();
                n->lowerName = n->name.toLower();
                e = std::move(n);
                break;
            }
            }
        } else {
            fail(Err::ExpectedExpression);
        }
        for (int length = 0;; ++length) {
            // A re-read from callOrAssignment stops at the '(' that starts the arguments written
            // without parentheses.
            if (stopAt != 0 && m_pos == stopAt) break;
            if (length + m_depth > MaxChain) fail(Err::NestingTooDeep);
            if (at(Tok::Dot)) {
                advance();
                const Token& nameToken = peek();
                auto m = node<MemberExpr>(nameToken);
                m->object = std::move(e);
                m->name = memberName();
                m->lowerName = m->name.toLower();
                e = std::move(m);
                // A member after an argument list resets the marker, so `f(1).x` does not count as
                // ending with one.
                parenAt = 0;
            } else if (at(Tok::LParen)) {
                const std::size_t here = m_pos;
                unwrapCallee(e);
                ArgList* own = argumentsOf(*e);
                // A name or member without arguments yet takes these as its own. One that already
                // has them, or an index expression, is wrapped instead: `a(1)(2)` is an IndexExpr
                // with base `a(1)` and arguments 2.
                if (own && !own->present && e->kind != Expr::Kind::Index) {
                    parenthesisedArguments(*own);
                } else {
                    auto index = node<IndexExpr>(peek());
                    index->base = std::move(e);
                    parenthesisedArguments(index->args);
                    e = std::move(index);
                }
                parenAt = here;
            } else {
                break;
            }
        }
        if (lastParen) *lastParen = parenAt;
        return e;
    }

    // `(F)(21)` calls F with 21: a parenthesised name or member followed by arguments is called with them.
    static void unwrapCallee(ExprPtr& e) {
        if (e->kind != Expr::Kind::Unary) return;
        auto& wrap = static_cast<UnaryExpr&>(*e);
        if (wrap.op != UnaryExpr::Op::Plus || !wrap.operand) return;
        ArgList* inner = argumentsOf(*wrap.operand);
        if (!inner || inner->present || wrap.operand->kind == Expr::Kind::Index) return;
        ExprPtr callee = std::move(wrap.operand);
        e = std::move(callee);
    }

    // Empty positions become null items: `f(1,,3)` gives 1, null, 3. `f()` marks the list present
    // with no items. Items use binary(1), since this guard already counts the level.
    void parenthesisedArguments(ArgList& args) {
        NestingGuard guard(*this);
        advance(); // (
        args.present = true;
        if (accept(Tok::RParen)) return;
        do {
            if (at(Tok::Comma) || at(Tok::RParen))
                args.items.push_back(nullptr);
            else
                args.items.push_back(binary(1));
        } while (accept(Tok::Comma));
        expect(Tok::RParen, Err::ExpectedCloseParen);
    }

    // Never resized after construction, so the Token references kept by the parsing methods stay
    // valid.
    std::vector<Token> m_toks;
    std::size_t m_pos = 0;
    Unit& m_unit;
    // The procedure and class whose body is being read, or null; declare and the statement checks
    // depend on both.
    Procedure* m_proc = nullptr;
    ClassDef* m_class = nullptr;
    // Current nesting counted by NestingGuard; also added to operator and member chain lengths.
    int m_depth = 0;
    int m_forDepth = 0; // enclosing For loops of the current procedure (Exit For needs one)
    int m_doDepth = 0;  // enclosing Do loops (Exit Do needs one)
    int m_inlineIf = 0; // single-line Ifs being read: their statements end at the line end
};

} // namespace

// Any error throws out of program, and the partly filled Unit is freed by its unique_ptr.
std::unique_ptr<Unit> parseProgram(const QString& source) {
    auto unit = std::make_unique<Unit>();
    Parser(tokenize(source), *unit).program();
    return unit;
}

// Only a single expression is accepted; it is stored in the Unit's expression, and the other lists
// are left empty.
std::unique_ptr<Unit> parseExpression(const QString& source) {
    auto unit = std::make_unique<Unit>();
    unit->expression = Parser(tokenize(source), *unit).soleExpression();
    return unit;
}

} // namespace vbs
