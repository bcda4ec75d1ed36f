#include "frmMain.h"

#include "AboutBox.h"
#include "ReadmeWindow.h"
#include "analysis/frmParse.h"
#include "export/ExportHTML.h"
#include "export/ExportText.h"
#include "result/ResultFile.h"
#include "result/frmSummary.h"
#include "settings/Remembered.h"
#include "settings/frmOptions.h"
#include "toolkit/Seams.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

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
        {"mnuFileOpen", "mnuFile", "Ö&ffnen", QKeySequence(Qt::CTRL | Qt::Key_O), true, false, &M::mnuFileOpen_Click},
        {"mnuFileSave", "mnuFile", "&Speichern...", QKeySequence(Qt::CTRL | Qt::Key_S), false, false,
         &M::mnuFileSave_Click},
        {"mnuFileSeparator1", "mnuFile", "-", {}, true, false, nullptr},
        {"mnuFileSaveExport", "mnuFile", "Exportieren", {}, false, true, nullptr},
        {"mnuFileSaveText", "mnuFileSaveExport", "&Textdokument", QKeySequence(Qt::CTRL | Qt::Key_T), false, false,
         &M::mnuFileSaveText_Click},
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
        {"mnuHelpAbout", "mnuHelp", "Inf&o", {}, true, false, &M::mnuHelpAbout_Click},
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

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The folder a file dialog starts in: the one the last dialog ended in, else the program folder.
QString startFolder() {
    const QString folder = remembered::lastFolder();
    return folder.isEmpty() ? toolkit::ProgramFolder() : folder;
}

// Whether a remembered window rectangle still lies on one of the screens, at least in good part.
bool onAScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(frame);
        if (common.width() >= 100 && common.height() >= 50) return true;
    }
    return false;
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
    createStatusBar();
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

// After an export: where it went, and a button that opens it, in the status bar (no box to click away).
void frmMain::createStatusBar() {
    m_openExport = new QPushButton(this);
    m_openExport->setObjectName(QStringLiteral("cmdOpenExport"));
    m_openExport->setFlat(true);
    m_openExport->hide();
    statusBar()->addPermanentWidget(m_openExport);
    connect(m_openExport, &QPushButton::clicked, this, [this] {
        if (!toolkit::seams().openDocument(m_lastExport))
            showError(QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden: Es ist kein Programm dafür "
                                     "eingerichtet.")
                          .arg(shown(m_lastExport)));
    });
    // A new message replaces the note of the last export, and the button goes with it.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message != m_exportMessage) m_openExport->hide();
    });
}

void frmMain::showExported(const QString& file, const QString& openCaption) {
    m_lastExport = file;
    m_exportMessage = QStringLiteral("Exportiert nach „%1“.").arg(shown(file));
    statusBar()->showMessage(m_exportMessage);
    m_openExport->setText(openCaption);
    m_openExport->show();
}

// The size and place of the last run, where that is still on a screen; else the design size, centred on the
// screen's free area.
void frmMain::setInitialGeometry() {
    if (const auto placement = remembered::mainWindow(); placement && onAScreen(placement->geometry)) {
        setGeometry(placement->geometry);
        m_startMaximized = placement->maximized;
        return;
    }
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
    if (m_startMaximized)
        showMaximized();
    else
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
    for (const char* name : {"mnuFileSave", "mnuFileSaveExport", "mnuFileSaveText", "mnuWindows"})
        m_entries.value(QLatin1String(name))->setEnabled(haveWindows);
}

