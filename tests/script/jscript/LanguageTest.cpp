// JScript 5.8's behaviour where it differs from the engine's: a property put through a call, sort, errors, eval,
// split, regular-expression state, the HTML methods, substr/parseInt/getYear, Object.prototype.toString and the
// date and number formats. Run with TZ=UTC (see CMakeLists.txt), so local and universal time agree.
#include "TestHost.h"

#include "script/jscript/JScriptEngine.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// One evaluation and its expected result, checked by expectEvaluation.
struct Case {
    const char* expression;
    const char* expected; // the value as text, or "#<number>" for the JScript error expected
};

// Lets gtest print the expression when a parameter is shown, instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.expression;
}

// Fixture for the language cases: each case gets a fresh engine with the plugin registered and a
// dict() helper that returns a Scripting.Dictionary holding 'a' → 1, 'B' → 2 and 3 → 'drei'.
class LanguageTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine->AddObject(QStringLiteral("Plugin"), &plugin, true);
        engine->AddCode(QStringLiteral("function dict() { var d = new ActiveXObject('Scripting.Dictionary');"
                                       " d.Add('a', 1); d.Add('B', 2); d.Add(3, 'drei'); return d; }"));
        ASSERT_EQ(engine->Error().Number, 0);
    }

    jscripttest::TestPlugin plugin;
    std::unique_ptr<script::ScriptControl> engine = script::createJScriptEngine();
};

TEST_P(LanguageTest, BehavesAsJScript) {
    // The expected text is either the result as a string or "#" followed by the JScript error
    // number the expression must fail with.
    jscripttest::expectEvaluation(*engine, GetParam().expression, GetParam().expected);
}

// An assignment to a call result puts the property with the call's arguments as index.
// d.Item('neu') = 5 adds a fourth key, so Count is 4. The value of such an assignment is the
// assigned value, so (d.Item('x') = 7) + d.Item('x') is 7 + 7 = 14. A non-indexed host property
// gives 450, an unknown member 438, a script function 5003, and ++ on a call 5008.
INSTANTIATE_TEST_SUITE_P(
    PropertyPutThroughACall, LanguageTest,
    ::testing::Values(
        Case{"var d = dict(); if (d.Exists('a')) d.Item('a') = d.Item('a') + 1; else d.Add('a', 1); d.Item('a')", "2"},
        Case{"var d = dict(); d.Item('neu') = 5; d.Item('neu') + ':' + d.Count", "5:4"},
        Case{"var d = dict(); d.item('a') += 2; d.Item('a')", "3"},
        Case{"var d = dict(); d.Key('a') = 'z'; new VBArray(d.Keys()).toArray().join()", "z,B,3"},
        Case{"var d = dict(); (d.Item('x') = 7) + d.Item('x')", "14"},
        Case{"Plugin.Label(2) = 0.5; Plugin.label(3) = 'drei'; Plugin.Labels()", "2=0.5,3=drei"},
        Case{"Plugin.CurFile(1) = 'x'", "#450"}, Case{"var d = dict(); d.Nichts(1) = 2", "#438"},
        Case{"var o = { f: function () { return 1; } }; o.f(1) = 2", "#5003"},
        Case{"var d = dict(); d.Item('a')++", "#5008"}));

// null and undefined as comparer both fall back to the default sort, while a number is rejected
// with 5002. Object.prototype.toString reports null, undefined and arguments all as [object
// Object].
INSTANTIATE_TEST_SUITE_P(
    SortAndObjectToString, LanguageTest,
    ::testing::Values(Case{"[3, 1, 2].sort(null).join() + '|' + [3, 1, 2].sort(undefined).join()", "1,2,3|1,2,3"},
                      Case{"[3, 1, 2].sort(function (a, b) { return b - a; }).join()", "3,2,1"},
                      Case{"[3, 1].sort(5)", "#5002"},
                      Case{"var s = Object.prototype.toString; [s.call(null), s.call(undefined),"
                           " (function () { return s.call(arguments); })(), s.call([]), s.call(5)].join()",
                           "[object Object],[object Object],[object Object],[object Array],[object Number]"}));

