// Dialogs laid out from their design positions and sizes in twips, at the desktop's own font.
//
// The designs were made for an 8-point dialog font, one line 195 twips high. Where the desktop's font is larger,
// the whole design is scaled by one factor, the ratio of the two line heights, and grown further (in small steps)
// until every text shows whole in its control. Texts are never made smaller than the desktop's font.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace toolkit {

class DialogLayout {
public:
    // The dialog's design size in twips; its controls are added with place().
    DialogLayout(QWidget* dialog, int designWidth, int designHeight);

    // Places a control by its design position and size in twips (relative to its parent, as in the design).
    void place(QWidget* control, int left, int top, int width, int height);
    // A design length in pixels at the current factor (for column widths and pictures).
    [[nodiscard]] int pixelsX(int twips) const;
    [[nodiscard]] int pixelsY(int twips) const;

    // Finds the factor (at least the font ratio) at which every placed label, check box and button shows its text
    // whole, and applies it: the controls' geometry and the dialog's fixed size.
    void fit();

    [[nodiscard]] double factor() const { return m_factor; }
    // Whether a control's text shows whole at its current size and font.
    [[nodiscard]] static bool textFits(const QWidget& control);

private:
    struct Placement {
        QWidget* control;
        QRect design; // twips
    };
    void apply();

    QWidget* m_dialog;
    QSize m_design;
    std::vector<Placement> m_placements;
    double m_factor;
};

} // namespace toolkit
