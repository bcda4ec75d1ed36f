// Throughput of the VBScript library on the work plugins do, printed as figures (not a Google Benchmark: each
// measurement is one long run).
//
//   vbscript_library_throughput [lines [chat|strings|dictionary]]
//
// 1. The reference chat-line work over a generated log (default 1,000,000 lines): a VBScript line procedure,
//    called through Run(name, line), counts lines and characters, lines per speaker and per word in two
//    Dictionaries, and lines per hour.
// 2. InStr, Mid, Replace and LCase on a 100-character line, called in a script loop (the loop's own cost is
//    measured and reported apart).
// 3. A Dictionary filled with 1,000,000 distinct keys: time and the growth of the resident memory.
#include "ChatLogGenerator.h"

#include "script/vbscript/VBScriptEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Run calls OnLine once per line, and the counters persist across calls. For "[13:45:07] Anna:
// hi", ": " is at 16 and the last "] " before it is at 10, so the speaker is Mid(text, 12, 4) =
// "Anna". Taking the last "] " skips a channel tag such as "[Handel] ". Reading a missing
// Dictionary key adds it as Empty, and Empty + 1 gives 1, so no Exists check is needed. The hour
// is counted only when position 4 is the colon of "[HH:".
const char* const ChatLineProcedure = R"(
Dim lines, chars, hours(23)
Dim speakers, words
Set speakers = CreateObject("Scripting.Dictionary")
Set words = CreateObject("Scripting.Dictionary")

Sub OnLine(text)
    Dim colon, open, speaker, parts, i, w, h
    lines = lines + 1
    chars = chars + Len(text)
    colon = InStr(text, ": ")
    If colon > 0 Then
        open = InStrRev(text, "] ", colon)
        If open > 0 Then
            speaker = Mid(text, open + 2, colon - open - 2)
        Else
            ' "HH:MM:SS Name: text": the name follows the time
            open = InStrRev(text, " ", colon)
            speaker = Mid(text, open + 1, colon - open - 1)
        End If
        speakers(speaker) = speakers(speaker) + 1
        parts = Split(Mid(text, colon + 2), " ")
        For i = 0 To UBound(parts)
            w = parts(i)
            If Len(w) > 0 Then words(w) = words(w) + 1
        Next
    End If
    If Left(text, 1) = "[" And Mid(text, 4, 1) = ":" Then
        h = Mid(text, 2, 2)
        If IsNumeric(h) Then
            h = CInt(h)
            If h >= 0 And h <= 23 Then hours(h) = hours(h) + 1
        End If
    End If
End Sub
)";

// Wall-clock and processor time of a stretch of work; processor time is what counts on a busy machine.
class Stopwatch {
public:
    // Both clocks start at construction, so a Stopwatch has to be created just before the work it
    // times.
    Stopwatch() : m_cpu(std::clock()) { m_wall.start(); }
    [[nodiscard]] double wall() const { return double(m_wall.nsecsElapsed()) / 1e9; }
    // std::clock counts the processor time of the whole process, not only this thread's.
    [[nodiscard]] double cpu() const { return double(std::clock() - m_cpu) / CLOCKS_PER_SEC; }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu;
};

// Reads the VmRSS line of the Linux /proc status file. For example, "VmRSS:   12345 kB" loses its
// label, is trimmed and is cut at the first blank, leaving 12345. If the file or the line is
// missing, the result is 0.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

std::unique_ptr<script::ScriptControl> engineWith(const QString& code) {
    auto engine = script::createVBScriptEngine();
    engine->setTimeout(600000);
    engine->AddCode(code);
    // A script that does not compile ends the program with status 1 instead of timing calls to
    // procedures that do not exist.
    if (engine->Error().pending()) {
        std::fprintf(stderr, "script error: %s (line %d)\n", qPrintable(engine->Error().Description),
                     engine->Error().Line);
        std::exit(1);
    }
    return engine;
}