// e.number holds the full HRESULT: -2146823279 is 0x800A1391, whose low 16 bits are 5009, and the
// RegExpError's -2146823268 is 11 higher, which masks to 5020. An Error built with a number keeps
// it, while one built with only text has number 0, and for-in over any error lists only message.
INSTANTIATE_TEST_SUITE_P(
    Errors, LanguageTest,
    ::testing::Values(
        Case{"try { null.x; } catch (e) { e.name + '|' + (e.number & 0xFFFF) + '|' + e.description + '|' + e.message }",
             "TypeError|5007|Objekt erwartet|Objekt erwartet"},
        Case{"try { fehlt; } catch (e) { e.name + '|' + (e.number & 0xFFFF) + '|' + e.message + '|' + e.number }",
             "TypeError|5009|'fehlt' ist undefiniert|-2146823279"},
        Case{"try { new RegExp('('); } catch (e) { (e instanceof RegExpError) + '|' + e.name + '|' + e.number }",
             "true|RegExpError|-2146823268"},
        Case{"try { new RegExp('a', 'q'); } catch (e) { e.name + '|' + (e.number & 0xFFFF) }", "RegExpError|5017"},
        Case{"try { decodeURI('%'); } catch (e) { e.name + '|' + (e.number & 0xFFFF) + '|' + e.message }",
             "URIError|5025|Der zu decodierende URI ist keine gültige Codierung"},
        Case{"try { new Array(-1); } catch (e) { e.name + '|' + (e.number & 0xFFFF) }", "RangeError|5029"},
        Case{"try { (1).toFixed(200); } catch (e) { e.name + '|' + (e.number & 0xFFFF) }", "RangeError|5026"},
        Case{"try { eval('a b'); } catch (e) { e.name + '|' + (e.number & 0xFFFF) }", "SyntaxError|1002"},
        Case{"try { fehlt(); } catch (e) { (e instanceof TypeError) + '|' + (e instanceof Error) }", "true|true"},
        Case{"var e = new Error(5, 'x'); e.number + '|' + e.description + '|' + e.message + '|' + e.name",
             "5|x|x|Error"},
        Case{"var e = new Error('x'); e.number + '|' + e.description + '|' + e.message", "0|x|x"},
        Case{"var e = Error(); e.number + '|' + e.description + '|' + (e instanceof Error)", "0||true"},
        Case{"var e = new TypeError(7); e.number + '|' + e.name + '|' + (e instanceof TypeError) + '|' +"
             " (e instanceof RangeError) + '|' + e.message + '|' + (e.constructor === TypeError)",
             "7|TypeError|true|false||true"},
        Case{"var e = new RegExpError(1, 'r'); e.name + '|' + (e instanceof Error) + '|' + typeof RegExpError",
             "RegExpError|true|function"},
        Case{"var k = []; for (var p in new Error(5, 'x')) k.push(p); k.join()", "message"},
        Case{"function Eigener(text) { var e = Error.call(this, 7, text); this.message = e.message; }"
             " Eigener.prototype = new Error(); var f = new Eigener('eigen');"
             " [f.message, f instanceof Error, Error.apply(null, [3]).number, Error.name, typeof Error].join()",
             "eigen,true,3,Error,function"},
        Case{"var k = []; try { null.x; } catch (e) { for (var p in e) k.push(p); } k.join()", "message"},
        Case{"var k = []; try { Plugin.Fail('nein'); } catch (e) { for (var p in e) k.push(p); k.push(e.message); }"
             " k.join()",
             "message,nein"},
        Case{"try { throw 'text'; } catch (e) { e }", "text"}));

// An eval reached through an alias or the comma expression is indirect and sees the global x; only
// the direct call sees the local one.
INSTANTIATE_TEST_SUITE_P(Eval, LanguageTest,
                         ::testing::Values(Case{"var x = 'global'; function f() { var x = 'lokal'; var e = eval;"
                                                " return e('x') + ',' + (0, eval)('x') + ',' + eval('x'); } f()",
                                                "global,global,lokal"}));

