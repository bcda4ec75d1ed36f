// Hot paths of the VBScript interpreter: the host's Run of a line procedure, a tight loop, and a line procedure
// doing the string work plugins do.
#include "script/vbscript/VBScriptEngine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<script::ScriptControl> engineWith(const char* code) {
    auto engine = script::createVBScriptEngine();
    engine->AddCode(QString::fromLatin1(code));
    if (engine->Error().pending()) qFatal("%s", qPrintable(engine->Error().Description));
    return engine;
}

// Run(name, line) of a Sub doing `n = n + 1`: what the analysis pays per line and plugin before any work.
void RunSubWithString(benchmark::State& state) {
    auto engine = engineWith("Dim n\r\nSub OnLine(text)\r\n    n = n + 1\r\nEnd Sub\r\n");
    const QString name = QStringLiteral("OnLine");
    const QString line = QStringLiteral("[12:34] Alice: hello there");
    for (auto _ : state)
        engine->Run(name, line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RunSubWithString);

// For i = 1 To 10000000: s = s + i: Next, run once per iteration.
void ForLoopTenMillionAdditions(benchmark::State& state) {
    auto engine = engineWith("Dim s, i\r\nSub Loop10M\r\n  s = 0\r\n  For i = 1 To 10000000 : s = s + i : Next\r\n"
                             "End Sub\r\n");
    for (auto _ : state)
        engine->Run(QStringLiteral("Loop10M"));
    state.SetItemsProcessed(state.iterations() * 10000000);
}
BENCHMARK(ForLoopTenMillionAdditions)->Unit(benchmark::kMillisecond);

// A line procedure with InStr, Mid and a counter update in an array (hours 00..23).
void LineProcedureWithStringWork(benchmark::State& state) {
    auto engine = engineWith("Dim hours(23), lines\r\n"
                             "Sub OnLine(text)\r\n"
                             "    Dim p, speaker, h\r\n"
                             "    lines = lines + 1\r\n"
                             "    p = InStr(text, \": \")\r\n"
                             "    If p > 9 Then speaker = Mid(text, 10, p - 10)\r\n"
                             "    h = CInt(Mid(text, 2, 2))\r\n"
                             "    hours(h) = hours(h) + 1\r\n"
                             "End Sub\r\n");
    const QString name = QStringLiteral("OnLine");
    const QString line = QStringLiteral("[13:45:07] Alice: well, that was a rather long walk through the woods");
    for (auto _ : state)
        engine->Run(name, line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LineProcedureWithStringWork);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
