// Runs arbitrary small scripts in the safe subset with a short time-out and checked execution: every input must
// end, with or without an error, pass the checks of its generated code, and leave the engine usable.
#include "script/vbscript/VBScriptEngine.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    script::VBScriptOptions options;
    options.checkedExecution = true; // the generated code's stack and jumps are verified at every instruction
    auto engine = script::createVBScriptEngine(options);
    engine->setUseSafeSubset(true);
    engine->setTimeout(100);
    engine->AddCode(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (engine->Error().Description.startsWith(QStringLiteral("Codeprüfung"))) __builtin_trap();
    engine->Error().Clear();
    engine->AddCode(QStringLiteral("Dim fuzzCheck : fuzzCheck = 1 + 1"));
    if (engine->Error().pending() && engine->Error().Number != 1041)
        __builtin_trap(); // a fresh statement must still run
    return 0;
}
