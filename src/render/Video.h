#pragma once
#include <cstdint>

#include "image/Color.h"

class Canvas;

// The display surface of the perspective pane: an off-screen back surface
// the size of the pane in the screen's pixel layout, which the software
// renderer locks and writes, or on which the pane draws through a Canvas,
// and which is then handed to the window to be shown.  It also tells the
// palette state how screen pixels are laid out.
//
// Operations answer true (or 1) on success, false, 0 or none on failure; a
// surface that does not exist (before the first SetMode, or after a failed
// one) makes every operation that needs it fail, so the pane stays blank.
class Video : public PaletteReceiver {
public:
    ~Video() override = default;

    // (Re)creates the surface at `width` x `height` pixels of `depth` bits
    // and hands its PixelFormat to its palette state's SetScreenFormat.  The same size
    // and depth as now does nothing and answers true.
    virtual bool SetMode(int width, int height, int depth) = 0;
    // Bit width and lowest bit position of each channel of the surface's
    // pixels (alpha position 0); all zero for a palette-indexed surface.
    // False without a surface.
    virtual bool GetPixelFormat(int& redBits, int& greenBits, int& blueBits, int& alphaBits, int& redPos,
                                int& greenPos, int& bluePos, int& alphaPos) = 0;
    // Installs `count` palette entries; 257 or more are refused (answer 0,
    // nothing changes).
    int SetPalette(const PaletteEntry* entries, int count) override = 0;
    // The fill value of Clear becomes the surface's own pixel value of that colour.
    virtual bool SetBackground(int red, int green, int blue) = 0;
    // Bytes from one row to the next, known after the first Lock.
    virtual int GetPitch() const = 0;
    // 1, 2, 3 or 4.
    virtual int GetBytesPerPixel() const = 0;
    // The surface size in pixels (0 without a surface), so that no writer
    // goes past it.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The surface memory; locking a locked surface answers the same memory.
    virtual uint8_t* Lock() = 0;
    virtual bool Unlock(uint8_t* memory) = 0;
    // A Canvas that draws into the surface, or none; give it back with ReleaseDC.
    virtual Canvas* GetDC() = 0;
    virtual bool ReleaseDC(Canvas* dc) = 0;
    // Fills the whole surface with the background value.
    virtual bool Clear() = 0;
    // Hands the finished surface to the window that shows it.
    virtual bool Present() = 0;
};
