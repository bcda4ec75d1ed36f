// script::ScriptControl over the interpreter: the host's calls become entries into the interpreter, and every
// error ends up in the engine's ScriptError.
#include "script/vbscript/VBScriptEngine.h"

#include "script/HostBridge.h"

#include "script/vbscript/library/Builtins.h"
#include "script/vbscript/runtime/Interpreter.h"

#include <new>

namespace vbs {
namespace {

class VBScriptEngine final : public script::ScriptControl {
public:
    explicit VBScriptEngine(const script::VBScriptOptions& options) {
        m_in.setTimeoutMs(DefaultTimeoutMs);
        m_in.setCheckedExecution(options.checkedExecution);
        if (options.codeListener)
            m_in.setCodeListener([listener = options.codeListener](const QString& title, const Code& code) {
                listener(title, code.dump());
            });
    }

    [[nodiscard]] QString Language() const override { return QStringLiteral("VBScript"); }
    void setUseSafeSubset(bool safe) override {
        m_safe = safe;
        m_in.setSafeSubset(safe);
    }
    [[nodiscard]] bool UseSafeSubset() const override { return m_safe; }
    void setTimeout(int milliseconds) override {
        m_timeout = milliseconds;
        m_in.setTimeoutMs(milliseconds);
    }
    [[nodiscard]] int Timeout() const override { return m_timeout; }

    void AddObject(const QString& name, QObject* object, bool addMembers) override {
        m_in.addObject(name, object, addMembers);
        m_runCache.clear();
    }

    void AddCode(const QString& code) override { AddCode(code, QString()); }
    void AddCode(const QString& code, const QString& fileName) override {
        guarded([&] { m_in.addCode(code, fileName); });
        m_runCache.clear(); // a later definition may replace a cached procedure
    }

    QVariant Run(const QString& name, const QVariantList& args) override {
        QVariant result;
        guarded([&] {
            std::vector<Value> values;
            values.reserve(std::size_t(args.size()));
            for (const QVariant& a : args)
                values.push_back(fromVariant(a));
            result = toVariant(m_in.run(name, values));
        });
        return result;
    }

    // The hot path: each name's procedure is looked up once and kept until code or objects change (ExecuteGlobal
    // during a call included). The analysis calls the line procedures of several plugins in turn, each time with
    // the same name text.
    void Run(const QString& name, const QString& argument) override { (void)runWithText(name, argument); }

    // The calls one after the other in here, without a way back through the analysis's loop for every line. Each
    // is an entry of its own (its own time-out and memory check); a call that failed or reached a host object
    // ends the run, so that the caller looks at the plugins' state again before going on.
    [[nodiscard]] bool RunsEachAtOnce() const override { return true; }
    qsizetype RunEach(std::span<const QString> procedures, std::span<const QString> lines, qsizetype first) override {
        const auto count = static_cast<qsizetype>(procedures.size());
        const qsizetype total = count * static_cast<qsizetype>(lines.size());
        const std::uint64_t accesses = script::HostBridge::accesses();
        qsizetype call = first;
        do {
            const bool done = runWithText(procedures[static_cast<std::size_t>(call % count)],
                                          lines[static_cast<std::size_t>(call / count)]);
            ++call;
            if (!done || script::HostBridge::accesses() != accesses) break;
        } while (call < total);
        return call;
    }

    QVariant Eval(const QString& expression) override {
        QVariant result;
        guarded([&] { result = toVariant(m_in.evalExpression(expression)); });
        return result;
    }

    script::ScriptError& Error() override { return m_error; }

    void setUi(script::ScriptUi ui) override { m_in.setUi(std::move(ui)); }

private:
    // Runs `work`, its error reported in Error(); false when it failed.
    template <typename F> bool guarded(F&& work) {
        try {
            work();
            return true;
        } catch (const ScriptException& e) {
            report(e);
        } catch (const std::bad_alloc&) {
            report(ScriptException(Err::OutOfMemory));
        }
        return false;
    }

    bool runWithText(const QString& name, const QString& argument) {
        return guarded([&] {
            Procedure& procedure = cachedProcedure(name);
            m_in.runProcedure(procedure, Value(argument));
        });
    }

    void report(const ScriptException& e) {
        m_error.Number = e.number;
        m_error.Description = e.message();
        m_error.Source = !e.source.isEmpty() ? e.source : e.isCompile() ? CompileSource : RuntimeSource;
        m_error.Line = e.line;
        m_error.Column = e.column;
        m_error.File = e.file;
    }

    Procedure& cachedProcedure(const QString& name) {
        if (m_runCacheVersion != m_in.moduleVersion()) {
            m_runCache.clear();
            m_runCacheVersion = m_in.moduleVersion();
        }
        for (const CachedProcedure& cached : m_runCache)
            if (equalText(cached.name, name)) return *cached.procedure;
        Procedure* procedure = m_in.globalProcedure(name);
        if (!procedure) raise(Err::UndefinedProcedure, name);
        // A handful of plugins at most; a script calling Run with ever new names only keeps the latest few.
        if (m_runCache.size() >= MaxCachedProcedures) m_runCache.erase(m_runCache.begin());
        m_runCache.push_back({name, procedure});
        return *procedure;
    }

    struct CachedProcedure {
        QString name;
        Procedure* procedure;
    };
    static constexpr std::size_t MaxCachedProcedures = 32;

    Interpreter m_in;
    script::ScriptError m_error;
    bool m_safe = false;
    int m_timeout = DefaultTimeoutMs;
    std::vector<CachedProcedure> m_runCache;
    std::uint64_t m_runCacheVersion = 0;
};

} // namespace
} // namespace vbs

std::unique_ptr<script::ScriptControl> script::createVBScriptEngine(const VBScriptOptions& options) {
    // The library offers some objects to the JScript engine too; they are there from the first engine on.
    (void)vbs::registry();
    return std::make_unique<vbs::VBScriptEngine>(options);
}
