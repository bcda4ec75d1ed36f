/*
 * Turns VBScript source text into a flat vector of tokens in one left-to-right pass. tokenize runs
 * a Lexer over the text, and run calls next until the text is used up. Each next call first
 * records where the token starts. It then looks at the first character, hands off to one lex
 * routine that advances m_pos, and pushes at most one token. Line ends and ':' both become NewLine
 * tokens. Blanks, comments and line continuations push nothing but set m_lastWasBlank, which
 * decides whether a '.' is member access. Errors throw a ScriptException carrying the line and
 * column of the token's start or of the current position.
 */
#include "script/vbscript/compiler/Lexer.h"

#include <QHash>

#include <charconv>
#include <cmath>

namespace vbs {
namespace {

// Built on the first call from the same VBS_KEYWORDS list as the Keyword enum. The keys are
// lowercase spellings, so lexIdentifier must look up the lowercased word: `DIM`, `Dim` and `dim`
// all give Keyword::Dim.
const QHash<QString, Keyword>& keywords() {
    static const QHash<QString, Keyword> table = {
#define VBS_KEYWORD_ENTRY(name, text, usableAsName) {QStringLiteral(text), Keyword::name},
        VBS_KEYWORDS(VBS_KEYWORD_ENTRY)
#undef VBS_KEYWORD_ENTRY
    };
    return table;
}

// Accepts ASCII hex digits only, in either case; used both to detect `&H` and to read its digits.
bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
// Only a letter starts a name. A '_' that is not a line continuation falls through to lexOperator
// and is refused as InvalidCharacter.
bool isIdentStart(QChar c) {
    return c.isLetter();
}
// After the first letter, digits and '_' may follow, so `my_var2` is one name.
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

class Lexer {
public:
    explicit Lexer(const QString& source) : m_src(source) {}

    // Always ends with NewLine then End, even when the text already ends with a line end, so the
    // last statement is terminated and End is the final token the parser's clamped peek returns.
    // m_tokens is moved out, so run is meant to be called once per Lexer.
    std::vector<Token> run() {
        while (m_pos < m_src.size())
            next();
        push(Tok::NewLine);
        push(Tok::End);
        return std::move(m_tokens);
    }

private:
    // Reports the current position m_pos, not the token start; the failAt calls elsewhere pass the
    // token start so errors point at where the literal or word began.
    [[noreturn]] void fail(Err error) const { failAt(error, m_line, m_pos - m_lineStart + 1); }
    [[noreturn]] static void failAt(Err error, int line, qsizetype column) {
        ScriptException e(error);
        e.line = line;
        e.column = int(column);
        throw e;
    }

    // Returns '\0' past the end, so two- and three-character lookahead such as peek(2) never
    // indexes outside the text.
    QChar peek(qsizetype ahead = 0) const { return m_pos + ahead < m_src.size() ? m_src[m_pos + ahead] : QChar(u'\0'); }

    // Position comes from the snapshot taken at the start of next, not from m_pos, which by now is
    // past the token. The returned reference points into m_tokens and is only good until the next
    // push_back.
    Token& push(Tok kind) {
        Token t;
        t.kind = kind;
        t.line = m_tokLine;
        t.column = int(m_tokStart - m_tokLineStart + 1);
        m_tokens.push_back(std::move(t));
        return m_tokens.back();
    }

    // Called after m_pos has moved past the line end, so m_lineStart becomes the index of the next
    // line's first character and columns restart at 1.
    void newLine() {
        ++m_line;
        m_lineStart = m_pos;
    }

