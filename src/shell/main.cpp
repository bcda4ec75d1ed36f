// Start-up: the application with the program's icon on every window, then the main window's load, which shows the
// frame and the analysis dialog once the event loop runs.
#include "shell/frmMain.h"
#include "toolkit/ProgramIcon.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(toolkit::programIcon());
    frmMain window;
    QTimer::singleShot(0, &window, &frmMain::Form_Load);
    return QApplication::exec();
}
