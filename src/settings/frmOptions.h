#pragma once

#include "settings/PluginList.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;
class QTreeView;

// The settings dialog: which plugins take part in analyses, and whether the script engines run in their safe
// subset. It is built anew every time it opens (its load) and shows the rows it is given; Apply writes them to
// setup.ini and switches the running registry through the SetState callback, so unchecked plugins leave the very
// next analysis. Safe scripting is only written; the engines read it when the plugins load at program start.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    using SetStateFunction = std::function<void(const QString& ID, bool Active)>;

    // rows: the registry's entries in registration order. setState: the host object's SetState.
    frmOptions(std::vector<PluginRow> rows, SetStateFunction setState, QWidget* parent = nullptr);

    [[nodiscard]] PluginListModel& pluginList() { return m_model; }
    [[nodiscard]] QCheckBox& secureScripting() { return *m_chkSecureScripting; }
    // The factor by which the design's geometry is scaled for the desktop's font (1 at the design's font).
    [[nodiscard]] double layoutFactor() const { return m_layoutFactor; }

    // The buttons' actions.
    // Writes every row (first to last: the file, then SetState) and then the safe-scripting switch. When
    // setup.ini cannot be written, says so once, naming the file; the plugins stay switched in this run.
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void loadSettings();
    void centreOnScreen();

    PluginListModel m_model;
    SetStateFunction m_setState;
    QTreeView* m_lstPlugins = nullptr;
    QCheckBox* m_chkSecureScripting = nullptr;
    double m_layoutFactor = 1.0;
};