    // Snapshot the token's start before anything is consumed. Every branch below consumes at least
    // one character, so run's loop always makes progress.
    void next() {
        const QChar c = peek();
        m_tokStart = m_pos;
        m_tokLine = m_line;
        m_tokLineStart = m_lineStart;
        if (c == u' ' || c == u'\t' || c == QChar(0xA0) || c == u'\f' || c == u'\v') {
            ++m_pos;
            m_lastWasBlank = true;
            return;
        }
        // blankBefore tells whether blanks, a continuation or the start of the text came just
        // before this character; every non-blank token clears the flag.
        const bool blankBefore = m_lastWasBlank;
        m_lastWasBlank = false;
        if (c == u'\r' || c == u'\n') {
            ++m_pos;
            // "\r\n" counts as a single line end; a lone '\r' or '\n' is one too.
            if (c == u'\r' && peek() == u'\n') ++m_pos;
            push(Tok::NewLine);
            newLine();
            return;
        }
        if (c == u':') {
            ++m_pos;
            // The ":" text is how the parser tells a statement separator from a real line end.
            // newLine is not called, so the line number stays the same.
            push(Tok::NewLine).text = QStringLiteral(":");
            return;
        }
        // The comment stops before its line end, so the next call still pushes the NewLine for it.
        if (c == u'\'') {
            skipComment();
            return;
        }
        // A '_' that starts a token is a line continuation, with or without a blank before it: `"a" &_`
        if (c == u'_' && continuationFollows()) {
            return;
        }
        if (c == u'"') {
            lexString();
            return;
        }
        if (c == u'#') {
            lexDate();
            return;
        }
        // A '.' followed by a digit starts a number unless it is member access. For `x = .5` the
        // blank before '.' makes it 0.5. In `a.5` the '.' directly after a name becomes a Dot and
        // 5 a separate number.
        if (c.isDigit() || (c == u'.' && peek(1).isDigit() && !(dotIsMemberAccessAfter(blankBefore)))) {
            lexNumber();
            return;
        }
        if (c == u'&' && radixFollows()) {
            lexRadix();
            return;
        }
        if (c == u'[') {
            lexBracketName();
            return;
        }
        if (isIdentStart(c)) {
            lexIdentifier();
            return;
        }
        lexOperator(c, blankBefore);
    }

    // True only with no blank before and an Identifier or ')' as the previous token. So `a.b` and
    // `f(1).b` give Dot, while `a .b`, a '.' at the start of a line (previous token NewLine) or at
    // the text's start give WithDot.
    bool dotIsMemberAccessAfter(bool blankBefore) const {
        if (blankBefore || m_tokens.empty()) return false;
        const Tok k = m_tokens.back().kind;
        return k == Tok::Identifier || k == Tok::RParen;
    }

    // Where the line continuation '_' at `at` ends (just before its line end), or -1 when the '_' is not one:
    // only blanks may follow it on its line, not even a comment.
    qsizetype continuationEnd(qsizetype at) const {
        // Example: for `"a" &_  ` followed by "\r\n", p skips the two blanks and returns the index
        // of the '\r'. At the end of the text it returns m_src.size().
        qsizetype p = at + 1;
        while (p < m_src.size() && (m_src[p] == u' ' || m_src[p] == u'\t'))
            ++p;
        if (p < m_src.size() && m_src[p] != u'\r' && m_src[p] != u'\n') return -1;
        return p;
    }

    // "_" followed by blanks and a line end joins two lines.
    bool continuationFollows() {
        // Consumes the '_', its trailing blanks and one line end, and counts the new line, but
        // pushes no NewLine, so the statement continues on the next line.
        const qsizetype p = continuationEnd(m_pos);
        if (p < 0) return false;
        m_pos = p;
        if (m_pos < m_src.size()) {
            if (m_src[m_pos] == u'\r' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == u'\n')
                m_pos += 2;
            else
                ++m_pos;
            newLine();
        }
        // Marking the join as blank keeps a '.' at the start of the continued line from being read
        // as member access of the previous line's last token.
        m_lastWasBlank = true;
        return true;
    }

    // Leaves m_pos on the line end (or the text's end); also used for `Rem`.
    void skipComment() {
        while (m_pos < m_src.size() && m_src[m_pos] != u'\r' && m_src[m_pos] != u'\n')
            ++m_pos;
    }

    // A doubled quote inside the string stands for one quote: `"a""b"` gives a"b. Reaching a line
    // end or the text's end before the closing quote throws UnterminatedString at the opening
    // quote.
    void lexString() {
        QString text;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_src.size() || m_src[m_pos] == u'\r' || m_src[m_pos] == u'\n')
                failAt(Err::UnterminatedString, m_tokLine, m_tokStart - m_tokLineStart + 1);
            const QChar c = m_src[m_pos++];
            if (c == u'"') {
                if (peek() == u'"') {
                    text += u'"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            text += c;
        }
        push(Tok::Literal).value = Value(std::move(text));
    }

