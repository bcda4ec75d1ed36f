// The script engine component.
//
// Owns the one interface the rest of the program knows of a script engine (ScriptControl), the error record
// every engine fills (ScriptError), the exception host methods throw to fail the calling script (HostError),
// and the late binding over QMetaObject both engines use to reach host objects (HostBridge.h).
// The component knows nothing of plugins or windows; the engines live in jscript/ and vbscript/.
#pragma once

#include "HostErrors.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <span>

namespace script {

// A call that ran past the time-out ends with this number in both engines; no error handler of the script
// catches it.
inline constexpr int TimeoutErrorNumber = hostErrorNumber(HostErr::Timeout);
// Out of memory: also what a call stopped by the memory guard ends with.
inline constexpr int OutOfMemoryErrorNumber = hostErrorNumber(HostErr::OutOfMemory);

// The last compile or runtime error of an engine; Number 0 means none is pending.
struct ScriptError {
    int Number = 0;
    QString Source;
    QString Description;
    int Line = 0;
    int Column = 0;
    // The script file the failing statement is in, when the engine knows it (the code came with a name and the
    // error is in it, or in a procedure it defined); empty otherwise. An include script's helper that fails while
    // a plugin calls it names the include script here.
    QString File;

    void Clear() { *this = ScriptError{}; }
    [[nodiscard]] bool pending() const { return Number != 0; }
};

// The lines of the program's one script-error message, for a message box or a terminal to join. The file shown is
// the error's own File when the engine knows it, else `file`, the script whose procedure the caller ran.
[[nodiscard]] QStringList scriptErrorLines(const ScriptError& error, const QString& file);

// What a script may ask of the user interface (MsgBox, InputBox). The engines never open dialogs themselves;
// the host installs these hooks, tests replace them.
struct ScriptUi {
    // Returns the button pressed as the VBScript constants number them (vbOK = 1, ...).
    std::function<int(const QString& prompt, int buttons, const QString& title)> messageBox;
    // Returns the entered text, or nothing when the user cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& defaultText)>
        inputBox;
};

// One script engine instance: a single global module that grows with every AddCode.
class ScriptControl {
public:
    static constexpr int DefaultTimeoutMs = 10000;

    virtual ~ScriptControl() = default;

    [[nodiscard]] virtual QString Language() const = 0;

    // Restricts scripts added later to objects that cannot reach files, processes or the network.
    virtual void setUseSafeSubset(bool safe) = 0;
    [[nodiscard]] virtual bool UseSafeSubset() const = 0;

    // A call of AddCode, Run or Eval that runs longer than this is stopped with a runtime error.
    virtual void setTimeout(int milliseconds) = 0;
    [[nodiscard]] virtual int Timeout() const = 0;

    // Makes `object` known to scripts as `name`; with addMembers its methods and properties become global names too.
    // The engine does not take ownership.
    virtual void AddObject(const QString& name, QObject* object, bool addMembers) = 0;

    // Adds the text to the global module and runs its top-level statements at once. Errors land in Error().
    virtual void AddCode(const QString& code) = 0;
    // As AddCode, for the text of a script file: errors in it, and in the procedures it defines, name the file in
    // ScriptError::File. An engine that does not track files runs the text all the same.
    virtual void AddCode(const QString& code, const QString& fileName) {
        (void)fileName;
        AddCode(code);
    }

    // Calls a global procedure by name; its result is returned (invalid QVariant on error or for none).
    virtual QVariant Run(const QString& name, const QVariantList& args = {}) = 0;

    // The hot path of the analysis: a global procedure with one string argument, result ignored.
    virtual void Run(const QString& name, const QString& argument) = 0;

    // The hot path for several line procedures, and several lines, in one go. The calls are those of
    //     for each line of `lines`: for each name of `procedures`: Run(name, line)
    // numbered from 0 in that order; this makes them from call number `first` on. It makes at least that one,
    // stops after a call that failed (its error pending in Error()), may stop after any call that reached a host
    // object (whose state the caller then looks at again before going on), and returns the number of the call
    // after the last one it made. An engine that gains nothing from it makes one call at a time (and says so in
    // RunsEachAtOnce, so that callers need not gather calls for it).
    [[nodiscard]] virtual bool RunsEachAtOnce() const { return false; }
    virtual qsizetype RunEach(std::span<const QString> procedures, std::span<const QString> lines, qsizetype first) {
        const auto count = static_cast<qsizetype>(procedures.size());
        Run(procedures[static_cast<size_t>(first % count)], lines[static_cast<size_t>(first / count)]);
        return first + 1;
    }

    // Evaluates an expression in the global module and returns its value.
    virtual QVariant Eval(const QString& expression) = 0;

    virtual ScriptError& Error() = 0;

    virtual void setUi(ScriptUi ui) = 0;
};

// Thrown by a host method (or the bridge) to fail the calling script with a runtime error.
// Number follows VBScript's numbering (13 type mismatch, 438 no such member, 5 invalid argument, ...).
class HostError {
public:
    // A row of the host-error catalogue, its details filled in.
    explicit HostError(HostErr error, const QStringList& details = {})
        : HostError(hostErrorText(error, details), hostErrorNumber(error)) {}
    // Any other error (the engines' own, passed through the host).
    explicit HostError(QString description, int number = 5) : m_description(std::move(description)), m_number(number) {}
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] int number() const { return m_number; }

private:
    QString m_description;
    int m_number;
};

} // namespace script
