#include "image/PcxFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"

namespace {

// ---- file layout -----------------------------------------------------------

// Header offsets (little-endian words).
constexpr int kManufacturer = 0;
constexpr int kVersion = 1;
constexpr int kEncoding = 2;
constexpr int kBitsPerPixel = 3;
constexpr int kXMin = 4;
constexpr int kYMin = 6;
constexpr int kXMax = 8;
constexpr int kYMax = 10;
constexpr int kHorizontalDpi = 12;
constexpr int kVerticalDpi = 14;
constexpr int kHeaderPalette = 16;
constexpr int kPlanes = 65;
constexpr int kBytesPerLine = 66;
constexpr int kPaletteInfo = 68;

// The 16-colour palette that every written header carries.  Readers of this
// program ignore it; other PCX tools expect something there.
constexpr uint8_t kHeaderColours[48] = {
    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x80, 0x00, 0x00, 0x00, 0x80, 0x80,
    0x00, 0x80, 0x00, 0x80, 0x80, 0xC0, 0xC0, 0xC0, 0xC0, 0xDC, 0xC0, 0xA6, 0xCA, 0xF0, 0x33, 0x2B,
    0x1F, 0x2B, 0x23, 0x1B, 0x5F, 0x5F, 0x5F, 0x2F, 0x2F, 0x2F, 0x27, 0x27, 0x27, 0x1F, 0x1F, 0x1F,
};

// A byte of 0xC0 or more starts a run; its low six bits are the length.
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kRunLength = 0x3F;
constexpr int kMaxRun = 63;
// The 8-bit palette follows the pixel data after this marker.
constexpr uint8_t kPaletteMarker = 0x0C;
// What a read past the end of the file gives.  As a run byte it stands for
// 63 copies of 0xFF, so the pixels a short file lacks come out as 255.
constexpr uint8_t kMissingByte = 0xFF;

uint16_t Word(const uint8_t* h, int at) { return static_cast<uint16_t>(h[at] | h[at + 1] << 8); }

void PutWord(uint8_t* h, int at, uint16_t value) {
    h[at] = static_cast<uint8_t>(value & 0xFF);
    h[at + 1] = static_cast<uint8_t>(value >> 8);
}

// ---- reading ---------------------------------------------------------------

// Buffered bytes of an open file; a read at or past the end answers
// kMissingByte, so the decoder never needs to know where the file ends.
class ByteSource {
public:
    explicit ByteSource(std::FILE* f) : file_(f) {}

    uint8_t Next() {
        if (at_ == filled_ && !Refill()) return kMissingByte;
        return buffer_[at_++];
    }

    // Fills `out` with n bytes (kMissingByte past the end); answers how
    // many the file really held.
    size_t Read(uint8_t* out, size_t n) {
        size_t held = 0;
        for (size_t i = 0; i < n; ++i) {
            const bool more = at_ < filled_ || Refill();
            out[i] = more ? buffer_[at_++] : kMissingByte;
            held += more;
        }
        return held;
    }

private:
    bool Refill() {
        filled_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        at_ = 0;
        return filled_ > 0;
    }

    std::FILE* file_;
    uint8_t buffer_[65536];
    size_t at_ = 0;
    size_t filled_ = 0;
};

// The run-length decoder.  One state serves the whole pixel stream, so a run
// may go on across rows and planes, as the files of some painters need.
class RunDecoder {
public:
    explicit RunDecoder(ByteSource& source) : source_(source) {}

