#include "Engine.h"

#include "EngineOptions.h"
#include "ErrorConstructors.h"
#include "JScriptEngine.h"
#include "JsErrors.h"
#include "Prelude.h"
#include "SourceRewriter.h"
#include "script/HostBridge.h"
#include "script/MemoryGuard.h"
#include "text/Numbers.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

// Exported by JavaScriptCore but missing from its public headers.
extern "C" {
typedef bool (*JSShouldTerminateCallback)(JSContextRef ctx, void* context);
void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit, JSShouldTerminateCallback callback,
                                         void* context);
void JSContextGroupClearExecutionTimeLimit(JSContextGroupRef group);
void JSLock(JSContextRef ctx);
}

namespace script::jscript {
namespace {

// How often a running script is checked for the time-out and the memory guard.
constexpr double kCheckIntervalSeconds = 0.01;
// Nested arrays handed between script and host are converted to this depth.
constexpr int kMaxConversionDepth = 32;
// The prelude's name in locations; an error its code raises on a script's behalf is placed at the script's line.
const QString kPreludeName = QStringLiteral("JScript-Kompatibilitätsschicht");

// Every engine of the process lives in one context group, one JavaScriptCore VM, whose lock is held from the first
// engine's start to the last one's end.
//
// JScript had no promises, and no plugin uses them. JavaScriptCore runs the jobs promises queue whenever the last
// hold on a VM's lock is released, each job an entry of its own that the watchdog times afresh: a chain of jobs that
// queues itself again would run for ever, out of reach of the time-out. With the lock always held, promise jobs
// never run; promises stay pending. A second VM would need the lock of its own, and a thread can hold the locks of
// two VMs only at the cost of their string tables, hence the one group.
struct SharedGroup {
    JSContextGroupRef group = nullptr;
    std::vector<Engine*> engines;
    Engine* running = nullptr;            // the engine of the outermost call under way
    std::vector<QObject*> pendingDeletes; // see Engine::deleteWhenIdle
};

SharedGroup& shared() {
    static SharedGroup group;
    return group;
}

JSContextGroupRef joinSharedGroup() {
    SharedGroup& s = shared();
    if (!s.group) {
        configureJavaScriptCore();
        s.group = JSContextGroupCreate();
    }
    return s.group;
}

const char* const kDefineAccessor = R"JS((function (target, host, name) {
    Object.defineProperty(target, name, { get: function () { return host[name]; },
                                          set: function (value) { host[name] = value; },
                                          configurable: true, enumerable: true });
}))JS";

// RunEach's loop. It looks each procedure up on every call, as Run does, so that a plugin that assigns another
// function to the name is followed; a name that is no function is left to Run, which reports it. The procedure is
// called plainly, which in JScript's (non-strict) code makes the global object its `this`, as the host's calls do,
// and which no script can redirect by replacing Function.prototype.call.
const char* const kEachLoop = R"JS((function (global, procedures, lines, first, state) {
    "use strict"; // a procedure's `caller` must not lead a script to this loop's arguments
    var count = procedures.length, total = count * lines.length;
    for (var call = first; call < total; call++) {
        state[0] = call + 1; // before the look-up, which may run a getter of the script's
        var procedure = global[procedures[call % count]];
        if (typeof procedure !== "function") return -call - 1;
        procedure(lines[(call - call % count) / count]);
        if (state[1] !== 0) return call + 1;
    }
    return total;
}))JS";

void freeEachState(void* bytes, void*) {
    std::free(bytes);
}

} // namespace

