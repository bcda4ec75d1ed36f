// The analysis dialog: choose a log, run the analysis, watch status, progress and throughput, cancel.
#pragma once

#include "AnalysisSession.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The dialog holds the host object and both engines (objPlugin, SC_VBS, SC_JS, from AnalysisSession) for the whole
// program run: it is hidden after each use, never unloaded. Its first load (Form_Load) loads the plugins.
class frmParse : public QDialog, public analysis::AnalysisSession {
    Q_OBJECT

public:
    // The dialog's filter for the open-file dialog, as the design gives it ("description|pattern|...").
    static const QString BrowseFilter;

    explicit frmParse(QWidget* parent = nullptr);
    // For tests: a dialog over the given engines.
    frmParse(std::unique_ptr<script::ScriptControl> vbs, std::unique_ptr<script::ScriptControl> js,
             QWidget* parent = nullptr);
    ~frmParse() override;

    // The first load: loads the plugins (once; later calls do nothing). Returns false when an include script failed.
    bool Form_Load();
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // The buttons' handlers, also callable directly.
    void cmdBrowse_Click();
    void cmdParse_Click();
    void cmdCancel_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdParse = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* prgStatus = nullptr;
    QLabel* Image1 = nullptr;

    // The factor by which the design's geometry is scaled for the desktop's font (1 at the design's font).
    [[nodiscard]] double layoutFactor() const { return m_layoutFactor; }

    // Converts a filter of the form "description|pattern|description|pattern|" to Qt's "description (pattern);;...".
    [[nodiscard]] static QString qtFilter(const QString& filter);

protected:
    void statusChanged() override;
    void progressChanged() override;
    void repaintNow() override;
    void hideDialog() override;

    // Esc, and closing the window by the system, act as the cancel button.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectControls();
    [[nodiscard]] bool confirmLogFile(const QString& file);

    bool m_loaded = false;
    double m_layoutFactor = 1.0;
};
