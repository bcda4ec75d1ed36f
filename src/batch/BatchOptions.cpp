/*
 * Turns the batch tool's command-line arguments into a ParsedArguments and builds its help text.
 * parseBatchArguments walks the arguments once and recognises help, --profile, the "--" separator
 * and the value options. optionNamed maps a value option's name to an Option, and applyOption
 * checks its value and stores it in the BatchOptions held in the result. Any argument not taken as
 * an option is the one log file. Any problem stops the walk and returns a fresh ParsedArguments
 * from failure, so a partly filled BatchOptions never reaches the caller.
 */
#include "BatchOptions.h"

namespace batch {
namespace {

enum class Option { Plugins, Settings, Output, Width };

// Only exact names match, so "--Width" or "--wid" give nullopt, which the parser reports as an
// unknown option; "--profile" and "--help" are absent because they take no value.
std::optional<Option> optionNamed(const QString& name) {
    if (name == QLatin1String("--plugins")) return Option::Plugins;
    if (name == QLatin1String("--settings")) return Option::Settings;
    if (name == QLatin1String("--output")) return Option::Output;
    if (name == QLatin1String("--width")) return Option::Width;
    return std::nullopt;
}

// The result has no options and helpRequested stays false, which is how the caller tells an error
// apart from a run or from help.
ParsedArguments failure(const QString& message) {
    ParsedArguments result;
    result.error = message;
    return result;
}

// Stores one option's value; returns an error message, or an empty string when the value is fine.
QString applyOption(BatchOptions& options, Option option, const QString& value) {
    // Checked before the switch, so "--output=" or an empty following argument is refused for
    // every option, not only for the width.
    if (value.isEmpty()) return QStringLiteral("Die Option braucht einen Wert, der nicht leer ist.");
    switch (option) {
    case Option::Plugins:
        options.pluginsFolder = value;
        break;
    case Option::Settings:
        options.settingsFile = value;
        break;
    case Option::Output:
        options.outputFile = value;
        break;
    // The bounds are inclusive: "200" and "20000" are taken, while "150", "20001" and "12px" are
    // all refused with the same message.
    case Option::Width: {
        bool ok = false;
        const int width = value.toInt(&ok);
        if (!ok || width < BatchOptions::MinimumWidth || width > BatchOptions::MaximumWidth)
            return QStringLiteral("Die Breite \"%1\" ist keine ganze Zahl von %2 bis %3.")
                .arg(value)
                .arg(BatchOptions::MinimumWidth)
                .arg(BatchOptions::MaximumWidth);
        options.width = width;
        break;
    }
    }
    return {};
}

} // namespace

ParsedArguments parseBatchArguments(const QStringList& arguments) {
    // The options are filled in place: copying them into the optional afterwards trips a false
    // "may be used uninitialized" warning in g++ 12's optimiser.
    ParsedArguments parsed;
    // From here on the options hold their defaults, such as width 800, until an argument overrides
    // them; a repeated option keeps its last value.
    BatchOptions& options = parsed.options.emplace();
    bool haveLog = false;
    // Set by "--"; after it every argument, even "--help" or "-h", counts as the log file, so a
    // log whose name begins with "-" can still be given.
    bool onlyPositional = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Help discards everything read so far and everything after it, but only when no error
        // came first, since an error returns at once.
        if (!onlyPositional && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            ParsedArguments help;
            help.helpRequested = true;
            return help;
        }
        // Takes no value; "--profile=1" does not match here and is refused below as an unknown
        // option.
        if (!onlyPositional && argument == QLatin1String("--profile")) {
            options.profile = true;
            continue;
        }
        if (!onlyPositional && argument == QLatin1String("--")) {
            onlyPositional = true;
            continue;
        }
        if (!onlyPositional && argument.startsWith(QLatin1String("--"))) {
            // Only the first "=" splits, so "--output=a=b.html" gives the name "--output" and the
            // value "a=b.html".
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            const QString name = equals < 0 ? argument : argument.left(equals);
            const std::optional<Option> option = optionNamed(name);
            if (!option) return failure(QStringLiteral("Unbekannte Option: %1").arg(argument));
            QString value;
            if (equals >= 0) {
                value = argument.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as it stands, even when it looks like an option:
                // "--output --help" writes to a file named "--help".
                value = arguments[++i];
            } else {
                return failure(QStringLiteral("Nach %1 fehlt der Wert.").arg(name));
            }
            const QString problem = applyOption(options, *option, value);
            // The option name goes in front, so a bad width reads "--width: " followed by the text
            // from applyOption.
            if (!problem.isEmpty()) return failure(QStringLiteral("%1: %2").arg(name, problem));
            continue;
        }
        // Any second argument that is not an option is an error, including a single-dash one.
        if (haveLog) return failure(QStringLiteral("Es kann nur eine Log-Datei ausgewertet werden: %1").arg(argument));
        options.logFile = argument;
        haveLog = true;
    }
    // haveLog alone is not enough: an empty argument "" is accepted as the log above and refused
    // here.
    if (!haveLog || options.logFile.isEmpty()) return failure(QStringLiteral("Es wurde keine Log-Datei angegeben."));
    return parsed;
}

