// The source rewriting in front of the engine: a property put through a call and catch clauses become helper
// calls, and nothing else changes, whatever strings, comments, templates and regular expressions contain.
#include "TestHost.h"

#include "script/jscript/SourceRewriter.h"

#include <gtest/gtest.h>

namespace {

// One table row: a name shown on failure, the input text and the expected rewrite.
struct RewriteCase {
    const char* name;
    const char* source;
    const char* expected; // nullptr: the text stays as it is
};

// The three suites below all feed this single test, one row per instance.
class SourceRewriterTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SourceRewriterTest, RewritesOnlyCode) {
    const RewriteCase& c = GetParam();
    const QString source = QString::fromUtf8(c.source);
    // A null expected value means the rewriter must hand back the source unchanged, so both kinds
    // of row go through the same comparison.
    const QString expected = c.expected ? QString::fromUtf8(c.expected) : source;
    const QString rewritten = script::jscript::rewriteSource(source);
    EXPECT_EQ(rewritten, expected) << c.name;
    // The rewritten text must hold as many line feeds as the input, so line numbers in engine
    // errors still match the script; inserted text stays on existing lines, as in "over several
    // lines", where the name argument is placed before the CRLF.
    EXPECT_EQ(rewritten.count(u'\n'), source.count(u'\n')) << c.name << ": every line keeps its number";
}

// Spliced in by literal concatenation: "d." PUT "(" reads as d.__jscriptPut__(.
#define PUT "__jscriptPut__"

// A put `obj.Name(args) op value` becomes `obj.__jscriptPut__("Name", args).value op value`, for
// plain and compound assignment on the last call of a chain. With no arguments nothing follows the
// quoted name: d.Item() = 5 gives ("Item").value = 5. Blanks are kept in place, so "( f(x)" turns
// into ("Item",  f(x) with two spaces. Comparisons, calls not reached through a dot and name, and
// text inside strings, comments and regular expressions stay. Template substitutions are code,
// even nested. A `-->` in mid-line, as in n-->0, is an operator, not a comment.
INSTANTIATE_TEST_SUITE_P(
    PropertyPut, SourceRewriterTest,
    ::testing::Values(
        RewriteCase{"counting", "if (d.Exists(w)) d.Item(w) = d.Item(w) + 1; else d.Add(w, 1);",
                    "if (d.Exists(w)) d." PUT "(\"Item\", w).value = d.Item(w) + 1; else d.Add(w, 1);"},
        RewriteCase{"no arguments", "d.Item() = 5;", "d." PUT "(\"Item\").value = 5;"},
        RewriteCase{"compound operators", "d.Item(k) += 2; d.Item(k) /= 2; d.Item(k) >>>= 1;",
                    "d." PUT "(\"Item\", k).value += 2; d." PUT "(\"Item\", k).value /= 2; d." PUT
                    "(\"Item\", k).value >>>= 1;"},
        RewriteCase{"last call of a chain", "a.b(1).Key(x, y) = z;", "a.b(1)." PUT "(\"Key\", x, y).value = z;"},
        RewriteCase{"blanks and nested calls", "d .Item ( f(x), [1, 2] ) = 1;",
                    "d ." PUT " (\"Item\",  f(x), [1, 2] ).value = 1;"},
        RewriteCase{"over several lines", "d.Item(\r\n  w\r\n) = 1;", "d." PUT "(\"Item\", \r\n  w\r\n).value = 1;"},
        RewriteCase{"regular expression in the arguments", "d.Item(s.replace(/\\)/g, \"\")) = 1;",
                    "d." PUT "(\"Item\", s.replace(/\\)/g, \"\")).value = 1;"},
        RewriteCase{"non-ASCII name", "d.Größe(1) = 2;", "d." PUT "(\"Größe\", 1).value = 2;"},
        RewriteCase{"comparisons and plain calls stay",
                    "if (d.Item(w) == 1 || d.Item(w) === 2 || d.Item(w) != 3) f(w); g(w) = 1; d[k](w) = 1;", nullptr},
        RewriteCase{"strings", "s = \"d.Item(w) = 1\"; t = 'd.Item(w) = 1'; u = \"a\\\"d.Item(w) = 1\";", nullptr},
        RewriteCase{"string continued on the next line", "s = \"a\\\r\nd.Item(w) = 1\";", nullptr},
        RewriteCase{"comments", "// d.Item(w) = 1\r\n/* d.Item(w) = 1\r\n */ x = 1;", nullptr},
        RewriteCase{"regular expressions", "r = /d.Item(w) = 1/g; q = /[/]d.Item(w) = 1/; p = /\\/d.Item(w) = 1/;",
                    nullptr},
        RewriteCase{"template text and substitutions",
                    "t = `d.Item(w) = 1 ${d.Item(w) = 2} ${ {a: `${d.Item(w) = 3}`}.a }`;",
                    "t = `d.Item(w) = 1 ${d." PUT "(\"Item\", w).value = 2} ${ {a: `${d." PUT
                    "(\"Item\", w).value = 3}`}.a }`;"},
        RewriteCase{
            "HTML-like comments", "x = 1 <!-- d.Item(w) = 1\r\n--> d.Item(w) = 2\r\nwhile (n-->0) d.Item(n) = n;",
            "x = 1 <!-- d.Item(w) = 1\r\n--> d.Item(w) = 2\r\nwhile (n-->0) d." PUT "(\"Item\", n).value = n;"}));

