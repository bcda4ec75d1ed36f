#include "frmParse.h"

#include "Engines.h"

#include "text/Numbers.h"
#include "toolkit/ProgramIcon.h"
#include "toolkit/Seams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace {

int twipsToPixelsX(int twips) {
    return static_cast<int>(text::roundHalfEven(static_cast<double>(twips) / toolkit::TwipsPerPixelX()));
}

int twipsToPixelsY(int twips) {
    return static_cast<int>(text::roundHalfEven(static_cast<double>(twips) / toolkit::TwipsPerPixelY()));
}

// Places a control by its design position and size in twips.
void place(QWidget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

// Shrinks a word-wrapped label's font until its whole text fits the label's design size, so that no word of it is
// cut off whatever font the platform supplies.
void fitFontToLabel(QLabel* label) {
    constexpr int kSmallestPixelSize = 6;
    QFont font = label->font();
    for (int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
         pixels >= kSmallestPixelSize; --pixels) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX),
                                                             Qt::TextWordWrap, label->text());
        if (needed.height() <= label->height()) break;
    }
    label->setFont(font);
}

// The open-file dialog's flags: 4096 the file must exist, 4 no read-only check box. Qt's dialog asks for an
// existing file in any case and has no such check box.
constexpr int kBrowseFlags = 4100;
static_assert(kBrowseFlags == (0x1000 | 0x4));

} // namespace

const QString frmParse::BrowseFilter =
    QStringLiteral("Chat.log|chat.log|Alle Berichte (*.log)|*.log|Alle Dateien (*.*)|*.*|");

frmParse::frmParse(QWidget* parent) : frmParse(nullptr, nullptr, parent) {
}

frmParse::frmParse(std::unique_ptr<script::ScriptControl> vbs, std::unique_ptr<script::ScriptControl> js,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      analysis::AnalysisSession(vbs ? std::move(vbs) : analysis::createVBScriptControl(),
                                js ? std::move(js) : analysis::createJScriptControl()) {
    createControls();
    connectControls();
}

frmParse::~frmParse() = default;

void frmParse::createControls() {
    setObjectName(QStringLiteral("frmParse"));
    setWindowTitle(QStringLiteral("Auswertung durchführen..."));
    setFixedSize(twipsToPixelsX(6855), twipsToPixelsY(1935));
    // The design's layout is made for an 8-point dialog font (11 pixels at 96 dpi).
    QFont dialogFont = font();
    dialogFont.setPixelSize(twipsToPixelsY(165));
    setFont(dialogFont);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Auszuwertende Chat.log-Datei."), this);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    place(Label1, "Label1", 720, 120, 4575, 255);

    txtFile = new QLineEdit(this);
    txtFile->setReadOnly(true);
    place(txtFile, "txtFile", 720, 360, 3975, 285);

    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setAutoDefault(false);
    place(cmdBrowse, "cmdBrowse", 4800, 360, 495, 285);

    cmdParse = new QPushButton(QStringLiteral("Auswertung"), this);
    cmdParse->setDefault(true);
    cmdParse->setEnabled(false);
    place(cmdParse, "cmdParse", 5400, 120, 1335, 375);

    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, "cmdCancel", 5400, 600, 1335, 375);

    Label2 = new QLabel(QStringLiteral("Wähle einfach die Datei aus, die du auswerten möchtest. Wenn du neue Plugins "
                                       "installiert hast, kann es sein, dass du diese erst in den Einstellungen "
                                       "aktivieren musst."),
                        this);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label2, "Label2", 120, 720, 5175, 375);
    fitFontToLabel(Label2);

    Label3 = new QLabel(QStringLiteral("Status:"), this);
    place(Label3, "Label3", 120, 1320, 855, 255);

    lblStatus = new QLabel(QStringLiteral("..."), this);
    place(lblStatus, "lblStatus", 720, 1320, 6015, 255);

    prgStatus = new QProgressBar(this);
    prgStatus->setTextVisible(false);
    prgStatus->setRange(0, 1);
    prgStatus->setValue(0);
    place(prgStatus, "prgStatus", 120, 1560, 6615, 255);

    Image1 = new QLabel(this);
    const int iconSize = twipsToPixelsX(480);
    Image1->setPixmap(toolkit::programIconPixmap(iconSize));
    place(Image1, "Image1", 120, 120, 480, 480);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmParse::connectControls() {
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdParse, &QPushButton::clicked, this, [this] { cmdParse_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

bool frmParse::Form_Load() {
    if (m_loaded) return true;
    m_loaded = true;
    return LoadPlugins();
}

QString frmParse::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of an entry; a description that already ends with them
        // is kept as it reads.
        if (description.endsWith(QStringLiteral("(%1)").arg(patterns)))
            entries.append(description);
        else
            entries.append(QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return entries.join(QStringLiteral(";;"));
}

void frmParse::cmdBrowse_Click() {
    toolkit::FileDialogRequest request;
    request.title = QStringLiteral("Chat.log-Datei auswählen...");
    request.filter = qtFilter(BrowseFilter);
    if (!txtFile->text().isEmpty()) request.directory = QFileInfo(txtFile->text()).absolutePath();
    const std::optional<QString> chosen = toolkit::seams().openFile(this, request);
    if (!chosen) return; // cancelled: nothing changes
    txtFile->setText(*chosen);
    cmdParse->setEnabled(true);
}

void frmParse::cmdParse_Click() {
    if (isRunning()) return;
    cmdParse->setEnabled(false);
    CancelRequested = 0;
    cmdBrowse->setEnabled(false);
    ParseFile(txtFile->text());
    cmdParse->setEnabled(true);
    cmdBrowse->setEnabled(true);
}

void frmParse::cmdCancel_Click() {
    Cancel();
    hideDialog();
}

void frmParse::reject() {
    cmdCancel_Click();
}

void frmParse::closeEvent(QCloseEvent* event) {
    event->ignore();
    cmdCancel_Click();
}

void frmParse::statusChanged() {
    lblStatus->setText(status());
}

void frmParse::progressChanged() {
    // QProgressBar counts in int; a larger range (a log over 2 GB) is shown scaled.
    const analysis::Progress& p = progress();
    const double span = p.Max - p.Min;
    if (span <= 0) {
        prgStatus->setRange(0, 1);
        prgStatus->setValue(0);
        return;
    }
    constexpr double kLimit = std::numeric_limits<int>::max();
    const double scale = span > kLimit ? kLimit / span : 1.0;
    prgStatus->setRange(0, static_cast<int>(span * scale));
    prgStatus->setValue(static_cast<int>(std::clamp(p.Value - p.Min, 0.0, span) * scale));
}

void frmParse::repaintNow() {
    repaint();
}

void frmParse::hideDialog() {
    hide();
}
