// The result component.
//
// Owns the summary model, the result window without widgets: the surface, the two scroll bars, the seven element
// arrays with their templates, the plugin list, the element tags, the add operations plugins call, the layout pass
// with scrolling, and the window's caption. frmSummary (frmSummary.h) is the subwindow that mirrors a model in
// widgets; the page export and the batch tool work on the model alone, so none of them needs a display.
//
// Lengths are twips. Until a view or a caller sets it, the window's inner size is DefaultInnerWidth x
// DefaultInnerHeight twips (SummaryDesign.h).
#pragma once

#include "toolkit/ControlArray.h"
#include "toolkit/Element.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace result {

// The layout step that places the elements of an array (steps 8 to 13 of the layout pass).
enum class LayoutStep { None, RowLabel, Value, Key, TextBox, BarPiece, Frame };

// The element arrays, in the window's element order.
enum class ArrayId { lblCaptions, lblLabels, lblValues, shpColors, txtBoxes, shpBarPieces, shpBoxes };
inline constexpr int ArrayCount = 7;

// The layout step of an array's elements, from the one table of the arrays.
[[nodiscard]] LayoutStep layoutStepOf(ArrayId id);

// One element as a result file keeps it: its array (nothing for the plugin list and its caption), its index in
// the array, and its properties.
struct SavedElement {
    std::optional<ArrayId> array;
    int index = 0;
    toolkit::Element element;
};

// A whole window as plain values.
struct SavedSummary {
    QString caption;
    QDateTime analysisTime;
    QString pluginsList;
    int NextTop = 0;
    int ContentWidth = 0;
    int ColumnIndex = 0;
    int LastRows = 0;
    // The elements of the seven arrays in the window's element order (Controls()).
    std::vector<SavedElement> elements;
};

// The name of an array as the design writes it ("lblLabels"), and back.
[[nodiscard]] QString arrayName(ArrayId id);
[[nodiscard]] std::optional<ArrayId> arrayNamed(const QString& name);

class SummaryModel : public QObject {
    Q_OBJECT

public:
    explicit SummaryModel(QObject* parent = nullptr);
    ~SummaryModel() override;

    // Script-visible operations (the window forwards its own to these). Failures a script must see are thrown as
    // script::HostError.

    // Empties the window: every added element goes, the templates are hidden, the plugin list is cleared.
    // The first call loads the window (loaded()).
    Q_INVOKABLE void ClearDisplay();
    // The layout pass: scroll ranges, and the columns, text boxes and bars at the current width.
    Q_INVOKABLE void Form_Resize();
    Q_INVOKABLE void AddCaption(const QString& Text);
    Q_INVOKABLE void AddTextDisplay(const QString& Text, const QString& Value);
    // Colorbox below 0: no colour key. Rows is a 16-bit number of entries side by side.
    Q_INVOKABLE void AddValueDisplay(const QString& Text, const QString& Value, int Colorbox, int Rows);
    // Three lists separated by "|": labels (only their count matters), values, colours.
    Q_INVOKABLE void AddBar(const QString& xLabels, const QString& xValues, const QString& xColors);

    // The window's caption: "Auswertungsergebnisse" in the design, the analysed log's path once an analysis has run.
    [[nodiscard]] const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The names of the active plugins, shown in lblPluginsList.
    [[nodiscard]] const QString& pluginsListCaption() const { return m_lblPluginsList.Caption; }
    void setPluginsListCaption(const QString& text);

    // When the analysis that filled the window ran (invalid before an analysis).
    [[nodiscard]] const QDateTime& analysisTime() const { return m_analysisTime; }
    void setAnalysisTime(const QDateTime& time) { m_analysisTime = time; }

    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // The whole window as plain values, and a window made again from them: what a result file holds.
    [[nodiscard]] SavedSummary saved() const;
    // Empties the window (loading it, as ClearDisplay does), puts the saved elements and layout state back in their
    // arrays and lays the window out. `saved` must hold every array's element 0 and its added elements in order.
    void restore(const SavedSummary& saved);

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
    [[nodiscard]] const toolkit::ControlArray& array(ArrayId id) const { return m_arrays[index(id)]; }
    [[nodiscard]] const toolkit::ControlArray& lblCaptions() const { return array(ArrayId::lblCaptions); }
    [[nodiscard]] const toolkit::ControlArray& lblLabels() const { return array(ArrayId::lblLabels); }
    [[nodiscard]] const toolkit::ControlArray& lblValues() const { return array(ArrayId::lblValues); }
    [[nodiscard]] const toolkit::ControlArray& shpColors() const { return array(ArrayId::shpColors); }
    [[nodiscard]] const toolkit::ControlArray& txtBoxes() const { return array(ArrayId::txtBoxes); }
    [[nodiscard]] const toolkit::ControlArray& shpBarPieces() const { return array(ArrayId::shpBarPieces); }
    [[nodiscard]] const toolkit::ControlArray& shpBoxes() const { return array(ArrayId::shpBoxes); }
    [[nodiscard]] const toolkit::Element& lblPluginsCaption() const { return m_lblPluginsCaption; }
    [[nodiscard]] const toolkit::Element& lblPluginsList() const { return m_lblPluginsList; }

    // The window's inner size in twips (ScaleWidth, ScaleHeight). Setting it runs the layout pass, as a resize does.
    [[nodiscard]] int ScaleWidth() const { return m_ScaleWidth; }
    [[nodiscard]] int ScaleHeight() const { return m_ScaleHeight; }
    void setInnerSize(int twipsWidth, int twipsHeight);

    // Moves a scroll bar as the user does; either relays the window out, which moves the surface.
    void setVerticalScroll(int value);
    void setHorizontalScroll(int value);

signals:
    // The first ClearDisplay: the window is in use.
    void loaded();
    // Elements, positions or scroll bars changed; a view mirrors the model again.
    void changed();
    void captionChanged();

private:
    struct Unplaced {
        toolkit::Element* element;
        LayoutStep step;
    };

    [[nodiscard]] static constexpr size_t index(ArrayId id) { return static_cast<size_t>(id); }
    [[nodiscard]] toolkit::ControlArray& array(ArrayId id) { return m_arrays[index(id)]; }
    toolkit::Element& take(ArrayId id);
    toolkit::Element& takeLine(ArrayId id, const QString& text, int top, const QString& tagText);
    void place(toolkit::Element& element, LayoutStep step, int W);
    void layOutFrame();
    void updateVerticalRange();
    void updateHorizontalRange();
    void layOutElements();
    void endRow();
    [[nodiscard]] int surfaceWidth() const { return m_Container.Width; }

    toolkit::Element m_Container;
    toolkit::Element m_scrVertical;
    toolkit::Element m_scrHorizontal;
    std::array<toolkit::ControlArray, ArrayCount> m_arrays;
    toolkit::Element m_lblPluginsCaption;
    toolkit::Element m_lblPluginsList;
    QString m_caption = QStringLiteral("Auswertungsergebnisse");
    QDateTime m_analysisTime;

    int m_NextTop = 0;
    int m_ContentWidth;
    int m_ColumnIndex = 0;
    int m_LastRows = 0;
    int m_ScaleWidth;
    int m_ScaleHeight;
    std::vector<Unplaced> m_unplaced; // taken since the last layout pass
    int m_placedWidth = -1;           // W of the last full pass; -1 before it
    bool m_loaded = false;
    bool m_inLayout = false;
};

} // namespace result
