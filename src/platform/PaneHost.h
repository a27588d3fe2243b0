#pragma once
#include <cstdint>
#include <string>

#include "image/Color.h"

// A picture of a display surface as it is handed to the window that shows
// it: the memory stays owned by the surface and is valid until the surface
// is resized or destroyed.
struct SurfaceImage {
    const uint8_t* bits = nullptr;  // top row first
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;         // bytes from one row to the next
    int32_t bitsPerPixel = 0;  // 8, 16, 24 or 32
    PixelFormat format;        // how a pixel's bits hold red, green and blue
    const PaletteEntry* palette = nullptr;  // the colours of an 8-bit surface
    int32_t paletteCount = 0;
};

// What a pane asks of the window it lives in.  The Qt shell implements it
// with its pane widget; tests and the headless command line use
// RecordingPaneHost below.
class PaneHost {
public:
    virtual ~PaneHost() = default;

    // Asks for a repaint; `erase` first fills the pane with its background.
    virtual void Invalidate(bool erase) = 0;
    // Mouse messages keep coming to this pane, even outside it, until released.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // The drawable area of the pane, in pixels.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Bits per pixel of the screen the pane is shown on (32 on today's desktops).
    virtual int ScreenBitsPerPixel() const = 0;
    // The text of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // Shows a finished display surface in the pane's client area.
    virtual void ShowSurface(const SurfaceImage& image) = 0;
};

// A host without a window: remembers what it was asked, so that tests and
// headless runs can look at it.
class RecordingPaneHost : public PaneHost {
public:
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int invalidations = 0;
    bool lastErase = false;
    bool mouseCaptured = false;
    std::string status;
    int presents = 0;
    SurfaceImage shown;  // the last surface handed over

    RecordingPaneHost() = default;
    RecordingPaneHost(int w, int h, int bpp = 32) : width(w), height(h), bitsPerPixel(bpp) {}

    void Invalidate(bool erase) override {
        ++invalidations;
        lastErase = erase;
    }
    void CaptureMouse() override { mouseCaptured = true; }
    void ReleaseMouse() override { mouseCaptured = false; }
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    int ScreenBitsPerPixel() const override { return bitsPerPixel; }
    void SetStatusText(const std::string& text) override { status = text; }
    void ShowSurface(const SurfaceImage& image) override {
        ++presents;
        shown = image;
    }
};
