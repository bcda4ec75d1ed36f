#include "SourceRewriter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace script::jscript {
namespace {

enum class Kind { Identifier, Number, String, Template, RegExp, Punctuator };

struct Token {
    Kind kind;
    qsizetype start;
    qsizetype end;
    // Whether a slash right after this token starts a regular expression (else it divides).
    bool slashStartsRegExp = false;
    // Whether a `{` right after this token opens a block (else an object literal or an expression's body).
    bool braceOpensBlock = false;
};

// What an open bracket is; a closing bracket takes over what follows it from here.
enum class Open {
    Paren,              // an ordinary parenthesis: arguments, grouping
    Condition,          // the parenthesis after if, while, for or with: a statement follows
    FunctionExpression, // the parameters of a function expression: its body is an expression's
    FunctionStatement,  // the parameters of a function declaration: its body is a statement's
    Square,
    Block,                // a statement block, a function declaration's body, an arrow function's body
    Object,               // an object literal, or a function expression's body: an operand ends with it
    TemplateSubstitution, // `${` inside a template: the template goes on at its `}`
};

struct Bracket {
    Open kind;
    size_t token;         // index of the opening token
    int pendingTernaries; // `?` at this level still waiting for their `:`
};

struct Edit {
    qsizetype position;
    qsizetype removed;
    QString inserted;
};

// Keywords after which a slash starts a regular expression: an operand is still to come.
bool isOperatorKeyword(QStringView word) {
    static constexpr std::array<const char16_t*, 14> words = {u"return", u"typeof", u"instanceof", u"in",     u"new",
                                                              u"delete", u"void",   u"throw",      u"case",   u"do",
                                                              u"else",   u"yield",  u"await",      u"extends"};
    return std::any_of(words.begin(), words.end(), [&](const char16_t* w) { return word == QStringView(w); });
}

bool isAssignmentOperator(QStringView op) {
    static constexpr std::array<const char16_t*, 16> ops = {u"=",   u"+=",  u"-=",   u"*=",  u"/=", u"%=",
                                                            u"<<=", u">>=", u">>>=", u"&=",  u"|=", u"^=",
                                                            u"**=", u"&&=", u"||=",  u"?\?="};
    return std::any_of(ops.begin(), ops.end(), [&](const char16_t* o) { return op == QStringView(o); });
}

// Punctuators, longest first so that the first match is the longest.
constexpr std::array<const char16_t*, 50> kPunctuators = {
    u">>>=", u"...", u"===", u"!==", u"**=", u"<<=", u">>=", u">>>", u"&&=", u"||=", u"?\?=", u"=>", u"==",
    u"!=",   u"<=",  u">=",  u"&&",  u"||",  u"??",  u"?.",  u"++",  u"--",  u"+=",  u"-=",   u"*=", u"/=",
    u"%=",   u"&=",  u"|=",  u"^=",  u"**",  u"<<",  u">>",  u"{",   u"}",   u"(",   u")",    u"[",  u"]",
    u";",    u",",   u"<",   u">",   u"+",   u"-",   u"*",   u"%",   u"&",   u"|",   u"^"};

bool isLineTerminator(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0xA0) || c == QChar(0xFEFF) ||
           (c.unicode() > 0x7F && c.category() == QChar::Separator_Space);
}