// The fixed seed gives the same log on every run. All lines are generated and converted before the
// clock starts, so only the Run calls are timed.
void chatLines(long long count) {
    genlog::ChatLogGenerator generator(20240305);
    std::vector<QString> lines;
    lines.reserve(std::size_t(count));
    long long characters = 0;
    for (long long k = 0; k < count; ++k) {
        lines.push_back(QString::fromLatin1(generator.nextLine()));
        characters += lines.back().size();
    }
    auto engine = engineWith(QString::fromLatin1(ChatLineProcedure));
    const QString name = QStringLiteral("OnLine");
    // The watch starts after AddCode, so compiling the procedure is not part of the figure.
    const Stopwatch watch;
    for (const QString& line : lines)
        engine->Run(name, line);
    const double wall = watch.wall();
    const double cpu = watch.cpu();
    // A script error is reported, but the figures are still printed.
    if (engine->Error().pending()) std::fprintf(stderr, "script error: %s\n", qPrintable(engine->Error().Description));
    std::printf("chat lines: %lld lines (%.1f characters a line): %.3f s processor time = %.0f lines/s "
                "(wall clock %.3f s = %.0f lines/s); %s speakers, %s words\n",
                count, double(characters) / double(count), cpu, double(count) / cpu, wall, double(count) / wall,
                qPrintable(engine->Eval(QStringLiteral("speakers.Count")).toString()),
                qPrintable(engine->Eval(QStringLiteral("words.Count")).toString()));
}

void stringCalls() {
    auto engine = engineWith(QStringLiteral(R"(
Dim s, r, n
s = "[13:45:07] [Handel] Bernhard: Wer verkauft zwei Eisenbarren? Zahle gut, melde dich bei mir, danke"
Sub EmptyLoop(n)
    Dim i
    For i = 1 To n : r = i : Next
End Sub
Sub CallInStr(n)
    Dim i
    For i = 1 To n : r = InStr(s, "danke") : Next
End Sub
Sub CallMid(n)
    Dim i
    For i = 1 To n : r = Mid(s, 30, 20) : Next
End Sub
Sub CallReplace(n)
    Dim i
    For i = 1 To n : r = Replace(s, "gut", "schlecht") : Next
End Sub
Sub CallLCase(n)
    Dim i
    For i = 1 To n : r = LCase(s) : Next
End Sub
)"));
    const int n = 2000000;
    // Each Sub repeats its call n times within a single Run, so the host's cost of entering the
    // engine is spread over 2,000,000 iterations. The lambda returns only processor seconds.
    auto time = [&](const char* sub) {
        const Stopwatch watch;
        engine->Run(QString::fromLatin1(sub), QVariantList{n});
        return watch.cpu();
    };
    // The empty loop is timed first and subtracted from each call's time. For example, with a 0.4
    // s loop and 1.0 s for InStr, the figures are 2,000,000 calls/s with the loop and about
    // 3,333,333 calls/s without it.
    const double loop = time("EmptyLoop");
    std::printf("string calls: %d iterations, processor time; the loop alone %.3f s\n", n, loop);
    for (const char* sub : {"CallInStr", "CallMid", "CallReplace", "CallLCase"}) {
        const double seconds = time(sub);
        // sub + 4 skips "Call", so "CallInStr" prints as "InStr". The 1e-9 floor keeps the divisor
        // positive when a call costs no more than the loop.
        std::printf("  %-12s %.0f calls/s (loop included), %.0f calls/s (loop subtracted)\n", sub + 4, n / seconds,
                    n / std::max(seconds - loop, 1e-9));
    }
}

void dictionaryKeys() {
    auto engine = engineWith(QStringLiteral(R"(
Dim d
Sub Fill(n)
    Dim i
    Set d = CreateObject("Scripting.Dictionary")
    For i = 1 To n
        d.Add "key" & i, i
    Next
End Sub
)"));
    // Memory is read after the engine and script exist, so only what Fill adds is counted. The
    // kilobyte difference is divided by 1024 to give MB.
    const long before = residentKilobytes();
    const Stopwatch watch;
    engine->Run(QStringLiteral("Fill"), QVariantList{1000000});
    // Processor time is taken before /proc is read again, so reading the file is not counted.
    const double seconds = watch.cpu();
    const long after = residentKilobytes();
    std::printf("dictionary: 1,000,000 keys added in %.3f s processor time (script loop and key text included); "
                "resident memory "
                "+%.1f MB (count %s)\n",
                seconds, double(after - before) / 1024.0,
                qPrintable(engine->Eval(QStringLiteral("d.Count")).toString()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The line count affects only the chat measurement.
    const long long lines = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString(); // chat, strings or dictionary
    // An absent second argument runs all three measurements; a name other than chat, strings or
    // dictionary runs none.
    if (only.isEmpty() || only == u"chat") chatLines(lines);
    if (only.isEmpty() || only == u"strings") stringCalls();
    if (only.isEmpty() || only == u"dictionary") dictionaryKeys();
    return 0;
}
