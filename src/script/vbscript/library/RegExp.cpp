/*
 * Implements the VBScript RegExp object and the Matches, Match and SubMatches collections it
 * returns. translatePattern rewrites the stored pattern into PCRE syntax, and compiled() builds
 * and caches the QRegularExpression until Pattern, IgnoreCase or Multiline changes. Test, Execute
 * and Replace all go through matchAt, which turns a match stopped by the backtracking bound into a
 * runtime error. Execute builds Match objects whose groups sit in one shared vector, so every
 * SubMatches collection made from a match reads the same values. call and let map the member ids
 * of the table to these methods.
 */
#include "script/vbscript/library/RegExp.h"

#include "script/vbscript/library/Builtins.h"

#include <algorithm>
#include <memory>

namespace vbs {
namespace {

// What '.', '$' and '^' mean in VBScript patterns: line breaks are \n, \r, U+2028 and U+2029.
const QString AnyButLineBreak = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
// A zero-width lookahead, so a multiline '$' matches before any of the four line-break characters
// or at the very end of the text, without consuming the break.
const QString LineEnd = QStringLiteral("(?=[\\n\\r\\x{2028}\\x{2029}]|\\z)");
// A zero-width lookbehind, so a multiline '^' matches at the start of the text or just after any
// line-break character.
const QString LineStart = QStringLiteral("(?:^|(?<=[\\n\\r\\x{2028}\\x{2029}]))");

// A collection of values read by index (Item is the default member) and For Each: the Matches and SubMatches. The
// values are shared, not copied: a match's sub-matches are read through a new collection at every `m.SubMatches`.
using SharedValues = std::shared_ptr<const std::vector<Value>>;

class ValueList : public BuiltinObject<ValueList> {
public:
    enum Member : int { Count, Item };
    static const MemberTable table;
    explicit ValueList(SharedValues values) : m_values(std::move(values)) {}
    [[nodiscard]] int defaultMemberId() const override { return Item; }
    [[nodiscard]] std::unique_ptr<Enumerator> enumerate(Context&) override {
        // The enumerator holds its own reference to the shared values, so For Each can go on after
        // the collection object itself is released.
        class It final : public Enumerator {
        public:
            explicit It(SharedValues v) : m_v(std::move(v)) {}
            bool next(Value& element) override {
                if (m_next >= m_v->size()) return false;
                element = (*m_v)[m_next++];
                return true;
            }

        private:
            SharedValues m_v;
            std::size_t m_next = 0;
        };
        return std::make_unique<It>(m_values);
    }

private:
    friend class BuiltinObject<ValueList>;
    Value call(Context& context, int id, Args args) {
        if (id == Count) return Value::longValue(std::int32_t(m_values->size()));
        // Item is 0-based and takes the argument's default value as a Long. With two values,
        // Item(1) gives the second one, and Item(2) or Item(-1) raises 5.
        const std::int32_t index = args[0].defaultValue(context).toLong();
        if (index < 0 || std::size_t(index) >= m_values->size()) raise(Err::InvalidCall);
        return (*m_values)[std::size_t(index)];
    }

    SharedValues m_values;
};

// The members, each once: name, id, fewest and most arguments.
// clang-format off
const MemberTable ValueList::table = {
    {"Count", Count, 0, 0},
    {"Item",  Item,  1, 1},
};
// clang-format on

class MatchCollection final : public ValueList {
public:
    using ValueList::ValueList;
    [[nodiscard]] QString typeName() const override { return QStringLiteral("IMatchCollection2"); }
};

class SubMatches final : public ValueList {
public:
    using ValueList::ValueList;
    [[nodiscard]] QString typeName() const override { return QStringLiteral("ISubMatches"); }
};

// One match: Value (the default), FirstIndex (0-based), Length and SubMatches.
class Match final : public BuiltinObject<Match> {
public:
    enum Member : int { Text, FirstIndex, Length, Groups };
    static const MemberTable table;
    Match(QString value, qsizetype firstIndex, SharedValues groups)
        : m_value(std::move(value)), m_firstIndex(firstIndex), m_groups(std::move(groups)) {}
    [[nodiscard]] QString typeName() const override { return QStringLiteral("IMatch2"); }
    [[nodiscard]] int defaultMemberId() const override { return Text; }

private:
    friend class BuiltinObject<Match>;
    Value call(Context& context, int id, Args args) {
        switch (id) {
        case Text:
            return m_value;
        case FirstIndex:
            return Value::longValue(std::int32_t(m_firstIndex));
        case Length:
            return Value::longValue(std::int32_t(m_value.size()));
        // Each read of SubMatches makes a new collection object over the same shared group vector,
        // so nothing is copied.
        default: {
            // m.SubMatches(i) reaches the collection's default member with the argument.
            const Value list = Value::object(Ref<Object>(new SubMatches(m_groups)));
            return args.empty() ? list : applyArguments(context, list, args);
        }
        }
    }

