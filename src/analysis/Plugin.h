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
    Q_PROPERTY(QObject* PluginFunctions READ PluginFunctions WRITE setPluginFunctions)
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

    // The registry, created empty on first use. A script may put another registry there (one it kept) or
    // Nothing, after which the next use starts an empty one; anything else fails with error 13. A registry
    // that is replaced stays alive with its entries as long as the host object, since scripts and a running
    // analysis may still hold it.
    [[nodiscard]] PluginCollection* PluginFunctions();
    void setPluginFunctions(QObject* registry);

    // The result window the display methods write to. Only a result window or Nothing is accepted; anything
    // else (the host object itself, a dictionary, ...) fails with error 13, since the display methods would
    // otherwise call into an object that has none of the window's methods, or into themselves.
    [[nodiscard]] QObject* SummaryWindow() const;
    void setSummaryWindow(QObject* window);

    QString CurFile; // script being loaded; recorded in every entry it registers
    QString LogFile; // log under analysis; "" until the first analysis

private:
    PluginCollection* m_registry = nullptr;
    QPointer<QObject> m_summaryWindow; // a result window or its model (summaryModelOf), or null
};

namespace analysis {

// The summary model behind a summary window: a result window's model, or the model itself where one stands in for
// the window (the batch tool has no widgets); nothing for any other object.
[[nodiscard]] result::SummaryModel* summaryModelOf(QObject* window);

} // namespace analysis
