#pragma once
#include <cstdint>
#include <memory>

#include "platform/Canvas.h"
#include "platform/PaneHost.h"
#include "render/Video.h"

// The display surface of this platform: the back surface is plain memory of
// 8, 16, 24 or 32 bits per pixel, and Present hands it to the pane's host,
// which copies it to the screen.
//
// Depth 32 and 24 lay pixels out as 8-8-8 red-green-blue (red highest); 16
// as the screen reports it (5-6-5 unless the surface was made for a 5-5-5
// screen); 15 as 5-5-5 in two bytes; any other depth as 8-bit palette
// indices.  Rows are padded to a multiple of 4 bytes.
class VideoMemory : public Video {
public:
    enum class SixteenBit { Rgb565, Rgb555 };

    // `screen` is the palette state the surface reports its pixel layout to
    // and whose palette its 8-bit pixels index; it must outlive the surface.
    // `host` receives the picture on Present; it may be none (nothing is shown).
    VideoMemory(PaletteState& screen, PaneHost* host, SixteenBit layout = SixteenBit::Rgb565);
    ~VideoMemory() override;
    VideoMemory(const VideoMemory&) = delete;
    VideoMemory& operator=(const VideoMemory&) = delete;

    bool SetMode(int width, int height, int depth) override;
    // A 32-bit surface in memory the caller owns and keeps until the next
    // SetMode, SetModeOn or the surface's end: `pitch` bytes a row, at least
    // width x 4 and a multiple of 4.  What is drawn then lands there without
    // a copy.  A pitch or memory that does not fit leaves no surface (false).
    bool SetModeOn(uint8_t* memory, int width, int height, int pitch);
    bool GetPixelFormat(int& redBits, int& greenBits, int& blueBits, int& alphaBits, int& redPos, int& greenPos,
                        int& bluePos, int& alphaPos) override;
    int SetPalette(const PaletteEntry* entries, int count) override;
    bool SetBackground(int red, int green, int blue) override;
    int GetPitch() const override { return pitch_; }
    int GetBytesPerPixel() const override { return pixelBytes_; }
    int GetWidth() const override { return memory_ ? width_ : 0; }
    int GetHeight() const override { return memory_ ? height_ : 0; }
    uint8_t* Lock() override;
    bool Unlock(uint8_t* memory) override;
    Canvas* GetDC() override;
    bool ReleaseDC(Canvas* dc) override;
    bool Clear() override;
    bool Present() override;

    // ---- inspection ----------------------------------------------------
    int Depth() const { return depth_; }
    uint32_t Background() const { return background_; }
    const PixelFormat& Format() const { return format_; }
    // How many times a surface was actually (re)created.
    int SurfacesCreated() const { return surfacesCreated_; }
    bool IsLocked() const { return locked_ != nullptr; }
    // The picture as Present hands it over.
    SurfaceImage Image() const;
    const PaletteEntry* PaletteEntries() const { return palette_; }
    int PaletteCount() const { return paletteCount_; }

private:
    // The surface's own pixel value of a colour, found the way a driver would
    // answer it: drawn into pixel (0, 0) and read back.
    uint32_t MatchColor(int red, int green, int blue);
    // Drops the surface, then makes one in `memory` (rows of `pitch` bytes)
    // or, without memory, in memory of its own.
    bool MakeSurface(int width, int height, int depth, uint8_t* memory, int pitch);
    int BitsPerPixel() const { return pixelBytes_ * 8; }

    PaletteState& screen_;
    PaneHost* host_;
    SixteenBit layout_;
    int width_ = 0, height_ = 0, depth_ = 0;
    int pitch_ = 0;      // known after the first Lock
    int rowBytes_ = 0;   // the layout's pitch
    int pixelBytes_ = 1;
    uint32_t background_ = 0;
    struct FreeDeleter {
        void operator()(uint8_t* p) const;
    };
    // The surface's own memory, zeroed by the system when it is made
    // (calloc): nothing is written twice before the first frame clears it.
    // None while the surface lies in the caller's memory.
    std::unique_ptr<uint8_t[], FreeDeleter> owned_;
    uint8_t* memory_ = nullptr;  // the surface, its own or the caller's
    uint8_t* locked_ = nullptr;
    PixelFormat format_;
    int channelBits_[4] = {};  // red, green, blue, alpha
    int channelPos_[4] = {};
    PaletteEntry palette_[256] = {};
    int paletteCount_ = 0;
    Canvas canvas_;
    bool canvasOut_ = false;
    int surfacesCreated_ = 0;
};
