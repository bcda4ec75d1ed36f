// The JScript compatibility objects: Scripting.Dictionary, Enumerator and VBArray.
#include "TestHost.h"

#include "script/jscript/JScriptEngine.h"

#include <gtest/gtest.h>

namespace {

// expected holds either plain text or '#' followed by the error number, for example "#9".
struct Case {
    const char* expression;
    const char* expected; // the value as text, or "#<number>" for the JScript error expected
};

// Each case gets a new plugin and engine, so dictionaries and enumerators never carry state from
// one case to the next.
class CompatibilityTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        for (const char* name : {"eins", "zwei", "drei"}) {
            // Each entry gets the registry and is appended in the order eins, zwei, drei, which
            // the PluginFunctions enumeration case expects back.
            auto* entry = new jscripttest::TestEntry(&plugin.registry);
            entry->Name = QString::fromLatin1(name);
            plugin.registry.entries.push_back(entry);
        }
        engine->AddObject(QStringLiteral("Plugin"), &plugin, true);
        // dict() builds a new dictionary with the keys 'a', 'B' and the number 3, so cases can
        // test case and key type. walk drives an Enumerator with atEnd, moveNext and item, then
        // joins the items with commas.
        engine->AddCode(QStringLiteral("function dict() { var d = new ActiveXObject('Scripting.Dictionary');"
                                       " d.Add('a', 1); d.Add('B', 2); d.Add(3, 'drei'); return d; }\r\n"
                                       "function walk(e) { var out = []; for (; !e.atEnd(); e.moveNext()) "
                                       "out.push(e.item()); return out.join(); }"));
        // Aborts the case if the helpers failed to load, so every expression can rely on dict and
        // walk.
        ASSERT_EQ(engine->Error().Number, 0);
    }

    jscripttest::TestPlugin plugin;
    // Declared after plugin, so the engine is destroyed first while the object it was given still
    // exists.
    std::unique_ptr<script::ScriptControl> engine = script::createJScriptEngine();
};

TEST_P(CompatibilityTest, Evaluates) {
    jscripttest::expectEvaluation(*engine, GetParam().expression, GetParam().expected);
}

// Member names match in any case (Count, count), but keys are typed, so 3 and '3' differ. Reading
// Item of a missing key adds it, giving a Count of 4. Keys and Items keep insertion order. With
// CompareMode 1, 'aB' finds 'Ab' and the stored spelling stays. Setting CompareMode on a filled
// dictionary is expected to fail, and Key renames a key in place.
INSTANTIATE_TEST_SUITE_P(
    Dictionary, CompatibilityTest,
    ::testing::Values(Case{"dict().Count", "3"}, Case{"dict().count", "3"}, Case{"dict().Item('a')", "1"},
                      Case{"dict().item(3)", "drei"}, Case{"dict().Exists('b')", "false"},
                      Case{"dict().Exists(3) && !dict().Exists('3')", "true"},
                      Case{"var d = dict(); d.Item('a', 5); d.Item('a')", "5"},
                      Case{"var d = dict(); d.Item('neu'); d.Count", "4"},
                      Case{"var d = dict(); d.Remove('a'); d.Exists('a') + ':' + d.Count", "false:2"},
                      Case{"var d = dict(); d.RemoveAll(); d.Count", "0"}, Case{"dict().Add('a', 9)", "#457"},
                      Case{"dict().Remove('nicht da')", "#32811"},
                      Case{"new VBArray(dict().Keys()).toArray().join('|')", "a|B|3"},
                      Case{"new VBArray(dict().Items()).toArray().join('|')", "1|2|drei"},
                      Case{"var d = new ActiveXObject('Scripting.Dictionary'); d.CompareMode = 1; d.Add('Ab', 1);"
                           " d.Exists('aB') + ':' + new VBArray(d.Keys()).toArray()",
                           "true:Ab"},
                      Case{"dict().CompareMode = 1", "#5"},
                      Case{"var d = dict(); d.Key('a', 'z'); new VBArray(d.Keys()).toArray().join()", "z,B,3"},
                      Case{"walk(new Enumerator(dict()))", "a,B,3"}));

// Enumerators cover host collections, arrays and the array from Items. Past the end, atEnd is true
// and item is undefined, and moveFirst returns to 7. A VBArray over three keys has bounds 0 to 2
// in one dimension, so index 3 and dimension 2 are expected to fail.
INSTANTIATE_TEST_SUITE_P(
    EnumeratorAndVBArray, CompatibilityTest,
    ::testing::Values(
        Case{"var out = []; for (var e = new Enumerator(Plugin.PluginFunctions); !e.atEnd(); e.moveNext())"
             " out.push(e.item().Name); out.join()",
             "eins,zwei,drei"},
        Case{"walk(new Enumerator([1, 2, 3]))", "1,2,3"}, Case{"walk(new Enumerator(dict().Items()))", "1,2,drei"},
        Case{"var e = new Enumerator([7]); e.moveNext(); e.moveNext(); e.atEnd() + ':' + e.item()", "true:undefined"},
        Case{"var e = new Enumerator([7, 8]); e.moveNext(); e.moveFirst(); e.item()", "7"},
        Case{"new Enumerator(Plugin)", "#451"}, Case{"new Enumerator(5)", "#451"},
        Case{"var v = new VBArray(dict().Keys()); v.lbound() + ':' + v.ubound(1) + ':' + v.dimensions()", "0:2:1"},
        Case{"new VBArray(dict().Items()).getItem(2)", "drei"}, Case{"new VBArray(dict().Items()).getItem(3)", "#9"},
        Case{"new VBArray(dict().Items()).ubound(2)", "#9"}, Case{"new VBArray('text')", "#13"},
        Case{"ScriptEngine()", "JScript"}, Case{"new ActiveXObject('Gibt.Es.Nicht')", "#429"}));

} // namespace
