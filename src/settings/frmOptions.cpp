/*
 * Builds the settings dialog from fixed design coordinates, fills its plugin table from the rows
 * it is handed and its safe-scripting box from setup.ini, and writes both back on Apply or OK. The
 * constructor's order matters: createControls makes the view and the check box that setRows and
 * loadSettings fill, and the dialog is centred only after the layout has fixed its size. Apply
 * stores each row in the plugins section and passes it to the SetState callback, then writes the
 * secure switch to the settings section; Cancel only rejects and writes nothing.
 */
#include "frmOptions.h"

#include "settings/INIMod.h"
#include "text/Numbers.h"
#include "toolkit/DialogLayout.h"
#include "toolkit/Seams.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

namespace {

const QString SettingsFileName = QStringLiteral("setup.ini");

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Not auto-default, so Return triggers only the button marked as default (OK), not whichever
    // button has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmOptions::frmOptions(std::vector<PluginRow> rows, SetStateFunction setState, QWidget* parent)
    : QDialog(parent), m_setState(std::move(setState)) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    // A fixed dialog border: no minimise or maximise box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    m_model.setRows(std::move(rows));
    loadSettings();
    centreOnScreen();
}

void frmOptions::createControls() {
    // The design at the desktop's font: scaled as a whole where that font is larger than the design's, until every
    // text shows whole.
    toolkit::DialogLayout layout(this, 5655, 5880);
    // Every position below is in the same design units as the 5655 x 5880 size given to layout,
    // relative to the widget's parent: the group box for its contents, the dialog for the buttons.
    const auto place = [&layout](QWidget* widget, int left, int top, int width, int height) {
        layout.place(widget, left, top, width, height);
    };
    auto* frame = new QGroupBox(QStringLiteral("Aktive Plugins und Filter"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    place(frame, 120, 120, 5415, 5175);

    place(makeLabel(frame, "Label1",
                    QStringLiteral("Die folgenden Plugins wurden gefunden und können für die Auswertung verwendet "
                                   "werden.")),
          120, 240, 5175, 495);

    m_lstPlugins = new QTreeView(frame);
    m_lstPlugins->setObjectName(QStringLiteral("lstPlugins"));
    m_lstPlugins->setRootIsDecorated(false);
    m_lstPlugins->setItemsExpandable(false);
    m_lstPlugins->setUniformRowHeights(true);
    m_lstPlugins->setAllColumnsShowFocus(true);
    m_lstPlugins->setIconSize(QSize(16, 16));
    m_lstPlugins->setModel(&m_model);
    // Because the last column does not stretch, the two widths set after fit stay as set, and the
    // view scrolls sideways when together they exceed it.
    m_lstPlugins->header()->setStretchLastSection(false);
    m_lstPlugins->header()->setSectionsMovable(false);
    place(m_lstPlugins, 120, 840, 5175, 2415);

    m_chkSecureScripting =
        new QCheckBox(QStringLiteral("Sicheres Scripting aktivieren (empfohlen; Änderung erf. Neustart)"), frame);
    m_chkSecureScripting->setObjectName(QStringLiteral("chkSecureScripting"));
    place(m_chkSecureScripting, 120, 3360, 5175, 255);

    // The warning panel in the tool-tip colours; the symbol and the texts lie on it.
    auto* panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("Shape1"));
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    panel->setAutoFillBackground(true);
    QPalette panelColours = panel->palette();
    panelColours.setColor(QPalette::Window, panelColours.color(QPalette::ToolTipBase));
    panelColours.setColor(QPalette::WindowText, panelColours.color(QPalette::ToolTipText));
    panel->setPalette(panelColours);
    place(panel, 120, 3720, 5175, 1335);

    // The symbol and the labels are siblings of the panel, created after it so they are stacked
    // above it; the pixmap is set only at the end, once fit has given this label its final size.
    auto* symbol = new QLabel(frame);
    symbol->setObjectName(QStringLiteral("Image1"));
    place(symbol, 240, 3840, 480, 480);

    // These labels are not children of the panel, so its palette does not reach them; they take
    // the tool-tip text colour themselves so they stay readable on the panel's tool-tip
    // background.
    QPalette tipText = frame->palette();
    tipText.setColor(QPalette::WindowText, tipText.color(QPalette::ToolTipText));
    QLabel* important = makeLabel(frame, "Label2", QStringLiteral("Wichtig:"));
    QFont bold = important->font();
    bold.setBold(true);
    important->setFont(bold);
    important->setPalette(tipText);
    place(important, 840, 3840, 735, 255);

    QLabel* warning = makeLabel(
        frame, "Label3",
        QStringLiteral("Du solltest keinesfalls Plugins verwenden, deren Quelle du nicht vertraust! Diese können "
                       "unter Umständen genauso schädliche Inhalte ausführen wie andere vollwertige Anwendungen. Die "
                       "Verwendung erfolgt auf eigene Gefahr!"));
    warning->setPalette(tipText);
    place(warning, 840, 4080, 4335, 855);

    QPushButton* ok = makeButton(this, "cmdOK", QStringLiteral("OK"));
    place(ok, 1320, 5400, 1335, 375);
    ok->setDefault(true);
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("Abbrechen"));
    place(cancel, 2760, 5400, 1335, 375);
    QPushButton* apply = makeButton(this, "cmdApply", QStringLiteral("Übernehmen"));
    place(apply, 4200, 5400, 1335, 375);
    connect(ok, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(apply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);

    // fit must run before anything reads the final scale: the factor kept for layoutFactor, the
    // column widths converted by pixelsX, and the symbol's size used for its pixmap.
    layout.fit();
    m_layoutFactor = layout.factor();
    m_lstPlugins->setColumnWidth(PluginListModel::ColumnName, layout.pixelsX(3000));
    m_lstPlugins->setColumnWidth(PluginListModel::ColumnFile, layout.pixelsX(1440));
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(symbol->size()));
}

