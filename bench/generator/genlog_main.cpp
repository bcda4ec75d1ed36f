// quillmeter-genlog LINES SEED > file: writes a deterministic chat log of LINES lines to standard output.
#include "ChatLogGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Exit status 2 means a wrong call: an argument count other than two, or an argument that is not a
// whole decimal number.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: quillmeter-genlog ZEILEN STARTWERT > datei\n");
        return 2;
    }
    char* end = nullptr;
    const long long lines = std::strtoll(argv[1], &end, 10);
    // strtoll leaves end at the first character it could not read, so an argument with trailing
    // text such as "10x" is rejected along with negative counts.
    if (*end != '\0' || lines < 0) {
        std::fprintf(stderr, "Ungültige Zeilenzahl: %s\n", argv[1]);
        return 2;
    }
    // The seed reuses end and is checked the same way.
    const unsigned long long seed = std::strtoull(argv[2], &end, 10);
    if (*end != '\0') {
        std::fprintf(stderr, "Ungültiger Startwert: %s\n", argv[2]);
        return 2;
    }
    genlog::ChatLogGenerator generator(seed);
    generator.write(stdout, lines);
    // Exit status 1 reports that the buffered log could not be flushed to the redirected output.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
