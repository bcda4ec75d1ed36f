/*
 * Reads a script file, chooses the engine from its name, adds a WScript host object and runs the
 * whole text with a single AddCode call. An error still pending in the engine afterwards is
 * written to standard error as the script-error text, giving exit status 1. Both output streams
 * get UTF-8 and are flushed after each write.
 */
#include "ScriptRunner.h"

#include "WScriptHost.h"
#include "script/jscript/JScriptEngine.h"
#include "script/vbscript/VBScriptEngine.h"
#include "text/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace runner {
namespace {

void writeError(const QString& text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void writeOutput(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// JScript takes no options; only VBScript can print its compiled code, each listing under a "==
// title" line.
std::unique_ptr<script::ScriptControl> engineFor(bool vbscript, bool dumpCode) {
    if (!vbscript) return script::createJScriptEngine();
    script::VBScriptOptions options;
    if (dumpCode) {
        options.codeListener = [](const QString& title, const QString& listing) {
            writeOutput(QStringLiteral("== %1\n").arg(title.isEmpty() ? QStringLiteral("(Modul)") : title) + listing);
        };
    }
    return script::createVBScriptEngine(options);
}

} // namespace

// The comparison is case-sensitive, so "a.VBS" runs as JScript.
bool isVBScriptFile(const QString& path) {
    return path.right(3) == u"vbs";
}

// Source comes first, then the lines scriptErrorLines builds for the file name.
QString scriptErrorText(const script::ScriptError& error, const QString& file) {
    return (QStringList{error.Source} + script::scriptErrorLines(error, file)).join(u'\n');
}

int runScriptFile(const QString& path, const QStringList& arguments, bool dumpCode) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        writeError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
        return 1;
    }
    // decoded and with CR LF line ends, as the program hands a plugin's text to its engine
    const QString source = text::decodeScriptText(file.readAll());
    file.close();

    const bool vbscript = isVBScriptFile(path);
    const std::unique_ptr<script::ScriptControl> engine = engineFor(vbscript, dumpCode);
    WScriptHost host(vbscript, path, arguments);
    engine->AddObject(QStringLiteral("WScript"), &host, false);
    engine->AddCode(source);
    // AddCode reports a failure through Error() rather than by throwing, so the pending flag
    // decides the exit status.
    if (!engine->Error().pending()) return 0;
    writeError(scriptErrorText(engine->Error(), QFileInfo(path).fileName()));
    engine->Error().Clear();
    return 1;
}

} // namespace runner
