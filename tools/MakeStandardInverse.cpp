// Writes the standard palette's inverse table as a C++ source file, so that
// the program carries it as a constant instead of searching 8 million
// distances at every start.  Run by the build: MakeStandardInverse OUT.cpp
#include <cstdio>

#include "image/Color.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    static uint8_t table[kInverseSize];
    BuildInverseTable(StandardPalette, table);
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated at build time by tools/MakeStandardInverse.cpp: do not edit.\n");
    std::fprintf(out, "#include \"image/Color.h\"\n\nconst uint8_t StandardInverseTable[kInverseSize] = {\n");
    for (int i = 0; i < kInverseSize; ++i) std::fprintf(out, "%d,%s", table[i], i % 32 == 31 ? "\n" : "");
    std::fprintf(out, "};\n");
    const bool ok = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !ok) {
        std::fprintf(stderr, "%s: could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
