/*
 * The host object that scripts use: a registry of plugin entries that scripts fill through
 * Register, switch through SetState and read through a 1-based Item, plus display methods that
 * write to the summary model behind SummaryWindow. The registry is created on first access, and it
 * owns its entries through Qt parentage. A registry assigned from outside is reparented to the
 * host. Each display method first resolves SummaryWindow to a summary model and throws a host
 * error, failing the calling script, when there is none.
 */
#include "Plugin.h"

#include "result/SummaryModel.h"
#include "result/frmSummary.h"
#include "script/ScriptControl.h"
#include "settings/INIMod.h"
#include "text/Numbers.h"
#include "toolkit/Seams.h"

QObject* PluginCollection::Item(int index) const {
    // 1-based: with Count 3, indices 1 to 3 map to m_entries[0] to [2], and 0 or 4 throw with the
    // index in the error.
    if (index < 1 || index > Count()) throw script::HostError(script::HostErr::RegistryIndex, {QString::number(index)});
    return m_entries[static_cast<size_t>(index - 1)];
}

void PluginCollection::append(PluginEntry* entry) {
    // Reparenting makes the collection own the entry, so Qt deletes it together with the registry.
    entry->setParent(this);
    m_entries.push_back(entry);
}

Plugin::Plugin(QObject* parent) : QObject(parent) {
}

PluginCollection* Plugin::PluginFunctions() {
    if (!m_registry) m_registry = new PluginCollection(this);
    return m_registry;
}

void Plugin::setPluginFunctions(QObject* registry) {
    // Null drops the registry; the next PluginFunctions() call then creates a fresh, empty one.
    if (!registry) {
        m_registry = nullptr;
        return;
    }
    auto* collection = qobject_cast<PluginCollection*>(registry);
    // Any QObject that is not a PluginCollection is rejected; an accepted one becomes a child of
    // the host.
    if (!collection) throw script::HostError(script::HostErr::NotARegistry);
    collection->setParent(this);
    m_registry = collection;
}

QObject* Plugin::SummaryWindow() const {
    return m_summaryWindow;
}

void Plugin::setSummaryWindow(QObject* window) {
    // Null is accepted and clears the window. Since the field is a QPointer, it also reads null
    // once the window object is deleted.
    if (window && !analysis::summaryModelOf(window)) throw script::HostError(script::HostErr::NotAResultWindow);
    m_summaryWindow = window;
}

void Plugin::Register(const QString& ID, const QString& Name, const QString& InitFunc, const QString& LineFunc,
                      const QString& SummaryFunc, bool NoChat) {
    // Read the switch first: a value that is not a number fails the call before anything is registered.
    const QString stored =
        GetProfileValue(QStringLiteral("plugins"), ID, QStringLiteral("0"), toolkit::ProgramFile("setup.ini"), 256);
    // The default "0" means an ID missing from setup.ini registers as inactive.
    const auto active = text::parseSwitch(stored);
    if (!active) throw script::HostError(script::HostErr::SwitchNotANumber, {stored, ID});

    // Created without a parent; append gives it the registry as parent.
    auto* entry = new PluginEntry;
    entry->Name = Name;
    entry->InitFunc = InitFunc;
    entry->LineFunc = LineFunc;
    entry->SummaryFunc = SummaryFunc;
    // Records the script being loaded right now, so CurFile must be set before that script runs.
    entry->file = CurFile;
    entry->ID = ID;
    entry->Active = *active;
    entry->NoChat = NoChat;
    PluginFunctions()->append(entry);
}

void Plugin::SetState(const QString& ID, bool Active) {
    // Every entry with an equal ID is switched, since IDs may repeat; an unknown ID changes
    // nothing.
    for (PluginEntry* entry : PluginFunctions()->entries())
        if (entry->ID == ID) entry->Active = Active;
}

namespace analysis {

result::SummaryModel* summaryModelOf(QObject* window) {
    if (auto* model = qobject_cast<result::SummaryModel*>(window)) return model;
    // For a widget window, the model it holds is used.
    if (auto* view = qobject_cast<frmSummary*>(window)) return &view->model();
    return nullptr;
}

} // namespace analysis

namespace {

// The model of the window the display methods write to; a script that calls them before any analysis has one fails.
// SummaryWindow only ever holds a result window (or its model), so the display methods never call into anything
// else.
result::SummaryModel& summaryWindowOrFail(QObject* window) {
    result::SummaryModel* model = analysis::summaryModelOf(window);
    if (!model) throw script::HostError(script::HostErr::NoResultWindow);
    return *model;
}

QString orEmptyMark(const QString& value) {
    return value.isEmpty() ? QStringLiteral("(leer)") : value;
}

} // namespace

// An empty caption adds nothing.
void Plugin::AddCaption(const QString& Text) {
    // The window is checked even for an empty caption, so an empty caption still fails when there
    // is no result window.
    result::SummaryModel& window = summaryWindowOrFail(m_summaryWindow);
    if (!Text.isEmpty()) window.AddCaption(Text);
}

void Plugin::AddTextBox(const QString& Name, const QString& Value) {
    summaryWindowOrFail(m_summaryWindow).AddTextDisplay(Name, orEmptyMark(Value));
}

void Plugin::AddTextValue(const QString& Name, const QString& Value, int color, int Rows) {
    summaryWindowOrFail(m_summaryWindow).AddValueDisplay(Name, orEmptyMark(Value), color, Rows);
}

void Plugin::AddBar(const QString& Labels, const QString& Values, const QString& Colors) {
    summaryWindowOrFail(m_summaryWindow).AddBar(Labels, Values, Colors);
}
