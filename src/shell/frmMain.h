// The application shell.
//
// Owns the main window frmMain (the frame of every result window, its menus, the count of open result windows and
// the active one), start-up, and main(). It wires the other components together: the analysis dialog creates its
// result windows through the main window, the settings dialog switches the analysis dialog's plugins, and the page
// export writes the active result window.
#pragma once

#include "analysis/frmParse.h"
#include "result/frmSummary.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <variant>

class QMdiArea;
class QMenu;
class QPushButton;
class frmOptions;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Makes the analysis dialog, owned by the given window. The program uses the dialog with the real engines.
    using AnalysisDialogFactory = std::function<frmParse*(QWidget* owner)>;

    explicit frmMain(AnalysisDialogFactory makeAnalysisDialog = {});
    ~frmMain() override;

    // Start-up: shows the window, then the analysis dialog modally; the dialog's first load loads the plugins.
    void Form_Load();

    // The number of open result windows, and the active one (nothing while none is active).
    [[nodiscard]] int WindowCount() const { return m_WindowCount; }
    [[nodiscard]] frmSummary* CurrentDocument() const { return m_CurrentDocument; }
    // The window the export writes: CurrentDocument, or, while the program is not the active application, the
    // frame's current window.
    [[nodiscard]] frmSummary* documentInFrame() const;

    [[nodiscard]] QMdiArea& mdiArea() const { return *m_mdiArea; }
    // The menu entry of that name (a menu's own entry for "mnuFile", "mnuWindows", ...), or nullptr.
    [[nodiscard]] QAction* menuEntry(const QString& name) const { return m_entries.value(name); }
    [[nodiscard]] QMenu& windowMenu() const { return *m_mnuWindows; }

    // The analysis dialog, created (not yet loaded) on first use; hidden, never unloaded, until the program ends.
    [[nodiscard]] frmParse& analysisDialog();
    // A new result window for an analysis; it joins the frame when it is loaded (its first ClearDisplay).
    frmSummary* createSummaryWindow();
    // The settings dialog over the running registry, as "&Einstellungen..." opens it.
    [[nodiscard]] std::unique_ptr<frmOptions> createOptionsDialog();

    // The menu actions.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveText_Click();
    void mnuFileSaveHTML_Click();
    void mnuFileClose_Click();
    void mnuExtrasSettings_Click();
    void mnuHelpHelp_Click();
    void mnuHelpAbout_Click();

    // Opens a result file into a new window; nullptr (after a message) when it cannot be opened.
    frmSummary* openResultFile(const QString& path);
    // The entry of a result window under "Fenster".
    [[nodiscard]] static QString windowListCaption(const frmSummary& window);
    // The button in the status bar that opens the last export.
    [[nodiscard]] QPushButton& openExportButton() const { return *m_openExport; }

    // Every enabled state that depends on the open result windows.
    void updateMenus();
    // Refills "&Fenster" with the open result windows, the active one checked.
    void updateWindowMenu();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createStatusBar();
    void showExported(const QString& file, const QString& openCaption);
    void setInitialGeometry();
    void resultWindowLoaded(frmSummary* window);
    void resultWindowUnloaded(frmSummary* window);

    AnalysisDialogFactory m_makeAnalysisDialog;
    QMdiArea* m_mdiArea = nullptr;
    QMenu* m_mnuWindows = nullptr;
    QHash<QString, QAction*> m_entries;
    QPointer<frmParse> m_analysis;

    QPushButton* m_openExport = nullptr;
    QString m_lastExport;
    QString m_exportMessage;
    QPointer<QWidget> m_readme;
    bool m_startMaximized = false;

    int m_WindowCount = 0;
    QPointer<frmSummary> m_CurrentDocument;
};
