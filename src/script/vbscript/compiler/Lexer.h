// The lexer: VBScript source text to tokens.
#pragma once

#include "script/vbscript/runtime/Value.h"

#include <QString>

#include <vector>

namespace vbs {

// Every keyword once: X(Enum, "spelling", usable as a name). A keyword usable as a name is reserved only in the
// statement that needs it, elsewhere it may name a variable or a procedure (`Dim Step`, `Sub Resume()`).
// clang-format off
#define VBS_KEYWORDS(X)                                                                                                \
    X(And,       "and",       false)                                                                                   \
    X(ByRef,     "byref",     false)                                                                                   \
    X(ByVal,     "byval",     false)                                                                                   \
    X(Call,      "call",      false)                                                                                   \
    X(Case,      "case",      false)                                                                                   \
    X(Class,     "class",     false)                                                                                   \
    X(Const,     "const",     false)                                                                                   \
    X(Default,   "default",   true)                                                                                    \
    X(Dim,       "dim",       false)                                                                                   \
    X(Do,        "do",        false)                                                                                   \
    X(Each,      "each",      false)                                                                                   \
    X(Else,      "else",      false)                                                                                   \
    X(ElseIf,    "elseif",    false)                                                                                   \
    X(Empty,     "empty",     false)                                                                                   \
    X(End,       "end",       false)                                                                                   \
    X(Eqv,       "eqv",       false)                                                                                   \
    X(Erase,     "erase",     false)                                                                                   \
    X(Error,     "error",     true)                                                                                    \
    X(Exit,      "exit",      false)                                                                                   \
    X(Explicit,  "explicit",  true)                                                                                    \
    X(False,     "false",     false)                                                                                   \
    X(For,       "for",       false)                                                                                   \
    X(Function,  "function",  false)                                                                                   \
    X(Get,       "get",       true)                                                                                    \
    X(GoTo,      "goto",      false)                                                                                   \
    X(If,        "if",        false)                                                                                   \
    X(Imp,       "imp",       false)                                                                                   \
    X(In,        "in",        false)                                                                                   \
    X(Is,        "is",        false)                                                                                   \
    X(Let,       "let",       true)                                                                                    \
    X(Loop,      "loop",      false)                                                                                   \
    X(Me,        "me",        false)                                                                                   \
    X(Mod,       "mod",       false)                                                                                   \
    X(New,       "new",       false)                                                                                   \
    X(Next,      "next",      false)                                                                                   \
    X(Not,       "not",       false)                                                                                   \
    X(Nothing,   "nothing",   false)                                                                                   \
    X(Null,      "null",      false)                                                                                   \
    X(On,        "on",        false)                                                                                   \
    X(Option,    "option",    false)                                                                                   \
    X(Or,        "or",        false)                                                                                   \
    X(Preserve,  "preserve",  true)                                                                                    \
    X(Private,   "private",   false)                                                                                   \
    X(Property,  "property",  true)                                                                                    \
    X(Public,    "public",    false)                                                                                   \
    X(Randomize, "randomize", false)                                                                                   \
    X(ReDim,     "redim",     false)                                                                                   \
    X(Resume,    "resume",    true)                                                                                    \
    X(Select,    "select",    false)                                                                                   \
    X(Set,       "set",       false)                                                                                   \
    X(Step,      "step",      true)                                                                                    \
    X(Stop,      "stop",      false)                                                                                   \
    X(Sub,       "sub",       false)                                                                                   \
    X(Then,      "then",      false)                                                                                   \
    X(To,        "to",        false)                                                                                   \
    X(True,      "true",      false)                                                                                   \
    X(Until,     "until",     false)                                                                                   \
    X(Wend,      "wend",      false)                                                                                   \
    X(While,     "while",     false)                                                                                   \
    X(With,      "with",      false)                                                                                   \
    X(Xor,       "xor",       false)
// clang-format on

enum class Keyword : std::uint8_t {
    // Being first, None has the value 0 and each keyword's value is its position in VBS_KEYWORDS
    // plus one; isUsableAsName's table relies on that offset.
    None,
#define VBS_KEYWORD_ENUM(name, text, usableAsName) name,
    // Expanding the one list that also builds the lexer's spelling table and the usable-as-name
    // table keeps all three in the same order. A keyword is added by adding one X line to
    // VBS_KEYWORDS.
    VBS_KEYWORDS(VBS_KEYWORD_ENUM)
#undef VBS_KEYWORD_ENUM
};

// Blanks, comments and line continuations never become tokens; the parser sees only these kinds.
enum class Tok : std::uint8_t {
    End,        // end of the text
    // The parser tells the two forms apart by this text alone (atColon, atLineEnd). Inside a
    // single-line If a ':' is consumed between statements, while a line end is left for the If.
    NewLine,    // end of a statement: a line end, or ':' (then Token::text is ":")
    // Keywords are matched case-insensitively, but Token::text keeps the spelling as written, so
    // error positions and names keep the user's case. True, False, Empty, Null and Nothing also
    // arrive here; the parser turns them into literals.
    Identifier, // also keywords (see Token::keyword)
    // Strings hold their text with doubled quotes collapsed. Numbers are a Double when written
    // with a fraction or exponent, otherwise a whole number. `&H`/`&O` literals are an Integer, a
    // Long or a whole number according to their digits and a trailing '&'.
    Literal,    // number, string or date literal (Token::value)
    LParen,
    RParen,
    Comma,
    // The lexer decides this from the previous token and from whether a blank came between: `a.b`
    // and `f(1).b` give Dot, `a .b` does not.
    Dot,     // a '.' directly after a name, ')' or ']': member access
    // Given to a '.' after a blank, at a line start or at the text's start; the parser reads it as
    // a member of the object of the enclosing With.
    WithDot, // a '.' that starts a member of the With object
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    // Only when no hex or octal digit follows as a radix literal: `"a" &hits` gives Amp, while
    // `&H1F` is a literal.
    Amp,
    // The parser reads Eq as assignment when it follows a statement's target, and as a comparison
    // inside an expression.
    Eq,
    // Also produced by the old spelling `><`.
    Ne,
    Lt,
    Gt,
    // Also produced by `=<`.
    Le,
    // Also produced by `=>`.
    Ge,
};

// True for the keywords that may also name a variable or a procedure.
[[nodiscard]] bool isUsableAsName(Keyword k);

// One lexed unit. The parser keeps references to tokens in its vector, which it never resizes
// after construction.
struct Token {
    // A default-built Token is End; push sets the kind explicitly.
    Tok kind = Tok::End;
    Keyword keyword = Keyword::None; // for identifiers that spell a keyword (bracketed names never do)
    // For bracketed names the text between the brackets, without them; for ':' NewLines the text
    // ":"; empty for the other kinds.
    QString text;                    // identifier as written
    Value value;                     // literal
    // One-based position of the token's first character. The column counts QChar units from the
    // start of its line.
    int line = 1;
    int column = 1;
    // False for every non-Identifier token, and for bracketed names, because their keyword is
    // None: `[Dim]` is never is(Keyword::Dim).
    [[nodiscard]] bool is(Keyword k) const { return kind == Tok::Identifier && keyword == k; }
};

// Splits the whole text into tokens; throws a compile ScriptException with line and column.
[[nodiscard]] std::vector<Token> tokenize(const QString& source);

} // namespace vbs
