// quillmeter-script [--dump] FILE [ARG...]: runs a .vbs or .js file in the plugin engines; --dump also prints the
// code the VBScript engine compiles.
#include "ScriptRunner.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool dumpCode = !arguments.isEmpty() && arguments.first() == QLatin1String("--dump");
    if (dumpCode) arguments.removeFirst();
    if (arguments.isEmpty()) {
        std::fputs("Aufruf: quillmeter-script [--dump] DATEI [ARGUMENT...]\n"
                   "Führt ein VBScript (.vbs) oder JScript (.js) aus, wie das Programm Plugins ausführt.\n"
                   "--dump gibt zusätzlich den übersetzten Code eines VBScripts aus.\n",
                   stderr);
        return 2;
    }
    return runner::runScriptFile(arguments.at(0), arguments.mid(1), dumpCode);
}