    uint8_t Next() {
        if (pending_ > 0) {
            --pending_;
            return value_;
        }
        const uint8_t b = source_.Next();
        if (b < kRunFlag) return b;
        // A length of 0 or 1 still gives the value once.
        const int n = b & kRunLength;
        value_ = source_.Next();
        pending_ = n > 1 ? n - 1 : 0;
        return value_;
    }

private:
    ByteSource& source_;
    uint8_t value_ = 0;
    int pending_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The size the open descriptor reports; 0 when it reports none.  A kernel
// file such as /proc/kmsg reports 0 and would block a read, so the size is
// asked before any byte is read.
uint64_t StoredSize(std::FILE* f) {
    struct stat st = {};
    if (::fstat(::fileno(f), &st) != 0 || st.st_size < 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

// Whether `bytes` of pixel data could give `samples` samples, allowing the
// few a file cut short lacks.
bool BytesCanHold(uint64_t bytes, uint64_t samples) {
    const uint64_t most = (bytes + 1) / 2 * kMaxRun + bytes % 2;
    return samples <= most + PcxFile::kMissingSamplesAllowed;
}

// The palette is the last 768 bytes of the file.  A file shorter than that
// gives what it has from its start, and 0xFF for the rest.
void ReadTrailingPalette(std::FILE* f, uint8_t* palette) {
    std::memset(palette, kMissingByte, PcxFile::kPaletteSize);
    if (std::fseek(f, 0, SEEK_END) != 0) return;
    const long size = std::ftell(f);
    if (size < 0) return;
    const long from = size > PcxFile::kPaletteSize ? size - PcxFile::kPaletteSize : 0;
    if (std::fseek(f, from, SEEK_SET) != 0) return;
    const size_t got = std::fread(palette, 1, PcxFile::kPaletteSize, f);
    (void)got;  // what was not read stays kMissingByte
}

// ---- writing ---------------------------------------------------------------

// One row as runs that never go past the row's end.
void EncodeRow(const uint8_t* row, int width, std::vector<uint8_t>& out) {
    int x = 0;
    while (x < width) {
        const uint8_t value = row[x];
        int run = 1;
        while (run < kMaxRun && x + run < width && row[x + run] == value) ++run;
        // A lone value below 0xC0 stands for itself; anything else would be
        // read as a run byte, so it goes as a run of its own.
        if (run == 1 && value < kRunFlag) {
            out.push_back(value);
        } else {
            out.push_back(static_cast<uint8_t>(kRunFlag | run));
            out.push_back(value);
        }
        x += run;
    }
}

}  // namespace

void PcxFile::Empty() {
    indexed.reset();
    colors.reset();
    count = 0;
    width = height = 0;
}

int PcxFile::Load(const char* path) {
    if (!path) return kFileError;
    // Texture names come from model files: only a regular file is read, so a
    // name such as a device or a pipe can never block the editor.
    File file(OpenRegularStream(path));
    if (!file) return kFileError;
    const uint64_t stored = StoredSize(file.get());
    if (stored < kHeaderSize) return kFileError;
    ByteSource source(file.get());

    // A file too short to hold its header is not a PCX file at all; it is
    // refused rather than read as a picture of missing bytes.
    uint8_t head[kHeaderSize];
    if (source.Read(head, kHeaderSize) < kHeaderSize) return kFileError;

    // Sizes are 16-bit: a maximum below the minimum wraps as it does in
    // every PCX reader of the family.
    const uint16_t w = static_cast<uint16_t>(Word(head, kXMax) - Word(head, kXMin) + 1);
    const uint16_t h = static_cast<uint16_t>(Word(head, kYMax) - Word(head, kYMin) + 1);
    const uint64_t pixels = static_cast<uint64_t>(w) * h;
    if (pixels > kMaxPixels) return kTooLarge;
    const size_t n = static_cast<size_t>(pixels);
    // One plane reads a sample per pixel, any other count three.
    const uint64_t samples = head[kPlanes] == 1 ? pixels : 3 * pixels;
    if (!BytesCanHold(stored - kHeaderSize, samples)) return kShort;

    Empty();
    std::memcpy(header, head, kHeaderSize);
    width = w;
    height = h;

    RunDecoder decoder(source);
    if (head[kPlanes] == 1) {
        indexed.reset(new (std::nothrow) uint8_t[n]);
        if (!indexed) {
            Empty();
            return kNoMemory;
        }
        // Every scan line is taken as exactly `width` bytes; the header's
        // bytes per line is not consulted.
        for (size_t i = 0; i < n; ++i) indexed[i] = decoder.Next();
        ReadTrailingPalette(file.get(), palette);
    } else {
        colors.reset(new (std::nothrow) uint32_t[n]());
        if (!colors) {
            Empty();
            return kNoMemory;
        }
        // Per row, the red, green and blue planes in turn; a file with more
        // planes has its extra ones read as the next row's.
        constexpr int kShift[3] = {16, 8, 0};
        for (size_t y = 0; y < h; ++y) {
            uint32_t* row = colors.get() + y * w;
            for (int plane = 0; plane < 3; ++plane)
                for (size_t x = 0; x < w; ++x) row[x] |= static_cast<uint32_t>(decoder.Next()) << kShift[plane];
        }
        std::memset(palette, 0, kPaletteSize);
    }
    count = static_cast<uint32_t>(n);
    return kOk;
}

int PcxFile::FromIndexed(int w, int h, const uint8_t* pixels, const PaletteEntry* entries) {
    if (w < 0 || h < 0 || w > 0xFFFF || h > 0xFFFF) return kTooLarge;
    const uint64_t n = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (n > kMaxPixels) return kTooLarge;

    Empty();
    indexed.reset(new (std::nothrow) uint8_t[n]());
    // The sizes are public fields: pixels that do not match them are not
    // written rather than read past their end.
    if (!indexed || count != static_cast<uint32_t>(width) * height) return kNoMemory;
    if (pixels) std::memcpy(indexed.get(), pixels, n);
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
    count = static_cast<uint32_t>(n);

    std::memset(header, 0, kHeaderSize);
    header[kManufacturer] = 10;
    header[kVersion] = 5;
    header[kEncoding] = 1;
    header[kBitsPerPixel] = 8;
    PutWord(header, kXMin, 0);
    PutWord(header, kYMin, 0);
    PutWord(header, kXMax, static_cast<uint16_t>(width - 1));
    PutWord(header, kYMax, static_cast<uint16_t>(height - 1));
    PutWord(header, kHorizontalDpi, 72);
    PutWord(header, kVerticalDpi, 72);
    std::memcpy(header + kHeaderPalette, kHeaderColours, sizeof kHeaderColours);
    header[kPlanes] = 1;
    PutWord(header, kBytesPerLine, width);
    PutWord(header, kPaletteInfo, 1);

    for (int i = 0; i < 256; ++i) {
        palette[i * 3 + 0] = entries ? entries[i].red : 0;
        palette[i * 3 + 1] = entries ? entries[i].green : 0;
        palette[i * 3 + 2] = entries ? entries[i].blue : 0;
    }
    return kOk;
}

int PcxFile::Encode(std::vector<uint8_t>& bytes) const {
    bytes.clear();
    // The sizes are public fields: pixels that do not match them are not
    // written rather than read past their end.
    if (!indexed || count != static_cast<uint32_t>(width) * height) return kNoMemory;
    bytes.reserve(kHeaderSize + 2 * static_cast<size_t>(count) + 1 + kPaletteSize);
    bytes.insert(bytes.end(), header, header + kHeaderSize);
    for (size_t y = 0; y < height; ++y) EncodeRow(indexed.get() + y * width, width, bytes);
    bytes.push_back(kPaletteMarker);
    bytes.insert(bytes.end(), palette, palette + kPaletteSize);
    return kOk;
}

int PcxFile::Save(const char* path) const {
    if (!path || !*path) return kFileError;
    std::vector<uint8_t> bytes;
    if (const int encoded = Encode(bytes); encoded != kOk) return encoded;

    return ReplaceFileContents(path, bytes.data(), bytes.size()) == ReplaceResult::Ok ? kOk : kFileError;
}
