// VBScript.RegExp and the collections it returns (Matches, Match, SubMatches), over QRegularExpression.
// VBScript's pattern syntax is rewritten into the PCRE form once per pattern, and every match runs under a bound
// on backtracking so that a catastrophic pattern fails with a runtime error instead of hanging the script.
#pragma once

#include "script/vbscript/library/BuiltinObject.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace vbs {

// Rewrites a VBScript pattern into PCRE syntax: '.' and '$' as VBScript reads them, \uXXXX escapes, [^] and [].
[[nodiscard]] QString translatePattern(const QString& pattern, bool multiline);

class RegExp final : public BuiltinObject<RegExp> {
public:
    enum Member : int { Pattern, IgnoreCase, Global, Multiline, Test, Execute, Replace };
    // The most backtracking steps one match may take before it fails with a runtime error.
    static constexpr int MatchLimit = 5'000'000;

    static const MemberTable table;
    [[nodiscard]] QString typeName() const override { return QStringLiteral("IRegExp2"); }

    void setPattern(QString pattern);
    void setFlags(bool ignoreCase, bool global, bool multiline);
    [[nodiscard]] bool test(const QString& text);
    [[nodiscard]] Value execute(const QString& text);
    [[nodiscard]] QString replace(const QString& text, const QString& replacement);

private:
    friend class BuiltinObject<RegExp>;
    inline Value call(Context& context, int id, Args args);
    inline void let(Context& context, int id, Args args, const Value& value, bool isSet);

    const QRegularExpression& compiled();
    // The next match at or after `from`, or nothing; raises for a match that ran into the backtracking bound.
    std::optional<QRegularExpressionMatch> matchAt(const QString& text, qsizetype from);

    QString m_pattern;
    bool m_ignoreCase = false;
    bool m_global = false;
    bool m_multiline = false;
    std::optional<QRegularExpression> m_compiled;
};

// Instantiated in RegExp.cpp, where the member code can be inlined into the shared invoke.
extern template class BuiltinObject<RegExp>;

} // namespace vbs
