#pragma once
#include <cstdint>

// The program's own small bitmap font: printable ASCII in cells of 6 x 12
// pixels, legible at the size of the pane labels.  Glyphs are 5 columns wide
// and 9 rows tall: 7 rows from the cap line to the baseline and 2 rows of
// descender.  Any other character shows as a hollow box.

constexpr int kFontGlyphWidth = 5;
constexpr int kFontGlyphRows = 9;
// One blank column between characters.
constexpr int kFontCellWidth = 6;
// The room a line of text takes, as a system font of the pane labels' size does.
constexpr int kFontCellHeight = 12;
// Rows of the cell above the cap line (the font's internal leading).
constexpr int kFontTopMargin = 2;

// Row `row` (0 at the cap line) of the glyph of `c`: bit 4 is the leftmost
// column, bit 0 the rightmost.  Rows outside 0 .. kFontGlyphRows-1 are empty.
uint8_t GlyphRow(char c, int row);

// Width in pixels of a line of text (its cells).
int TextWidth(const char* text);
