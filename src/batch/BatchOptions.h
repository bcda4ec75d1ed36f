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
    static constexpr int MaximumTimeoutSeconds = 24 * 60 * 60;
    static constexpr int MinimumMemoryLimitMegabytes = 64;
    static constexpr int MaximumMemoryLimitMegabytes = 1024 * 1024;
    // --output - writes the page to standard output.
    static inline const QString StandardOutput = QStringLiteral("-");

    QString logFile;
    std::optional<QString> pluginsFolder;    // default: "plugins" beside the program
    std::optional<QString> settingsFile;     // default: setup.ini beside the program
    std::optional<QString> outputFile;       // default: results.html beside the program
    int width = DefaultWidth;                // inner width of the result window in pixels
    std::optional<int> timeoutSeconds;       // default: the engines' time-out for one plugin call
    std::optional<int> memoryLimitMegabytes; // default: the memory guard's limit (half of the machine's memory)
    bool profile = false;                    // after the run, each plugin's time on standard error
};

// What the command line asks for: a run, the help text, or nothing but a German error message.
struct ParsedArguments {
    std::optional<BatchOptions> options;
    bool helpRequested = false;
    QString error;
};

// Reads the arguments after the program name: LOG [--plugins DIR] [--settings FILE] [--output FILE]
// [--width PIXELS] [--timeout SECONDS] [--memory-limit MB] [--profile] [--help]; an option's value may also follow
// an "=" ("--width=1024").
[[nodiscard]] ParsedArguments parseBatchArguments(const QStringList& arguments);

// The text of --help.
[[nodiscard]] QString batchHelpText();

} // namespace batch
