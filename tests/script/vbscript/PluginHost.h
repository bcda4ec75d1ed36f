// A Plugin-like host object for plugin-style fixtures: Register keeps the plugins a script registers, and the
// display methods write what they are given into the same list of output lines as WScript.Echo, one line each.
#pragma once

#include <QObject>
#include <QStringList>

#include <vector>

class PluginHost : public QObject {
    Q_OBJECT
public:
    struct Registration {
        QString id, name, initFunc, lineFunc, summaryFunc;
    };

    explicit PluginHost(QStringList& output) : m_output(output) {}

    Q_INVOKABLE void Register(const QString& id, const QString& name, const QString& initFunc, const QString& lineFunc,
                              const QString& summaryFunc, bool noChat) {
        Q_UNUSED(noChat);
        registrations.push_back({id, name, initFunc, lineFunc, summaryFunc});
    }
    Q_INVOKABLE void AddCaption(const QString& text) { m_output.append(QStringLiteral("Caption: ") + text); }
    Q_INVOKABLE void AddTextBox(const QString& name, const QString& value) {
        m_output.append(QStringLiteral("TextBox: %1 = %2").arg(name, value));
    }
    Q_INVOKABLE void AddTextValue(const QString& name, const QString& value, int color, int rows) {
        Q_UNUSED(color);
        Q_UNUSED(rows);
        m_output.append(QStringLiteral("Value: %1 = %2").arg(name, value));
    }
    Q_INVOKABLE void AddBar(const QString& labels, const QString& values, const QString& colors) {
        Q_UNUSED(colors);
        m_output.append(QStringLiteral("Bar: %1 = %2").arg(labels, values));
    }

    std::vector<Registration> registrations;

private:
    QStringList& m_output;
};
