#include "image/ImageFile.h"

#include <cctype>
#include <cstring>
#include <string>
#include <memory>
#include <new>
#include <vector>

#include "files/ReadFile.h"
#include "image/PcxFile.h"
#include "image/StbImage.h"

namespace {

// No texture file needs more: an 8192 x 8192 BMP of 24 bits is 192 MiB.
constexpr size_t kMaxFileBytes = size_t{256} << 20;

// The bytes that open each format whose name may not say what it is.
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kBmpSignature[] = {'B', 'M'};

bool EndsWithNoCase(const std::string& name, const char* tail) {
    const size_t n = std::strlen(tail);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != tail[i]) return false;
    return true;
}

template <size_t N>
bool StartsWith(const std::vector<uint8_t>& bytes, const uint8_t (&signature)[N]) {
    return bytes.size() >= N && std::memcmp(bytes.data(), signature, N) == 0;
}

// Moves the indices of `from` into `to`, which keeps nothing of before.
void TakeIndexed(Bitmap& to, Bitmap& from) {
    to.Clear();
    to.width = from.width;
    to.height = from.height;
    to.count = from.count;
    to.indexed = std::move(from.indexed);
    from.Clear();
}

// Whether the decoder's buffers for a w x h picture could be had now: its
// colours (3 bytes a pixel) beside the rows it inflates (up to 4), which it
// grows by doubling.  Only asked once the decoder has failed.
bool RoomForPixels(int w, int h) {
    constexpr size_t kDecoderBytesPerPixel = 8;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * kDecoderBytesPerPixel;
    std::unique_ptr<uint8_t[]> probe(new (std::nothrow) uint8_t[bytes]);
    return probe != nullptr;
}

int LoadPcx(const char* path, TextureDither dither, Bitmap& image) {
    PcxFile file;
    const int result = file.Load(path);
    if (result != PcxFile::kOk) return result;
    if (file.indexed) {
        // Into a picture of its own first: one whose memory cannot be had
        // must leave `image` as it was, not sized and without pixels.
        Bitmap copy;
        copy.SetIndexed(file.width, file.height, file.indexed.get());
        if (file.count > 0 && !copy.indexed) return ImageFile::kNoMemory;
        TakeIndexed(image, copy);
    } else if (file.colors) {
        Bitmap indexed;
        indexed.SetIndexed(file.width, file.height, nullptr);
        if (file.count > 0 && !indexed.indexed) return ImageFile::kNoMemory;
        IndexColours(file.colors.get(), file.width, file.height, dither, indexed.WritableIndexed());
        TakeIndexed(image, indexed);
    }
    return ImageFile::kOk;
}

}  // namespace

bool IsTrueColourName(const char* name) {
    if (!name) return false;
    for (const char* tail : {".png", ".jpg", ".jpeg", ".bmp", ".tga"})
        if (EndsWithNoCase(name, tail)) return true;
    return false;
}

int DecodeTextureImage(const uint8_t* data, size_t size, TextureDither dither, Bitmap& image) {
    int w = 0, h = 0;
    // The header's size is checked before the decoder takes any memory.
    if (!StbImageInfo(data, size, w, h)) return ImageFile::kDamaged;
    if (w <= 0 || h <= 0) return ImageFile::kDamaged;
    if (w > kMaxImageSide || h > kMaxImageSide) return ImageFile::kTooLarge;

    auto rgb = StbDecodeRgb(data, size, w, h);
    // The decoder answers nothing for want of memory as for damaged bytes,
    // and does not always say which; a header that passed and a picture whose
    // pixels cannot be had now is a lack of memory.
    if (!rgb && !RoomForPixels(w, h)) return ImageFile::kNoMemory;
    if (!rgb || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return ImageFile::kDamaged;
    Bitmap indexed;
    indexed.SetIndexed(w, h, nullptr);
    if (!indexed.indexed) return ImageFile::kNoMemory;
    IndexRgb(rgb.get(), w, h, dither, indexed.WritableIndexed());
    TakeIndexed(image, indexed);
    return ImageFile::kOk;
}

int LoadTextureImage(const char* path, TextureDither dither, Bitmap& image) {
    if (!path || !*path) return ImageFile::kFileError;
    const bool named = IsTrueColourName(path);
    if (!named && EndsWithNoCase(path, ".pcx")) return LoadPcx(path, dither, image);
    std::vector<uint8_t> bytes;
    const ReadResult read = ReadRegularFile(path, bytes, kMaxFileBytes);
    if (read == ReadResult::TooLarge) return named ? ImageFile::kTooLarge : LoadPcx(path, dither, image);
    if (read != ReadResult::Ok) return ImageFile::kFileError;
    // A name that says neither is known by its first bytes, and read as PCX
    // when they are no other format's, as every texture always was.
    if (!named && !StartsWith(bytes, kPngSignature) && !StartsWith(bytes, kJpegSignature) &&
        !StartsWith(bytes, kBmpSignature))
        return LoadPcx(path, dither, image);
    return DecodeTextureImage(bytes.data(), bytes.size(), dither, image);
}
