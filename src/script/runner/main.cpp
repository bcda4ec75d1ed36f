// quillmeter-script FILE [ARG...]: runs a .vbs or .js file in the plugin engines.
#include "ScriptRunner.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("Aufruf: quillmeter-script DATEI [ARGUMENT...]\n"
                   "Führt ein VBScript (.vbs) oder JScript (.js) aus, wie das Programm Plugins ausführt.\n",
                   stderr);
        return 2;
    }
    return runner::runScriptFile(arguments.at(1), arguments.mid(2));
}
