#include "frmParse.h"

#include "ChatLogCheck.h"
#include "Engines.h"

#include "settings/Remembered.h"
#include "text/Numbers.h"
#include "toolkit/DialogLayout.h"
#include "toolkit/ProgramIcon.h"
#include "toolkit/Seams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace {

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
    setModal(true);
    // The design at the desktop's font: scaled as a whole where that font is larger than the design's.
    toolkit::DialogLayout layout(this, 6855, 1935);
    const auto place = [&layout](QWidget* widget, const char* name, int left, int top, int width, int height) {
        widget->setObjectName(QLatin1String(name));
        layout.place(widget, left, top, width, height);
    };

    Label1 = new QLabel(QStringLiteral("Auszuwertende Chat.log-Datei."), this);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    place(Label1, "Label1", 720, 120, 4575, 255);

    // The path can be typed or pasted as well as chosen; it is checked when the analysis starts.
    txtFile = new QLineEdit(this);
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
    place(Image1, "Image1", 120, 120, 480, 480);

    // The status line changes during a run; its design width holds the longest status at the design's font.
    layout.fit();
    m_layoutFactor = layout.factor();
    Image1->setPixmap(toolkit::programIconPixmap(Image1->width()));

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
    connect(txtFile, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdParse->setEnabled(!isRunning() && !text.trimmed().isEmpty()); });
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
    const QFileInfo typed(txtFile->text().trimmed());
    request.directory = !txtFile->text().trimmed().isEmpty() && typed.absoluteDir().exists() ? typed.absolutePath()
                                                                                             : remembered::lastFolder();
    const std::optional<QString> chosen = toolkit::seams().openFile(this, request);
    if (!chosen) return; // cancelled: nothing changes
    remembered::setLastFolder(QFileInfo(*chosen).absolutePath());
    txtFile->setText(*chosen);
    cmdParse->setEnabled(true);
}

// A typed path is checked before anything runs: it must name a file, and a file that is plainly not a chat log
// is analysed only when the user says so.
bool frmParse::confirmLogFile(const QString& file) {
    const QFileInfo info(file);
    QString problem;
    if (info.isDir())
        problem = QStringLiteral("„%1“ ist ein Ordner. Bitte wähle eine Chat.log-Datei aus.");
    else if (!info.exists())
        problem =
            QStringLiteral("Die Datei „%1“ gibt es nicht. Bitte prüfe den Pfad oder wähle die Datei mit „...“ aus.");
    if (!problem.isEmpty()) {
        toolkit::MessageBox(problem.arg(QDir::toNativeSeparators(file)), QStringLiteral("Fehler"),
                            toolkit::MessageIcon::Error);
        txtFile->setFocus();
        txtFile->selectAll();
        return false;
    }
    if (analysis::looksLikeChatLog(file)) return true;
    return toolkit::MessageBox(QStringLiteral("Die Datei sieht nicht wie ein Chat-Log aus. Trotzdem auswerten?"),
                               QStringLiteral("Auswertung"), toolkit::MessageIcon::Question,
                               toolkit::YesNo) == toolkit::AnswerYes;
}

void frmParse::cmdParse_Click() {
    if (isRunning()) return;
    const QString file = txtFile->text().trimmed();
    if (file.isEmpty() || !confirmLogFile(file)) return;
    cmdParse->setEnabled(false);
    CancelRequested = 0;
    cmdBrowse->setEnabled(false);
    ParseFile(file);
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
