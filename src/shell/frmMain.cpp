#include "frmMain.h"

#include "analysis/frmParse.h"
#include "export/ExportHTML.h"
#include "result/frmSummary.h"
#include "settings/frmOptions.h"
#include "toolkit/Seams.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

namespace {

const QString MainCaption = QStringLiteral("Quillmeter");

// The design size of the main window in twips.
constexpr int DesignWidth = 12255;
constexpr int DesignHeight = 8685;

// One line of the menu table. A menu entry with a parent is an item of that menu, one without is on the bar;
// a caption of "-" is a separator; `submenu` entries hold items of their own.
struct MenuEntry {
    const char* name;
    const char* parent;
    const char* caption;
    QKeySequence key;
    bool enabled;
    bool submenu;
    void (frmMain::*action)();
};

std::vector<MenuEntry> menuTable() {
    using M = frmMain;
    return {
        {"mnuFile", nullptr, "&Datei", {}, true, true, nullptr},
        {"mnuFileNew", "mnuFile", "&Neu...", QKeySequence(Qt::CTRL | Qt::Key_N), true, false, &M::mnuFileNew_Click},
        {"mnuFileOpen", "mnuFile", "Ö&ffnen", QKeySequence(Qt::CTRL | Qt::Key_O), false, false, nullptr},
        {"mnuFileSave", "mnuFile", "&Speichern...", QKeySequence(Qt::CTRL | Qt::Key_S), false, false, nullptr},
        {"mnuFileSeparator1", "mnuFile", "-", {}, true, false, nullptr},
        {"mnuFileSaveExport", "mnuFile", "Exportieren", {}, false, true, nullptr},
        {"mnuFileSaveText", "mnuFileSaveExport", "&Textdokument", QKeySequence(Qt::CTRL | Qt::Key_T), false, false,
         nullptr},
        {"mnuFileSaveHTML", "mnuFileSaveExport", "&HTML", QKeySequence(Qt::CTRL | Qt::Key_H), true, false,
         &M::mnuFileSaveHTML_Click},
        {"mnuFileSeparator2", "mnuFile", "-", {}, true, false, nullptr},
        {"mnuFileClose", "mnuFile", "B&eenden", {}, true, false, &M::mnuFileClose_Click},
        {"mnuExtras", nullptr, "E&xtras", {}, true, true, nullptr},
        {"mnuExtrasSettings", "mnuExtras", "&Einstellungen...", QKeySequence(Qt::Key_F2), true, false,
         &M::mnuExtrasSettings_Click},
        {"mnuWindows", nullptr, "&Fenster", {}, false, true, nullptr},
        {"mnuHelp", nullptr, "&?", {}, true, true, nullptr},
        {"mnuHelpHelp", "mnuHelp", "&Liesmich", QKeySequence(Qt::Key_F1), true, false, &M::mnuHelpHelp_Click},
        {"mnuHelpSeparator", "mnuHelp", "-", {}, true, false, nullptr},
        {"mnuHelpAbout", "mnuHelp", "Inf&o", {}, true, false, nullptr},
    };
}

std::vector<PluginRow> pluginRows(const frmParse& dialog) {
    std::vector<PluginRow> rows;
    if (!dialog.objPlugin) return rows;
    for (const PluginEntry* entry : dialog.objPlugin->PluginFunctions()->entries())
        rows.push_back({entry->Name, entry->file, entry->ID, entry->Active});
    return rows;
}

void showError(const QString& text) {
    toolkit::MessageBox(text, QStringLiteral("Fehler"), toolkit::MessageIcon::Error);
}

} // namespace

frmMain::frmMain(AnalysisDialogFactory makeAnalysisDialog) : m_makeAnalysisDialog(std::move(makeAnalysisDialog)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainCaption);
    if (!m_makeAnalysisDialog) m_makeAnalysisDialog = [](QWidget* owner) { return new frmParse(owner); };

    m_mdiArea = new QMdiArea(this);
    // Qt paints an MDI area's empty space in the palette's dark shade, its counterpart of the application
    // workspace colour; set it here so that a style cannot change it.
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);

    createActions();
    updateMenus();
    setInitialGeometry();
}

// The result windows are deleted with the base class, after this window's members are gone; their last
// notifications (a deactivation while being destroyed) must not reach those members.
frmMain::~frmMain() {
    for (frmSummary* window : findChildren<frmSummary*>())
        window->disconnect(this);
}

void frmMain::createActions() {
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& entry : menuTable()) {
        const QString name = QLatin1String(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        QMenu* parent = entry.parent ? menus.value(QLatin1String(entry.parent)) : nullptr;
        QAction* action = nullptr;
        if (entry.submenu) {
            auto* menu = new QMenu(caption, this);
            menu->setObjectName(name);
            action = parent ? parent->addMenu(menu) : menuBar()->addMenu(menu);
            menus.insert(name, menu);
        } else if (caption == QLatin1String("-")) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
            action->setShortcut(entry.key);
            if (entry.action) connect(action, &QAction::triggered, this, entry.action);
        }
        action->setObjectName(name);
        action->setEnabled(entry.enabled);
        m_entries.insert(name, action);
    }
    m_mnuWindows = menus.value(QStringLiteral("mnuWindows"));
    connect(m_mnuWindows, &QMenu::aboutToShow, this, &frmMain::updateWindowMenu);
}

