// One text per error number: the host-error catalogue's, in both engines' catalogues and from both engines.
#include "script/HostErrors.h"
#include "script/jscript/JScriptEngine.h"
#include "script/jscript/JsErrors.h"
#include "script/vbscript/Errors.h"
#include "script/vbscript/VBScriptEngine.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

using script::HostErr;

// Every number the host catalogue gives its own text reads the same in the VBScript catalogue, and in the JScript
// one where JScript knows the number.
TEST(HostErrors, BothEnginesTakeTheTextOfEveryNumberTheCatalogueLists) {
    for (const HostErr error : {HostErr::InvalidCall,         HostErr::Overflow,           HostErr::OutOfMemory,
                                HostErr::SubscriptOutOfRange, HostErr::TypeMismatch,       HostErr::OutOfStringSpace,
                                HostErr::OutOfStackSpace,     HostErr::FileNotFound,       HostErr::BadFileMode,
                                HostErr::DeviceIoError,       HostErr::FileAlreadyExists,  HostErr::InputPastEnd,
                                HostErr::PermissionDenied,    HostErr::PathNotFound,       HostErr::ObjectNotSet,
                                HostErr::ObjectRequired,      HostErr::CannotCreateObject, HostErr::NoSuchMember,
                                HostErr::ActionNotSupported,  HostErr::WrongArgumentCount, HostErr::NotACollection,
                                HostErr::DuplicateKey,        HostErr::ElementNotFound}) {
        const int number = script::hostErrorNumber(error);
        const QString text = script::hostErrorText(error);
        EXPECT_EQ(script::hostErrorTextOf(number), text) << number;
        EXPECT_EQ(vbs::errorDescription(number), text) << number;
        const QString jscript = script::jscript::errorTextOf(number);
        if (!jscript.isEmpty()) {
            EXPECT_EQ(jscript, text) << number;
        }
    }
}

TEST(HostErrors, DetailsAreFilledInOrNamedAsVBScriptNamesThem) {
    EXPECT_EQ(script::hostErrorText(HostErr::TypeMismatch, {QStringLiteral("Echo")}),
              QStringLiteral("Typen unverträglich: 'Echo'"));
    EXPECT_EQ(script::hostErrorText(HostErr::SwitchNotANumber, {QStringLiteral("%2"), QStringLiteral("id")}),
              QStringLiteral("Typen unverträglich: Der Wert '%2' für das Plugin 'id' in setup.ini ist keine Zahl"));
    const script::HostError error(HostErr::RegistryIndex, {QStringLiteral("7")});
    EXPECT_EQ(error.number(), 9);
    EXPECT_EQ(error.description(), QStringLiteral("Index außerhalb des gültigen Bereichs: 7"));
}

class Host : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Fail() { throw script::HostError(HostErr::ActionNotSupported); }
};

// The same failure, met in either language, is reported with the same number in the same words (VBScript's
// message may go on to name the member, as VBScript names what an error concerns).
TEST(HostErrors, BothEnginesReportACommonErrorAlike) {
    struct Case {
        const char* vbscript;
        const char* jscript;
        int number;
    };
    const Case cases[] = {
        {"Host.Fail", "Host.Fail();", 445},
        {"x = Host.Nirgends", "var x = Host.Nirgends;", 438},
        {"Dim o : Set o = CreateObject(\"Nirgends.Objekt\")", "var o = new ActiveXObject('Nirgends.Objekt');", 429},
        {"Do : Loop", "for (;;) { }", script::hostErrorNumber(HostErr::Timeout)},
    };
    Host host;
    for (const Case& c : cases) {
        const auto vbscript = script::createVBScriptEngine();
        const auto jscript = script::createJScriptEngine();
        const QString text = script::hostErrorTextOf(c.number);
        for (const auto& [engine, code] :
             {std::pair{vbscript.get(), c.vbscript}, std::pair{jscript.get(), c.jscript}}) {
            engine->setTimeout(100);
            engine->AddObject(QStringLiteral("Host"), &host, false);
            engine->AddCode(QString::fromUtf8(code));
            EXPECT_EQ(engine->Error().Number, c.number) << code;
            EXPECT_TRUE(engine->Error().Description.startsWith(text))
                << code << ": " << engine->Error().Description.toStdString();
        }
    }
}

} // namespace

#include "HostErrorsTest.moc"
