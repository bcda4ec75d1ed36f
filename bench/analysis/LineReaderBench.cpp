// The line reader over a generated 200,000-line log: bytes per second with and without decoding.
#include "ChatLogGenerator.h"
#include "analysis/LineReader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString& generatedLog() {
    static QTemporaryDir dir;
    // Built on the first call and shared by both benchmarks; the static temporary directory keeps
    // the file for the whole run, and seed 42 gives the same 200,000 lines each time.
    static const QString path = [] {
        const QString file = dir.filePath("chat.log");
        std::FILE* out = std::fopen(file.toLocal8Bit().constData(), "wb");
        genlog::ChatLogGenerator(42).write(out, 200000);
        std::fclose(out);
        return file;
    }();
    return path;
}

void readLog(benchmark::State& state, bool decode) {
    const QString& path = generatedLog();
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh reader per iteration, so each timing includes opening the file.
        analysis::LineReader reader;
        if (!reader.open(path)) state.SkipWithError("cannot open the log");
        qsizetype total = 0;
        // Summing a per-line size, passed to DoNotOptimize, keeps each line's work from being
        // dropped.
        while (reader.readLine())
            total += decode ? reader.text().size() : reader.length();
        benchmark::DoNotOptimize(total);
        // Both benchmarks count the whole file per pass, so their rates compare directly.
        bytes += reader.fileSize();
    }
    state.SetBytesProcessed(bytes);
}

void BM_ReadLines(benchmark::State& state) {
    readLog(state, false);
}
void BM_ReadAndDecodeLines(benchmark::State& state) {
    readLog(state, true);
}

BENCHMARK(BM_ReadLines);
BENCHMARK(BM_ReadAndDecodeLines);

} // namespace

BENCHMARK_MAIN();