// The design size, centred on the screen's free area.
void frmMain::setInitialGeometry() {
    resize(DesignWidth / toolkit::TwipsPerPixelX(), DesignHeight / toolkit::TwipsPerPixelY());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmMain::Form_Load() {
    m_WindowCount = 0;
    updateMenus();
    toolkit::DoEvents();
    show();
    mnuFileNew_Click();
}

frmParse& frmMain::analysisDialog() {
    if (!m_analysis) {
        m_analysis = m_makeAnalysisDialog(this);
        m_analysis->createSummaryWindow = [this] { return createSummaryWindow(); };
    }
    return *m_analysis;
}

void frmMain::mnuFileNew_Click() {
    frmParse& dialog = analysisDialog();
    // The first load ends the program when an include script fails; if that returns (as it may in tests),
    // the program ends here.
    if (!dialog.isLoaded() && !dialog.Form_Load()) {
        close();
        return;
    }
    dialog.exec();
}

frmSummary* frmMain::createSummaryWindow() {
    // Owned (hidden) by the main window until it joins the frame at its load; deleted by Qt when closed.
    auto* window = new frmSummary(this);
    window->hide();
    connect(window, &frmSummary::Loaded, this, [this, window] { resultWindowLoaded(window); });
    connect(window, &frmSummary::Unloaded, this, [this, window] { resultWindowUnloaded(window); });
    connect(window, &frmSummary::Activated, this, [this, window] { m_CurrentDocument = window; });
    connect(window, &frmSummary::Deactivated, this, [this, window] {
        // Only the window that is current can stop being so; a late notice from another changes nothing.
        if (m_CurrentDocument == window) m_CurrentDocument = nullptr;
    });
    return window;
}

void frmMain::resultWindowLoaded(frmSummary* window) {
    ++m_WindowCount;
    updateMenus();
    m_mdiArea->addSubWindow(window);
    window->showMaximized();
    m_mdiArea->setActiveSubWindow(window);
}

void frmMain::resultWindowUnloaded(frmSummary* window) {
    --m_WindowCount;
    if (m_CurrentDocument == window) m_CurrentDocument = nullptr;
    updateMenus();
}

void frmMain::updateMenus() {
    const bool haveWindows = m_WindowCount > 0;
    m_entries.value(QStringLiteral("mnuFileSaveExport"))->setEnabled(haveWindows);
    m_entries.value(QStringLiteral("mnuWindows"))->setEnabled(haveWindows);
}

void frmMain::updateWindowMenu() {
    m_mnuWindows->clear();
    int number = 0;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        auto* window = qobject_cast<frmSummary*>(sub);
        if (!window) continue;
        ++number;
        // The first nine get an access digit, as window lists do; an "&" in a path is shown as it is.
        const QString title = window->caption().replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString caption = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                            : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction* item = m_mnuWindows->addAction(caption);
        item->setCheckable(true);
        item->setChecked(window == documentInFrame());
        // The window may be gone by the time the entry is chosen; only a window still in the frame is activated.
        connect(item, &QAction::triggered, this, [this, sub] {
            if (m_mdiArea->subWindowList().contains(sub)) m_mdiArea->setActiveSubWindow(sub);
        });
    }
}

// The active result window; while the program itself is not the active application (no window of it has the
// focus), the frame still knows which of its windows is the current one.
frmSummary* frmMain::documentInFrame() const {
    if (m_CurrentDocument) return m_CurrentDocument;
    return qobject_cast<frmSummary*>(m_mdiArea->currentSubWindow());
}

void frmMain::mnuFileSaveHTML_Click() {
    frmSummary* const document = documentInFrame();
    if (!document) return;
    const QString file = toolkit::ProgramFile(QStringLiteral("results.html"));
    if (const std::optional<QString> failure = writeResultsPage(document->model(), MainCaption, file))
        showError(*failure);
}

void frmMain::mnuFileClose_Click() {
    close();
}

std::unique_ptr<frmOptions> frmMain::createOptionsDialog() {
    frmParse& dialog = analysisDialog();
    QPointer<Plugin> host = dialog.objPlugin.get();
    return std::make_unique<frmOptions>(
        pluginRows(dialog),
        [host](const QString& ID, bool Active) {
            if (host) host->SetState(ID, Active);
        },
        this);
}

void frmMain::mnuExtrasSettings_Click() {
    createOptionsDialog()->exec();
}

// The read-me opens with whatever the desktop uses for rich-text files.
void frmMain::mnuHelpHelp_Click() {
    const QString file = toolkit::ProgramFile(QStringLiteral("liesmich.rtf"));
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo(file).isFile()) {
        showError(QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(shown));
        return;
    }
    if (!toolkit::seams().openDocument(file))
        showError(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Es ist kein Programm zum Anzeigen "
                                 "von RTF-Dateien eingerichtet.")
                      .arg(shown));
}

// Closing the frame closes every result window with it (each one lowering WindowCount); the hidden analysis
// dialog goes with the main window, and the program ends.
void frmMain::closeEvent(QCloseEvent* event) {
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}
