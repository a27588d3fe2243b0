#include "image/Color.h"

// Alone in its file: the build-time generator of the standard inverse table
// runs this same search, so the table it writes is the one a search at run
// time would build.
int NearestIndexIn(const PaletteEntry* palette, int r, int g, int b) {
    int best = 0;
    double bestDistance = 1e8;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette[i];
        const double db = e.blue - b, dg = e.green - g, dr = e.red - r;
        const double distance = db * db + dg * dg + dr * dr;
        if (distance < bestDistance) {
            best = i;
            if (distance < 1) return i;
            bestDistance = distance;
        }
    }
    return best;
}

void BuildInverseTable(const PaletteEntry* palette, uint8_t* inverse) {
    for (int i = 0; i < kInverseSize; ++i)
        inverse[i] = static_cast<uint8_t>(NearestIndexIn(palette, ((i >> 10) & 31) << 3, ((i >> 5) & 31) << 3, (i & 31) << 3));
}
