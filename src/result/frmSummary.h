// The result window.
//
// frmSummary is the subwindow that shows one summary model (SummaryModel.h): it owns the model, mirrors its
// elements in widgets, feeds the window's size and the user's scrolling back into it, and offers scripts the
// window's methods, which forward to the model.
//
// Hosting: frmSummary is itself a QMdiSubWindow. The main window connects to its notification signals and, on
// Loaded() (sent by the first ClearDisplay, the window's first use), adds it to its QMdiArea and shows it
// maximised. The window deletes itself when closed (WA_DeleteOnClose) and sends Unloaded() then. It works
// without a QMdiArea and without being shown.
#pragma once

#include "result/SummaryModel.h"

#include <QMdiSubWindow>
#include <QString>

#include <memory>

class QScrollBar;

namespace toolkit {
class ElementWidgets;
}

class frmSummary : public QMdiSubWindow {
    Q_OBJECT
    // Scripts see the window's own methods, not every slot of the Qt widget classes it derives from.
    Q_CLASSINFO("ScriptMembersFrom", "frmSummary")

public:
    explicit frmSummary(QWidget* parent = nullptr);
    ~frmSummary() override;

    // Script-visible operations, forwarded to the model (SummaryModel.h says what each does).
    Q_INVOKABLE void ClearDisplay();
    Q_INVOKABLE void Form_Resize();
    Q_INVOKABLE void AddCaption(const QString& Text);
    Q_INVOKABLE void AddTextDisplay(const QString& Text, const QString& Value);
    Q_INVOKABLE void AddValueDisplay(const QString& Text, const QString& Value, int Colorbox, int Rows);
    Q_INVOKABLE void AddBar(const QString& xLabels, const QString& xValues, const QString& xColors);

    [[nodiscard]] result::SummaryModel& model() { return *m_model; }
    [[nodiscard]] const result::SummaryModel& model() const { return *m_model; }

    // The window's caption (the analysed log's path once an analysis has run), kept in the model.
    void setCaption(const QString& caption) { m_model->setCaption(caption); }
    [[nodiscard]] QString caption() const { return m_model->caption(); }
    // The names of the active plugins, shown in lblPluginsList.
    [[nodiscard]] QString pluginsListCaption() const { return m_model->pluginsListCaption(); }
    void setPluginsListCaption(const QString& text) { m_model->setPluginsListCaption(text); }

    // Brings the widgets in line with the model now (normally done once control returns to the event loop).
    void syncWidgets();
    // The widget that shows an element (the surface and scroll bars included), or nullptr before the first sync.
    [[nodiscard]] QWidget* widgetOf(const toolkit::Element& element) const;

signals:
    void Loaded();
    void Unloaded();
    void Activated();
    void Deactivated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleSync();
    void syncScrollBar(QScrollBar* bar, const toolkit::Element& element);
    void elideRowLabels();

    result::SummaryModel* m_model; // a child of the window
    bool m_unloaded = false;
    bool m_syncPending = false;

    QWidget* m_client = nullptr;  // the window's inner area: surface and scroll bars (Qt-owned)
    QWidget* m_surface = nullptr; // Container's widget
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    std::unique_ptr<toolkit::ElementWidgets> m_widgets;
};