    QString m_value;
    qsizetype m_firstIndex;
    SharedValues m_groups;
};

// The members, each once: name, id, fewest and most arguments.
// clang-format off
const MemberTable Match::table = {
    {"Value",      Text,       0, 0},
    {"FirstIndex", FirstIndex, 0, 0},
    {"Length",     Length,     0, 0},
    {"SubMatches", Groups,     0, 1},
};
// clang-format on

// The catalogue error for a pattern QRegularExpression refused.
[[noreturn]] void patternError(const QRegularExpression& re) {
    // The error text is matched by phrase, and the first phrase found wins. Any error text that
    // matches none of these phrases becomes the general syntax error.
    const QString why = re.errorString();
    if (why.contains(QStringLiteral("missing closing parenthesis")) || why.contains(QStringLiteral("missing )")))
        raise(Err::RegExpExpectedParen);
    if (why.contains(QStringLiteral("missing terminating ]"))) raise(Err::RegExpExpectedBracket);
    if (why.contains(QStringLiteral("quantifier"))) raise(Err::RegExpQuantifier);
    if (why.contains(QStringLiteral("range out of order"))) raise(Err::RegExpInvalidRange);
    raise(Err::RegExpSyntax);
}

} // namespace

// Escapes are copied as pairs, so an escaped '.', '$', '^' or '[' is never rewritten, and
// characters inside a class are copied unchanged up to the closing ']'. For example, "a.b$"
// without multiline becomes "a", AnyButLineBreak, "b", then \z.
QString translatePattern(const QString& pattern, bool multiline) {
    QString out;
    out.reserve(pattern.size() + 16);
    const qsizetype n = pattern.size();
    bool inClass = false;
    for (qsizetype k = 0; k < n; ++k) {
        const QChar ch = pattern[k];
        if (ch == u'\\' && k + 1 < n) {
            const QChar next = pattern[k + 1];
            if (next == u'u' && k + 5 < n) {
                bool ok = false;
                const uint code = pattern.mid(k + 2, 4).toUInt(&ok, 16);
                if (ok) {
                    out += QStringLiteral("\\x{%1}").arg(code, 4, 16, QLatin1Char('0'));
                    k += 5;
                    continue;
                }
            }
            out += ch;
            out += next;
            ++k;
            continue;
        }
        if (inClass) {
            if (ch == u']') inClass = false;
            out += ch;
            continue;
        }
        if (ch == u'[') {
            // "[^]" matches any character, line breaks included. "[]" becomes (?!), which can
            // never match.
            if (pattern.mid(k, 3) == u"[^]") {
                out += QStringLiteral("[\\s\\S]");
                k += 2;
                continue;
            }
            if (pattern.mid(k, 2) == u"[]") {
                out += QStringLiteral("(?!)");
                k += 1;
                continue;
            }
            inClass = true;
            out += ch;
            if (k + 1 < n && pattern[k + 1] == u'^') {
                out += u'^';
                ++k;
            }
            continue;
        }
        if (ch == u'.') {
            out += AnyButLineBreak;
        } else if (ch == u'$') {
            // Outside multiline mode, '$' becomes \z, so it matches only at the very end and not
            // before a final newline, as PCRE's plain '$' would.
            out += multiline ? LineEnd : QStringLiteral("\\z");
        } else if (ch == u'^') {
            out += multiline ? LineStart : QStringLiteral("^");
        } else {
            out += ch;
        }
    }
    return out;
}

void RegExp::setPattern(QString pattern) {
    m_pattern = std::move(pattern);
    // Dropping the compiled form makes the next compiled() rebuild it from the new pattern.
    m_compiled.reset();
}

void RegExp::setFlags(bool ignoreCase, bool global, bool multiline) {
    // Global plays no part in the compiled expression, so changing only Global keeps the cached
    // form.
    if (ignoreCase != m_ignoreCase || multiline != m_multiline) m_compiled.reset();
    m_ignoreCase = ignoreCase;
    m_global = global;
    m_multiline = multiline;
}

const QRegularExpression& RegExp::compiled() {
    if (!m_compiled) {
        // PCRE reads the (*LIMIT_MATCH=n) option only at the start of a pattern, so it is put in
        // front of the translated text.
        const QString pcre =
            QStringLiteral("(*LIMIT_MATCH=%1)").arg(MatchLimit) + translatePattern(m_pattern, m_multiline);
        QRegularExpression re(pcre, m_ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                 : QRegularExpression::NoPatternOption);
        // A bad pattern raises on its first use by Test, Execute or Replace, not when Pattern is
        // assigned. m_compiled stays empty, so every later use raises again.
        if (!re.isValid()) patternError(re);
        m_compiled = std::move(re);
    }
    return *m_compiled;
}

std::optional<QRegularExpressionMatch> RegExp::matchAt(const QString& text, qsizetype from) {
    // A start past the end stops the match loops. A start equal to the size is still tried, so an
    // empty match at the end of the text is found.
    if (from > text.size()) return std::nullopt;
    QRegularExpressionMatch m = compiled().match(text, from);
    if (m.hasMatch()) return m;
    // A match that stopped on an error (the backtracking bound) is not a valid "no match".
    if (!m.isValid()) raise(Err::OutOfStackSpace);
    return std::nullopt;
}

bool RegExp::test(const QString& text) {
    return matchAt(text, 0).has_value();
}

Value RegExp::execute(const QString& text) {
    // compiled() has already raised for an invalid pattern. The max() keeps the reserve from ever
    // seeing a negative count.
    const int groupCount = compiled().captureCount();
    std::vector<Value> matches;
    qsizetype from = 0;
    while (auto m = matchAt(text, from)) {
        // Each piece of the text is taken once, straight from its offsets, and shares the text's storage.
        auto groups = std::make_shared<std::vector<Value>>();
        groups->reserve(std::size_t(std::max(groupCount, 0)));
        for (int g = 1; g <= groupCount; ++g) {
            // capturedLength() would look at the group three more times
            const qsizetype start = m->capturedStart(g);
            // A group that took no part in the match gives a default Value in its place, so the
            // indices of the later groups stay the same.
            if (start < 0)
                groups->emplace_back();
            else
                groups->emplace_back(sharedText(text, start, m->capturedEnd(g) - start));
        }
        const qsizetype start = m->capturedStart(0);
        const qsizetype end = m->capturedEnd(0);
        matches.push_back(
            Value::object(Ref<Object>(new Match(sharedText(text, start, end - start), start, std::move(groups)))));
        if (!m_global) break;
        // After an empty match the search moves on by one character. For example, "x*" on "ab"
        // gives empty matches at 0, 1 and 2, then from becomes 3, which is past the end, and the
        // loop stops.
        from = end == start ? end + 1 : end;
    }
    return Value::object(
        Ref<Object>(new MatchCollection(std::make_shared<const std::vector<Value>>(std::move(matches)))));
}

namespace {
// The replacement for one match with $1..$99, $&, $`, $' and $$ filled in.
void appendReplacement(QString& out, const QString& replacement, const QRegularExpressionMatch& m, const QString& text,
                       int groupCount) {
    const qsizetype n = replacement.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar ch = replacement[k];
        // A '$' at the end of the replacement, or one followed by a character that is not listed
        // below, is copied literally.
        if (ch != u'$' || k + 1 >= n) {
            out += ch;
            continue;
        }
        const QChar next = replacement[k + 1];
        if (next == u'$') {
            out += u'$';
            ++k;
        } else if (next == u'&') {
            out += m.captured(0);
            ++k;
        } else if (next == u'`') {
            out += QStringView(text).left(m.capturedStart(0));
            ++k;
        } else if (next == u'\'') {
            out += QStringView(text).mid(m.capturedEnd(0));
            ++k;
        } else if (next.isDigit()) {
            int group = next.digitValue();
            qsizetype used = 1;
            // Two digits are read as one group only when that group exists. With three groups,
            // "$12" gives group 1 followed by a literal '2'. With twelve groups, it gives group
            // 12. "$0" fails the group >= 1 check, so the '$' is copied and the '0' follows as
            // text.
            if (k + 2 < n && replacement[k + 2].isDigit()) {
                const int two = group * 10 + replacement[k + 2].digitValue();
                if (two >= 1 && two <= groupCount) {
                    group = two;
                    used = 2;
                }
            }
            if (group >= 1 && group <= groupCount) {
                out += m.captured(group);
                k += used;
            } else {
                out += ch;
            }
        } else {
            out += ch;
        }
    }
}
} // namespace

