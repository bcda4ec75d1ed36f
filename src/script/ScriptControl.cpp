/*
 * Builds the German lines of the script-error message: a heading, an empty line, then file, error
 * number, line, column and description, preferring the error's own file.
 */
#include "ScriptControl.h"

namespace script {

QStringList scriptErrorLines(const ScriptError& error, const QString& file) {
    return {
        QStringLiteral("Bei der Compilierung eines Plugins ist ein Fehler aufgetreten!"),
        QString(),
        QStringLiteral("Datei: ") + (error.File.isEmpty() ? file : error.File),
        QStringLiteral("Fehlercode: ") + QString::number(error.Number),
        QStringLiteral("Zeile: ") + QString::number(error.Line),
        QStringLiteral("Zeichen: ") + QString::number(error.Column),
        QStringLiteral("Fehler: ") + error.Description,
    };
}

} // namespace script
