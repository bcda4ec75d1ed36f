// The `WScript` object scripts see in the script runner: Echo, Arguments, Quit and the script's name.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace runner {

// The extra command-line arguments. Item counts from 0, as the platform's script host does.
class WshArguments : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ScriptItemBase", "0")
    Q_PROPERTY(int length READ Count)
public:
    explicit WshArguments(QStringList arguments, QObject* parent = nullptr);
    Q_INVOKABLE int Count() const { return static_cast<int>(m_arguments.size()); }
    Q_INVOKABLE QString Item(int index) const;

private:
    QStringList m_arguments;
};

class WScriptHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Arguments READ Arguments)
    Q_PROPERTY(QString ScriptName READ ScriptName)
    Q_PROPERTY(QString ScriptFullName READ ScriptFullName)
public:
    WScriptHost(bool vbscript, QString scriptPath, QStringList arguments, QObject* parent = nullptr);

    [[nodiscard]] QObject* Arguments() { return &m_arguments; }
    [[nodiscard]] QString ScriptName() const;
    [[nodiscard]] QString ScriptFullName() const;

    // Echo takes any number of values; the host bridge matches methods by their number of parameters.
    Q_INVOKABLE void Echo() { echo({}); }
    Q_INVOKABLE void Echo(const QVariant& a) { echo({a}); }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b) { echo({a, b}); }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c) { echo({a, b, c}); }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d) {
        echo({a, b, c, d});
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d,
                          const QVariant& e) {
        echo({a, b, c, d, e});
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d, const QVariant& e,
                          const QVariant& f) {
        echo({a, b, c, d, e, f});
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d, const QVariant& e,
                          const QVariant& f, const QVariant& g) {
        echo({a, b, c, d, e, f, g});
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d, const QVariant& e,
                          const QVariant& f, const QVariant& g, const QVariant& h) {
        echo({a, b, c, d, e, f, g, h});
    }

    // Ends the program at once with the exit status; output written so far is flushed.
    Q_INVOKABLE void Quit() { Quit(0); }
    Q_INVOKABLE void Quit(int code);
    Q_INVOKABLE void Sleep(int milliseconds);

    // How Echo shows one value that is not an object: Booleans as the language writes them (-1/0 in VBScript,
    // true/false in JScript), numbers in the user's number format, nothing for an empty value.
    [[nodiscard]] static QString echoText(const QVariant& value, bool vbscript);

private:
    void echo(const QVariantList& values) const;

    bool m_vbscript;
    QString m_scriptPath;
    WshArguments m_arguments;
};

} // namespace runner
