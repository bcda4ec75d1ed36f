// Writes the program's icon, which the program draws itself, as a PNG file for the desktop entry.
// Usage: qm-icon-png FILE SIZE
#include "toolkit/ProgramIcon.h"

#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("Aufruf: qm-icon-png DATEI GROESSE\n", stderr);
        return 2;
    }
    const int size = QByteArray(argv[2]).toInt();
    if (size <= 0 || !toolkit::programIconPixmap(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    return 0;
}
