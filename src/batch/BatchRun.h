// The batch run: plugins loaded as the program loads them, one analysis, the page of its result window.
#pragma once

#include "BatchOptions.h"

#include <QString>

#include <functional>

namespace batch {

// Where the run reports: complete messages (script errors, an unreadable log, ...) and a progress line that
// replaces the previous one. A progress hook left empty shows no progress.
struct BatchOutput {
    std::function<void(const QString& message)> message;
    std::function<void(const QString& line)> progress;
};

// Runs the analysis the options describe; `programFolder` is the folder of the running program, where the plugins,
// setup.ini and results.html are found unless the options name others. Returns one of the ExitCode values.
// Needs a QCoreApplication: the result window is a summary model without widgets.
[[nodiscard]] int runBatch(const BatchOptions& options, const QString& programFolder, const BatchOutput& output);

} // namespace batch
