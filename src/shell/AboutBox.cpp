/*
 * Builds the about box from four static text lines, which can also be read without opening a
 * dialog. The box shows the program icon beside a column of labels, with one OK button below. The
 * version and licence are string macros from the build, and compilation stops with an error when
 * either is missing.
 */
#include "AboutBox.h"

#include "toolkit/ProgramIcon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

#ifndef QM_VERSION
#error "QM_VERSION comes from the build (the project's version)"
#endif
#ifndef QM_LICENSE
#error "QM_LICENSE comes from the build"
#endif

namespace {

QLabel* line(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // As plain text, any markup-like characters in the build's version or licence are shown as
    // they are; the text can be selected with the mouse for copying.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QString AboutBox::programLine() {
    return QStringLiteral("Quillmeter %1").arg(QStringLiteral(QM_VERSION));
}

QString AboutBox::descriptionLine() {
    return QStringLiteral("Quillmeter wertet die Chat-Logs eines Online-Spiels mit Script-Plugins aus und zeigt die "
                          "Ergebnisse in Fenstern, die sich speichern und als Webseite oder Text exportieren lassen.");
}

QString AboutBox::qtLine() {
    // qVersion reports the Qt library loaded at run time, which may differ from the one the
    // program was compiled against.
    return QStringLiteral("Verwendet Qt %1 (GNU LGPL v3).").arg(QString::fromLatin1(qVersion()));
}

QString AboutBox::licenceLine() {
    return QStringLiteral("Lizenz: %1").arg(QStringLiteral(QM_LICENSE));
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info über Quillmeter"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(toolkit::programIconPixmap(64));
    icon->setAlignment(Qt::AlignTop);

    QLabel* program = line("lblProgram", programLine(), this);
    QFont big = program->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    program->setFont(big);

    auto* texts = new QVBoxLayout;
    texts->addWidget(program);
    QLabel* description = line("lblDescription", descriptionLine(), this);
    // Wide enough for the description in about three lines at the desktop's font.
    description->setMinimumWidth(fontMetrics().averageCharWidth() * 56);
    texts->addWidget(description);
    texts->addSpacing(6);
    texts->addWidget(line("lblQt", qtLine(), this));
    texts->addWidget(line("lblLicence", licenceLine(), this));
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // SetFixedSize fixes the dialog at the layout's size hint, so it cannot be resized and grows
    // with the labels' font.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
