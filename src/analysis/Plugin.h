// The analysis component.
//
// Owns the host object `Plugin` with its registry of PluginEntry records, plugin loading, the analysis run over a
// log file, and the analysis dialog frmParse that holds the host object and both script engines.
#pragma once

#include "PluginEntry.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace result {
class SummaryModel;
}

// The one object the scripts see, as `Plugin` and (its members) as global names in both engines.
class Plugin : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* PluginFunctions READ PluginFunctions)
    Q_PROPERTY(QString CurFile MEMBER CurFile)
    Q_PROPERTY(QString LogFile MEMBER LogFile)
    Q_PROPERTY(QObject* SummaryWindow READ SummaryWindow WRITE setSummaryWindow)

public:
    explicit Plugin(QObject* parent = nullptr);

    // Registers a plugin; its active flag comes from [plugins] in setup.ini (default off). Fails the calling
    // script (type mismatch) when the stored value is not a number.
    Q_INVOKABLE void Register(const QString& ID, const QString& Name, const QString& InitFunc, const QString& LineFunc,
                              const QString& SummaryFunc, bool NoChat);
    // Switches every entry registered with this ID (exact comparison).
    Q_INVOKABLE void SetState(const QString& ID, bool Active);

    // The display methods: forwarded to SummaryWindow.
    Q_INVOKABLE void AddCaption(const QString& Text);
    Q_INVOKABLE void AddTextBox(const QString& Name, const QString& Value);
    Q_INVOKABLE void AddTextValue(const QString& Name, const QString& Value, int color, int Rows);
    Q_INVOKABLE void AddBar(const QString& Labels, const QString& Values, const QString& Colors);

    [[nodiscard]] PluginCollection* PluginFunctions() const { return m_registry; }
    [[nodiscard]] QObject* SummaryWindow() const { return m_summaryWindow; }
    void setSummaryWindow(QObject* window) { m_summaryWindow = window; }

    QString CurFile; // script being loaded; recorded in every entry it registers
    QString LogFile; // log under analysis; "" until the first analysis

private:
    PluginCollection* m_registry;
    QPointer<QObject> m_summaryWindow;
};

namespace analysis {

// The summary model behind a summary window: a result window's model, or the model itself where one stands in for
// the window (the batch tool has no widgets); nothing for any other object.
[[nodiscard]] result::SummaryModel* summaryModelOf(QObject* window);

} // namespace analysis
