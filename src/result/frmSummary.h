// The result window.
//
// Owns frmSummary: one window per analysis, its element model (the surface, the two scroll bars, the seven
// element arrays with their templates, the plugin list), the element tags, the add operations plugins call,
// the layout pass with scrolling, and the markup of one element for the page export (GetHTML).
//
// Hosting: frmSummary is itself a QMdiSubWindow. The main window connects to its notification signals and, on
// Loaded() (sent by the first ClearDisplay, the window's first use), adds it to its QMdiArea and shows it
// maximised. The window deletes itself when closed (WA_DeleteOnClose) and sends Unloaded() then. It works
// without a QMdiArea and without being shown, which is how the model is tested.
//
// Lengths are twips. Until the window is shown and resized, its inner size is DefaultInnerWidth x
// DefaultInnerHeight twips (640 x 480 pixels at 15 twips per pixel); setInnerSize() changes it without a display.
#pragma once

#include "toolkit/ControlArray.h"
#include "toolkit/Element.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QString>

#include <memory>
#include <vector>

class QScrollBar;

namespace toolkit {
class ElementWidgets;
}

class frmSummary : public QMdiSubWindow {
    Q_OBJECT
    // Scripts see the window's own methods, not every slot of the Qt widget classes it derives from.
    Q_CLASSINFO("ScriptMembersFrom", "frmSummary")

public:
    static constexpr int DefaultInnerWidth = 9600;
    static constexpr int DefaultInnerHeight = 7200;

    explicit frmSummary(QWidget* parent = nullptr);
    ~frmSummary() override;

    // Script-visible operations. Failures a script must see are thrown as script::HostError.

    // Empties the window: every added element goes, the templates are hidden, the plugin list is cleared.
    // The first call loads the window (Loaded()).
    Q_INVOKABLE void ClearDisplay();
    // The layout pass: scroll ranges, and the columns, text boxes and bars at the current width.
    Q_INVOKABLE void Form_Resize();
    Q_INVOKABLE void AddCaption(const QString& Text);
    Q_INVOKABLE void AddTextDisplay(const QString& Text, const QString& Value);
    // Colorbox below 0: no colour key. Rows is a 16-bit number of entries side by side.
    Q_INVOKABLE void AddValueDisplay(const QString& Text, const QString& Value, int Colorbox, int Rows);
    // Three lists separated by "|": labels (only their count matters), values, colours.
    Q_INVOKABLE void AddBar(const QString& xLabels, const QString& xValues, const QString& xColors);

    // The window's caption (the analysed log's path once an analysis has run).
    void setCaption(const QString& caption);
    [[nodiscard]] QString caption() const;
    // The names of the active plugins, shown in lblPluginsList.
    [[nodiscard]] QString pluginsListCaption() const;
    void setPluginsListCaption(const QString& text);

    // The markup of one element of this window for the page export; empty for "nothing".
    [[nodiscard]] QString GetHTML(const toolkit::Element& Ctl) const;
    // Every element of the window, design and added, visible or not, in the window's element order: the design
    // elements as the design lists them, then the added elements in the order they were created.
    [[nodiscard]] std::vector<const toolkit::Element*> Controls() const;

    // Layout state.
    [[nodiscard]] int NextTop() const { return m_NextTop; }
    [[nodiscard]] int ContentWidth() const { return m_ContentWidth; }
    [[nodiscard]] int ColumnIndex() const { return m_ColumnIndex; }
    [[nodiscard]] int LastRows() const { return m_LastRows; }

    // The design elements.
    [[nodiscard]] const toolkit::Element& Container() const { return m_Container; }
    [[nodiscard]] const toolkit::Element& scrVertical() const { return m_scrVertical; }
    [[nodiscard]] const toolkit::Element& scrHorizontal() const { return m_scrHorizontal; }
    [[nodiscard]] const toolkit::ControlArray& lblCaptions() const { return m_lblCaptions; }
    [[nodiscard]] const toolkit::ControlArray& lblLabels() const { return m_lblLabels; }
    [[nodiscard]] const toolkit::ControlArray& lblValues() const { return m_lblValues; }
    [[nodiscard]] const toolkit::ControlArray& shpColors() const { return m_shpColors; }
    [[nodiscard]] const toolkit::ControlArray& txtBoxes() const { return m_txtBoxes; }
    [[nodiscard]] const toolkit::ControlArray& shpBarPieces() const { return m_shpBarPieces; }
    [[nodiscard]] const toolkit::ControlArray& shpBoxes() const { return m_shpBoxes; }
    [[nodiscard]] const toolkit::Element& lblPluginsCaption() const { return m_lblPluginsCaption; }
    [[nodiscard]] const toolkit::Element& lblPluginsList() const { return m_lblPluginsList; }

    // The window's inner size in twips (ScaleWidth, ScaleHeight). Setting it runs the layout pass, as a resize does.
    [[nodiscard]] int ScaleWidth() const { return m_ScaleWidth; }
    [[nodiscard]] int ScaleHeight() const { return m_ScaleHeight; }
    void setInnerSize(int twipsWidth, int twipsHeight);

    // Moves a scroll bar as the user does. The vertical bar relays the window out; the horizontal one has no
    // handler of its own and takes effect at the next layout pass.
    void setVerticalScroll(int value);
    void setHorizontalScroll(int value);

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
    // The layout step that places an element of each array.
    enum class Step { None, RowLabel, Value, Key, TextBox, BarPiece, Frame };
    struct Unplaced {
        toolkit::Element* element;
        Step step;
    };

    toolkit::Element& take(toolkit::ControlArray& array, Step step);
    void place(toolkit::Element& element, Step step, int W);
    void layOutFrame();
    void updateVerticalRange();
    void updateHorizontalRange();
    void layOutElements();
    void endRow();
    void scheduleSync();
    void syncScrollBar(QScrollBar* bar, const toolkit::Element& model);
    [[nodiscard]] int surfaceWidth() const { return m_Container.Width; }

    toolkit::Element m_Container;
    toolkit::Element m_scrVertical;
    toolkit::Element m_scrHorizontal;
    toolkit::ControlArray m_lblCaptions;
    toolkit::ControlArray m_lblLabels;
    toolkit::ControlArray m_lblValues;
    toolkit::ControlArray m_shpColors;
    toolkit::ControlArray m_txtBoxes;
    toolkit::ControlArray m_shpBarPieces;
    toolkit::ControlArray m_shpBoxes;
    toolkit::Element m_lblPluginsCaption;
    toolkit::Element m_lblPluginsList;

    int m_NextTop = 0;
    int m_ContentWidth = 0;
    int m_ColumnIndex = 0;
    int m_LastRows = 0;
    int m_ScaleWidth = DefaultInnerWidth;
    int m_ScaleHeight = DefaultInnerHeight;
    std::vector<Unplaced> m_unplaced; // taken since the last layout pass
    int m_placedWidth = -1;           // W of the last full pass; -1 before it
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_inLayout = false;
    bool m_syncPending = false;

    QWidget* m_client = nullptr;  // the window's inner area: surface and scroll bars (Qt-owned)
    QWidget* m_surface = nullptr; // Container's widget
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    std::unique_ptr<toolkit::ElementWidgets> m_widgets;
};
