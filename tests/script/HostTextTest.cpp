// Values a script passes where a host member takes text are written as the script's language writes them: CStr in
// the user's format in VBScript, String(value) in JScript.
#include "script/jscript/JScriptEngine.h"
#include "script/vbscript/VBScriptEngine.h"

#include <QLocale>
#include <QObject>

#include <gtest/gtest.h>

namespace {

// Records each text the engine hands to a member, in call order, in taken. Caption is a plain
// MEMBER property, so an assignment from script lands in caption.
class TextHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
public:
    Q_INVOKABLE void AddCaption(const QString& text) { taken.append(text); }
    // Joins all four arguments with '|' so that one entry shows how each was converted. Here value
    // arrives as text, while color and rows arrive as int.
    Q_INVOKABLE void AddTextValue(const QString& name, const QString& value, int color, int rows) {
        taken.append(QStringList{name, value, QString::number(color), QString::number(rows)}.join(u'|'));
    }
    QStringList taken;
    QString caption;
};

// locale is a name read by QLocale. expected is taken joined with " / ", followed by "Caption="
// and the caption when one was set.
struct TextCase {
    bool vbscript;
    const char* locale;
    const char* code;
    const char* expected; // what the host took, the texts joined by " / "
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << (c.vbscript ? "VBScript " : "JScript ") << c.locale << ": " << c.code;
}

class HostTextTest : public ::testing::TestWithParam<TextCase> {
protected:
    // Resets the process-wide default locale so a German case does not carry over into later
    // tests.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_P(HostTextTest, ConvertsAsTheScriptsLanguage) {
    const TextCase& c = GetParam();
    // The default is set before the engine is made and the code runs, so every conversion in the
    // case sees it.
    QLocale::setDefault(QLocale(QString::fromUtf8(c.locale)));
    TextHost host;
    const auto engine = c.vbscript ? script::createVBScriptEngine() : script::createJScriptEngine();
    // The cases call AddCaption bare and AddTextValue through Plugin, so the host must be
    // reachable in both ways.
    engine->AddObject(QStringLiteral("Plugin"), &host, true);
    engine->AddCode(QString::fromUtf8(c.code));
    // Stops before comparing texts when the script failed, since taken would then hold only part
    // of the calls.
    ASSERT_EQ(engine->Error().Number, 0) << engine->Error().Description.toStdString();
    QStringList taken = host.taken;
    // The caption is added last, and only when set; in de_DE, "Plugin.Caption = 1.5" yields
    // "Caption=1,5".
    if (!host.caption.isEmpty()) taken.append(QStringLiteral("Caption=") + host.caption);
    EXPECT_EQ(taken.join(QStringLiteral(" / ")), QString::fromUtf8(c.expected));
}

// In de_DE, 0.5 becomes "0,5" and True becomes "Wahr". A class with a Default Property Get is
// passed as its default value 2.5, giving "2,5", while en_US writes "0.5" and "False".
INSTANTIATE_TEST_SUITE_P(
    VBScript, HostTextTest,
    ::testing::Values(
        TextCase{true, "de_DE", "AddCaption 0.5 : AddCaption True : AddCaption CSng(1 / 3) : AddCaption 1234567",
                 "0,5 / Wahr / 0,3333333 / 1234567"},
        TextCase{true, "de_DE", "AddCaption CDate(\"2.1.2026\") : AddCaption CDate(\"2.1.2026 03:04:05\")",
                 "02.01.2026 / 02.01.2026 03:04:05"},
        TextCase{true, "de_DE", "Plugin.AddTextValue \"Anteil\", 0.25, -1, 1 : Plugin.Caption = 1.5",
                 "Anteil|0,25|-1|1 / Caption=1,5"},
        TextCase{true, "de_DE",
                 "Class Wert\r\n  Public Default Property Get V() : V = 2.5 : End Property\r\nEnd Class\r\n"
                 "Dim w : Set w = New Wert : AddCaption w",
                 "2,5"},
        TextCase{true, "en_US", "AddCaption 0.5 : AddCaption False : AddCaption \"Text\"", "0.5 / False / Text"}));

// The JScript texts ignore the German locale: 0.25 stays "0.25", 1e21 becomes "1e+21", and 0.1 +
// 0.2 shows every digit. Arrays join with commas, an object uses its toString, and undefined gives
// empty text, so the expected string ends in " / ".
INSTANTIATE_TEST_SUITE_P(
    JScript, HostTextTest,
    ::testing::Values(TextCase{false, "de_DE",
                               "AddCaption(0.5); AddCaption(true); AddCaption(1e21); AddCaption(0.1 + 0.2);",
                               "0.5 / true / 1e+21 / 0.30000000000000004"},
                      TextCase{false, "de_DE",
                               "AddCaption([1, 'a']); AddCaption({ toString: function () { return 'eigen'; } });"
                               " AddCaption(new Date(NaN)); AddCaption(undefined);",
                               "1,a / eigen / NaN / "},
                      TextCase{false, "de_DE", "Plugin.AddTextValue('Anteil', 0.25, -1, 1); Plugin.Caption = 1.5;",
                               "Anteil|0.25|-1|1 / Caption=1.5"}));

} // namespace

#include "HostTextTest.moc"
