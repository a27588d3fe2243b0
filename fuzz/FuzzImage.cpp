// PNG, JPEG, BMP and TGA texture images, decoded from memory as a slot
// decodes them (a glTF file's embedded images come this way; files beside
// the model are read whole and then decoded the same way), and brought to the
// palette with each dither.  The first byte chooses the dither; the rest is
// the image.

#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"
#include "image/StbImage.h"

namespace {

// A large image spends a second or more per input under the sanitizers for
// nothing a small one does not show: inputs that declare more pixels than
// this are passed over, except those past the decoder's own limit, which it
// must refuse before it takes any memory.
constexpr long kMaxFuzzPixels = 256 * 256;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    const auto dither = static_cast<TextureDither>(data[0] % 3);
    ++data;
    --size;
    int w = 0, h = 0;
    if (StbImageInfo(data, size, w, h) && static_cast<long>(w) * h > kMaxFuzzPixels && w <= kMaxImageSide &&
        h <= kMaxImageSide)
        return -1;
    BeginInput();
    Bitmap image;
    const int result = DecodeTextureImage(data, size, dither, image);
    if (result != ImageFile::kOk) {
        if (result != ImageFile::kNoMemory && result != ImageFile::kTooLarge && result != ImageFile::kDamaged)
            Fail("DecodeTextureImage answered an unknown code");
        if (image.HasIndexed()) Fail("a refused image left pixels in the slot");
        return 0;
    }
    if (!image.HasIndexed()) Fail("an accepted image has no indices");
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide || image.height > kMaxImageSide)
        Fail("an accepted image has a size outside the limits");
    if (image.count != image.width * image.height) Fail("the pixel count does not match the size");
    // Every index is read, so a short array shows up under the sanitizer.
    uint32_t sum = 0;
    for (int32_t i = 0; i < image.count; ++i) sum += image.indexed[i];
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