// A slash is division or the start of a regular expression by what precedes it. Each case reads correctly only
// one way: read the other way, the rewriting would change a regular expression or miss the assignment.
INSTANTIATE_TEST_SUITE_P(
    Slashes, SourceRewriterTest,
    ::testing::Values(
        RewriteCase{"after a condition", "if (x) /d.Item(w) = 1/.test(s);", nullptr},
        RewriteCase{"after a grouping", "y = (a) / 2; d.Item(w) = 1; z = 3 / 4;",
                    "y = (a) / 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after an index", "y = a[0] / 2; d.Item(w) = 1; z = 3 / 4;",
                    "y = a[0] / 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after ++", "y = a++ / 2; d.Item(w) = 1; z = 3 / 4;",
                    "y = a++ / 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after a property named like a keyword", "y = x.return / 2; d.Item(w) = 1; z = 3 / 4;",
                    "y = x.return / 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after return and typeof",
                    "function f() { return /d.Item(w) = 1/; }\r\nt = typeof /d.Item(w) = 1/;", nullptr},
        RewriteCase{"after a block", "if (x) {}\r\n/d.Item(w) = 1/.test(s);", nullptr},
        RewriteCase{"after an object literal", "o = {}\r\n/ 2; d.Item(w) = 1; z = 3 / 4;",
                    "o = {}\r\n/ 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after a function expression", "f = function () {} / 2; d.Item(w) = 1; z = 3 / 4;",
                    "f = function () {} / 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after a function declaration", "function g() {}\r\n/d.Item(w) = 1/.test(s);", nullptr},
        RewriteCase{"after an object in a conditional", "v = c ? {} / 2 : 0; d.Item(w) = 1; z = 3 / 4;",
                    "v = c ? {} / 2 : 0; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after a labelled block", "lbl: {}\r\n/d.Item(w) = 1/.test(s);", nullptr},
        RewriteCase{"after an object as a property value", "o = {k: {}\r\n/ 2}; d.Item(w) = 1; z = 3 / 4;",
                    "o = {k: {}\r\n/ 2}; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"},
        RewriteCase{"after a block in a case", "switch (x) { case 1: {}\r\n/d.Item(w) = 1/.test(s); }", nullptr},
        RewriteCase{"after return and a line break", "function f() { return\r\n{}\r\n/d.Item(w) = 1/.test(s); }",
                    nullptr},
        RewriteCase{"after numbers", "x = 1.5e+3 / 2; d.Item(w) = 1; z = 0x1f / .5;",
                    "x = 1.5e+3 / 2; d." PUT "(\"Item\", w).value = 1; z = 0x1f / .5;"},
        RewriteCase{"after a template", "x = `a` / 2; d.Item(w) = 1; z = 3 / 4;",
                    "x = `a` / 2; d." PUT "(\"Item\", w).value = 1; z = 3 / 4;"}));

// A catch with a plain name gets `name = __jscriptCatch__(name);` right after its opening brace,
// with no blank, so a line break after the brace stays where it was. Destructuring, a catch
// without a binding, a method named catch and text in strings stay as they are.
INSTANTIATE_TEST_SUITE_P(
    CatchClauses, SourceRewriterTest,
    ::testing::Values(RewriteCase{"plain", "try { f(); } catch (e) { g(e); }",
                                  "try { f(); } catch (e) {e = __jscriptCatch__(e); g(e); }"},
                      RewriteCase{"over lines", "try {\r\n  f();\r\n}\r\ncatch (fehler)\r\n{\r\n}",
                                  "try {\r\n  f();\r\n}\r\ncatch (fehler)\r\n{fehler = __jscriptCatch__(fehler);\r\n}"},
                      RewriteCase{"other forms stay",
                                  "p.catch(e); try {} catch ({message}) {} try {} catch {} s = 'catch (e) {';",
                                  nullptr}));

} // namespace