    // The text between the two '#' may not cross a line end. A missing closing '#' or text that
    // parseLiteralDate cannot read throws SyntaxError at the opening '#'.
    void lexDate() {
        const qsizetype start = ++m_pos;
        while (m_pos < m_src.size() && m_src[m_pos] != u'#' && m_src[m_pos] != u'\r' && m_src[m_pos] != u'\n')
            ++m_pos;
        if (peek() != u'#') failAt(Err::SyntaxError, m_tokLine, m_tokStart - m_tokLineStart + 1);
        const QString text = m_src.mid(start, m_pos - start);
        ++m_pos;
        const auto serial = parseLiteralDate(text);
        if (!serial) failAt(Err::SyntaxError, m_tokLine, m_tokStart - m_tokLineStart + 1);
        push(Tok::Literal).value = Value::date(*serial);
    }

    // Date literals are written month/day/year whatever the user's format, with an optional time.
    static std::optional<double> parseLiteralDate(const QString& text) {
        const QString trimmed = text.trimmed();
        static const QStringList formats = {QStringLiteral("M/d/yyyy"), QStringLiteral("M/d/yy"),
                                            QStringLiteral("yyyy-M-d"), QStringLiteral("M-d-yyyy")};
        static const QStringList times = {QStringLiteral("H:mm:ss"),    QStringLiteral("H:mm"),
                                          QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP"),
                                          QStringLiteral("h:mm:ssAP"),  QStringLiteral("h:mmAP")};
        auto date = [&](const QString& s) -> QDate {
            for (const QString& f : formats) {
                QDate d = QDate::fromString(s, f);
                if (d.isValid()) {
                    // QDate reads a two-digit year as 19yy, so years below 1930 move a century on:
                    // `1/2/29` becomes 2029, while `1/2/30` stays 1930.
                    if (f.endsWith(QStringLiteral("/yy")) && d.year() < 1930) d = d.addYears(100);
                    return d;
                }
            }
            return {};
        };
        auto time = [&](const QString& s) -> QTime {
            for (const QString& f : times) {
                const QTime t = QTime::fromString(s, f);
                if (t.isValid()) return t;
            }
            return {};
        };
        if (const QTime t = time(trimmed); t.isValid()) return dateSerial(QDate(1899, 12, 30), t);
        if (const QDate d = date(trimmed); d.isValid()) return dateSerial(d, {});
        // Example: `1/2/2020 10:30 PM` splits into "1/2/2020", which matches M/d/yyyy, and "10:30
        // PM", which matches h:mm AP.
        const qsizetype space = trimmed.indexOf(u' ');
        if (space > 0) {
            const QDate d = date(trimmed.left(space));
            const QTime t = time(trimmed.mid(space + 1).trimmed());
            if (d.isValid() && t.isValid()) return dateSerial(d, t);
        }
        return std::nullopt;
    }

