// PCX texture images, read as a texture slot reads them: the file, then its
// pixels into a Bitmap (8-bit indices as they stand, 24-bit colours through
// the inverse table).

#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "image/Bitmap.h"
#include "image/PcxFile.h"

namespace {

// Images the reader accepts may hold 4194304 pixels, and one of those takes
// a second or more to decode and index under the sanitizers.  The decoder
// does nothing for a large image that it does not do for a small one, so
// inputs whose header asks for more than this are passed over and the run
// spends its time on the bytes instead.  (Sizes beyond the reader's limit
// are still fed to it: they are refused before anything is allocated.)
constexpr uint32_t kMaxFuzzPixels = 256 * 256;

uint32_t HeaderPixels(const uint8_t* data, size_t size) {
    if (size < PcxFile::kHeaderSize) return 0;
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(data[at] | data[at + 1] << 8); };
    const uint16_t width = static_cast<uint16_t>(u16(8) - u16(4) + 1);
    const uint16_t height = static_cast<uint16_t>(u16(10) - u16(6) + 1);
    return static_cast<uint32_t>(width) * height;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t pixels = HeaderPixels(data, size);
    if (pixels > kMaxFuzzPixels && pixels <= PcxFile::kMaxPixels) return -1;
    BeginInput();
    const std::string path = WriteScratch("m.pcx", data, size);
    PcxFile file;
    const int result = file.Load(path.c_str());
    if (result != PcxFile::kOk) {
        if (result != PcxFile::kNoMemory && result != PcxFile::kTooLarge && result != PcxFile::kFileError &&
            result != PcxFile::kShort)
            Fail("Load answered an unknown code");
        return 0;
    }
    if (!file.indexed == !file.colors) Fail("Load succeeded with not exactly one pixel array");
    if (file.count != static_cast<uint32_t>(file.width) * file.height || file.count > PcxFile::kMaxPixels)
        Fail("Load succeeded with a pixel count that does not match the size");

    // Every pixel is touched, so a short array shows up under the sanitizer.
    uint32_t sum = 0;
    Bitmap image;
    if (file.indexed) {
        for (uint32_t i = 0; i < file.count; ++i) sum += file.indexed[i];
        image.SetIndexed(file.width, file.height, file.indexed.get());
    } else {
        for (uint32_t i = 0; i < file.count; ++i) sum += file.colors[i];
        image.SetColor(file.width, file.height, file.colors.get());
        image.MakeIndexed();
    }
    // Keeps the sum alive without printing per input.
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
