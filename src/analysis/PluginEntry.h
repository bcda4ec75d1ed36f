#pragma once

#include <QObject>
#include <QString>

// One registration of a plugin. Every field is public and reachable by name from scripts.
class PluginEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString InitFunc MEMBER InitFunc)
    Q_PROPERTY(QString LineFunc MEMBER LineFunc)
    Q_PROPERTY(QString SummaryFunc MEMBER SummaryFunc)
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(bool Active MEMBER Active)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(bool NoChat MEMBER NoChat)

public:
    using QObject::QObject;

    QString Name;        // shown in the settings dialog and the result window's plugin list
    QString InitFunc;    // run once before the log; empty = none
    QString LineFunc;    // run for every line; empty = none
    QString SummaryFunc; // run once after the log, while the new result window is current; empty = none
    QString file;        // script file that registered it; its last three characters choose the engine
    bool Active = false;
    QString ID;          // key in the [plugins] section of setup.ini; not necessarily unique
    bool NoChat = false; // kept for the plugins' own use
};

// The registry: entries in registration order, never removed. Scripts see Count and a 1-based Item(i), and
// enumerate it (For Each, Enumerator).
class PluginCollection : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)

public:
    using QObject::QObject;

    [[nodiscard]] int Count() const { return static_cast<int>(m_entries.size()); }
    Q_INVOKABLE QObject* Item(int index) const; // 1-based; throws script::HostError (error 9) out of range

    void append(PluginEntry* entry); // takes ownership through Qt's parent
    [[nodiscard]] PluginEntry* at(int zeroBased) const { return m_entries[static_cast<size_t>(zeroBased)]; }
    [[nodiscard]] const std::vector<PluginEntry*>& entries() const { return m_entries; }

private:
    std::vector<PluginEntry*> m_entries;
};
