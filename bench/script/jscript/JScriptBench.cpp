// The cost of the calls the analysis makes into the JScript engine for every line of a log.
#include "script/jscript/JScriptEngine.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

class BenchHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LogFile MEMBER LogFile)
public:
    QString LogFile = QStringLiteral("chat.log");
};

std::unique_ptr<script::ScriptControl> engineWith(const char* code) {
    auto engine = script::createJScriptEngine();
    engine->AddCode(QString::fromUtf8(code));
    if (engine->Error().pending()) qFatal("%s", qPrintable(engine->Error().Description));
    return engine;
}

const QString kLine = QStringLiteral("[12:34:56] Spieler: Hallo zusammen, wie geht es euch heute?");

// Lines that differ from call to call, as in a log: the engine cannot reuse the result of the last call.
QStringList varyingLines() {
    const QStringList speakers = {QStringLiteral("Spieler"), QStringLiteral("Anna"), QStringLiteral("Kadari"),
                                  QStringLiteral("Luix")};
    const QStringList texts = {
        QStringLiteral("Hallo zusammen, wie geht es euch heute?"), QStringLiteral("nein, ich gehe gleich schlafen"),
        QStringLiteral("Hallo! Wer kommt mit zum Handel?"), QStringLiteral("okay danke, bis dann")};
    QStringList lines;
    for (int i = 0; i < 16; ++i)
        lines.append(QStringLiteral("[%1:%2:00] %3: %4")
                         .arg(10 + i % 12)
                         .arg(i * 3 % 60, 2, 10, QLatin1Char('0'))
                         .arg(speakers[i % 4], texts[i / 4]));
    return lines;
}

// Runs the code's `line` function once per iteration, with the varying lines in turn.
void runOverVaryingLines(benchmark::State& state, const char* code) {
    auto engine = engineWith(code);
    const QString name = QStringLiteral("line");
    const QStringList lines = varyingLines();
    qsizetype next = 0;
    for (auto _ : state)
        engine->Run(name, lines[next++ & 15]);
}

// Run(name, line) into a function doing n++: the floor of every line procedure.
void BM_RunCounter(benchmark::State& state) {
    auto engine = engineWith("var n = 0; function line(s) { n++; }");
    const QString name = QStringLiteral("line");
    for (auto _ : state)
        engine->Run(name, kLine);
    benchmark::DoNotOptimize(engine->Eval(QStringLiteral("n")));
}
BENCHMARK(BM_RunCounter);

// The same without a time-out (-1): what the engine costs without its watchdog.
void BM_RunCounterNoTimeout(benchmark::State& state) {
    auto engine = engineWith("var n = 0; function line(s) { n++; }");
    engine->setTimeout(-1);
    const QString name = QStringLiteral("line");
    for (auto _ : state)
        engine->Run(name, kLine);
    benchmark::DoNotOptimize(engine->Eval(QStringLiteral("n")));
}
BENCHMARK(BM_RunCounterNoTimeout);

// A typical line procedure: split off the speaker and count it in a Dictionary.
void BM_RunSpeakerCount(benchmark::State& state) {
    auto engine = engineWith("var speakers = new ActiveXObject('Scripting.Dictionary');\n"
                             "function line(s) { var i = s.indexOf(':', 11); if (i < 0) return;\n"
                             "  var who = s.substring(11, i);\n"
                             "  if (speakers.Exists(who)) speakers.Item(who, speakers.Item(who) + 1);\n"
                             "  else speakers.Add(who, 1); }");
    const QString name = QStringLiteral("line");
    for (auto _ : state)
        engine->Run(name, kLine);
}
BENCHMARK(BM_RunSpeakerCount);

// Regular expressions as the shipped plugins use them: the chat-line pattern's exec and a global word match.
void BM_RunRegExpLine(benchmark::State& state) {
    runOverVaryingLines(state,
                        "var pattern = /^(?:\\[([0-9][0-9]:[0-9][0-9](?::[0-9][0-9])?)\\] ?)?(?:([^ <][^ ]*?): "
                        "([\\s\\S]*)|([\\s\\S]*))$/;\n"
                        "var words = /[a-z\\u00df-\\u00ff]{4,}/g, counts = {}, n = 0;\n"
                        "function line(s) { var parts = pattern.exec(s); if (parts[2] === undefined) return;\n"
                        "  var found = parts[3].toLowerCase().match(words); if (found === null) return;\n"
                        "  for (var i = 0; i < found.length; i++) counts[found[i]] = (counts[found[i]] || 0) + 1;\n"
                        "  n += found.length; }");
}
BENCHMARK(BM_RunRegExpLine);

// String methods a line procedure calls: split on a blank, replace, test, substr and parseInt.
void BM_RunStringMethods(benchmark::State& state) {
    runOverVaryingLines(state, "var total = 0;\n"
                               "function line(s) { var w = s.split(' '); var t = s.replace(/[,?]/g, '');\n"
                               "  if (/Hallo/.test(t)) total += parseInt(s.substr(1, 2), 10) + w.length; }");
}
BENCHMARK(BM_RunStringMethods);

// A host property read through the global name, as plugins read LogFile.
void BM_HostPropertyRead(benchmark::State& state) {
    BenchHost host;
    auto engine = engineWith("var last; function line(s) { last = LogFile; }");
    engine->AddObject(QStringLiteral("Plugin"), &host, true);
    const QString name = QStringLiteral("line");
    for (auto _ : state)
        engine->Run(name, kLine);
}
BENCHMARK(BM_HostPropertyRead);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "JScriptBench.moc"
