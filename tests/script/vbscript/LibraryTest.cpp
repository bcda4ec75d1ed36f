// The parts of the built-in library the script fixtures cannot reach: the safe subset's refusal of
// FileSystemObject, MsgBox and InputBox through the host's dialog hooks, and the Dictionary's hash table against
// a simple model over many adds and removes.
#include "script/vbscript/library/Dictionary.h"
#include "script/vbscript/VBScriptEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// progId is the name given to CreateObject, safeSubset is the mode, and expectedError is 0 when
// creation must succeed.
struct CreateCase {
    const char* progId;
    bool safeSubset;
    int expectedError;
};

class CreateObjectInMode : public ::testing::TestWithParam<CreateCase> {};

// The mode is set on a fresh engine before any code runs, and the error is read right after the
// one CreateObject call.
TEST_P(CreateObjectInMode, RefusesWhatTheModeForbids) {
    const CreateCase& c = GetParam();
    auto engine = script::createVBScriptEngine();
    engine->setUseSafeSubset(c.safeSubset);
    engine->AddCode(QStringLiteral("Dim o\r\nSet o = CreateObject(\"%1\")\r\n").arg(QString::fromLatin1(c.progId)));
    EXPECT_EQ(engine->Error().Number, c.expectedError) << engine->Error().Description.toStdString();
}

// FileSystemObject is refused only in the restricted mode, even when spelled in lowercase.
// Dictionary and RegExp are allowed there, and WScript.Shell is refused in both modes.
INSTANTIATE_TEST_SUITE_P(Library, CreateObjectInMode,
                         ::testing::Values(CreateCase{"Scripting.FileSystemObject", true, 429},
                                           CreateCase{"Scripting.FileSystemObject", false, 0},
                                           CreateCase{"scripting.filesystemobject", true, 429},
                                           CreateCase{"Scripting.Dictionary", true, 0},
                                           CreateCase{"VBScript.RegExp", true, 0},
                                           CreateCase{"WScript.Shell", false, 429}));

// The hooks record their arguments, so the test can check what MsgBox and InputBox passed to the
// host. The messageBox hook's return value becomes MsgBox's result.
TEST(LibraryDialogs, MsgBoxAndInputBoxGoThroughTheHostHooks) {
    QString prompt, title, initial;
    int buttons = -1;
    // A non-empty optional is the user's answer. reset() further down makes the hook report a
    // cancel, which InputBox must turn into an empty string without raising an error.
    std::optional<QString> answer = QStringLiteral("Anna");
    script::ScriptUi ui;
    ui.messageBox = [&](const QString& p, int b, const QString& t) {
        prompt = p;
        buttons = b;
        title = t;
        return 6; // vbYes
    };
    ui.inputBox = [&](const QString& p, const QString& t, const QString& d) {
        prompt = p;
        title = t;
        initial = d;
        return answer;
    };
    auto engine = script::createVBScriptEngine();
    engine->setUi(ui);
    engine->AddCode(QStringLiteral("Dim r\r\nr = MsgBox(\"Weiter?\", vbYesNo + vbQuestion, \"Frage\")\r\n"));
    EXPECT_EQ(engine->Eval(QStringLiteral("r")).toInt(), 6);
    EXPECT_EQ(prompt, u"Weiter?");
    // The script passes vbYesNo + vbQuestion, which the hook must receive as 4 + 32 = 36.
    EXPECT_EQ(buttons, 4 + 32);
    EXPECT_EQ(title, u"Frage");

    EXPECT_EQ(engine->Eval(QStringLiteral("InputBox(\"Name?\", \"Titel\", \"Vorgabe\")")).toString(), u"Anna");
    EXPECT_EQ(initial, u"Vorgabe");
    answer.reset(); // the user cancelled
    EXPECT_EQ(engine->Eval(QStringLiteral("InputBox(\"Name?\") = \"\"")).toBool(), true);
    EXPECT_FALSE(engine->Error().pending()) << engine->Error().Description.toStdString();
}

// Keys of the model: a number or a text (1 and "1" are different keys).
vbs::Value keyValue(int n, bool asText) {
    return asText ? vbs::Value(QString::number(n)) : vbs::Value::longValue(n);
}

// The fixed seed repeats the same 20000 steps on every run. Half of the steps add, a quarter
// remove and a quarter look up, over 2000 possible keys, so duplicates and removals of existing
// keys happen often.
TEST(LibraryDictionary, AgreesWithAModelThroughAddsRemovesAndLookups) {
    vbs::Ref<vbs::Dictionary> d(new vbs::Dictionary);
    std::map<std::pair<bool, int>, int> model; // (text?, number) -> item
    std::vector<std::pair<bool, int>> order;   // keys in the order they were added
    std::mt19937 random(12345);
    for (int step = 0; step < 20000; ++step) {
        const int n = int(random() % 1000);
        const bool asText = random() % 2 == 0;
        const auto key = std::make_pair(asText, n);
        const vbs::Value k = keyValue(n, asText);
        switch (random() % 4) {
        case 0:
        case 1: { // add
            // A duplicate add returns false and keeps the first item, which is why the model is
            // updated only when added is true.
            const bool added = d->add(k, vbs::Value::longValue(step));
            ASSERT_EQ(added, model.count(key) == 0) << step;
            if (added) {
                model[key] = step;
                order.push_back(key);
            }
            break;
        }
        case 2: { // remove
            const bool removed = d->remove(k);
            ASSERT_EQ(removed, model.erase(key) == 1) << step;
            // The removed key leaves the insertion order, so keys() can be compared with the
            // surviving order at the end.
            if (removed) std::erase(order, key);
            break;
        }
        default: { // look up
            const vbs::Value* item = d->find(k);
            ASSERT_EQ(item != nullptr, model.count(key) == 1) << step;
            if (item) {
                ASSERT_EQ(item->asLong(), model[key]) << step;
            }
        }
        }
        ASSERT_EQ(d->count(), int(model.size()));
    }
    // keys() must list the remaining keys in the order they were added. A text key is compared by
    // its number through toInt.
    const std::vector<vbs::Value> keys = d->keys();
    ASSERT_EQ(keys.size(), order.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        EXPECT_EQ(keys[k].isString(), order[k].first) << k;
        EXPECT_EQ(keys[k].isString() ? keys[k].asString().toInt() : keys[k].asLong(), order[k].second) << k;
    }
}

} // namespace