// A window's entry under "Fenster": its caption and the time of its analysis, which tells apart two analyses of
// the same log.
QString frmMain::windowListCaption(const frmSummary& window) {
    const QDateTime& time = window.model().analysisTime();
    if (!time.isValid()) return window.caption();
    return QStringLiteral("%1 (%2)").arg(window.caption(), time.toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss")));
}

void frmMain::updateWindowMenu() {
    m_mnuWindows->clear();
    int number = 0;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        auto* window = qobject_cast<frmSummary*>(sub);
        if (!window) continue;
        ++number;
        // The first nine get an access digit, as window lists do; an "&" in a path is shown as it is.
        const QString title = windowListCaption(*window).replace(QLatin1Char('&'), QLatin1String("&&"));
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
    else
        showExported(file, QStringLiteral("Im Browser öffnen"));
}

void frmMain::mnuFileSaveText_Click() {
    frmSummary* const document = documentInFrame();
    if (!document) return;
    const QString file = toolkit::ProgramFile(QStringLiteral("results.txt"));
    if (const std::optional<QString> failure = writeResultsText(document->model(), file))
        showError(*failure);
    else
        showExported(file, QStringLiteral("Öffnen"));
}

// Saves the active window as a result file; the dialog suggests the log's name with the result files' ending.
void frmMain::mnuFileSave_Click() {
    frmSummary* const document = documentInFrame();
    if (!document) return;
    QString suggested = QFileInfo(document->caption()).completeBaseName();
    if (suggested.isEmpty()) suggested = QStringLiteral("Ergebnis");
    toolkit::FileDialogRequest request;
    request.title = QStringLiteral("Ergebnis speichern");
    request.filter = result::ResultFileFilter;
    request.directory = QDir(startFolder()).filePath(suggested + QLatin1Char('.') + result::ResultFileSuffix);
    std::optional<QString> chosen = toolkit::seams().saveFile(this, request);
    if (!chosen) return;
    if (QFileInfo(*chosen).suffix().isEmpty()) *chosen += QLatin1Char('.') + result::ResultFileSuffix;
    remembered::setLastFolder(QFileInfo(*chosen).absolutePath());
    if (const std::optional<QString> failure = result::saveResultFile(document->model(), *chosen))
        showError(*failure);
    else
        statusBar()->showMessage(QStringLiteral("Gespeichert als „%1“.").arg(shown(*chosen)));
}

// Opens a result file into a new window; a file that is not one, or is damaged, is named in a message and opens
// nothing.
void frmMain::mnuFileOpen_Click() {
    toolkit::FileDialogRequest request;
    request.title = QStringLiteral("Ergebnis öffnen");
    request.filter = result::ResultFileFilter + QStringLiteral(";;Alle Dateien (*)");
    request.directory = startFolder();
    const std::optional<QString> chosen = toolkit::seams().openFile(this, request);
    if (!chosen) return;
    remembered::setLastFolder(QFileInfo(*chosen).absolutePath());
    openResultFile(*chosen);
}

frmSummary* frmMain::openResultFile(const QString& path) {
    const auto read = result::openResultFile(path);
    if (const auto* failure = std::get_if<QString>(&read)) {
        showError(*failure);
        return nullptr;
    }
    frmSummary* window = createSummaryWindow();
    window->model().restore(std::get<result::SavedSummary>(read));
    statusBar()->showMessage(QStringLiteral("Geöffnet: „%1“.").arg(shown(path)));
    return window;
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

// The read-me opens with whatever the desktop uses for rich-text files; where the desktop has nothing for them, or
// the file is missing, the program shows the same text in a window of its own.
void frmMain::mnuHelpHelp_Click() {
    const QString file = toolkit::ProgramFile(QStringLiteral("liesmich.rtf"));
    if (QFileInfo(file).isFile() && toolkit::seams().openDocument(file)) return;
    if (!m_readme) {
        m_readme = new ReadmeWindow(this);
        m_readme->show();
    }
    m_readme->raise();
    m_readme->activateWindow();
}

void frmMain::mnuHelpAbout_Click() {
    AboutBox box(this);
    box.exec();
}

// Closing the frame closes every result window with it (each one lowering WindowCount); the hidden analysis
// dialog goes with the main window, and the program ends.
void frmMain::closeEvent(QCloseEvent* event) {
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    if (isVisible()) remembered::setMainWindow({normalGeometry(), isMaximized()});
    event->accept();
}
