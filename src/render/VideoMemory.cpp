#include "render/VideoMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Larger than any screen; keeps width x height x 4 far inside the address
// space and a row's byte count inside an int.
constexpr int kMaxSide = 16384;

// Rows start on 4-byte boundaries, as device-independent bitmaps do, so that
// the pitch differs from width x bytes and callers must use it.
constexpr int kRowAlign = 4;

struct ChannelLayout {
    int bits[4];  // red, green, blue, alpha
    int pos[4];
};

constexpr ChannelLayout kLayout888 = {{8, 8, 8, 0}, {16, 8, 0, 0}};
constexpr ChannelLayout kLayout565 = {{5, 6, 5, 0}, {11, 5, 0, 0}};
constexpr ChannelLayout kLayout555 = {{5, 5, 5, 0}, {10, 5, 0, 0}};

void StoreLow(uint8_t* p, int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

VideoMemory::VideoMemory(PaletteState& screen, PaneHost* host, SixteenBit layout)
    : screen_(screen), host_(host), layout_(layout) {
    format_.indexed = 256;
    canvas_.SetPalette(screen_.palette);
}

void VideoMemory::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

VideoMemory::~VideoMemory() {
    // The palette state must not keep sending palettes to a surface that is gone.
    if (screen_.video == this) screen_.AttachVideo(nullptr);
}

bool VideoMemory::SetMode(int width, int height, int depth) {
    if (owned_ && width == width_ && height == height_ && depth == depth_) return true;
    return MakeSurface(width, height, depth, nullptr, 0);
}

bool VideoMemory::SetModeOn(uint8_t* memory, int width, int height, int pitch) {
    if (memory_ && !owned_ && memory == memory_ && width == width_ && height == height_ && depth_ == 32 &&
        pitch == rowBytes_)
        return true;
    // Without memory or a pitch there is no surface (a pitch of 0 would ask
    // for one of the surface's own).
    return MakeSurface(width, height, 32, memory, memory && pitch > 0 ? pitch : -1);
}

bool VideoMemory::MakeSurface(int width, int height, int depth, uint8_t* memory, int pitch) {
    canvas_.Detach();
    canvasOut_ = false;
    locked_ = nullptr;
    owned_.reset();
    memory_ = nullptr;
    // A failed mode leaves no surface and no remembered size, so that asking
    // for the old size again really makes a surface.
    width_ = height_ = depth_ = 0;
    channelBits_[0] = channelBits_[1] = channelBits_[2] = channelBits_[3] = 0;
    channelPos_[0] = channelPos_[1] = channelPos_[2] = channelPos_[3] = 0;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;

    const ChannelLayout* layout = nullptr;
    int bytes = 1;
    if (depth == 32 || depth == 24) {
        bytes = depth / 8;
        layout = &kLayout888;
    } else if (depth == 16) {
        bytes = 2;
        layout = layout_ == SixteenBit::Rgb555 ? &kLayout555 : &kLayout565;
    } else if (depth == 15) {
        // A 15-bit screen still keeps each pixel in two bytes.
        bytes = 2;
        layout = &kLayout555;
    }

    int rowBytes = (width * bytes + kRowAlign - 1) / kRowAlign * kRowAlign;
    if (pitch != 0) {
        // The caller's memory: its rows must hold the surface's and keep
        // their alignment.
        if (!memory || pitch < rowBytes || pitch % kRowAlign != 0) return false;
        rowBytes = pitch;
        memory_ = memory;
    } else {
        owned_.reset(static_cast<uint8_t*>(std::calloc(size_t(rowBytes) * size_t(height), 1)));
        memory_ = owned_.get();
        if (!memory_) return false;
    }
    ++surfacesCreated_;

    width_ = width;
    height_ = height;
    depth_ = depth;
    rowBytes_ = rowBytes;
    pixelBytes_ = bytes;
    if (layout)
        for (int c = 0; c < 4; ++c) {
            channelBits_[c] = layout->bits[c];
            channelPos_[c] = layout->pos[c];
        }

    PixelFormat format;
    if (layout) {
        int bits[4], pos[4];
        if (!GetPixelFormat(bits[0], bits[1], bits[2], bits[3], pos[0], pos[1], pos[2], pos[3])) return false;
        auto channel = [&](int c, uint8_t& down, uint8_t& shift, uint32_t& mask) {
            down = static_cast<uint8_t>(8 - bits[c]);
            shift = static_cast<uint8_t>(pos[c]);
            mask = ((1u << bits[c]) - 1u) << pos[c];
        };
        format.indexed = 0;
        channel(0, format.red_down, format.red_shift, format.red_mask);
        channel(1, format.green_down, format.green_shift, format.green_mask);
        channel(2, format.blue_down, format.blue_shift, format.blue_mask);
        format.alpha_down = 8;
        format.alpha_shift = 0;
        format.alpha_mask = 0;
    } else {
        format.indexed = 256;
    }
    format_ = format;
    screen_.SetScreenFormat(format_);
    return true;
}

bool VideoMemory::GetPixelFormat(int& redBits, int& greenBits, int& blueBits, int& alphaBits, int& redPos,
                                 int& greenPos, int& bluePos, int& alphaPos) {
    if (!memory_) return false;
    redBits = channelBits_[0];
    greenBits = channelBits_[1];
    blueBits = channelBits_[2];
    alphaBits = channelBits_[3];
    redPos = channelPos_[0];
    greenPos = channelPos_[1];
    bluePos = channelPos_[2];
    alphaPos = 0;
    return true;
}

int VideoMemory::SetPalette(const PaletteEntry* entries, int count) {
    if (count >= 257 || count < 0 || (count > 0 && !entries)) return 0;
    for (int i = 0; i < 256; ++i) palette_[i] = i < count ? entries[i] : PaletteEntry{};
    paletteCount_ = count;
    return 1;
}

uint32_t VideoMemory::MatchColor(int red, int green, int blue) {
    if (!memory_) return 0;
    // Pixel (0, 0) is borrowed and put back byte for byte afterwards.
    uint8_t saved[4];
    std::memcpy(saved, memory_, 4);
    Canvas dc(memory_, width_, height_, rowBytes_, BitsPerPixel(), format_);
    dc.SetPalette(screen_.palette);
    dc.SetPixel(0, 0, Rgb(red, green, blue));
    uint32_t word;
    std::memcpy(&word, memory_, 4);  // rows are padded to 4 bytes, so the word exists
    std::memcpy(memory_, saved, 4);
    const int bpp = BitsPerPixel();
    return bpp < 32 ? word & ((1u << bpp) - 1u) : word;
}

bool VideoMemory::SetBackground(int red, int green, int blue) {
    background_ = MatchColor(red, green, blue);
    return true;
}

uint8_t* VideoMemory::Lock() {
    if (!memory_) return nullptr;
    if (locked_) return locked_;
    locked_ = memory_;
    pitch_ = rowBytes_;
    return locked_;
}

bool VideoMemory::Unlock(uint8_t* /*memory*/) {
    if (!memory_) return false;
    locked_ = nullptr;
    return true;
}

Canvas* VideoMemory::GetDC() {
    if (!memory_) return nullptr;
    if (!canvas_.Attach(memory_, width_, height_, rowBytes_, BitsPerPixel(), format_)) return nullptr;
    canvasOut_ = true;
    return &canvas_;
}

bool VideoMemory::ReleaseDC(Canvas* dc) {
    if (!dc || dc != &canvas_ || !canvasOut_) return false;
    canvasOut_ = false;
    return true;
}

bool VideoMemory::Clear() {
    if (!memory_) return false;
    uint8_t* row = memory_;
    if (pixelBytes_ == 1) {
        for (int y = 0; y < height_; ++y, row += rowBytes_) std::memset(row, int(background_ & 255), size_t(width_));
        return true;
    }
    if (pixelBytes_ == 4) {
        for (int y = 0; y < height_; ++y, row += rowBytes_) {
            uint32_t* p = reinterpret_cast<uint32_t*>(row);  // rows are 4-byte aligned
            for (int x = 0; x < width_; ++x) p[x] = background_;
        }
        return true;
    }
    // 2 and 3 bytes: build the first row, copy it to the others.
    for (int x = 0; x < width_; ++x) StoreLow(row + x * pixelBytes_, pixelBytes_, background_);
    for (int y = 1; y < height_; ++y) std::memcpy(row + size_t(y) * rowBytes_, row, size_t(width_) * pixelBytes_);
    return true;
}

SurfaceImage VideoMemory::Image() const {
    SurfaceImage image;
    if (!memory_) return image;
    image.bits = memory_;
    image.width = width_;
    image.height = height_;
    image.pitch = rowBytes_;
    image.bitsPerPixel = BitsPerPixel();
    image.format = format_;
    image.palette = palette_;
    image.paletteCount = paletteCount_;
    return image;
}

bool VideoMemory::Present() {
    if (!memory_) return false;
    if (host_) host_->ShowSurface(Image());
    return true;
}
