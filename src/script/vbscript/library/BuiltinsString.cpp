// The string functions: character codes, searching, slicing, trimming, replacing, comparing, Escape/Unescape and
// Hex/Oct. Strings are UTF-16 like VBScript's; the byte variants (LenB, MidB, ...) count two bytes per character.
#include "script/vbscript/library/LibraryHelpers.h"

#include <algorithm>

namespace vbs {
namespace {
using namespace lib;

// Position of `needle` in `text` at or after `from`, -1 when absent. Binary comparison scans for the first
// character and compares the rest, which beats the general search on the short lines of chat logs.
qsizetype findText(const QString& text, const QString& needle, qsizetype from, Qt::CaseSensitivity cs) {
    if (cs == Qt::CaseInsensitive || needle.size() > 32) return text.indexOf(needle, from, cs);
    const qsizetype n = needle.size();
    if (from < 0 || from + n > text.size()) return -1;
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* last = begin + (text.size() - n) + 1;
    const char16_t* rest = reinterpret_cast<const char16_t*>(needle.utf16()) + 1;
    const char16_t first = needle.front().unicode();
    for (const char16_t* p = begin + from; p < last; ++p) {
        p = std::find(p, last, first);
        if (p == last) break;
        if (std::equal(rest, rest + (n - 1), p + 1)) return p - begin;
    }
    return -1;
}

// The first character of a non-empty string argument: Null 94, "" 5.
QChar firstChar(Context& c, Args a) {
    arg::notNull(a, 0);
    const QString text = arg::string(c, a, 0);
    if (text.isEmpty()) raise(Err::InvalidCall);
    return text[0];
}

// Asc(string): the Windows-1252 code of the first character.
Value fnAsc(Context& c, Args a) {
    return Value::integer(std::int16_t(ansiCode(firstChar(c, a))));
}

// AscW(string): the UTF-16 code of the first character, as a signed Integer like VBScript.
Value fnAscW(Context& c, Args a) {
    return Value::integer(std::int16_t(firstChar(c, a).unicode()));
}

// AscB(string): the first byte of the string (the low byte of its first UTF-16 unit).
Value fnAscB(Context& c, Args a) {
    return Value::integer(std::int16_t(firstChar(c, a).unicode() & 0xFF));
}

// Chr(code): the character of a Windows-1252 code 0..255.
Value fnChr(Context& c, Args a) {
    const std::int32_t code = countArg(c, a, 0, 0);
    if (code > 255) raise(Err::InvalidCall);
    return QString(ansiChar(code));
}

// ChrW(code): the UTF-16 unit -32768..65535 (negative numbers count from 65536).
Value fnChrW(Context& c, Args a) {
    const std::int32_t code = countArg(c, a, 0, -32768);
    if (code > 65535) raise(Err::InvalidCall);
    return QString(QChar(char16_t(code & 0xFFFF)));
}

// ChrB(code): a byte 0..255; strings here hold whole characters, so it gives the character of that code.
Value fnChrB(Context& c, Args a) {
    const std::int32_t code = countArg(c, a, 0, 0);
    if (code > 255) raise(Err::InvalidCall);
    return QString(QChar(char16_t(code)));
}

// The text with every character mapped one to one (as VBScript maps case); shares the original when nothing
// changes, and handles ASCII without the Unicode tables.
template <bool Lower> QString mappedCase(const QString& text) {
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    qsizetype k = 0;
    auto mapped = [](QChar ch) -> QChar {
        const char16_t u = ch.unicode();
        if (u < 128) {
            if (Lower) return (u >= 'A' && u <= 'Z') ? QChar(char16_t(u + 32)) : ch;
            return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : ch;
        }
        return Lower ? ch.toLower() : ch.toUpper();
    };
    while (k < n && mapped(in[k]) == in[k])
        ++k;
    if (k == n) return text;
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    std::copy(in, in + k, o);
    for (; k < n; ++k)
        o[k] = mapped(in[k]);
    return out;
}

// LCase/UCase(string): the text in lower or upper case; Null stays Null.
Value fnLCase(Context& c, Args a) {
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return mappedCase<true>(*text);
}
Value fnUCase(Context& c, Args a) {
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return mappedCase<false>(*text);
}

// Left/Right(string, length): the first or last characters; Null text gives Null.
Value fnLeft(Context& c, Args a) {
    const std::int32_t n = countArg(c, a, 1, 0);
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return n >= text->size() ? *text : sharedText(*text, 0, n);
}
Value fnRight(Context& c, Args a) {
    const std::int32_t n = countArg(c, a, 1, 0);
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return n >= text->size() ? *text : sharedText(*text, text->size() - n, n);
}

// Mid(string, start[, length]): characters from the 1-based start; all the rest when length is left out. A Null
// start or length is an invalid use (94) before any other argument is checked (the start checks its own Null).
Value fnMid(Context& c, Args a) {
    if (isNullArg(a, 2)) raise(Err::InvalidUseOfNull);
    const std::int32_t start = countArg(c, a, 1, 1);
    const std::int32_t length = arg::given(a, 2) ? countArg(c, a, 2, 0) : -1;
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    if (start > text->size()) return QString();
    return sharedText(*text, start - 1, length);
}

// LenB(string): the length in bytes, two per character.
Value fnLenB(Context& c, Args a) {
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return Value::longValue(std::int32_t(text->size() * 2));
}

// LeftB/RightB/MidB: the byte variants, counting two bytes per character (an odd count is rounded down).
Value fnLeftB(Context& c, Args a) {
    const std::int32_t n = countArg(c, a, 1, 0);
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return text->left(n / 2);
}
Value fnRightB(Context& c, Args a) {
    const std::int32_t n = countArg(c, a, 1, 0);
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return text->right(n / 2);
}
Value fnMidB(Context& c, Args a) {
    const std::int32_t start = countArg(c, a, 1, 1);
    const std::int32_t length = arg::given(a, 2) ? countArg(c, a, 2, 0) : -1;
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    return text->mid((start - 1) / 2, length < 0 ? -1 : length / 2);
}

// Only blanks are trimmed, not tabs or line breaks.
QString trimmedBlanks(const QString& text, bool left, bool right) {
    qsizetype first = 0;
    qsizetype last = text.size();
    if (left)
        while (first < last && text[first] == u' ')
            ++first;
    if (right)
        while (last > first && text[last - 1] == u' ')
            --last;
    return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}
Value fnLTrim(Context& c, Args a) {
    const TextArg text(c, a, 0);
    return text ? Value(trimmedBlanks(*text, true, false)) : Value::null();
}
Value fnRTrim(Context& c, Args a) {
    const TextArg text(c, a, 0);
    return text ? Value(trimmedBlanks(*text, false, true)) : Value::null();
}
Value fnTrim(Context& c, Args a) {
    const TextArg text(c, a, 0);
    return text ? Value(trimmedBlanks(*text, true, true)) : Value::null();
}

// The arguments of InStr and InStrB: [start, ]string1, string2[, compare]. With three or four arguments the
// first is the start. Read in that order, so that conversion errors come in that order too.
struct InStrArguments {
    InStrArguments(Context& c, Args a)
        : start(a.size() >= 3 ? countArg(c, a, 0, 1) : 1), cs(compareMode(c, a, 3)), text(c, a, a.size() >= 3 ? 1 : 0),
          find(c, a, a.size() >= 3 ? 2 : 1) {}
    const std::int32_t start;
    const Qt::CaseSensitivity cs;
    const TextArg text;
    const TextArg find;
};

// InStr([start, ]string1, string2[, compare]): the 1-based position of string2 in string1 from start, 0 when
// absent.
Value fnInStr(Context& c, Args a) {
    const InStrArguments args(c, a);
    const auto& [start, cs, text, find] = args;
    if (!text || !find) return Value::null();
    if (start > text->size()) return Value::longValue(0);
    if (find->isEmpty()) return Value::longValue(start);
    return Value::longValue(std::int32_t(findText(*text, *find, start - 1, cs) + 1));
}

// InStrB: as InStr, with byte positions (two per character).
Value fnInStrB(Context& c, Args a) {
    const InStrArguments args(c, a);
    const auto& [start, cs, text, find] = args;
    if (!text || !find) return Value::null();
    if (start > text->size() * 2) return Value::longValue(0);
    if (find->isEmpty()) return Value::longValue(start);
    const qsizetype at = text->indexOf(*find, (start - 1 + 1) / 2, cs);
    return Value::longValue(at < 0 ? 0 : std::int32_t(at * 2 + 1));
}

// InStrRev(string1, string2[, start[, compare]]): the last position of string2 ending at or before start
// (-1: the end); 0 in an empty string1. Unlike InStr, Null text is an invalid use (94).
Value fnInStrRev(Context& c, Args a) {
    if (isNullArg(a, 0) || isNullArg(a, 1)) raise(Err::InvalidUseOfNull);
    std::int32_t start = -1;
    if (arg::given(a, 2)) {
        start = countArg(c, a, 2, -1);
        if (start == 0) raise(Err::InvalidCall);
    }
    const Qt::CaseSensitivity cs = compareMode(c, a, 3);
    const TextArg text(c, a, 0);
    const TextArg find(c, a, 1);
    if (!text || !find) raise(Err::InvalidUseOfNull);
    if (start == -1) start = std::int32_t(text->size());
    if (text->isEmpty()) return Value::longValue(0);
    if (find->isEmpty()) return Value::longValue(start);
    if (start > text->size()) return Value::longValue(0);
    const qsizetype from = start - find->size();
    if (from < 0) return Value::longValue(0);
    return Value::longValue(std::int32_t(text->lastIndexOf(*find, from, cs) + 1));
}

// Every occurrence of the one character `find` replaced by the one character (or nothing) `with`, in one pass:
// `Len(Replace(s, " ", ""))` is how scripts count blanks.
QString replacedCharacter(const QString& text, const QString& find, const QString& with) {
    const char16_t from = find.front().unicode();
    const bool drop = with.isEmpty();
    const char16_t to = drop ? u'\0' : with.front().unicode();
    QString out(text.size(), Qt::Uninitialized);
    char16_t* target = reinterpret_cast<char16_t*>(out.data());
    const char16_t* end = reinterpret_cast<const char16_t*>(text.constData()) + text.size();
    char16_t* written = target;
    for (const char16_t* p = reinterpret_cast<const char16_t*>(text.constData()); p < end; ++p) {
        if (*p != from)
            *written++ = *p;
        else if (!drop)
            *written++ = to;
    }
    out.truncate(written - target);
    return out;
}

// Replace(expression, find, replaceWith[, start[, count[, compare]]]): the text from start on with up to count
// (-1: every) occurrences of find replaced. Null in any of the three texts is an invalid use.
Value fnReplace(Context& c, Args a) {
    const std::int32_t start = arg::given(a, 3) ? countArg(c, a, 3, 1) : 1;
    const std::int32_t count = arg::given(a, 4) ? countArg(c, a, 4, -1) : -1;
    const Qt::CaseSensitivity cs = compareMode(c, a, 5);
    const TextArg text(c, a, 0);
    const TextArg find(c, a, 1);
    const TextArg with(c, a, 2);
    if (!text || !find || !with) raise(Err::InvalidUseOfNull);
    if (start > text->size()) return QString();
    const QString rest = start == 1 ? *text : text->mid(start - 1);
    if (find->isEmpty() || count == 0) return rest;
    const qsizetype firstAt = findText(rest, *find, 0, cs);
    if (firstAt < 0) return rest;
    const qsizetype growth = with->size() - find->size();
    if (growth > 0 && rest.size() + rest.size() / find->size() * growth > MaxTextLength) {
        const qsizetype occurrences = rest.count(*find, cs);
        const qsizetype replaced = count < 0 ? occurrences : std::min<qsizetype>(occurrences, count);
        checkTextLength(rest.size() + replaced * growth);
    }
    if (growth > 0) reserveMemory(2 * (rest.size() + rest.size() / find->size() * growth));
    if (count < 0 && cs == Qt::CaseInsensitive) return QString(rest).replace(*find, *with, cs);
    if (count < 0 && find->size() == 1 && with->size() <= 1) return replacedCharacter(rest, *find, *with);
    QString out;
    out.reserve(rest.size());
    qsizetype from = 0;
    for (std::int64_t done = 0; count < 0 || done < count; ++done) {
        const qsizetype at = done == 0 ? firstAt : findText(rest, *find, from, cs);
        if (at < 0) break;
        out += QStringView(rest).mid(from, at - from);
        out += *with;
        from = at + find->size();
    }
    out += QStringView(rest).mid(from);
    return out;
}

// Space(n): n blanks.
Value fnSpace(Context& c, Args a) {
    const std::int32_t n = countArg(c, a, 0, 0);
    checkTextLength(n);
    reserveMemory(2 * std::int64_t(n));
    return QString(n, u' ');
}

// String(n, character): n copies of the character (a string's first one, or the code of a number modulo 256).
Value fnString(Context& c, Args a) {
    const std::int32_t n = countArg(c, a, 0, 0);
    checkTextLength(n);
    const Value ch = arg::value(c, a, 1);
    if (ch.isNull()) return Value::null();
    QChar fill;
    if (ch.isString()) {
        if (ch.asString().isEmpty()) raise(Err::InvalidCall);
        fill = ch.asString()[0];
    } else {
        const std::int32_t code = ch.toLong();
        fill = ansiChar(((code % 256) + 256) % 256);
    }
    reserveMemory(2 * std::int64_t(n));
    return QString(n, fill);
}

// StrComp(string1, string2[, compare]): -1, 0 or 1; Null when either is Null.
Value fnStrComp(Context& c, Args a) {
    const Qt::CaseSensitivity cs = compareMode(c, a, 2);
    const TextArg left(c, a, 0);
    const TextArg right(c, a, 1);
    if (!left || !right) return Value::null();
    const int result = left->compare(*right, cs);
    return Value::integer(std::int16_t(result < 0 ? -1 : result > 0 ? 1 : 0));
}

// StrReverse(string): the characters in reverse order; Null is an invalid use.
Value fnStrReverse(Context& c, Args a) {
    arg::notNull(a, 0);
    QString text = arg::string(c, a, 0);
    std::reverse(text.begin(), text.end());
    return text;
}

// Escape(string): %XX for characters below 256 and %uXXXX above, except letters, digits and @*_+-./
Value fnEscape(Context& c, Args a) {
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    static const QString keep = QStringLiteral("@*_+-./");
    QString out;
    out.reserve(text->size());
    for (const QChar ch : *text) {
        const char16_t u = ch.unicode();
        if ((u < 128 && ch.isLetterOrNumber()) || keep.contains(ch))
            out += ch;
        else if (u < 256)
            out += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            out += QStringLiteral("%u") + QString::number(u, 16).toUpper().rightJustified(4, u'0');
    }
    return out;
}

// Unescape(string): undoes Escape; a '%' not followed by a valid code stays as it is.
Value fnUnescape(Context& c, Args a) {
    const TextArg text(c, a, 0);
    if (!text) return Value::null();
    QString out;
    out.reserve(text->size());
    const qsizetype n = text->size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar ch = (*text)[k];
        if (ch == u'%') {
            bool ok = false;
            if (k + 5 < n && ((*text)[k + 1] == u'u' || (*text)[k + 1] == u'U')) {
                const uint code = text->mid(k + 2, 4).toUInt(&ok, 16);
                if (ok) {
                    out += QChar(char16_t(code));
                    k += 5;
                    continue;
                }
            }
            if (k + 2 < n) {
                const uint code = text->mid(k + 1, 2).toUInt(&ok, 16);
                if (ok) {
                    out += QChar(char16_t(code));
                    k += 2;
                    continue;
                }
            }
        }
        out += ch;
    }
    return out;
}

// Hex/Oct(number): the number rounded to a whole number in base 16 or 8; negative Integers show 16 bits,
// everything else 32. Null gives Null, Empty "0".
Value baseText(Context& c, Args a, int base) {
    const Value v = arg::value(c, a, 0);
    if (v.isNull()) return Value::null();
    if (v.type() == Type::Integer || v.type() == Type::Boolean || v.type() == Type::Byte) {
        const std::int32_t n = v.toLong();
        return QString::number(n < 0 ? std::uint32_t(n) & 0xFFFFu : std::uint32_t(n), base).toUpper();
    }
    return QString::number(std::uint32_t(v.toLong()), base).toUpper();
}
Value fnHex(Context& c, Args a) {
    return baseText(c, a, 16);
}
Value fnOct(Context& c, Args a) {
    return baseText(c, a, 8);
}

} // namespace

