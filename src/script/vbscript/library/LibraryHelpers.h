// Small helpers the built-in library files share: the compare-mode argument, Null pass-through, the
// Windows-1252 mapping Asc and Chr use.
#pragma once

#include "script/vbscript/library/Builtins.h"
#include "text/Numbers.h"
#include "text/Windows1252.h"

namespace vbs::lib {

// The compare argument of InStr, Replace, Split, StrComp, Filter: 0 binary (the default), 1 text. Text comparison
// ignores case for every letter (umlauts included). Null is an invalid use (94), other numbers invalid (5).
[[nodiscard]] inline Qt::CaseSensitivity compareMode(Context& c, Args a, std::size_t i) {
    if (!arg::given(a, i)) return Qt::CaseSensitive;
    arg::notNull(a, i);
    const std::int32_t mode = arg::longValue(c, a, i);
    if (mode == 0) return Qt::CaseSensitive;
    if (mode == 1) return Qt::CaseInsensitive;
    raise(Err::InvalidCall);
}

// The longest text a built-in builds (characters); longer results fail with Out of string space (14) instead
// of exhausting the memory.
inline constexpr qsizetype MaxTextLength = qsizetype(1) << 27;

inline void checkTextLength(qsizetype length) {
    if (length > MaxTextLength) raise(Err::OutOfStringSpace);
}

// True when argument i was given as Null (after taking an object's default value).
[[nodiscard]] inline bool isNullArg(Args a, std::size_t i) {
    return i < a.size() && a[i].isNull();
}

// A count or position argument: Null is an invalid use (94), a value below `minimum` is invalid (5).
[[nodiscard]] inline std::int32_t countArg(Context& c, Args a, std::size_t i, std::int32_t minimum) {
    arg::notNull(a, i);
    const std::int32_t n = arg::longValue(c, a, i);
    if (n < minimum) raise(Err::InvalidCall);
    return n;
}

// Windows-1252 code of a character (what Asc reports and text files hold): '?' for characters the code page
// lacks, and a C1 control character its own code, as the platform's best-fit conversion gives it.
[[nodiscard]] inline int ansiCode(QChar ch) {
    return text::unicodeToWindows1252(ch.unicode(), text::C1Controls::SameByte);
}
// The character of a Windows-1252 code 0..255 (what Chr gives).
[[nodiscard]] inline QChar ansiChar(int code) {
    return QChar(text::windows1252ToUnicode(static_cast<unsigned char>(code)));
}

// The text of argument i, or nothing when it is Null (the caller then returns Null). A string argument is read in
// place, without a copy: these functions run once per log line in most plugins.
class TextArg {
public:
    TextArg(Context& c, Args a, std::size_t i) {
        if (i < a.size() && a[i].isString()) {
            m_text = &a[i].asString();
            return;
        }
        const Value v = arg::value(c, a, i);
        if (v.isNull()) return;
        m_holder = v.toString();
        m_text = &m_holder;
    }
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;
    explicit operator bool() const { return m_text != nullptr; }
    const QString& operator*() const { return *m_text; }
    const QString* operator->() const { return m_text; }

private:
    const QString* m_text = nullptr;
    QString m_holder;
};

// Days since 30 December 1899 of a date argument (CDate rules); Null raises 94.
[[nodiscard]] double dateArg(Context& c, Args a, std::size_t i);

} // namespace vbs::lib
