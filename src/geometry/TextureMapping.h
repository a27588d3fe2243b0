#pragma once
#include <cstdint>

class Bitmap;

// Draws a template line into an indexed image with palette index 0: from
// (x0, y0) in unit steps towards (x1, y1), the end point only when a step
// lands on it.  Nothing when a coordinate is negative or an end lies beyond
// the image's width or height; pixels outside the image are skipped.
void DrawTemplateLine(Bitmap& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