void registerString(Registry& r) {
    r.add({
        {"Asc", 1, 1, fnAsc},           {"AscB", 1, 1, fnAscB},
        {"AscW", 1, 1, fnAscW},         {"Chr", 1, 1, fnChr},
        {"ChrB", 1, 1, fnChrB},         {"ChrW", 1, 1, fnChrW},
        {"InStr", 2, 4, fnInStr},       {"InStrB", 2, 4, fnInStrB},
        {"InStrRev", 2, 4, fnInStrRev}, {"LCase", 1, 1, fnLCase},
        {"UCase", 1, 1, fnUCase},       {"Left", 2, 2, fnLeft},
        {"LeftB", 2, 2, fnLeftB},       {"Right", 2, 2, fnRight},
        {"RightB", 2, 2, fnRightB},     {"Mid", 2, 3, fnMid},
        {"MidB", 2, 3, fnMidB},         {"LenB", 1, 1, fnLenB},
        {"LTrim", 1, 1, fnLTrim},       {"RTrim", 1, 1, fnRTrim},
        {"Trim", 1, 1, fnTrim},         {"Replace", 3, 6, fnReplace},
        {"Space", 1, 1, fnSpace},       {"String", 2, 2, fnString},
        {"StrComp", 2, 3, fnStrComp},   {"StrReverse", 1, 1, fnStrReverse},
        {"Escape", 1, 1, fnEscape},     {"Unescape", 1, 1, fnUnescape},
        {"Hex", 1, 1, fnHex},           {"Oct", 1, 1, fnOct},
    });
}

} // namespace vbs