// Splitting by a regular expression drops empty pieces ('a,,b' gives a|b, and ',a,,b,' gives 2
// pieces) and leaves out captured groups ('1|2|3'). Splitting by a string keeps them, giving 3
// pieces for 'a,,b'. Split leaves a global regexp's lastIndex at 0.
INSTANTIATE_TEST_SUITE_P(
    Split, LanguageTest,
    ::testing::Values(Case{"'a,,b'.split(/,/).join('|') + ':' + ',a,,b,'.split(/,/).length", "a|b:2"},
                      Case{"'1ab2aab3'.split(/(a+)b/).join('|')", "1|2|3"},
                      Case{"'xundefinedy'.split(undefined).join('|') + ':' + 'x'.split().length", "x|y:1"},
                      Case{"'a,,b'.split(',').length + ':' + 'abc'.split(/(?:)/).join('|')", "3:a|b|c"},
                      Case{"'a,b,c'.split(/,/, 2).join('|') + ':' + ''.split(/,/).length", "a|b:1"},
                      Case{"var r = /,/g; r.lastIndex = 2; 'a,b;c'.split(r); r.lastIndex", "0"}));

// A non-global regexp still records lastIndex as the end of its match: 'aa' at index 1 of ' aab'
// ends at 3, a failed exec resets it to 0, and a global replace leaves 0. Match arrays carry
// index, input and lastIndex; an unmatched group is an empty string, and the RegExp statics
// describe the most recent match, even inside a replace callback.
INSTANTIATE_TEST_SUITE_P(
    RegExpState, LanguageTest,
    ::testing::Values(
        Case{"var r = /a+/, s = /a+/, t = /a+/; r.exec(' aab'); s.test(' aab'); ' aab'.match(t);"
             " r.lastIndex + ',' + s.lastIndex + ',' + t.lastIndex",
             "3,3,3"},
        Case{"var r = /a+/; r.exec(' aab'); r.exec('xyz'); r.lastIndex", "0"},
        Case{"var r = /a/g, s = /a/; r.lastIndex = 2; 'aaa'.replace(r, 'b') + r.lastIndex + 'xaa'.replace(s, 'b') +"
             " s.lastIndex",
             "bbb0xba2"},
        Case{"var m = /b(c)?/.exec('abd'); m.index + '|' + m.input + '|' + m.lastIndex + '|' + typeof m[1] + m[1]",
             "1|abd|2|string"},
        Case{"var m = 'abab'.match(/b/g); m.length + '|' + m.index + '|' + m.input + '|' + m.lastIndex", "2|3|abab|4"},
        Case{"/b(c)/.exec('abcd'); [RegExp.leftContext, RegExp.rightContext, RegExp.lastMatch, RegExp.$1,"
             " RegExp.index, RegExp.lastIndex].join('|')",
             "a|d|bc|c|1|3"},
        Case{
            "var o = []; 'abcb'.replace(/b/g, function (m, i) { o.push(RegExp.leftContext + '/' + RegExp.rightContext +"
            " '/' + i); return 'x'; }); o.join(' ')",
            "a/cb/1 abc//3"},
        Case{"'abc'.replace('b', '[$&$$]') + 'abc'.replace(/b/, '[$&$$$`$\\']') + 'abc'.replace(/(b)(x)?/, '<$2$1$3>')",
             "a[$&$$]ca[b$ac]ca<b$3>c"},
        Case{"'abc'.replace(/b(x)?/, function (m, g) { return typeof g + g.length; }) +"
             " 'abc'.replace('b', function (m, i, s) { return m + i + s; })",
             "astring0cab1abcc"},
        Case{"String('abc'.match()) + String('abc'.match(undefined)) + 'abc'.match('b').index", "nullnull1"},
        Case{"var r = /a/g; r.lastIndex = { valueOf: function () { return 2; } }; r.exec('aaa').index", "2"},
        Case{"var r = /a/g; r.lastIndex = { valueOf: function () { throw 'mein'; } };"
             " try { r.exec('aaa'); } catch (e) { e }",
             "mein"},
        Case{"var r = /(\\w)(\\d)?/g, out = []; 'a1b'.replace(r, function (m, x, d) { out.push(x + ':' + d); });"
             " out.join() + '|' + 'a1b'.replace(r, '$2$1')",
             "a:1,b:|1ab"}));