// Marks one outermost call into the script: the time-out clock starts here.
class Engine::CallScope {
public:
    explicit CallScope(Engine& engine) : m_engine(engine), m_previous(shared().running) {
        if (m_engine.m_callDepth++ == 0) {
            deletePending();
            m_engine.m_stop = StopReason::None;
            m_engine.m_clock.start();
        }
        shared().running = &m_engine;
    }
    ~CallScope() {
        if (--m_engine.m_callDepth == 0) m_engine.endOutermostCall();
        shared().running = m_previous;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    Engine& m_engine;
    Engine* m_previous;
};

Engine::Engine()
    : m_group(joinSharedGroup()), m_ctx(JSGlobalContextCreateInGroup(m_group, nullptr)),
      m_classes(HostClasses::create()), m_guard(std::make_unique<QObject>()) {
    // The first engine takes the group's lock for good: the VM ends while it is held (see SharedGroup).
    if (shared().engines.empty()) JSLock(m_ctx);
    shared().engines.push_back(this);
    applyTimeLimit();
    installPrelude();
}

Engine::~Engine() {
    m_guard.reset();
    for (const Bound& bound : std::as_const(m_bound)) {
        JSValueUnprotect(m_ctx, bound.wrapper);
        for (JSObjectRef method : bound.methods)
            JSValueUnprotect(m_ctx, method);
    }
    m_bound.clear();
    for (const Procedure& procedure : std::as_const(m_procedures))
        if (procedure.function) JSValueUnprotect(m_ctx, procedure.function);
    if (m_defineAccessor) JSValueUnprotect(m_ctx, m_defineAccessor);
    for (JSObjectRef kept : {m_eachLoop, m_eachState, m_eachNamesArray})
        if (kept) JSValueUnprotect(m_ctx, kept);
    m_each = nullptr;
    JSGlobalContextRelease(m_ctx);
    SharedGroup& s = shared();
    s.engines.erase(std::find(s.engines.begin(), s.engines.end(), this));
    if (s.engines.empty()) {
        JSContextGroupRelease(s.group); // the VM ends, finalizing every remaining object
        s.group = nullptr;
    } else {
        applyTimeLimit(); // without this engine's time-out
    }
    m_classes.release();
    deletePending();
}

void Engine::installPrelude() {
    JSValueRef exception = nullptr;
    JSObjectRef native = JSObjectMake(m_ctx, nullptr, nullptr);
    const std::pair<const char*, NativeHelper> helpers[] = {{"isHost", NativeHelper::IsHost},
                                                            {"isCollection", NativeHelper::IsCollection},
                                                            {"count", NativeHelper::Count},
                                                            {"item", NativeHelper::Item},
                                                            {"createObject", NativeHelper::CreateObject},
                                                            {"errorNumber", NativeHelper::ErrorNumber},
                                                            {"errorText", NativeHelper::ErrorText},
                                                            {"errorInfo", NativeHelper::ErrorInfo},
                                                            {"fail", NativeHelper::Fail},
                                                            {"put", NativeHelper::Put},
                                                            {"formatDate", NativeHelper::FormatDate},
                                                            {"formatNumber", NativeHelper::FormatNumber}};
    for (const auto& [name, helper] : helpers) {
        JSObjectRef function = JSObjectMake(m_ctx, m_classes.native, new NativeData{this, helper});
        JSObjectSetProperty(m_ctx, native, JsString(name).get(), function, kJSPropertyAttributeReadOnly, nullptr);
    }
    JSObjectRef global = JSContextGetGlobalObject(m_ctx);
    const JSValueRef arguments[] = {native, global};
    const auto run = [&](const char* source) {
        const JSValueRef prelude =
            JSEvaluateScript(m_ctx, JsString(source).get(), nullptr, JsString(kPreludeName).get(), 1, &exception);
        Q_ASSERT(!exception);
        JSObjectCallAsFunction(m_ctx, JSValueToObject(m_ctx, prelude, nullptr), nullptr, 2, arguments, &exception);
        Q_ASSERT(!exception);
    };
    run(preludeSource());
    installErrorConstructors(m_ctx, global, m_classes.errorConstructor);
    run(languagePreludeSource());

    const JSValueRef define = JSEvaluateScript(m_ctx, JsString(kDefineAccessor).get(), nullptr, nullptr, 1, nullptr);
    m_defineAccessor = JSValueToObject(m_ctx, define, nullptr);
    JSValueProtect(m_ctx, m_defineAccessor);
    installEachLoop();
}

void Engine::installEachLoop() {
    const JSValueRef loop = JSEvaluateScript(m_ctx, JsString(kEachLoop).get(), nullptr, nullptr, 1, nullptr);
    m_eachLoop = JSValueToObject(m_ctx, loop, nullptr);
    JSValueProtect(m_ctx, m_eachLoop);
    const size_t bytes = EachSlots * sizeof(qint32);
    void* buffer = std::calloc(EachSlots, sizeof(qint32));
    if (!buffer) throw std::bad_alloc();
    m_eachState = JSObjectMakeTypedArrayWithBytesNoCopy(m_ctx, kJSTypedArrayTypeInt32Array, buffer, bytes,
                                                        &freeEachState, nullptr, nullptr);
    JSValueProtect(m_ctx, m_eachState);
    m_each = static_cast<qint32*>(buffer);
}

// A time-out of 0 or less means none (the platform's script control uses -1). Without one the engine skips its
// watchdog, whose start costs every call a read of the thread's CPU clock; the memory guard's checks during a
// call go with it.
void Engine::setTimeout(int milliseconds) {
    m_timeoutMs = milliseconds <= 0 ? -1 : milliseconds;
    applyTimeLimit();
}

// The group's watchdog serves every engine: it runs while any engine has a time-out, checking as often as the
// shortest one needs, and asks the engine whose call is under way.
void Engine::applyTimeLimit() {
    const SharedGroup& s = shared();
    double interval = kCheckIntervalSeconds;
    bool watched = false;
    for (const Engine* engine : s.engines) {
        if (engine->m_timeoutMs < 0) continue;
        watched = true;
        interval = std::min(interval, engine->m_timeoutMs / 1000.0);
    }
    if (watched)
        JSContextGroupSetExecutionTimeLimit(m_group, interval, &Engine::shouldTerminate, nullptr);
    else
        JSContextGroupClearExecutionTimeLimit(m_group);
}

// Called by the group's watchdog once a check interval has passed in a running script; true stops the script.
bool Engine::shouldTerminate(JSContextRef, void*) {
    Engine* engine = shared().running;
    if (!engine) return false;
    if (engine->m_each && engine->m_each[EachCall] != engine->m_watchedCall) {
        // RunEach went on to another procedure since the last look: its time counts from now.
        engine->m_watchedCall = engine->m_each[EachCall];
        engine->m_clock.restart();
    }
    if (engine->m_timeoutMs > 0 && engine->m_clock.elapsed() >= engine->m_timeoutMs) {
        engine->m_stop = StopReason::Timeout;
        return true;
    }
    if (memoryGuard().check()) {
        engine->m_stop = StopReason::OutOfMemory;
        return true;
    }
    // The watchdog fires once per arming; arm it again for the next check.
    engine->applyTimeLimit();
    return false;
}

// A call that leaves the memory past the guard's limit fails with error 7: short calls never reach the watchdog's
// checks, and a plugin may keep a little more with every line.
void Engine::endOutermostCall() {
    if (!m_error.pending() && memoryGuard().check()) reportOutOfMemory();
    m_stop = StopReason::None;
}

void Engine::AddObject(const QString& name, QObject* object, bool addMembers) {
    CallScope scope(*this);
    JSObjectRef global = JSContextGetGlobalObject(m_ctx);
    const JSValueRef wrapper = object ? JSValueRef(wrap(object)) : JSValueMakeNull(m_ctx);
    JSObjectSetProperty(m_ctx, global, JsString(name).get(), wrapper, kJSPropertyAttributeNone, nullptr);
    if (!addMembers || !object) return;
    for (const QString& member : HostBridge::memberNames(object)) {
        if (HostBridge::findMember(object, member) == HostBridge::MemberKind::Method) {
            JSObjectSetProperty(m_ctx, global, JsString(member).get(), methodFunction(object, member, false),
                                kJSPropertyAttributeNone, nullptr);
        } else {
            const JSValueRef arguments[] = {global, wrapper, makeString(m_ctx, member)};
            JSObjectCallAsFunction(m_ctx, m_defineAccessor, nullptr, 3, arguments, nullptr);
        }
    }
}

// The text the engine runs: the script rewritten for the JScript forms the engine reads differently (see
// SourceRewriter). Should the rewritten text not compile where the script does, the script runs as written:
// the rewriting must never turn valid code into invalid code.
JsString Engine::prepared(const QString& code, JSStringRef sourceUrl, JSValueRef* exception) {
    JsString source(code);
    if (!JSCheckScriptSyntax(m_ctx, source.get(), sourceUrl, 1, exception)) return source;
    const QString rewritten = rewriteSource(code);
    if (rewritten == code) return source;
    JsString candidate(rewritten);
    JSValueRef ignored = nullptr;
    return JSCheckScriptSyntax(m_ctx, candidate.get(), sourceUrl, 1, &ignored) ? candidate : source;
}

void Engine::AddCode(const QString& code) {
    AddCode(code, QString());
}

void Engine::AddCode(const QString& code, const QString& fileName) {
    CallScope scope(*this);
    JSValueRef exception = nullptr;
    const JsString url(fileName);
    JSStringRef sourceUrl = fileName.isEmpty() ? nullptr : url.get();
    const JsString source = prepared(code, sourceUrl, &exception);
    if (exception) {
        reportException(exception);
        return;
    }
    try {
        JSEvaluateScript(m_ctx, source.get(), nullptr, sourceUrl, 1, &exception);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        return;
    }
    if (exception) reportException(exception);
}

JSObjectRef Engine::globalFunction(const QString& name) {
    Procedure* procedure = m_lastProcedure;
    if (!procedure || name.constData() != m_lastProcedureName.constData() ||
        name.size() != m_lastProcedureName.size()) {
        auto found = m_procedures.find(name);
        if (found == m_procedures.end()) found = m_procedures.insert(name, Procedure{JsString(name), nullptr});
        procedure = &found.value();
        m_lastProcedure = procedure; // the only insertion is the one above, which moves what it points to
        m_lastProcedureName = name;
    }
    JSObjectRef global = JSContextGetGlobalObject(m_ctx);
    JSValueRef exception = nullptr;
    const JSValueRef value = JSObjectGetProperty(m_ctx, global, procedure->name.get(), &exception);
    if (exception) {
        reportException(exception);
        return nullptr;
    }
    if (value == procedure->function) return procedure->function;
    if (JSValueIsUndefined(m_ctx, value) && !JSObjectHasProperty(m_ctx, global, procedure->name.get())) {
        reportError(errorNumber(Err::Undefined), errorText(Err::Undefined, name), kRuntimeSource);
        return nullptr;
    }
    JSObjectRef function = JSValueIsObject(m_ctx, value) ? JSValueToObject(m_ctx, value, nullptr) : nullptr;
    if (!function || !JSObjectIsFunction(m_ctx, function)) {
        reportError(errorNumber(Err::FunctionExpected), errorText(Err::FunctionExpected), kRuntimeSource);
        return nullptr;
    }
    // `procedure` stays valid: nothing above inserts into m_procedures.
    if (procedure->function) JSValueUnprotect(m_ctx, procedure->function);
    JSValueProtect(m_ctx, function);
    procedure->function = function;
    return function;
}

QVariant Engine::Run(const QString& name, const QVariantList& args) {
    CallScope scope(*this);
    try {
        JSObjectRef function = globalFunction(name);
        if (!function) return {};
        std::vector<JSValueRef> arguments;
        arguments.reserve(static_cast<size_t>(args.size()));
        for (const QVariant& arg : args)
            arguments.push_back(toJs(m_ctx, arg));
        JSValueRef exception = nullptr;
        const JSValueRef result =
            JSObjectCallAsFunction(m_ctx, function, nullptr, arguments.size(), arguments.data(), &exception);
        return resultOf(result, exception);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        return {};
    }
}

void Engine::Run(const QString& name, const QString& argument) {
    CallScope scope(*this);
    try {
        JSObjectRef function = globalFunction(name);
        if (!function) return;
        const JSValueRef text = makeString(m_ctx, argument);
        JSValueRef exception = nullptr;
        JSObjectCallAsFunction(m_ctx, function, nullptr, 1, &text, &exception);
        if (exception) reportException(exception);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    }
}

qsizetype Engine::RunEach(std::span<const QString> procedures, std::span<const QString> lines, qsizetype first) {
    CallScope scope(*this);
    const auto count = static_cast<qsizetype>(procedures.size());
    const qsizetype total = count * static_cast<qsizetype>(lines.size());
    // What comes back from the script is kept within the calls asked for, whatever a script did meanwhile.
    const auto within = [&](qsizetype next) { return std::clamp(next, first + 1, total); };
    try {
        m_each[EachCall] = 0;
        m_each[EachHostReached] = 0;
        m_watchedCall = 0;
        const JSValueRef arguments[] = {JSContextGetGlobalObject(m_ctx), eachNamesArray(procedures), stringArray(lines),
                                        JSValueMakeNumber(m_ctx, static_cast<double>(first)), m_eachState};
        JSValueRef exception = nullptr;
        const JSValueRef result = JSObjectCallAsFunction(m_ctx, m_eachLoop, nullptr, 5, arguments, &exception);
        if (exception) {
            reportException(exception);
            return within(m_each[EachCall]);
        }
        const double next = JSValueToNumber(m_ctx, result, nullptr);
        if (std::isnan(next)) return within(first + 1);
        // Memory past the guard's limit once the calls are done (see endOutermostCall) is charged to the last one.
        if (next >= 0) return within(static_cast<qsizetype>(std::min(next, double(total))));
        // No function under that name: Run says what is wrong.
        const qsizetype call = within(static_cast<qsizetype>(std::max(-next, 1.0))) - 1;
        Run(procedures[static_cast<size_t>(call % count)], lines[static_cast<size_t>(call / count)]);
        return call + 1;
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        return within(m_each ? m_each[EachCall] : 0);
    }
}

JSObjectRef Engine::stringArray(std::span<const QString> texts) {
    std::vector<JSValueRef> values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values.push_back(makeString(m_ctx, text));
    return JSObjectMakeArray(m_ctx, values.size(), values.data(), nullptr);
}

// The script's array of the procedure names, made again only when they change.
JSObjectRef Engine::eachNamesArray(std::span<const QString> procedures) {
    if (m_eachNamesArray && std::equal(procedures.begin(), procedures.end(), m_eachNames.begin(), m_eachNames.end()))
        return m_eachNamesArray;
    JSObjectRef array = stringArray(procedures);
    JSValueProtect(m_ctx, array);
    if (m_eachNamesArray) JSValueUnprotect(m_ctx, m_eachNamesArray);
    m_eachNamesArray = array;
    m_eachNames.assign(procedures.begin(), procedures.end());
    return array;
}

QVariant Engine::Eval(const QString& expression) {
    CallScope scope(*this);
    try {
        JSValueRef exception = nullptr;
        const JsString source = prepared(expression, nullptr, &exception);
        const JSValueRef result =
            exception ? nullptr : JSEvaluateScript(m_ctx, source.get(), nullptr, nullptr, 1, &exception);
        return resultOf(result, exception);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        return {};
    }
}

void Engine::reportException(JSValueRef exception) {
    switch (m_stop) {
    case StopReason::Timeout:
        reportError(errorNumber(Err::Timeout), errorText(Err::Timeout), kRuntimeSource);
        break;
    case StopReason::OutOfMemory:
        reportOutOfMemory();
        break;
    case StopReason::None:
        describeException(m_ctx, exception, m_error, kPreludeName);
        break;
    }
    m_stop = StopReason::None;
}

void Engine::reportOutOfMemory() {
    reportError(errorNumber(Err::OutOfMemory), errorText(Err::OutOfMemory), kRuntimeSource);
}

// The value a call or an evaluation gave, or nothing once its exception is reported.
QVariant Engine::resultOf(JSValueRef result, JSValueRef exception) {
    if (exception) {
        reportException(exception);
        return {};
    }
    return fromJs(m_ctx, result);
}

void Engine::reportError(int number, const QString& description, const QString& source) {
    m_error.Number = number;
    m_error.Description = description;
    m_error.Source = source;
    m_error.Line = 0;
    m_error.Column = 0;
    m_error.File.clear();
}

JSObjectRef Engine::wrap(QObject* object, bool owned) {
    if (owned) return JSObjectMake(m_ctx, m_classes.hostObject, new HostObjectData{this, object, true});
    auto found = m_bound.find(object);
    if (found != m_bound.end() && found->wrapper) return found->wrapper;
    JSObjectRef wrapper = JSObjectMake(m_ctx, m_classes.hostObject, new HostObjectData{this, object, false});
    JSValueProtect(m_ctx, wrapper);
    if (found == m_bound.end())
        QObject::connect(object, &QObject::destroyed, m_guard.get(), [this, object] { forget(object); });
    m_bound[object].wrapper = wrapper;
    return wrapper;
}

JSObjectRef Engine::methodFunction(QObject* object, const QString& name, bool owned) {
    const auto make = [&] { return JSObjectMake(m_ctx, m_classes.hostMethod, new HostMethodData{this, object, name}); };
    if (owned) return make();
    const QString key = name.toLower();
    auto found = m_bound.find(object);
    if (found != m_bound.end()) {
        if (JSObjectRef method = found->methods.value(key)) return method;
    }
    JSObjectRef method = make();
    JSValueProtect(m_ctx, method);
    if (found == m_bound.end())
        QObject::connect(object, &QObject::destroyed, m_guard.get(), [this, object] { forget(object); });
    m_bound[object].methods.insert(key, method);
    return method;
}

// A host object is gone: its wrapper and methods may be collected, and the address may be reused.
void Engine::forget(QObject* object) {
    const Bound bound = m_bound.take(object);
    if (bound.wrapper) JSValueUnprotect(m_ctx, bound.wrapper);
    for (JSObjectRef method : bound.methods)
        JSValueUnprotect(m_ctx, method);
}

void Engine::deleteWhenIdle(QObject* object) {
    shared().pendingDeletes.push_back(object);
}

void Engine::deletePending() {
    std::vector<QObject*> pending;
    pending.swap(shared().pendingDeletes);
    for (QObject* object : pending)
        delete object;
}

bool Engine::isHostObject(JSContextRef ctx, JSValueRef value) const {
    return JSValueIsObjectOfClass(ctx, value, m_classes.hostObject);
}

QObject* Engine::hostObject(JSContextRef ctx, JSValueRef value) const {
    if (!isHostObject(ctx, value)) return nullptr;
    auto* data = static_cast<HostObjectData*>(JSObjectGetPrivate(JSValueToObject(ctx, value, nullptr)));
    return data ? data->object.data() : nullptr;
}

JSValueRef Engine::toJs(JSContextRef ctx, const QVariant& value, int depth) {
    if (!value.isValid()) return JSValueMakeUndefined(ctx);
    const QMetaType type = value.metaType();
    if (type.flags() & QMetaType::PointerToQObject) {
        QObject* object = HostBridge::asObject(value);
        return object ? JSValueRef(wrap(object, HostBridge::isScriptOwned(object))) : JSValueMakeNull(ctx);
    }
    const int id = type.id();
    if (id == QMetaType::Nullptr) return JSValueMakeNull(ctx);
    if (id == QMetaType::Bool) return JSValueMakeBoolean(ctx, value.toBool());
    if (text::isNumberType(type)) return JSValueMakeNumber(ctx, value.toDouble());
    if (id == QMetaType::QString) return makeString(ctx, value.toString());
    if (id == QMetaType::QDateTime || id == QMetaType::QDate) {
        const QDateTime when = value.toDateTime();
        const JSValueRef milliseconds =
            JSValueMakeNumber(ctx, when.isValid() ? double(when.toMSecsSinceEpoch()) : std::nan(""));
        return JSObjectMakeDate(ctx, 1, &milliseconds, nullptr);
    }
    if ((id == QMetaType::QVariantList || id == QMetaType::QStringList) && depth < kMaxConversionDepth) {
        const QVariantList list = value.toList();
        std::vector<JSValueRef> items;
        items.reserve(static_cast<size_t>(list.size()));
        for (const QVariant& item : list)
            items.push_back(toJs(ctx, item, depth + 1));
        return JSObjectMakeArray(ctx, items.size(), items.data(), nullptr);
    }
    return makeString(ctx, value.toString());
}

QVariant Engine::fromJs(JSContextRef ctx, JSValueRef value, int depth, JSValueRef* exception) {
    switch (JSValueGetType(ctx, value)) {
    case kJSTypeUndefined:
    case kJSTypeNull:
        return {};
    case kJSTypeBoolean:
        return JSValueToBoolean(ctx, value);
    case kJSTypeNumber:
        return JSValueToNumber(ctx, value, nullptr);
    case kJSTypeString:
        return toQString(ctx, value);
    case kJSTypeSymbol:
    case kJSTypeBigInt:
        return toQString(ctx, value, exception);
    case kJSTypeObject:
        break;
    }
    if (QObject* object = hostObject(ctx, value)) return QVariant::fromValue(object);
    if (JSValueIsDate(ctx, value)) return dateFromTimeValue(JSValueToNumber(ctx, value, nullptr));
    if (JSValueIsArray(ctx, value) && depth < kMaxConversionDepth) {
        JSObjectRef array = JSValueToObject(ctx, value, nullptr);
        const double length = JSValueToNumber(ctx, getProperty(ctx, array, "length"), nullptr);
        QVariantList list;
        for (unsigned i = 0; i < length && i < 1000000; ++i) {
            list.append(fromJs(ctx, JSObjectGetPropertyAtIndex(ctx, array, i, nullptr), depth + 1, exception));
            if (exception && *exception) return {};
        }
        return list;
    }
    return toQString(ctx, value, exception);
}

} // namespace script::jscript

namespace script {

std::unique_ptr<ScriptControl> createJScriptEngine() {
    return std::make_unique<jscript::Engine>();
}

} // namespace script
