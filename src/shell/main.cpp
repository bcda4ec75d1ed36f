// Start-up: until the main window lands, a placeholder window captioned with the program's name.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmeter"));
    window.resize(817, 579);
    window.show();
    return app.exec();
}
