/*
 * Turns glyph pictures written as text into row bitmaps while compiling, and hands out single rows
 * of them at run time. BuildFont runs ParseGlyph over the art table to fill kFont, which is
 * indexed by character code minus kFirstChar. GlyphRow reads that table, or the hollow box for
 * codes the table does not cover. TextWidth works from the cell width alone and looks at no glyph.
 * All the tables are constants, so no set-up call has to come first.
 */
#include "platform/Font.h"

#include <array>
#include <cstring>

namespace {

// The art table must follow the character codes from here to kLastChar without a gap, because a
// glyph is found by position alone: 'A' is code 65, so its picture sits at index 65 - 32 = 33.
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
// 126 - 32 + 1 = 95 entries. One picture too many does not compile; one too few leaves a null
// pointer at the end, which ParseGlyph cannot read in a constant expression, so that does not
// compile either.
constexpr int kGlyphCount = kLastChar - kFirstChar + 1;

// The glyphs drawn as text: rows from the cap line down, separated by '|';
// '#' is a set pixel.  Rows left out at the end are empty.
constexpr const char* kGlyphArt[kGlyphCount] = {
    "",                                                   // ' '
    "  #  |  #  |  #  |  #  |  #  |     |  #  ",          // !
    " # # | # # |     ",                                  // "
    " # # | # # |#####| # # |#####| # # | # # ",          // #
    "  #  | ####|# #  | ### |  # #|#### |  #  ",          // $
    "##   |##  #|   # |  #  | #   |#  ##|   ##",          // %
    " ##  |#  # |# #  | #   |# # #|#  # | ## #",          // &
    "  #  |  #  |     ",                                  // '
    "   # |  #  | #   | #   | #   |  #  |   # ",          // (
    " #   |  #  |   # |   # |   # |  #  | #   ",          // )
    "     |  #  |# # #| ### |# # #|  #  |     ",          // *
    "     |  #  |  #  |#####|  #  |  #  |     ",          // +
    "     |     |     |     |     | ##  | ##  |  #  | #   ",  // ,
    "     |     |     |#####|     |     |     ",          // -
    "     |     |     |     |     | ##  | ##  ",          // .
    "     |    #|   # |  #  | #   |#    |     ",          // /
    " ### |#   #|#  ##|# # #|##  #|#   #| ### ",          // 0
    "  #  | ##  |  #  |  #  |  #  |  #  | ### ",          // 1
    " ### |#   #|    #|   # |  #  | #   |#####",          // 2
    "#####|   # |  #  |   # |    #|#   #| ### ",          // 3
    "   # |  ## | # # |#  # |#####|   # |   # ",          // 4
    "#####|#    |#### |    #|    #|#   #| ### ",          // 5
    "  ## | #   |#    |#### |#   #|#   #| ### ",          // 6
    "#####|    #|   # |  #  | #   | #   | #   ",          // 7
    " ### |#   #|#   #| ### |#   #|#   #| ### ",          // 8
    " ### |#   #|#   #| ####|    #|   # | ##  ",          // 9
    "     | ##  | ##  |     | ##  | ##  |     ",          // :
    "     | ##  | ##  |     | ##  | ##  |  #  | #   ",    // ;
    "   # |  #  | #   |#    | #   |  #  |   # ",          // <
    "     |     |#####|     |#####|     |     ",          // =
    " #   |  #  |   # |    #|   # |  #  | #   ",          // >
    " ### |#   #|    #|   # |  #  |     |  #  ",          // ?
    " ### |#   #|    #| ## #|# # #|# # #| ### ",          // @
    " ### |#   #|#   #|#####|#   #|#   #|#   #",          // A
    "#### |#   #|#   #|#### |#   #|#   #|#### ",          // B
    " ### |#   #|#    |#    |#    |#   #| ### ",          // C
    "###  |#  # |#   #|#   #|#   #|#  # |###  ",          // D
    "#####|#    |#    |#### |#    |#    |#####",          // E
    "#####|#    |#    |#### |#    |#    |#    ",          // F
    " ### |#   #|#    |# ###|#   #|#   #| ####",          // G
    "#   #|#   #|#   #|#####|#   #|#   #|#   #",          // H
    " ### |  #  |  #  |  #  |  #  |  #  | ### ",          // I
    "  ###|   # |   # |   # |   # |#  # | ##  ",          // J
    "#   #|#  # |# #  |##   |# #  |#  # |#   #",          // K
    "#    |#    |#    |#    |#    |#    |#####",          // L
    "#   #|## ##|# # #|# # #|#   #|#   #|#   #",          // M
    "#   #|#   #|##  #|# # #|#  ##|#   #|#   #",          // N
    " ### |#   #|#   #|#   #|#   #|#   #| ### ",          // O
    "#### |#   #|#   #|#### |#    |#    |#    ",          // P
    " ### |#   #|#   #|#   #|# # #|#  # | ## #",          // Q
    "#### |#   #|#   #|#### |# #  |#  # |#   #",          // R
    " ####|#    |#    | ### |    #|    #|#### ",          // S
    "#####|  #  |  #  |  #  |  #  |  #  |  #  ",          // T
    "#   #|#   #|#   #|#   #|#   #|#   #| ### ",          // U
    "#   #|#   #|#   #|#   #|#   #| # # |  #  ",          // V
    "#   #|#   #|#   #|# # #|# # #|# # #| # # ",          // W
    "#   #|#   #| # # |  #  | # # |#   #|#   #",          // X
    "#   #|#   #| # # |  #  |  #  |  #  |  #  ",          // Y
    "#####|    #|   # |  #  | #   |#    |#####",          // Z
    " ### | #   | #   | #   | #   | #   | ### ",          // [
    "     |#    | #   |  #  |   # |    #|     ",          // backslash
    " ### |   # |   # |   # |   # |   # | ### ",          // ]
    "  #  | # # |#   #|     ",                            // ^
    "     |     |     |     |     |     |     |#####",    // _
    " #   |  #  |     ",                                  // `
    "     |     | ### |    #| ####|#   #| ####",          // a
    "#    |#    |# ## |##  #|#   #|#   #|#### ",          // b
    "     |     | ### |#    |#    |#   #| ### ",          // c
    "    #|    #| ## #|#  ##|#   #|#   #| ####",          // d
    "     |     | ### |#   #|#####|#    | ### ",          // e
    "  ## | #  #| #   |###  | #   | #   | #   ",          // f
    "     |     | ####|#   #|#   #|#   #| ####|    #| ### ",  // g
    "#    |#    |# ## |##  #|#   #|#   #|#   #",          // h
    "  #  |     | ##  |  #  |  #  |  #  | ### ",          // i
    "   # |     |  ## |   # |   # |   # |   # |#  # | ##  ",  // j
    "#    |#    |#  # |# #  |##   |# #  |#  # ",          // k
    " ##  |  #  |  #  |  #  |  #  |  #  | ### ",          // l
    "     |     |## # |# # #|# # #|#   #|#   #",          // m
    "     |     |# ## |##  #|#   #|#   #|#   #",          // n
    "     |     | ### |#   #|#   #|#   #| ### ",          // o
    "     |     |#### |#   #|#   #|#   #|#### |#    |#    ",  // p
    "     |     | ####|#   #|#   #|#   #| ####|    #|    #",  // q
    "     |     |# ## |##  #|#    |#    |#    ",          // r
    "     |     | ####|#    | ### |    #|#### ",          // s
    " #   | #   |###  | #   | #   | #  #|  ## ",          // t
    "     |     |#   #|#   #|#   #|#  ##| ## #",          // u
    "     |     |#   #|#   #|#   #| # # |  #  ",          // v
    "     |     |#   #|#   #|# # #|# # #| # # ",          // w
    "     |     |#   #| # # |  #  | # # |#   #",          // x
    "     |     |#   #|#   #|#   #|#   #| ####|    #| ### ",  // y
    "     |     |#####|   # |  #  | #   |#####",          // z
    "   # |  #  |  #  | #   |  #  |  #  |   # ",          // {
    "  #  |  #  |  #  |  #  |  #  |  #  |  #  ",          // |
    " #   |  #  |  #  |   # |  #  |  #  | #   ",          // }
    "     |     | #   |# # #|   # |     |     ",          // ~
};

using GlyphRows = std::array<uint8_t, kFontGlyphRows>;

// Walks the text once with a row and column cursor. Rows start at zero and bits are only ever
// added, so an empty string or a picture that stops early leaves the remaining rows blank. Text
// after the last row the glyph can hold is ignored.
constexpr GlyphRows ParseGlyph(const char* art) {
    GlyphRows rows{};
    int row = 0, column = 0;
    for (const char* p = art; *p && row < kFontGlyphRows; ++p) {
        // The separator takes up no column itself, hence the continue before the column count goes
        // up.
        if (*p == '|') {
            ++row;
            column = 0;
            continue;
        }
        // Column 0 lands in bit 4 and column 4 in bit 0, so " ### " becomes 0x08 | 0x04 | 0x02 =
        // 0x0E. A '#' beyond the glyph's width is dropped.
        if (*p == '#' && column < kFontGlyphWidth) rows[row] |= static_cast<uint8_t>(0x10 >> column);
        // Set or not, a character moves the cursor on, so blanks inside a row are needed to place
        // the pixels after them, while blanks at its end change nothing.
        ++column;
    }
    return rows;
}

constexpr std::array<GlyphRows, kGlyphCount> BuildFont() {
    std::array<GlyphRows, kGlyphCount> font{};
    for (int i = 0; i < kGlyphCount; ++i) font[i] = ParseGlyph(kGlyphArt[i]);
    return font;
}

// Being constexpr, this forces the parsing to happen in the compiler; the program carries 95
// glyphs of 9 bytes and never reads the pictures while drawing.
constexpr std::array<GlyphRows, kGlyphCount> kFont = BuildFont();

// Shown for characters the font does not have.
constexpr GlyphRows kMissingGlyph = ParseGlyph("#####|#   #|#   #|#   #|#   #|#   #|#####");

// Also guards the order of the table: were one picture before 'A' missing, this index would hold
// 'B', whose row 3 is "#### " or 0x1E, and the build would stop.
static_assert(kFont['A' - kFirstChar][3] == 0x1F, "the crossbar of A");
// Row 8 is the last one a glyph can have, so this also shows that the parser keeps all nine rows.
static_assert(kFont['g' - kFirstChar][8] == 0x0E, "the descender of g");

}  // namespace

// The row is checked before the character, so that neither the font nor the hollow box is indexed
// outside its nine rows.
uint8_t GlyphRow(char c, int row) {
    if (row < 0 || row >= kFontGlyphRows) return 0;
    // Plain char may be signed; going through unsigned char gives a code of 0 to 255 on every
    // compiler, so the byte 0xE9 is 233 and not -23.
    const int code = static_cast<unsigned char>(c);
    // Control characters such as tab and newline get the box too. Past this test the index below
    // lies within 0 to 94.
    if (code < kFirstChar || code > kLastChar) return kMissingGlyph[row];
    return kFont[code - kFirstChar][row];
}

// Counts bytes, as GlyphRow takes them, so a two-byte UTF-8 letter is two cells wide. The blank
// column after the last character is included: "abc" gives 3 * 6 = 18. Null gives 0.
int TextWidth(const char* text) { return text ? static_cast<int>(std::strlen(text)) * kFontCellWidth : 0; }
