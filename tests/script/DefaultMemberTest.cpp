// The default member of a host object, reached by using the object itself as a function (`col(2)`): the member
// named Item. VBScript takes a property so named as well; JScript calls only a method.
#include "script/HostBridge.h"
#include "script/jscript/JScriptEngine.h"
#include "script/vbscript/VBScriptEngine.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exposes Item as an invokable method, so both engine rules are expected to take it. The returned
// text carries the index, so a call case can check that its argument arrived: col(2) gives
// "Methode 2".
class ItemMethod : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QString Item(int index) const { return QStringLiteral("Methode %1").arg(index); }
};

// Offers Item only as a read-only property with no arguments. The rule cases expect VBScript to
// accept it and JScript to find no default member.
class ItemProperty : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Item READ item)
public:
    [[nodiscard]] QString item() const { return QStringLiteral("Eigenschaft"); }
};

// The method is named item in lower case. Both rule cases expect "item" back as declared, so the
// lookup is expected to ignore case when matching the name.
class LowerCaseItem : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QString item(int index) const { return QStringLiteral("klein %1").arg(index); }
};

// Has a member, but none named Item in any case, so both rules expect an empty name and both call
// cases expect an error.
class NoItem : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE int Count() const { return 0; }
};

// Maps a case's object key to a new instance. Any key not listed, "none" included, falls through
// to NoItem. The caller owns the result and hands engines only the raw pointer.
std::unique_ptr<QObject> make(const char* kind) {
    const QString name = QString::fromLatin1(kind);
    if (name == u"method") return std::make_unique<ItemMethod>();
    if (name == u"property") return std::make_unique<ItemProperty>();
    if (name == u"lower") return std::make_unique<LowerCaseItem>();
    return std::make_unique<NoItem>();
}

using script::HostBridge::DefaultMemberKinds;

// The expected default member name for each engine's rule; an empty string means the object has
// none.
struct RuleCase {
    const char* object;
    const char* vbscript; // DefaultMemberKinds::MethodOrProperty
    const char* jscript;  // DefaultMemberKinds::MethodOnly
};

// Queries defaultMember directly, with no engine, so a wrong name shows up apart from any call
// handling.
TEST(DefaultMember, IsTheMemberNamedItemOfTheKindsEachEngineTakes) {
    const RuleCase cases[] = {
        {"method", "Item", "Item"},
        {"property", "Item", ""},
        {"lower", "item", "item"},
        {"none", "", ""},
    };
    for (const auto& c : cases) {
        const auto object = make(c.object);
        EXPECT_EQ(script::HostBridge::defaultMember(object.get(), DefaultMemberKinds::MethodOrProperty),
                  QString::fromLatin1(c.vbscript))
            << c.object;
        EXPECT_EQ(script::HostBridge::defaultMember(object.get(), DefaultMemberKinds::MethodOnly),
                  QString::fromLatin1(c.jscript))
            << c.object;
    }
}

// A case whose error is 0 must succeed with value; any other case must fail with exactly that
// error number.
struct CallCase {
    bool vbscript;
    const char* object;
    const char* expression;
    const char* value; // the result, or empty when the call fails
    int error;
};

// Lets gtest name each parameter by language, object and expression in failure output.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << (c.vbscript ? "VBScript " : "JScript ") << c.object << ": " << c.expression;
}

class DefaultMemberCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(DefaultMemberCall, ReachesTheDefaultMemberOrFails) {
    const CallCase& c = GetParam();
    const auto object = make(c.object);
    // The engine is declared after the object, so it is destroyed first, while the object it was
    // given still exists.
    const auto engine = c.vbscript ? script::createVBScriptEngine() : script::createJScriptEngine();
    engine->AddObject(QStringLiteral("col"), object.get(), false);
    const QVariant value = engine->Eval(QString::fromLatin1(c.expression));
    // The engine's description is streamed so that a wrong number shows what the engine reported.
    EXPECT_EQ(engine->Error().Number, c.error) << engine->Error().Description.toStdString();
    // The value is compared only on success, since a failed call's result is not part of the case.
    if (c.error == 0) {
        EXPECT_EQ(value.toString(), QString::fromUtf8(c.value));
    }
}

// The same four objects run in both engines. The property object succeeds with col() only in
// VBScript, which matches the rule test.
INSTANTIATE_TEST_SUITE_P(BothEngines, DefaultMemberCall,
                         ::testing::Values(CallCase{true, "method", "col(2)", "Methode 2", 0},
                                           CallCase{true, "property", "col()", "Eigenschaft", 0},
                                           CallCase{true, "lower", "col(3)", "klein 3", 0},
                                           CallCase{true, "none", "col(1)", "", 438},
                                           CallCase{false, "method", "col(2)", "Methode 2", 0},
                                           CallCase{false, "property", "col()", "", 5002},
                                           CallCase{false, "lower", "col(3)", "klein 3", 0},
                                           CallCase{false, "none", "col(1)", "", 5002}));

} // namespace

#include "DefaultMemberTest.moc"