// The HTML methods write upper-case tags. substr treats a negative start as 0, so substr(-1, 3) is
// 'abc'. parseInt reads a leading 0 as octal, so '010' gives 8, '08' gives 0 and '019' gives 1.
// getYear gives two digits only for 1900-1999, so 1950 gives 50. A getTimezoneOffset override of
// -60 prints UTC+0100 and one of 330 prints UTC-0530. The year -50 prints as 51 B.C., and an
// invalid date prints NaN everywhere.
INSTANTIATE_TEST_SUITE_P(
    StringsNumbersDates, LanguageTest,
    ::testing::Values(
        Case{"'t'.bold() + 't'.anchor('n') + 't'.link('u') + 't'.fontcolor('red') + 't'.fontsize(3) + 't'.fixed() +"
             " 't'.italics() + 't'.sub()",
             "<B>t</B><A NAME=\"n\">t</A><A HREF=\"u\">t</A><FONT COLOR=\"red\">t</FONT><FONT SIZE=\"3\">t</FONT>"
             "<TT>t</TT><I>t</I><SUB>t</SUB>"},
        Case{"'abcd'.substr(-1, 3) + '|' + 'abcd'.substr(1) + '|' + 'abcd'.substr(-3) + '|' + 'abcd'.substr(1, 2)",
             "abc|bcd|abcd|bc"},
        Case{"[parseInt('010'), parseInt('08'), parseInt('0x1f'), parseInt(' -012'), parseInt('010', 10),"
             " parseInt('12'), parseInt('019'), parseInt('x')].join()",
             "8,0,31,-10,10,12,1,NaN"},
        Case{"[new Date(2026, 0, 2).getYear(), new Date(1950, 0, 2).getYear(), new Date(1899, 5, 1).getYear()].join()",
             "2026,50,1899"},
        Case{"var d = new Date(2026, 0, 2, 3, 4, 5); [d.toString(), d.toUTCString(), d.toGMTString(), d.toDateString(),"
             " d.toTimeString(), String(d) === '' + d].join('|')",
             "Fri Jan 2 03:04:05 UTC 2026|Fri, 2 Jan 2026 03:04:05 UTC|Fri, 2 Jan 2026 03:04:05 UTC|Fri Jan 2 2026|"
             "03:04:05 UTC|true"},
        Case{"var d = new Date(2026, 6, 12, 13, 4, 5); d.getTimezoneOffset = function () { return -60; };"
             " var e = new Date(2026, 6, 12); e.getTimezoneOffset = function () { return 330; };"
             " d.toString() + '|' + e.toTimeString()",
             "Sun Jul 12 13:04:05 UTC+0100 2026|00:00:00 UTC-0530"},
        Case{"var d = new Date(0); d.setFullYear(-50); d.toDateString().slice(-7) + '|' + d.toUTCString().slice(-20)",
             "51 B.C.|51 B.C. 00:00:00 UTC"},
        Case{"var d = new Date(NaN); [String(d), d.toUTCString(), d.toLocaleString(), d.toDateString()].join()",
             "NaN,NaN,NaN,NaN"}));

// The regional formats: the user's long date, time and number format.
struct LocaleCase {
    // A QLocale name and the joined text of the five locale-formatted values expected under it.
    const char* locale;
    const char* expected;
};

class LocaleFormatTest : public ::testing::TestWithParam<LocaleCase> {
protected:
    // QLocale::setDefault is process-wide, so each case resets it to en_US to keep later tests
    // from seeing its locale.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_P(LocaleFormatTest, WritesTheUsersFormat) {
    // The default locale is set before the engine is made and before it evaluates, and each case
    // uses its own engine rather than a fixture's.
    QLocale::setDefault(QLocale(QString::fromUtf8(GetParam().locale)));
    auto engine = script::createJScriptEngine();
    const QVariant value = engine->Eval(QStringLiteral(
        "var d = new Date(2026, 0, 2, 3, 4, 5); [d.toLocaleString(), d.toLocaleDateString(), d.toLocaleTimeString(),"
        " (1234.5).toLocaleString(), (-0.126).toLocaleString()].join('|')"));
    // Numbers are formatted with two decimals and grouping, so 1234.5 becomes 1.234,50 in German
    // and -0.126 is rounded to -0,13.
    EXPECT_EQ(value.toString(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormatTest,
    ::testing::Values(LocaleCase{"de_DE", "Freitag, 2. Januar 2026 03:04:05|Freitag, 2. Januar 2026|03:04:05|"
                                          "1.234,50|-0,13"},
                      LocaleCase{"en_US", "Friday, January 2, 2026 3:04:05 AM|Friday, January 2, 2026|3:04:05 AM|"
                                          "1,234.50|-0.13"}));

} // namespace
