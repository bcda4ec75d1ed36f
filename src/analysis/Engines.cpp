/*
 * Builds the two script engines of the analysis, each given the default time-out and a ScriptUi
 * whose message and input boxes go through the toolkit's seams. It also decides from a file's name
 * which engine takes a script.
 */
#include "Engines.h"

#include "toolkit/Seams.h"

#include "script/jscript/JScriptEngine.h"
#include "script/vbscript/VBScriptEngine.h"

namespace analysis {
namespace {

toolkit::MessageIcon iconOf(int buttons) {
    // The icon bits of a VBScript MsgBox: 16 critical, 32 question, 48 exclamation, 64 information.
    switch (buttons & 0x70) {
    case 16:
        return toolkit::MessageIcon::Error;
    case 32:
        return toolkit::MessageIcon::Question;
    case 48:
        return toolkit::MessageIcon::Warning;
    case 64:
        return toolkit::MessageIcon::Information;
    default:
        return toolkit::MessageIcon::None;
    }
}

std::unique_ptr<script::ScriptControl> configured(std::unique_ptr<script::ScriptControl> engine) {
    engine->setTimeout(script::ScriptControl::DefaultTimeoutMs);
    engine->setUi(seamScriptUi());
    return engine;
}

} // namespace

// Asked for every line procedure call: three characters compared directly.
bool isVBScriptFile(const QString& fileName) {
    const qsizetype n = fileName.size();
    // The length test comes first, so a name shorter than three characters is never indexed before
    // its start.
    return n >= 3 && fileName[n - 3] == u'v' && fileName[n - 2] == u'b' && fileName[n - 1] == u's';
}

script::ScriptUi seamScriptUi() {
    script::ScriptUi ui;
    ui.messageBox = [](const QString& prompt, int buttons, const QString& title) {
        // buttons & 7 keeps only the low three bits, the button set, apart from the icon bits that
        // iconOf reads.
        return toolkit::seams().messageBox(toolkit::MessageRequest{prompt, title, iconOf(buttons), buttons & 7});
    };
    ui.inputBox = [](const QString& prompt, const QString& title, const QString& defaultText) {
        return toolkit::seams().inputBox(toolkit::InputRequest{prompt, title, defaultText});
    };
    return ui;
}

std::unique_ptr<script::ScriptControl> createVBScriptControl() {
    return configured(script::createVBScriptEngine());
}

std::unique_ptr<script::ScriptControl> createJScriptControl() {
    return configured(script::createJScriptEngine());
}

} // namespace analysis
