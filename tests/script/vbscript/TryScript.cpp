// A developer's tool: runs a .vbs file in the engine with the test host's WScript.Echo and prints the output and
// the error, if any. Not a test.
#include "EchoHost.h"

#include "script/vbscript/VBScriptEngine.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    EchoHost host;
    auto engine = script::createVBScriptEngine();
    engine->AddObject(QStringLiteral("WScript"), &host, false);
    engine->AddCode(QString::fromUtf8(file.readAll()));
    for (const QString& line : host.lines)
        std::printf("%s\n", qPrintable(line));
    const auto& e = engine->Error();
    if (e.pending())
        std::printf("ERROR %d %s (%s) line %d col %d\n", e.Number, qPrintable(e.Description), qPrintable(e.Source),
                    e.Line, e.Column);
    return e.pending() ? 1 : 0;
}