bool isIdentifierPart(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'$' || u == u'_' ||
           u == u'\\' || (u > 0x7F && !isSpace(c) && !isLineTerminator(c));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

class Rewriter {
public:
    explicit Rewriter(const QString& source) : m_s(source), m_n(source.size()) {}

    QString run() {
        scanCode();
        if (m_edits.empty()) return m_s;
        std::stable_sort(m_edits.begin(), m_edits.end(),
                         [](const Edit& a, const Edit& b) { return a.position < b.position; });
        QString out;
        out.reserve(m_n + qsizetype(m_edits.size()) * 24);
        qsizetype copied = 0;
        for (const Edit& edit : m_edits) {
            out += QStringView(m_s).mid(copied, edit.position - copied);
            out += edit.inserted;
            copied = edit.position + edit.removed;
        }
        out += QStringView(m_s).mid(copied);
        return out;
    }

private:
    QChar at(qsizetype i) const { return i < m_n ? m_s[i] : QChar(); }
    QStringView text(const Token& t) const { return QStringView(m_s).mid(t.start, t.end - t.start); }
    const Token* previous() const { return m_tokens.empty() ? nullptr : &m_tokens.back(); }
    // An identifier that is a word of the language here, not a property name after a dot.
    bool isKeywordToken(size_t index, QStringView word) const {
        const Token& t = m_tokens[index];
        if (t.kind != Kind::Identifier || text(t) != word) return false;
        return index == 0 || !isMemberDot(m_tokens[index - 1]);
    }
    bool isMemberDot(const Token& t) const {
        return t.kind == Kind::Punctuator && (text(t) == u"." || text(t) == u"?.");
    }
    int& pendingTernaries() { return m_stack.empty() ? m_topTernaries : m_stack.back().pendingTernaries; }

    // Whether what comes now stands where a statement may begin (so `{` opens a block and `function` declares).
    bool atStatementStart() const {
        const Token* p = previous();
        if (!p) return true;
        if (p->kind == Kind::Punctuator) return p->braceOpensBlock;
        if (p->kind != Kind::Identifier) return false;
        const QStringView word = text(*p);
        const size_t index = m_tokens.size() - 1;
        if (index > 0 && isMemberDot(m_tokens[index - 1])) return false;
        if (word == u"else" || word == u"do" || word == u"try" || word == u"finally") return true;
        // `return` followed by a line break ends the statement there.
        if (word == u"return" || word == u"throw" || word == u"yield") return m_newline;
        return !isOperatorKeyword(word);
    }

    void push(Kind kind, qsizetype start, qsizetype end) {
        Token token{kind, start, end};
        const QStringView t = QStringView(m_s).mid(start, end - start);
        switch (kind) {
        case Kind::Identifier:
            token.slashStartsRegExp = isOperatorKeyword(t) && !(previous() && isMemberDot(*previous()));
            break;
        case Kind::Punctuator:
            token.slashStartsRegExp = !(t == u")" || t == u"]" || t == u"}" || t == u"++" || t == u"--");
            break;
        default:
            break;
        }
        m_newline = false;
        m_pendingPut = false;
        m_tokens.push_back(token);
    }

    void scanCode() {
        while (m_i < m_n) {
            const QChar c = m_s[m_i];
            if (isLineTerminator(c)) {
                m_newline = true;
                m_lineStart = true;
                ++m_i;
            } else if (isSpace(c)) {
                ++m_i;
            } else if (c == u'/' && at(m_i + 1) == u'/') {
                skipLine();
            } else if (c == u'/' && at(m_i + 1) == u'*') {
                skipBlockComment();
            } else if (c == u'<' && QStringView(m_s).mid(m_i, 4) == u"<!--") {
                skipLine();
            } else if (c == u'-' && m_lineStart && QStringView(m_s).mid(m_i, 3) == u"-->") {
                skipLine();
            } else {
                m_lineStart = false;
                scanToken();
            }
        }
    }

    void scanToken() {
        const QChar c = m_s[m_i];
        const qsizetype start = m_i;
        if (c == u'"' || c == u'\'') {
            scanString(c);
            push(Kind::String, start, m_i);
        } else if (c == u'`') {
            ++m_i;
            scanTemplate(start);
        } else if (isDigit(c) || (c == u'.' && isDigit(at(m_i + 1)))) {
            scanNumber();
            push(Kind::Number, start, m_i);
        } else if (isIdentifierPart(c)) {
            while (m_i < m_n && isIdentifierPart(m_s[m_i]))
                m_i += m_s[m_i] == u'\\' ? 2 : 1;
            identifier(start);
        } else if (c == u'/') {
            const Token* p = previous();
            if (!p || p->slashStartsRegExp) {
                scanRegExp();
                push(Kind::RegExp, start, m_i);
            } else {
                m_i += at(m_i + 1) == u'=' ? 2 : 1;
                punctuator(start);
            }
        } else {
            m_i += punctuatorLength();
            punctuator(start);
        }
    }

    qsizetype punctuatorLength() const {
        const QStringView rest = QStringView(m_s).mid(m_i, 4);
        for (const char16_t* p : kPunctuators) {
            const QStringView candidate(p);
            if (!rest.startsWith(candidate)) continue;
            // `a?.5:b` is a conditional, not optional chaining.
            if (candidate == u"?." && isDigit(at(m_i + 2))) continue;
            return candidate.size();
        }
        return 1; // `.`, `?`, `:`, `=`, `!`, `~`, `@`, `#` and anything unknown
    }

    void identifier(qsizetype start) {
        const bool afterDot = previous() && isMemberDot(*previous());
        const QStringView word = QStringView(m_s).mid(start, m_i - start);
        if (!afterDot && word == u"function") m_pendingFunction = atStatementStart() ? 2 : 1;
        push(Kind::Identifier, start, m_i);
    }

    void punctuator(qsizetype start) {
        const QStringView p = QStringView(m_s).mid(start, m_i - start);
        if (m_pendingPut && isAssignmentOperator(p)) rewritePut();
        if (p == u"(") {
            openParen(start);
        } else if (p == u"{") {
            openBrace(start);
        } else if (p == u"[") {
            push(Kind::Punctuator, start, m_i);
            m_stack.push_back({Open::Square, m_tokens.size() - 1, 0});
        } else if (p == u")" || p == u"]") {
            close(start);
        } else if (p == u"}") {
            closeBrace(start);
        } else if (p == u"?") {
            ++pendingTernaries();
            push(Kind::Punctuator, start, m_i);
        } else if (p == u":") {
            colon(start);
        } else if (p == u"=>") {
            push(Kind::Punctuator, start, m_i);
            m_tokens.back().braceOpensBlock = true;
        } else if (p == u";") {
            push(Kind::Punctuator, start, m_i);
            m_tokens.back().braceOpensBlock = true;
        } else {
            push(Kind::Punctuator, start, m_i);
        }
    }

    void openParen(qsizetype start) {
        Open kind = Open::Paren;
        if (m_pendingFunction != 0) {
            kind = m_pendingFunction == 2 ? Open::FunctionStatement : Open::FunctionExpression;
            m_pendingFunction = 0;
        } else if (!m_tokens.empty()) {
            const size_t last = m_tokens.size() - 1;
            if (isKeywordToken(last, u"if") || isKeywordToken(last, u"while") || isKeywordToken(last, u"for") ||
                isKeywordToken(last, u"with"))
                kind = Open::Condition;
        }
        push(Kind::Punctuator, start, m_i);
        m_stack.push_back({kind, m_tokens.size() - 1, 0});
    }

    // A function expression's body counts as an object literal: both end an operand.
    void openBrace(qsizetype start) {
        const Open kind = atStatementStart() ? Open::Block : Open::Object;
        push(Kind::Punctuator, start, m_i);
        m_tokens.back().braceOpensBlock = kind == Open::Block;
        m_stack.push_back({kind, m_tokens.size() - 1, 0});
        rewriteCatch();
    }

    void close(qsizetype start) {
        push(Kind::Punctuator, start, m_i);
        if (m_stack.empty() || m_stack.back().kind == Open::Block || m_stack.back().kind == Open::Object ||
            m_stack.back().kind == Open::TemplateSubstitution)
            return; // unbalanced: the engine reports it
        const Bracket open = m_stack.back();
        m_stack.pop_back();
        if (text(m_tokens.back()) != u")") return;
        Token& closing = m_tokens.back();
        closing.slashStartsRegExp = open.kind == Open::Condition;
        // After `)` a brace opens a statement block (if, for, catch, switch, a function declaration's body),
        // or the body of a function expression, which ends an operand.
        closing.braceOpensBlock = open.kind != Open::FunctionExpression;
        if (open.kind != Open::Paren) return;
        // `.Name(...)`: a call of a member, which an assignment operator next would make a property put.
        if (open.token >= 2 && m_tokens[open.token - 1].kind == Kind::Identifier &&
            m_tokens[open.token - 2].kind == Kind::Punctuator && text(m_tokens[open.token - 2]) == u".") {
            m_pendingPut = true;
            m_putOpen = open.token;
            m_putClose = m_tokens.size() - 1;
        }
    }

    void closeBrace(qsizetype start) {
        if (!m_stack.empty() && m_stack.back().kind == Open::TemplateSubstitution) {
            m_stack.pop_back();
            scanTemplate(start); // the template goes on after the substitution
            return;
        }
        push(Kind::Punctuator, start, m_i);
        Token& closing = m_tokens.back();
        bool block = true;
        if (!m_stack.empty() && (m_stack.back().kind == Open::Block || m_stack.back().kind == Open::Object)) {
            block = m_stack.back().kind == Open::Block;
            m_stack.pop_back();
        }
        closing.slashStartsRegExp = block;
        closing.braceOpensBlock = true;
    }

    void colon(qsizetype start) {
        push(Kind::Punctuator, start, m_i);
        int& ternaries = pendingTernaries();
        if (ternaries > 0) {
            --ternaries;
            return;
        }
        // A property's value in an object literal, or else a label or a `case`: a statement follows.
        const bool inObject = !m_stack.empty() && m_stack.back().kind == Open::Object;
        m_tokens.back().braceOpensBlock = !inObject && (m_stack.empty() || m_stack.back().kind == Open::Block);
    }

    void scanString(QChar quote) {
        ++m_i;
        while (m_i < m_n) {
            const QChar c = m_s[m_i];
            if (c == quote) {
                ++m_i;
                return;
            }
            if (c == u'\\') {
                m_i += (at(m_i + 1) == u'\r' && at(m_i + 2) == u'\n') ? 3 : 2;
            } else if (c == u'\n' || c == u'\r') {
                return; // unterminated: the engine reports it
            } else {
                ++m_i;
            }
        }
    }

    // The template's text from m_i (just past the backtick or a substitution's `}`) to its end or next `${`.
    void scanTemplate(qsizetype start) {
        while (m_i < m_n) {
            const QChar c = m_s[m_i];
            if (c == u'`') {
                ++m_i;
                push(Kind::Template, start, m_i);
                return;
            }
            if (c == u'\\') {
                m_i += 2;
            } else if (c == u'$' && at(m_i + 1) == u'{') {
                m_i += 2;
                // The substitution is an expression: after `${` an operand is expected.
                push(Kind::Punctuator, m_i - 2, m_i);
                m_tokens.back().slashStartsRegExp = true;
                m_stack.push_back({Open::TemplateSubstitution, m_tokens.size() - 1, 0});
                return;
            } else {
                ++m_i;
            }
        }
        push(Kind::Template, start, m_i);
    }

    void scanNumber() {
        if (m_s[m_i] == u'0' && QStringLiteral("xXoObB").contains(at(m_i + 1))) {
            m_i += 2;
            while (m_i < m_n && (isIdentifierPart(m_s[m_i]) && m_s[m_i] != u'\\'))
                ++m_i;
            return;
        }
        const auto digits = [&] {
            while (m_i < m_n && (isDigit(m_s[m_i]) || m_s[m_i] == u'_'))
                ++m_i;
        };
        digits();
        if (at(m_i) == u'.') {
            ++m_i;
            digits();
        }
        if (at(m_i) == u'e' || at(m_i) == u'E') {
            qsizetype j = m_i + 1;
            if (at(j) == u'+' || at(j) == u'-') ++j;
            if (isDigit(at(j))) {
                m_i = j;
                digits();
            }
        }
        if (at(m_i) == u'n') ++m_i;
    }

    void scanRegExp() {
        ++m_i;
        bool inClass = false;
        while (m_i < m_n) {
            const QChar c = m_s[m_i];
            if (isLineTerminator(c)) return; // unterminated: the engine reports it
            ++m_i;
            if (c == u'\\') {
                if (m_i < m_n && !isLineTerminator(m_s[m_i])) ++m_i;
            } else if (c == u'[') {
                inClass = true;
            } else if (c == u']') {
                inClass = false;
            } else if (c == u'/' && !inClass) {
                break;
            }
        }
        while (m_i < m_n && isIdentifierPart(m_s[m_i]) && m_s[m_i] != u'\\')
            ++m_i;
    }

    void skipLine() {
        while (m_i < m_n && !isLineTerminator(m_s[m_i]))
            ++m_i;
    }

    void skipBlockComment() {
        const qsizetype end = m_s.indexOf(QStringLiteral("*/"), m_i + 2);
        const qsizetype stop = end < 0 ? m_n : end + 2;
        for (qsizetype j = m_i; j < stop; ++j) {
            if (isLineTerminator(m_s[j])) {
                m_newline = true;
                m_lineStart = true;
            }
        }
        m_i = stop;
    }

    // `x.Name(args) op=` -> `x.__jscriptPut__("Name", args).value op=`: only insertions on the same lines.
    void rewritePut() {
        m_pendingPut = false;
        const Token& name = m_tokens[m_putOpen - 1];
        const Token& open = m_tokens[m_putOpen];
        const Token& close = m_tokens[m_putClose];
        const QString quoted = u'"' + text(name).toString() + u'"';
        m_edits.push_back({name.start, name.end - name.start, QString::fromUtf16(kPutHelper)});
        m_edits.push_back({open.end, 0, m_putClose == m_putOpen + 1 ? quoted : quoted + QStringLiteral(", ")});
        m_edits.push_back({close.end, 0, QStringLiteral(".value")});
    }

    // `catch (e) {` -> `catch (e) {e = __jscriptCatch__(e);`
    void rewriteCatch() {
        const size_t brace = m_tokens.size() - 1;
        if (brace < 4) return;
        const Token& close = m_tokens[brace - 1];
        const Token& name = m_tokens[brace - 2];
        const Token& open = m_tokens[brace - 3];
        if (close.kind != Kind::Punctuator || text(close) != u")" || name.kind != Kind::Identifier ||
            open.kind != Kind::Punctuator || text(open) != u"(" || !isKeywordToken(brace - 4, u"catch"))
            return;
        const QString variable = text(name).toString();
        m_edits.push_back({m_tokens[brace].end, 0,
                           variable + QStringLiteral(" = ") + QString::fromUtf16(kCatchHelper) + u'(' + variable +
                               QStringLiteral(");")});
    }

    const QString& m_s;
    const qsizetype m_n;
    qsizetype m_i = 0;
    bool m_newline = false;
    bool m_lineStart = true;
    std::vector<Token> m_tokens;
    std::vector<Bracket> m_stack;
    int m_topTernaries = 0;
    int m_pendingFunction = 0; // 1: a function expression's parameters come next, 2: a declaration's
    bool m_pendingPut = false;
    size_t m_putOpen = 0;
    size_t m_putClose = 0;
    std::vector<Edit> m_edits;
};

} // namespace

QString rewriteSource(const QString& source) {
    return Rewriter(source).run();
}

} // namespace script::jscript
