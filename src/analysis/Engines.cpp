#include "Engines.h"

#include "toolkit/Seams.h"

// An engine target can exist before its factory does; then the stand-in is used.
#if defined(QM_HAVE_VBSCRIPT) && __has_include("script/vbscript/VBScriptEngine.h")
#include "script/vbscript/VBScriptEngine.h"
#define QM_USE_VBSCRIPT 1
#endif
#if defined(QM_HAVE_JSCRIPT) && __has_include("script/jscript/JScriptEngine.h")
#include "script/jscript/JScriptEngine.h"
#define QM_USE_JSCRIPT 1
#endif

namespace analysis {
namespace {

// Stands in for an engine the program was built without: every script fails with the same error, so the user
// learns why the plugin does nothing.
class UnavailableEngine final : public script::ScriptControl {
public:
    explicit UnavailableEngine(QString language) : m_language(std::move(language)) {}

    QString Language() const override { return m_language; }
    void setUseSafeSubset(bool safe) override { m_safe = safe; }
    bool UseSafeSubset() const override { return m_safe; }
    void setTimeout(int milliseconds) override { m_timeout = milliseconds; }
    int Timeout() const override { return m_timeout; }
    void AddObject(const QString&, QObject*, bool) override {}
    void AddCode(const QString&) override { fail(); }
    QVariant Run(const QString&, const QVariantList&) override {
        fail();
        return {};
    }
    void Run(const QString&, const QString&) override { fail(); }
    QVariant Eval(const QString&) override {
        fail();
        return {};
    }
    script::ScriptError& Error() override { return m_error; }
    void setUi(script::ScriptUi) override {}

private:
    void fail() {
        m_error.Number = 429;
        m_error.Source = m_language;
        m_error.Description =
            QStringLiteral("Die Skriptsprache %1 ist in dieser Programmversion nicht verfügbar.").arg(m_language);
        m_error.Line = 0;
        m_error.Column = 0;
    }

    QString m_language;
    bool m_safe = true;
    int m_timeout = script::ScriptControl::DefaultTimeoutMs;
    script::ScriptError m_error;
};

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

bool isVBScriptFile(const QString& fileName) {
    return fileName.endsWith(QLatin1String("vbs"), Qt::CaseSensitive);
}

script::ScriptUi seamScriptUi() {
    script::ScriptUi ui;
    ui.messageBox = [](const QString& prompt, int buttons, const QString& title) {
        return toolkit::seams().messageBox(toolkit::MessageRequest{prompt, title, iconOf(buttons), buttons & 7});
    };
    ui.inputBox = [](const QString& prompt, const QString& title, const QString& defaultText) {
        return toolkit::seams().inputBox(toolkit::InputRequest{prompt, title, defaultText});
    };
    return ui;
}

std::unique_ptr<script::ScriptControl> createVBScriptControl() {
#ifdef QM_USE_VBSCRIPT
    return configured(script::createVBScriptEngine());
#else
    return configured(std::make_unique<UnavailableEngine>(QStringLiteral("VBScript")));
#endif
}

std::unique_ptr<script::ScriptControl> createJScriptControl() {
#ifdef QM_USE_JSCRIPT
    return configured(script::createJScriptEngine());
#else
    return configured(std::make_unique<UnavailableEngine>(QStringLiteral("JScript")));
#endif
}

} // namespace analysis
