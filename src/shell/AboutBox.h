// The about box ("? > Info"): the icon, the program's name and version, what it does, the Qt version, the licence.
#pragma once

#include <QDialog>

class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The texts, as the box shows them.
    [[nodiscard]] static QString programLine();
    [[nodiscard]] static QString descriptionLine();
    [[nodiscard]] static QString qtLine();
    [[nodiscard]] static QString licenceLine();
};
