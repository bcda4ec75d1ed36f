#include "Plugin.h"

#include "script/ScriptControl.h"
#include "settings/INIMod.h"
#include "toolkit/Numbers.h"
#include "toolkit/Seams.h"

QObject* PluginCollection::Item(int index) const {
    if (index < 1 || index > Count())
        throw script::HostError(QStringLiteral("Index außerhalb des gültigen Bereichs: %1").arg(index), 9);
    return m_entries[static_cast<size_t>(index - 1)];
}

void PluginCollection::append(PluginEntry* entry) {
    entry->setParent(this);
    m_entries.push_back(entry);
}

Plugin::Plugin(QObject* parent) : QObject(parent), m_registry(new PluginCollection(this)) {
}

void Plugin::Register(const QString& ID, const QString& Name, const QString& InitFunc, const QString& LineFunc,
                      const QString& SummaryFunc, bool NoChat) {
    // Read the switch first: a value that is not a number fails the call before anything is registered.
    const QString stored =
        GetProfileValue(QStringLiteral("plugins"), ID, QStringLiteral("0"), toolkit::ProgramFile("setup.ini"), 256);
    const auto active = toolkit::parseSwitch(stored);
    if (!active)
        throw script::HostError(
            QStringLiteral("Typen unverträglich: Der Wert '%1' für das Plugin '%2' in setup.ini ist keine Zahl")
                .arg(stored, ID),
            13);

    auto* entry = new PluginEntry;
    entry->Name = Name;
    entry->InitFunc = InitFunc;
    entry->LineFunc = LineFunc;
    entry->SummaryFunc = SummaryFunc;
    entry->file = CurFile;
    entry->ID = ID;
    entry->Active = *active;
    entry->NoChat = NoChat;
    m_registry->append(entry);
}

void Plugin::SetState(const QString& ID, bool Active) {
    for (PluginEntry* entry : m_registry->entries())
        if (entry->ID == ID) entry->Active = Active;
}

namespace {
[[noreturn]] void noResultWindowYet() {
    throw script::HostError(QStringLiteral("Die Ergebnisanzeige ist noch nicht verfügbar."), 5);
}
} // namespace

void Plugin::AddCaption(const QString&) {
    noResultWindowYet();
}

void Plugin::AddTextBox(const QString&, const QString&) {
    noResultWindowYet();
}

void Plugin::AddTextValue(const QString&, const QString&, int, int) {
    noResultWindowYet();
}

void Plugin::AddBar(const QString&, const QString&, const QString&) {
    noResultWindowYet();
}
