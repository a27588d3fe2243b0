// PCX texture images, read as a texture slot reads them: the file, then its
// pixels into a Bitmap (8-bit indices as they stand, 24-bit colours through
// the inverse table).

#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "image/Bitmap.h"
#include "image/PcxFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BeginInput();
    ResetProcessState();
    const std::string path = WriteScratch("m.pcx", data, size);
    PcxFile file;
    const int result = file.Load(path.c_str());
    if (result != PcxFile::kOk) {
        if (result != PcxFile::kNoMemory && result != PcxFile::kTooLarge && result != PcxFile::kFileError)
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
