#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/PaneHost.h"

// The picture of a pane as its window shows it: 32-bit pixels 0x00RRGGBB,
// top row first, with a Canvas drawing into it.  The desktop shell keeps one
// per pane and copies it to the screen; the command line writes it as PNG.
class PanePicture {
public:
    PanePicture() = default;
    PanePicture(int width, int height) { Resize(width, height); }
    PanePicture(const PanePicture&) = delete;
    PanePicture& operator=(const PanePicture&) = delete;

    // A new size; the content is then undefined.  Answers 0 (and an empty
    // picture) for a size that is not positive.
    int Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Canvas& GetCanvas() { return canvas_; }
    // Row-major pixels, Width() per row.
    const uint32_t* Pixels() const { return pixels_.get(); }
    uint32_t* Pixels() { return pixels_.get(); }
    // The colour at (x, y) as 0x00BBGGRR, or 0 outside.
    ColorRef At(int x, int y) const;
    void Fill(ColorRef color);
    // A display surface copied over the top-left of the picture (the part
    // that fits), as the window system copies a back buffer to the screen.
    // A surface made in the picture's own pixels is there already.
    void CopySurface(const SurfaceImage& image);

    // The layout of the pixels: 8 bits each of red, green and blue, red highest.
    static PixelFormat Format();

private:
    int width_ = 0, height_ = 0;
    struct FreeDeleter {
        void operator()(uint32_t* p) const;
    };
    // Not cleared when it is made: every paint writes each pixel.
    std::unique_ptr<uint32_t[], FreeDeleter> pixels_;
    Canvas canvas_;
};

// A complete repaint as a window does it: the picture filled with
// `background` first, unless `covered` says the drawing covers all of it,
// then `draw` into the picture.
void PaintPicture(PanePicture& picture, ColorRef background, bool covered,
                  const std::function<void(PanePicture&)>& draw);

// Writes the picture as an 8-bit RGB PNG file, which appears whole or not
// at all (a file already at `path` is replaced only by a complete one).
// Answers 1, or 0 when it could not be written.
int WritePng(const PanePicture& picture, const std::string& path);