    // Reads digits, an optional fraction and an exponent. An 'e' is taken only when a digit, or a
    // sign and a digit, follows, so `2E3` is the Double 2000. In `1e` the 'e' stays and the check
    // below rejects it.
    void lexNumber() {
        const qsizetype start = m_pos;
        bool isFloat = false;
        while (peek().isDigit())
            ++m_pos;
        if (peek() == u'.') {
            isFloat = true;
            ++m_pos;
            while (peek().isDigit())
                ++m_pos;
        }
        if ((peek() == u'e' || peek() == u'E') &&
            (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
            isFloat = true;
            m_pos += 2;
            while (peek().isDigit())
                ++m_pos;
        }
        // A letter, digit or '_' right after the number, as in `12abc`, ends the statement
        // wrongly. The exception is a '_' that is a line continuation (`12_` at a line end).
        if (isIdentPart(peek()) && !(peek() == u'_' && continuationEnd(m_pos) >= 0)) fail(Err::ExpectedEndOfStatement);
        // A number too small for a Double (1E-400) is 0, as in VBScript; one too large is invalid.
        const QByteArray digits = m_src.mid(start, m_pos - start).toLatin1();
        double number = 0;
        const auto [end, error] = std::from_chars(digits.constBegin(), digits.constEnd(), number);
        // from_chars reports result_out_of_range both for too large and too small values. An "e-"
        // in the lowercased text tells which: `1E-400` is an underflow, `1E400` an overflow.
        const bool underflow = error == std::errc::result_out_of_range && digits.toLower().contains("e-");
        if ((error != std::errc() && !underflow) || end != digits.constEnd())
            failAt(Err::InvalidNumber, m_tokLine, m_tokStart - m_tokLineStart + 1);
        if (underflow) number = 0;
        // A literal with a fraction or exponent becomes a Double. Plain digits go to
        // Value::wholeNumber as a double, so values beyond 64-bit integers still parse.
        push(Tok::Literal).value = isFloat ? Value::dbl(number) : Value::wholeNumber(number);
    }

    static bool isOctalDigit(QChar c) { return c >= u'0' && c <= u'7'; }

    // "&H" needs a hex digit after it and "&O" an octal one; otherwise the '&' is the operator and a name follows
    // (`"a" &hits`, `"n=" &oCount`).
    bool radixFollows() const {
        const QChar kind = peek(1);
        if (kind == u'H' || kind == u'h') return isHexDigit(peek(2));
        if (kind == u'O' || kind == u'o') return isOctalDigit(peek(2));
        return isOctalDigit(kind);
    }

    // &Hxxxx and &Oooo (or &ooo). Without a closing "&" the digits give an Integer when they fit 16 bits (&HFFFF is
    // -1), otherwise a Long. With it they are read as 32 bits and the value takes the smallest type that holds it:
    // &HFFFF& is the Long 65535, &HFFFFFFFF& the Integer -1.
    void lexRadix() {
        // base stays 8 for both `&O` and the bare `&` form.
        ++m_pos;
        int base = 8;
        if (peek() == u'H' || peek() == u'h') {
            base = 16;
            ++m_pos;
        } else if (peek() == u'O' || peek() == u'o') {
            ++m_pos;
        }
        const qsizetype start = m_pos;
        while (base == 16 ? isHexDigit(peek()) : isOctalDigit(peek()))
            ++m_pos;
        if (m_pos == start) failAt(Err::SyntaxError, m_tokLine, m_tokStart - m_tokLineStart + 1);
        bool ok = false;
        const qulonglong n = m_src.mid(start, m_pos - start).toULongLong(&ok, base);
        // toULongLong fails only when the digits overflow 64 bits; anything above 32 bits, such as
        // `&H100000000`, is refused here too.
        if (!ok || n > 0xFFFFFFFFull) failAt(Err::InvalidNumber, m_tokLine, m_tokStart - m_tokLineStart + 1);
        const bool asLong = peek() == u'&';
        if (asLong) ++m_pos;
        // Example without the closing '&': `&H10000` is 65536, above 0xFFFF, so it becomes the
        // Long 65536. With it, the bits are reinterpreted as a signed 32-bit number and handed to
        // wholeNumber.
        Value value = asLong        ? Value::wholeNumber(double(std::int32_t(std::uint32_t(n))))
                      : n <= 0xFFFF ? Value::integer(std::int16_t(std::uint16_t(n)))
                                    : Value::longValue(std::int32_t(std::uint32_t(n)));
        push(Tok::Literal).value = std::move(value);
    }

    // `[my var]` becomes an Identifier whose text is "my var" and whose keyword stays None, so it
    // never matches a keyword. Any character but ']' and a line end may appear inside. A missing
    // ']' throws ExpectedCloseBracket at the current position.
    void lexBracketName() {
        const qsizetype start = ++m_pos;
        while (m_pos < m_src.size() && m_src[m_pos] != u']' && m_src[m_pos] != u'\r' && m_src[m_pos] != u'\n')
            ++m_pos;
        if (peek() != u']') fail(Err::ExpectedCloseBracket);
        Token& t = push(Tok::Identifier);
        t.text = m_src.mid(start, m_pos - start);
        ++m_pos;
    }

    void lexIdentifier() {
        const qsizetype start = m_pos;
        while (isIdentPart(peek()))
            ++m_pos;
        QString text = m_src.mid(start, m_pos - start);
        // Names longer than 255 characters are refused at the name's first character.
        if (text.size() > 255) failAt(Err::IdentifierTooLong, m_tokLine, m_tokStart - m_tokLineStart + 1);
        const QString lower = text.toLower();
        // A whole word `Rem` starts a comment unless it follows a Dot, so `x.Rem` remains a member
        // name and `Remark` an ordinary name.
        if (lower == u"rem" && !(m_tokens.size() && m_tokens.back().kind == Tok::Dot)) {
            skipComment();
            return;
        }
        Token& t = push(Tok::Identifier);
        t.keyword = keywords().value(lower, Keyword::None);
        t.text = std::move(text);
    }

    void lexOperator(QChar c, bool blankBefore) {
        // m_pos is advanced past the first character before the switch, so the two-character forms
        // below need only peek at the next one.
        ++m_pos;
        switch (c.unicode()) {
        case u'(':
            push(Tok::LParen);
            return;
        case u')':
            push(Tok::RParen);
            return;
        case u',':
            push(Tok::Comma);
            return;
        case u'.':
            // A '.' that did not start a number lands here; the same rule as in next decides Dot
            // or WithDot.
            push(dotIsMemberAccessAfter(blankBefore) ? Tok::Dot : Tok::WithDot);
            return;
        case u'+':
            push(Tok::Plus);
            return;
        case u'-':
            push(Tok::Minus);
            return;
        case u'*':
            push(Tok::Star);
            return;
        case u'/':
            push(Tok::Slash);
            return;
        case u'\\':
            push(Tok::Backslash);
            return;
        case u'^':
            push(Tok::Caret);
            return;
        case u'&':
            push(Tok::Amp);
            return;
        // `=>`, `=<` and `><` are old spellings of `>=`, `<=` and `<>`
        case u'=':
            if (peek() == u'>') {
                ++m_pos;
                push(Tok::Ge);
            } else if (peek() == u'<') {
                ++m_pos;
                push(Tok::Le);
            } else {
                push(Tok::Eq);
            }
            return;
        case u'<':
            if (peek() == u'>') {
                ++m_pos;
                push(Tok::Ne);
            } else if (peek() == u'=') {
                ++m_pos;
                push(Tok::Le);
            } else {
                push(Tok::Lt);
            }
            return;
        case u'>':
            if (peek() == u'=') {
                ++m_pos;
                push(Tok::Ge);
            } else if (peek() == u'<') {
                ++m_pos;
                push(Tok::Ne);
            } else {
                push(Tok::Gt);
            }
            return;
        default:
            // Any other character, including a '_' that is not a continuation, is refused where it
            // stands.
            failAt(Err::InvalidCharacter, m_tokLine, m_tokStart - m_tokLineStart + 1);
        }
    }

    // Only a reference: the source string must outlive the Lexer, as it does inside tokenize.
    const QString& m_src;
    qsizetype m_pos = 0;
    // One-based line number and the index where that line starts; both are advanced only by
    // newLine.
    int m_line = 1;
    qsizetype m_lineStart = 0;
    // Position snapshot taken at the start of each next call; push and the failAt calls use it, so
    // positions are those of the token's first character.
    qsizetype m_tokStart = 0;
    int m_tokLine = 1;
    qsizetype m_tokLineStart = 0;
    // Starts true, so a '.' at the very start of the text is a WithDot.
    bool m_lastWasBlank = true;
    std::vector<Token> m_tokens;
};

} // namespace

// Index 0 is for Keyword::None. Every other entry sits at its keyword's enum value because both
// come from VBS_KEYWORDS in the same order.
bool isUsableAsName(Keyword k) {
    static constexpr bool usable[] = {false, // Keyword::None: not a keyword
#define VBS_KEYWORD_USABLE(name, text, usableAsName) usableAsName,
                                      VBS_KEYWORDS(VBS_KEYWORD_USABLE)
#undef VBS_KEYWORD_USABLE
    };
    return usable[std::size_t(k)];
}

// The Lexer is a temporary holding a reference to `source`, which stays alive for the whole call.
std::vector<Token> tokenize(const QString& source) {
    return Lexer(source).run();
}

} // namespace vbs
