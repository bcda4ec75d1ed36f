// The lexer: VBScript source text to tokens.
#pragma once

#include "script/vbscript/runtime/Value.h"

#include <QString>

#include <vector>

namespace vbs {

// Keywords, each defined once: X(Enum, "spelling").
#define VBS_KEYWORDS(X)                                                                                                \
    X(And, "and")                                                                                                      \
    X(ByRef, "byref")                                                                                                  \
    X(ByVal, "byval")                                                                                                  \
    X(Call, "call")                                                                                                    \
    X(Case, "case")                                                                                                    \
    X(Class, "class") X(Const, "const") X(Default, "default") X(Dim, "dim") X(Do, "do") X(Each, "each")                \
        X(Else, "else") X(ElseIf, "elseif") X(Empty, "empty") X(End, "end") X(Eqv, "eqv") X(Erase, "erase")            \
            X(Error, "error") X(Exit, "exit") X(Explicit, "explicit") X(False, "false") X(For, "for")                  \
                X(Function, "function") X(Get, "get") X(GoTo, "goto") X(If, "if") X(Imp, "imp") X(In, "in")            \
                    X(Is, "is") X(Let, "let") X(Loop, "loop") X(Me, "me") X(Mod, "mod") X(New, "new") X(Next, "next")  \
                        X(Not, "not") X(Nothing, "nothing") X(Null, "null") X(On, "on") X(Option, "option")            \
                            X(Or, "or") X(Preserve, "preserve") X(Private, "private") X(Property, "property")          \
                                X(Public, "public") X(Randomize, "randomize") X(ReDim, "redim") X(Resume, "resume")    \
                                    X(Select, "select") X(Set, "set") X(Step, "step") X(Stop, "stop") X(Sub, "sub")    \
                                        X(Then, "then") X(To, "to") X(True, "true") X(Until, "until") X(Wend, "wend")  \
                                            X(While, "while") X(With, "with") X(Xor, "xor")

enum class Keyword : std::uint8_t {
    None,
#define VBS_KEYWORD_ENUM(name, text) name,
    VBS_KEYWORDS(VBS_KEYWORD_ENUM)
#undef VBS_KEYWORD_ENUM
};

enum class Tok : std::uint8_t {
    End,        // end of the text
    NewLine,    // end of a statement: a line end, or ':' (then Token::text is ":")
    Identifier, // also keywords (see Token::keyword)
    Literal,    // number, string or date literal (Token::value)
    LParen,
    RParen,
    Comma,
    Dot,     // a '.' directly after a name, ')' or ']': member access
    WithDot, // a '.' that starts a member of the With object
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
};

struct Token {
    Tok kind = Tok::End;
    Keyword keyword = Keyword::None; // for identifiers that spell a keyword (bracketed names never do)
    QString text;                    // identifier as written
    Value value;                     // literal
    int line = 1;
    int column = 1;
    [[nodiscard]] bool is(Keyword k) const { return kind == Tok::Identifier && keyword == k; }
};

// Splits the whole text into tokens; throws a compile ScriptException with line and column.
[[nodiscard]] std::vector<Token> tokenize(const QString& source);

} // namespace vbs