// The safe-scripting box shows what the engines will do at the next start: any value whose whole part is not 0
// is on, and a value that is not a number counts as the default, on.
void frmOptions::loadSettings() {
    // An absent key reads as "1", so a setup.ini without the entry shows the box checked.
    const QString stored = GetProfileValue(QStringLiteral("settings"), QStringLiteral("secure"), QStringLiteral("1"),
                                           toolkit::ProgramFile(SettingsFileName), 256);
    const bool secure = text::parseSwitch(stored).value_or(true);
    m_chkSecureScripting->setCheckState(secure ? Qt::Checked : Qt::Unchecked);
}

void frmOptions::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = geometry();
    // Centring uses the frame as fit sized it; without a primary screen the dialog stays where Qt
    // puts it.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void frmOptions::cmdApply_Click() {
    const QString settingsFile = toolkit::ProgramFile(SettingsFileName);
    bool written = true;
    // Each row is attempted even after an earlier write failed; &= keeps written false from the
    // first failure on, so one message covers all failures.
    for (const PluginRow& row : m_model.rows()) {
        written &= PutProfileValue(QStringLiteral("plugins"), row.ID,
                                   row.Active ? QStringLiteral("1") : QStringLiteral("0"), settingsFile);
        // Called whether or not that row's file write succeeded; an empty callback is skipped.
        if (m_setState) m_setState(row.ID, row.Active);
    }
    // Anything but Unchecked, a partial state included, is written as "1".
    const bool secure = m_chkSecureScripting->checkState() != Qt::Unchecked;
    written &= PutProfileValue(QStringLiteral("settings"), QStringLiteral("secure"),
                               secure ? QStringLiteral("1") : QStringLiteral("0"), settingsFile);
    if (!written) {
        toolkit::MessageBox(QStringLiteral("Die Einstellungen konnten nicht in der Datei \"%1\" gespeichert werden.\r\n"
                                           "\r\n"
                                           "Die Auswahl der Plugins gilt nur, bis das Programm beendet wird.")
                                .arg(QDir::toNativeSeparators(settingsFile)),
                            QStringLiteral("Fehler"), toolkit::MessageIcon::Error);
    }
}

void frmOptions::cmdOK_Click() {
    // accept follows Apply even when saving failed, so the dialog closes after the error message.
    cmdApply_Click();
    accept();
}

void frmOptions::cmdCancel_Click() {
    // Closes without writing; SetState is never called, so the running plugins keep their state
    // whatever was ticked in the table.
    reject();
}