QString batchHelpText() {
    // The three placeholders are filled in order with the minimum, maximum and default width,
    // giving "(200 bis 20000, Vorgabe: 800)".
    return QStringLiteral(
               "Aufruf: quillmeter-batch LOG [--plugins ORDNER] [--settings DATEI] [--output DATEI] [--width PIXEL]\n"
               "                        [--profile]\n"
               "\n"
               "Wertet die Log-Datei LOG mit den Plugins aus, wie es Quillmeter tut, und schreibt die Ergebnisse als\n"
               "XHTML-Seite, ohne ein Fenster zu zeigen. Gedacht für Statistikseiten, die regelmäßig neu erstellt "
               "werden.\n"
               "\n"
               "  --plugins ORDNER   Ordner mit include.vbs, include.js und den Plugins\n"
               "                     (Vorgabe: der Ordner \"plugins\" neben dem Programm)\n"
               "  --settings DATEI   Einstellungsdatei: welche Plugins aktiv sind und ob sicheres Scripting gilt\n"
               "                     (Vorgabe: setup.ini neben dem Programm; sie wird nur gelesen)\n"
               "  --output DATEI     die zu schreibende Seite (Vorgabe: results.html neben dem Programm);\n"
               "                     eine vorhandene Datei wird ersetzt\n"
               "  --width PIXEL      Breite des Ergebnisfensters, nach der die Seite angeordnet wird\n"
               "                     (%1 bis %2, Vorgabe: %3)\n"
               "  --profile          zeigt nach der Auswertung auf der Standardfehlerausgabe, wie lange jedes Plugin\n"
               "                     in seinen drei Prozeduren gebraucht hat und welchen Anteil das an der\n"
               "                     ganzen Auswertung hat\n"
               "  --help             zeigt diese Hilfe\n"
               "\n"
               "Läuft das Programm in einem Terminal, zeigt es dort den Fortschritt. Fehler in Plugins werden mit\n"
               "derselben Meldung wie im Programm auf der Standardfehlerausgabe ausgegeben; die Auswertung läuft "
               "weiter.\n"
               "\n"
               "Rückgabewerte:\n"
               "  0  die Seite wurde geschrieben\n"
               "  1  die Log-Datei kann nicht gelesen werden\n"
               "  2  fehlerhafter Aufruf (unbekannte Option, fehlender Wert, Ordner oder Datei nicht vorhanden)\n"
               "  3  ein Include-Script (include.vbs oder include.js) konnte nicht geladen werden\n"
               "  4  die Seite konnte nicht geschrieben werden\n")
        .arg(BatchOptions::MinimumWidth)
        .arg(BatchOptions::MaximumWidth)
        .arg(BatchOptions::DefaultWidth);
}

} // namespace batch