QString RegExp::replace(const QString& text, const QString& replacement) {
    QString out;
    // copied marks the end of the last match. The text between matches, and the tail after the
    // last one, is copied unchanged.
    qsizetype copied = 0;
    qsizetype from = 0;
    const int groups = compiled().captureCount();
    while (auto m = matchAt(text, from)) {
        out += QStringView(text).mid(copied, m->capturedStart(0) - copied);
        appendReplacement(out, replacement, *m, text, groups);
        copied = m->capturedEnd(0);
        if (!m_global) break;
        // This is the same empty-match step as in execute, so a pattern that can match nothing
        // still moves forward through the text.
        from = m->capturedEnd(0) == m->capturedStart(0) ? m->capturedEnd(0) + 1 : m->capturedEnd(0);
    }
    out += QStringView(text).mid(copied);
    return out;
}

// The members, each once: name, id, fewest and most arguments, whether it can be assigned.
// clang-format off
const MemberTable RegExp::table = {
    {"Pattern",    Pattern,    0, 0, Assignable},
    {"IgnoreCase", IgnoreCase, 0, 0, Assignable},
    {"Global",     Global,     0, 0, Assignable},
    {"Multiline",  Multiline,  0, 0, Assignable},
    {"Test",       Test,       1, 1},
    {"Execute",    Execute,    1, 1},
    {"Replace",    Replace,    2, 2},
};
// clang-format on

