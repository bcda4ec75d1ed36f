// Feeds arbitrary text to the lexer and parser: every input must end in a tree or a compile error.
#include "script/vbscript/compiler/Parser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        (void)vbs::parseProgram(text);
    } catch (const vbs::ScriptException& e) {
        if (!e.isCompile()) __builtin_trap(); // the parser only ever reports compile errors
    }
    return 0;
}
