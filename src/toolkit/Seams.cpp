/*
 * Supplies the real implementations behind the seams: Qt message, file and input dialogs, event
 * processing, the clock's seconds field, twips per pixel from the primary screen, the program
 * folder and opening documents with the desktop. defaultSeams() bundles them into one Seams value,
 * and seams() holds the one in force, built from the defaults on its first call. The free
 * functions at the end always call through seams(), so a test that reassigns a member changes what
 * every later call does.
 */
#include "Seams.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <ctime>

namespace toolkit {
namespace {

int showMessageBox(const MessageRequest& request) {
    QMessageBox box;
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    // Only the low three bits choose the button set, so higher bits are ignored: 4 | 16 still
    // gives Yes and No. The values 6 and 7 match no case and fall back to OK alone.
    switch (request.buttons & 7) {
    case OkCancel:
        choices = {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    case AbortRetryIgnore:
        choices = {
            {QMessageBox::Abort, AnswerAbort}, {QMessageBox::Retry, AnswerRetry}, {QMessageBox::Ignore, AnswerIgnore}};
        break;
    case YesNoCancel:
        choices = {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    case YesNo:
        choices = {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
        break;
    case RetryCancel:
        choices = {{QMessageBox::Retry, AnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, AnswerOk}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // exec() returns the pressed standard button, which the loop below maps back to its VB answer
    // number.
    const int pressed = box.exec();
    for (const Choice& c : choices)
        if (pressed == c.button) return c.answer;
    // No listed button matched, as when the box is closed without a choice. Sets of more than one
    // button answer Cancel, even when they have no Cancel button; OK alone answers OK.
    return choices.size() > 1 ? AnswerCancel : AnswerOk;
}

int twipsPerPixel(bool horizontal) {
    // 1440 twips per inch; 15 at the usual 96 dots per inch.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    // Without a GUI application, such as under a plain QCoreApplication, there is no screen and 15
    // twips per pixel is assumed.
    if (!screen) return 15;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    if (dpi <= 0) return 15;
    // Rounded to the nearest whole number and kept at least 1: 120 dpi gives 12, 144 dpi gives 10,
    // and 100 dpi gives 14 (from 14.4).
    return std::max(1, static_cast<int>(std::lround(1440.0 / dpi)));
}

// The seconds field of the clock time. It is the same in UTC as in local time (zone offsets are whole minutes),
// so no local-time conversion is needed: that conversion costs microseconds, and the analysis asks once per plugin
// and line. A coarse clock is precise enough for a field that changes once a second.
int clockSecondField() {
#ifdef CLOCK_REALTIME_COARSE
    timespec now{};
    // Seconds since the epoch modulo 60 give the seconds field; for example, 1000000007 seconds
    // give 47. The Qt call below serves where the coarse clock is missing or fails.
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0) return static_cast<int>(now.tv_sec % 60);
#endif
    return static_cast<int>(QDateTime::currentSecsSinceEpoch() % 60);
}

// Opens a document with the desktop's program for its type. On Linux desktops the opener reports a missing program
// only on its standard error, after it has started; so the desktop is asked first whether it has one.
bool openWithDesktop(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The MIME database finds the file's type, and xdg-mime prints the default program for that
    // type or nothing.
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // A query that does not finish within five seconds, crashes, exits with an error or prints
    // nothing counts as having no program, and the document is not opened.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty())
        return false;
#endif
    // On other systems QDesktopServices alone decides, and its result is returned as is.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

Seams defaultSeams() {
    Seams s;
    s.messageBox = showMessageBox;
    s.openFile = [](QWidget* parent, const FileDialogRequest& request) -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(parent, request.title, request.directory, request.filter);
        // An empty path means the dialog was cancelled and is returned as no value.
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    s.saveFile = [](QWidget* parent, const FileDialogRequest& request) -> std::optional<QString> {
        const QString path = QFileDialog::getSaveFileName(parent, request.title, request.directory, request.filter);
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    s.inputBox = [](const InputRequest& request) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(nullptr, request.title, request.prompt, QLineEdit::Normal, request.defaultText, &ok);
        // Only cancelling gives no value; an accepted empty entry returns the empty text.
        if (!ok) return std::nullopt;
        return text;
    };
    // Processes the pending events once and returns without waiting for new ones.
    s.doEvents = [] { QCoreApplication::processEvents(); };
    s.clockSecond = clockSecondField;
    s.twipsPerPixelX = [] { return twipsPerPixel(true); };
    s.twipsPerPixelY = [] { return twipsPerPixel(false); };
    s.programFolder = [] { return QCoreApplication::applicationDirPath(); };
    s.openDocument = openWithDesktop;
    return s;
}

Seams& seams() {
    static Seams current = defaultSeams();
    return current;
}

int MessageBox(const QString& text, const QString& title, MessageIcon icon, int buttons) {
    return seams().messageBox(MessageRequest{text, title, icon, buttons});
}

void DoEvents() {
    seams().doEvents();
}

int ClockSecond() {
    return seams().clockSecond();
}

int TwipsPerPixelX() {
    return seams().twipsPerPixelX();
}

int TwipsPerPixelY() {
    return seams().twipsPerPixelY();
}

QString ProgramFolder() {
    return seams().programFolder();
}

// The name is joined to the folder with QDir, so a relative name lands inside the program folder
// while an absolute one comes back unchanged.
QString ProgramFile(const QString& name) {
    return QDir(ProgramFolder()).filePath(name);
}

} // namespace toolkit