inline Value RegExp::call(Context& context, int id, Args args) {
    // The object converts its arguments as COM converts a value to text: a Boolean is "-1" or "0".
    auto text = [&](std::size_t i) {
        // Null raises 94 before any conversion. A Boolean gives "-1" or "0" instead of the text
        // toString would make.
        if (args[i].isNull()) raise(Err::InvalidUseOfNull);
        const Value v = arg::value(context, args, i);
        if (v.isBoolean()) return QString::number(v.asBoolean() ? -1 : 0);
        return v.toString();
    };
    switch (id) {
    case Pattern:
        return m_pattern;
    case IgnoreCase:
        return Value::boolean(m_ignoreCase);
    case Global:
        return Value::boolean(m_global);
    case Multiline:
        return Value::boolean(m_multiline);
    case Test:
        return Value::boolean(test(text(0)));
    case Execute:
        return execute(text(0));
    case Replace:
        return replace(text(0), text(1));
    default:
        return Object::invoke(context, id, args);
    }
}

inline void RegExp::let(Context& context, int id, Args args, const Value& value, bool isSet) {
    // An object assigned to a property gives its default value, so only plain values reach the
    // setters.
    const Value plain = value.defaultValue(context);
    switch (id) {
    case Pattern:
        // Only Pattern refuses Null. The three flags take whatever toBoolean makes of the value.
        if (plain.isNull()) raise(Err::InvalidUseOfNull);
        setPattern(plain.toString());
        return;
    case IgnoreCase:
        setFlags(plain.toBoolean(), m_global, m_multiline);
        return;
    case Global:
        setFlags(m_ignoreCase, plain.toBoolean(), m_multiline);
        return;
    case Multiline:
        setFlags(m_ignoreCase, m_global, plain.toBoolean());
        return;
    default:
        BuiltinObject<RegExp>::let(context, id, args, value, isSet);
    }
}

// This explicit instantiation matches the extern template declaration in RegExp.h, so the shared
// invoke is built once, here, where call and let can be inlined.
template class BuiltinObject<RegExp>;

} // namespace vbs
