// The JScript engine: one JavaScriptCore context group and global context per instance.
#pragma once

#include "HostClasses.h"
#include "JsString.h"
#include "script/ScriptControl.h"

#include <JavaScriptCore/JavaScript.h>

#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QObject>

#include <memory>
#include <vector>

namespace script::jscript {

class Engine final : public ScriptControl {
public:
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] QString Language() const override { return QStringLiteral("JScript"); }
    void setUseSafeSubset(bool safe) override { m_safeSubset = safe; }
    [[nodiscard]] bool UseSafeSubset() const override { return m_safeSubset; }
    void setTimeout(int milliseconds) override;
    [[nodiscard]] int Timeout() const override { return m_timeoutMs; }
    void AddObject(const QString& name, QObject* object, bool addMembers) override;
    void AddCode(const QString& code) override;
    QVariant Run(const QString& name, const QVariantList& args) override;
    void Run(const QString& name, const QString& argument) override;
    QVariant Eval(const QString& expression) override;
    ScriptError& Error() override { return m_error; }
    void setUi(ScriptUi ui) override { m_ui = std::move(ui); }

    // Used by the host classes' callbacks.
    [[nodiscard]] JSValueRef toJs(JSContextRef ctx, const QVariant& value, int depth = 0);
    [[nodiscard]] QVariant fromJs(JSContextRef ctx, JSValueRef value, int depth = 0);
    // The script's view of a host object: one wrapper per QObject while it lives. An owned object (created by
    // the script through ActiveXObject) belongs to its wrapper and is deleted once the wrapper is collected.
    [[nodiscard]] JSObjectRef wrap(QObject* object, bool owned = false);
    [[nodiscard]] JSObjectRef methodFunction(QObject* object, const QString& name, bool owned);
    [[nodiscard]] bool isHostObject(JSContextRef ctx, JSValueRef value) const;
    [[nodiscard]] QObject* hostObject(JSContextRef ctx, JSValueRef value) const;
    // Finalizers run inside the collector, where no object may be deleted; the engine does it on its next call.
    void deleteWhenIdle(QObject* object) { m_pendingDeletes.push_back(object); }

private:
    enum class StopReason { None, Timeout, OutOfMemory };
    struct Bound {
        JSObjectRef wrapper = nullptr;
        QHash<QString, JSObjectRef> methods;
    };
    class CallScope;

    static bool shouldTerminate(JSContextRef ctx, void* engine);
    void installPrelude();
    [[nodiscard]] JsString prepared(const QString& code, JSValueRef* exception);
    void applyTimeLimit();
    void forget(QObject* object);
    void deletePending();
    JSObjectRef globalFunction(const QString& name);
    void reportException(JSValueRef exception);
    void reportError(int number, const QString& description, const QString& source);

    JSContextGroupRef m_group = nullptr;
    JSGlobalContextRef m_ctx = nullptr;
    HostClasses m_classes;
    std::unique_ptr<QObject> m_guard; // context of the destroyed() connections; dies first
    QHash<QObject*, Bound> m_bound;
    // The global procedures Run has called: the name as the engine's string, and the function last found under
    // it (kept alive), so that finding the same function again skips the checks.
    struct Procedure {
        JsString name;
        JSObjectRef function = nullptr;
    };
    QHash<QString, Procedure> m_procedures;
    JSObjectRef m_defineAccessor = nullptr;
    std::vector<QObject*> m_pendingDeletes;

    ScriptError m_error;
    ScriptUi m_ui;
    bool m_safeSubset = false;
    int m_timeoutMs = DefaultTimeoutMs;

    int m_callDepth = 0;
    QElapsedTimer m_clock;
    qint64 m_memoryBaseline = 0;
    StopReason m_stop = StopReason::None;
};

} // namespace script::jscript
