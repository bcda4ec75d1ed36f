// The helpers of include.vbs and include.js give the same answers in both languages, including where they are easy
// to get wrong: halves in rounding, blanks at the ends, ties in rankings, lines in every form.
#include "analysis/Engines.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The folder comes from the build's QM_SHIPPED_PLUGINS definition; the engines below load the
// helper scripts from it.
const QString kShippedPlugins = QStringLiteral(QM_SHIPPED_PLUGINS);

// A file that cannot be opened yields an empty string instead of a failure, so a missing helper
// script shows up only when the cases below call its functions.
QString readScript(const QString& name) {
    QFile file(kShippedPlugins + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Both controls are switched to the safe subset before their include file is added, so the helpers
// are tested under the same restriction the shipped plugins run with.
struct Engines {
    Engines() : vbs(analysis::createVBScriptControl()), js(analysis::createJScriptControl()) {
        vbs->setUseSafeSubset(true);
        js->setUseSafeSubset(true);
        vbs->AddCode(readScript(QStringLiteral("include.vbs")));
        js->AddCode(readScript(QStringLiteral("include.js")));
    }
    std::unique_ptr<script::ScriptControl> vbs;
    std::unique_ptr<script::ScriptControl> js;
};

// A function-local static built on first use and shared by every test in this file. Code added by
// one test, such as RankText and rankText, stays for later tests. An error a test leaves behind
// also stays until something clears it.
Engines& engines() {
    static Engines shared;
    return shared;
}

// Reads the error state that the constructor's two AddCode calls left on the shared engines.
TEST(IncludeHelpers, LoadWithoutErrorInTheSafeSubset) {
    EXPECT_EQ(engines().vbs->Error().Number, 0) << engines().vbs->Error().Description.toStdString();
    EXPECT_EQ(engines().js->Error().Number, 0) << engines().js->Error().Description.toStdString();
}

// One helper call written once per language, and the string that both results must turn into.
struct HelperCase {
    const char* name;
    const char* vbs; // an expression in VBScript
    const char* js;  // the same in JScript
    const char* expected;
};

void PrintTo(const HelperCase& c, std::ostream* os) {
    *os << c.name;
}

class SameInBothLanguages : public testing::TestWithParam<HelperCase> {};

// Each result is checked for an error, and the error is cleared before the next step, so one
// failing case does not make later cases on the shared engines fail too. Both results are compared
// through QVariant::toString.
TEST_P(SameInBothLanguages, Helper) {
    const QVariant fromVbs = engines().vbs->Eval(QString::fromUtf8(GetParam().vbs));
    EXPECT_EQ(engines().vbs->Error().Number, 0) << engines().vbs->Error().Description.toStdString();
    engines().vbs->Error().Clear();
    const QVariant fromJs = engines().js->Eval(QString::fromUtf8(GetParam().js));
    EXPECT_EQ(engines().js->Error().Number, 0) << engines().js->Error().Description.toStdString();
    engines().js->Error().Clear();
    EXPECT_EQ(fromVbs.toString().toStdString(), GetParam().expected);
    EXPECT_EQ(fromJs.toString().toStdString(), GetParam().expected);
}

// ParseChatLine's four parts, joined by "|".
#define QM_PARTS_VBS(line)                                                                                             \
    "CInt(ParseChatLine(\"" line                                                                                       \
    "\")) & \"|\" & ChatTime & \"|\" & ChatChannel & \"|\" & ChatSpeaker & \"|\" & ChatText"
// The JScript boolean is mapped to "-1" or "0", so it prints like VBScript's CInt(True) and
// CInt(False) and both languages give one expected string.
#define QM_PARTS_JS(line)                                                                                              \
    "(parseChatLine(\"" line                                                                                           \
    "\") ? \"-1\" : \"0\") + \"|\" + chatTime + \"|\" + chatChannel + \"|\" + chatSpeaker + \"|\" + chatText"

// Worked values: 1/8 = 0.125 rounds to 0,12 and 3/8 = 0.375 to 0,38, because a half goes to the
// even digit. 1/16 = 6.25 % becomes 6,2 %. ColorFromRGB(1, 2, 3) = 1 + 2·256 + 3·65536 = 197121.
// Palette index 24 gives the same colour as index 0. Lines that do not parse still fill what they
// can: "[2x:59]" lands in the channel, not the time.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameInBothLanguages,
    testing::Values(
        HelperCase{"Count", "FormatCount(1234567)", "formatCount(1234567)", "1.234.567"},
        HelperCase{"CountSmall", "FormatCount(999)", "formatCount(999)", "999"},
        HelperCase{"CountZero", "FormatCount(0)", "formatCount(0)", "0"},
        HelperCase{"HalfToEvenDown", "FormatDecimal(1, 8, 2)", "formatDecimal(1, 8, 2)", "0,12"},
        HelperCase{"HalfToEvenUp", "FormatDecimal(3, 8, 2)", "formatDecimal(3, 8, 2)", "0,38"},
        HelperCase{"ShareHalf", "FormatShare(1, 16)", "formatShare(1, 16)", "6,2 %"},
        HelperCase{"ShareWhole", "FormatShare(5, 5)", "formatShare(5, 5)", "100,0 %"},
        HelperCase{"ShareOfNothing", "FormatShare(0, 0)", "formatShare(0, 0)", "0,0 %"},
        HelperCase{"DecimalThousands", "FormatDecimal(12345678, 10, 1)", "formatDecimal(12345678, 10, 1)",
                   "1.234.567,8"},
        HelperCase{"WordsPlain", "CountWords(\"eins zwei drei\")", "countWords(\"eins zwei drei\")", "3"},
        HelperCase{"WordsBlanksEverywhere", "CountWords(\"  eins   zwei \")", "countWords(\"  eins   zwei \")", "2"},
        HelperCase{"WordsNone", "CountWords(\"   \")", "countWords(\"   \")", "0"},
        HelperCase{"Color", "ColorFromRGB(1, 2, 3)", "colorFromRGB(1, 2, 3)", "197121"},
        HelperCase{"PaletteRepeats", "CInt(PaletteColor(24) = PaletteColor(0))",
                   "paletteColor(24) === paletteColor(0) ? -1 : 0", "-1"},
        HelperCase{"PaletteFirst", "PaletteColor(0)", "paletteColor(0)", "4921830"},
        HelperCase{"BarItem", "BarItem(\"a|b\")", "barItem(\"a|b\")", "a/b"},
        HelperCase{"FullLine", QM_PARTS_VBS("[23:59:01] [Gilde] Anna: Hallo!"),
                   QM_PARTS_JS("[23:59:01] [Gilde] Anna: Hallo!"), "-1|23:59:01|Gilde|Anna|Hallo!"},
        HelperCase{"BareTime", QM_PARTS_VBS("23:59 Anna: Hi: du"), QM_PARTS_JS("23:59 Anna: Hi: du"),
                   "-1|23:59||Anna|Hi: du"},
        HelperCase{"AngleBrackets", QM_PARTS_VBS("[23:59] <Anna B> Hallo"), QM_PARTS_JS("[23:59] <Anna B> Hallo"),
                   "-1|23:59||Anna B|Hallo"},
        HelperCase{"SystemLine", QM_PARTS_VBS("[23:59:01] [System] Anna ist da."),
                   QM_PARTS_JS("[23:59:01] [System] Anna ist da."), "0|23:59:01|System||Anna ist da."},
        HelperCase{"ColonAfterBlank", QM_PARTS_VBS("Der Server: gleich"), QM_PARTS_JS("Der Server: gleich"),
                   "0||||Der Server: gleich"},
        HelperCase{"NotAClock", QM_PARTS_VBS("[2x:59] Anna: x"), QM_PARTS_JS("[2x:59] Anna: x"), "-1||2x:59|Anna|x"},
        HelperCase{"EmptyBrackets", QM_PARTS_VBS("<> [] x: y"), QM_PARTS_JS("<> [] x: y"), "0||||<> [] x: y"}),
    [](const testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

// TopKeys on a Dictionary and topN on a counter: the largest first, ties by key, at most N.
TEST(IncludeHelpers, RankingsAgreeAndBreakTiesByKey) {
    // Defined on the shared VBScript engine, so it stays there for the rest of the run. "b a c b d
    // a e b" counts b3, a2 and c1, d1, e1; the three ones are ties, and they are ordered by key.
    engines().vbs->AddCode(QStringLiteral("Function RankText(N)\r\n"
                                          "  Dim D, K, Out\r\n"
                                          "  Set D = CreateObject(\"Scripting.Dictionary\")\r\n"
                                          "  For Each K In Split(\"b a c b d a e b\", \" \")\r\n"
                                          "    CountKey D, K\r\n"
                                          "  Next\r\n"
                                          "  For Each K In TopKeys(D, N)\r\n"
                                          "    Out = Out & K & D(K) & \" \"\r\n"
                                          "  Next\r\n"
                                          "  RankText = Out\r\n"
                                          "End Function\r\n"));
    // The JScript twin builds the same counts with newCounter and countKey. topN returns entries
    // that carry key and count.
    engines().js->AddCode(
        QStringLiteral("function rankText(n) {\r\n"
                       "  var t = newCounter(), keys = \"b a c b d a e b\".split(\" \"), out = \"\";\r\n"
                       "  for (var i = 0; i < keys.length; i++) countKey(t, keys[i]);\r\n"
                       "  var top = topN(t, n);\r\n"
                       "  for (var j = 0; j < top.length; j++) out += top[j].key + top[j].count + \" \";\r\n"
                       "  return out;\r\n"
                       "}\r\n"));
    // With N = 3 the list is cut after c1. N = 10 asks for more than the five keys and gets all of
    // them. N = 0 gives an empty string.
    for (const auto& [n, expected] : std::vector<std::pair<int, QString>>{
             {3, QStringLiteral("b3 a2 c1 ")}, {10, QStringLiteral("b3 a2 c1 d1 e1 ")}, {0, QString()}}) {
        EXPECT_EQ(engines().vbs->Eval(QStringLiteral("RankText(%1)").arg(n)).toString(), expected) << n;
        EXPECT_EQ(engines().js->Eval(QStringLiteral("rankText(%1)").arg(n)).toString(), expected) << n;
    }
    // Errors are checked only once, after the loop, because nothing inside the loop clears them
    // and any error from the six calls is still set here.
    EXPECT_EQ(engines().vbs->Error().Number, 0) << engines().vbs->Error().Description.toStdString();
    EXPECT_EQ(engines().js->Error().Number, 0) << engines().js->Error().Description.toStdString();
}

} // namespace
