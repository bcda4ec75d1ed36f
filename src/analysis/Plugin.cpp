#include "Plugin.h"

#include "result/SummaryModel.h"
#include "result/frmSummary.h"
#include "script/HostBridge.h"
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

namespace analysis {

result::SummaryModel* summaryModelOf(QObject* window) {
    if (auto* model = qobject_cast<result::SummaryModel*>(window)) return model;
    if (auto* view = qobject_cast<frmSummary*>(window)) return &view->model();
    return nullptr;
}

} // namespace analysis

namespace {

// The window the display methods write to; a script that calls them before any analysis has one fails.
QObject* summaryWindowOrFail(QObject* window) {
    if (!window)
        throw script::HostError(
            QStringLiteral(
                "Objektvariable nicht festgelegt: Es gibt noch kein Ergebnisfenster (SummaryWindow ist leer)."),
            91);
    return window;
}

// Calls a window method: directly on the model of a result window, by name on any other object a script put there.
template <typename Direct>
void forward(QObject* target, const QString& method, const QVariantList& args, Direct direct) {
    QObject* window = summaryWindowOrFail(target);
    if (result::SummaryModel* model = analysis::summaryModelOf(window))
        direct(*model);
    else
        (void)script::HostBridge::call(window, method, args);
}

QString orEmptyMark(const QString& value) {
    return value.isEmpty() ? QStringLiteral("(leer)") : value;
}

} // namespace

// An empty caption adds nothing.
void Plugin::AddCaption(const QString& Text) {
    QObject* window = summaryWindowOrFail(m_summaryWindow);
    if (Text.isEmpty()) return;
    forward(window, QStringLiteral("AddCaption"), {Text}, [&](result::SummaryModel& w) { w.AddCaption(Text); });
}

void Plugin::AddTextBox(const QString& Name, const QString& Value) {
    const QString shown = orEmptyMark(Value);
    forward(m_summaryWindow, QStringLiteral("AddTextDisplay"), {Name, shown},
            [&](result::SummaryModel& w) { w.AddTextDisplay(Name, shown); });
}

void Plugin::AddTextValue(const QString& Name, const QString& Value, int color, int Rows) {
    const QString shown = orEmptyMark(Value);
    forward(m_summaryWindow, QStringLiteral("AddValueDisplay"), {Name, shown, color, Rows},
            [&](result::SummaryModel& w) { w.AddValueDisplay(Name, shown, color, Rows); });
}

void Plugin::AddBar(const QString& Labels, const QString& Values, const QString& Colors) {
    forward(m_summaryWindow, QStringLiteral("AddBar"), {Labels, Values, Colors},
            [&](result::SummaryModel& w) { w.AddBar(Labels, Values, Colors); });
}
