// Start-up: the application with the program's icon on every window, then the main window's load, which shows the
// frame and the analysis dialog once the event loop runs.
#include "shell/frmMain.h"
#include "toolkit/ProgramIcon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(toolkit::programIcon());
    // Qt's own dialogs (the open-file dialog, message box buttons) speak German like the rest of the program,
    // where the system has Qt's German translations.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    frmMain window;
    QTimer::singleShot(0, &window, &frmMain::Form_Load);
    return QApplication::exec();
}
