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
    void AddCode(const QString& code, const QString& fileName) override;
    QVariant Run(const QString& name, const QVariantList& args) override;
    void Run(const QString& name, const QString& argument) override;
    [[nodiscard]] bool RunsEachAtOnce() const override { return true; }
    qsizetype RunEach(std::span<const QString> procedures, std::span<const QString> lines, qsizetype first) override;
    QVariant Eval(const QString& expression) override;
    ScriptError& Error() override { return m_error; }
    void setUi(ScriptUi ui) override { m_ui = std::move(ui); }

    // Used by the host classes' callbacks.
    [[nodiscard]] JSValueRef toJs(JSContextRef ctx, const QVariant& value, int depth = 0);
    // With `exception` given, a value whose conversion to text throws (a toString of the script's that fails)
    // leaves the script's exception there instead of converting to "".
    [[nodiscard]] QVariant fromJs(JSContextRef ctx, JSValueRef value, int depth = 0, JSValueRef* exception = nullptr);
    // The script's view of a host object: one wrapper per QObject while it lives. An owned object (created by
    // the script through ActiveXObject) belongs to its wrapper and is deleted once the wrapper is collected.
    [[nodiscard]] JSObjectRef wrap(QObject* object, bool owned = false);
    [[nodiscard]] JSObjectRef methodFunction(QObject* object, const QString& name, bool owned);
    [[nodiscard]] bool isHostObject(JSContextRef ctx, JSValueRef value) const;
    [[nodiscard]] QObject* hostObject(JSContextRef ctx, JSValueRef value) const;
    // Finalizers run inside the collector, where no object may be deleted; an engine does it on its next call. The
    // object may have belonged to an engine that is gone by now: the engines share one collector.
    static void deleteWhenIdle(QObject* object);
    // A host object was reached from the script: RunEach returns after the call under way, so that its caller sees
    // what the host object may have changed before the next procedure is called.
    void noteHostAccess() {
        if (m_each) m_each[EachHostReached] = 1;
    }

private:
    enum class StopReason { None, Timeout, OutOfMemory };
    struct Bound {
        JSObjectRef wrapper = nullptr;
        QHash<QString, JSObjectRef> methods;
    };
    class CallScope;

    static bool shouldTerminate(JSContextRef ctx, void* engine);
    void installPrelude();
    void installEachLoop();
    JSObjectRef eachNamesArray(std::span<const QString> procedures);
    [[nodiscard]] JSObjectRef stringArray(std::span<const QString> texts);
    [[nodiscard]] JsString prepared(const QString& code, JSStringRef sourceUrl, JSValueRef* exception);
    void applyTimeLimit();
    void endOutermostCall();
    void forget(QObject* object);
    static void deletePending();
    JSObjectRef globalFunction(const QString& name);
    void reportException(JSValueRef exception);
    void reportError(int number, const QString& description, const QString& source);
    void reportOutOfMemory();
    [[nodiscard]] QVariant resultOf(JSValueRef result, JSValueRef exception);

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
    // The procedure Run found last, found again without hashing when the caller passes the same text (the line
    // loop passes each entry's own LineFunc). The kept copy holds the text's storage, so its address stays its own.
    QString m_lastProcedureName;
    Procedure* m_lastProcedure = nullptr;
    JSObjectRef m_defineAccessor = nullptr;

    // RunEach's loop, in the script engine (one entry into it for many calls), and what it shares with the host:
    // m_each[EachCall] is the number of the call under way plus one, m_each[EachHostReached] is set by
    // noteHostAccess. The buffer belongs to the typed array m_eachState.
    enum EachSlot { EachCall, EachHostReached, EachSlots };
    JSObjectRef m_eachLoop = nullptr;
    JSObjectRef m_eachState = nullptr;
    qint32* m_each = nullptr;
    // The procedure names of the last RunEach and the script's array of them, reused while they stay the same.
    std::vector<QString> m_eachNames;
    JSObjectRef m_eachNamesArray = nullptr;
    // The call the watchdog saw last: when RunEach has moved on to the next call, that call's time-out starts.
    qint32 m_watchedCall = 0;

    ScriptError m_error;
    ScriptUi m_ui;
    bool m_safeSubset = false;
    int m_timeoutMs = DefaultTimeoutMs;

    int m_callDepth = 0;
    QElapsedTimer m_clock;
    StopReason m_stop = StopReason::None;
};

} // namespace script::jscript
