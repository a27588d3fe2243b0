#pragma once
// The screen layouts the drawing tests draw into.

#include "image/Color.h"

// 8-8-8 red-green-blue, red highest: the desktop's 24 and 32 bits.
inline PixelFormat Format888() {
    PixelFormat f;
    f.red_shift = 16, f.red_mask = 0xFF0000;
    f.green_shift = 8, f.green_mask = 0xFF00;
    f.blue_mask = 0xFF;
    f.alpha_down = 8;
    return f;
}

// 16 bits: 5-6-5 when `six`, else 5-5-5.
inline PixelFormat Format16(bool six) {
    PixelFormat f;
    f.red_down = 3;
    f.red_shift = six ? 11 : 10;
    f.green_down = six ? 2 : 3;
    f.green_shift = 5;
    f.blue_down = 3;
    f.red_mask = six ? 0xF800 : 0x7C00;
    f.green_mask = six ? 0x07E0 : 0x03E0;
    f.blue_mask = 0x1F;
    f.alpha_down = 8;
    return f;
}

// Palette indices (8 bits); the channels are never read.
inline PixelFormat FormatIndexed() {
    PixelFormat f;
    f.indexed = 256;
    return f;
}
