// The batch mode: analyses a log with the plugins, as the program does, and writes the result page without a
// display, for statistics pages published on a schedule.
//
// Owns the command line of quillmeter-batch (BatchOptions), the run itself (BatchRun.h) and the executable.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace batch {

// The exit codes, as --help lists them.
enum ExitCode {
    ExitOk = 0,
    ExitLogUnreadable = 1,
    ExitBadArguments = 2,
    ExitIncludeFailed = 3,
    ExitPageNotWritten = 4,
};

struct BatchOptions {
    static constexpr int DefaultWidth = 800;
    static constexpr int MinimumWidth = 200;
    static constexpr int MaximumWidth = 20000;

    QString logFile;
    std::optional<QString> pluginsFolder; // default: "plugins" beside the program
    std::optional<QString> settingsFile;  // default: setup.ini beside the program
    std::optional<QString> outputFile;    // default: results.html beside the program
    int width = DefaultWidth;             // inner width of the result window in pixels
    bool profile = false;                 // after the run, each plugin's time on standard error
};

// What the command line asks for: a run, the help text, or nothing but a German error message.
struct ParsedArguments {
    std::optional<BatchOptions> options;
    bool helpRequested = false;
    QString error;
};

// Reads the arguments after the program name: LOG [--plugins DIR] [--settings FILE] [--output FILE]
// [--width PIXELS] [--profile] [--help]; an option's value may also follow an "=" ("--width=1024").
[[nodiscard]] ParsedArguments parseBatchArguments(const QStringList& arguments);

// The text of --help.
[[nodiscard]] QString batchHelpText();

} // namespace batch
