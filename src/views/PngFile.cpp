// Writing pictures as PNG.  The scanlines are filtered here (PngScanlines)
// and deflated by ISA-L's encoder; libpng writes the signature and the
// chunks around the compressed stream.
//
// Why not libpng's own rows: on a 1024 x 768 render, libpng at zlib level 1
// with the SUB filter took 6.4 ms (deflate 3.7 ms, its filter and the RGB
// conversion 1.8 ms, zlib's checksum 0.8 ms); this path takes 0.7 ms
// (bench/PngBench.cpp) and the file is 4-6% smaller.  Of the other encoders
// measured on the same picture, libdeflate's level 1 took 7.2 ms (it hashes
// every byte of the long flat runs that zlib and ISA-L skip) and zlib's
// Z_RLE was no faster and larger.  Cutting the picture into bands deflated on
// threads of their own, joined by sync flushes and adler32_combine, was
// measured too: four bands took the encoding from 0.7 to 0.3 ms of processor
// time, but the whole render took 17.3 ms with one band or with four, the
// threads' start and wake-up eating what they spread; so the picture is
// encoded on the calling thread.

#include <isa-l/igzip_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "files/ReplaceFile.h"
#include "views/PanePicture.h"
#include "views/PngFile.h"
#include "views/PngScanlines.h"

namespace {

// Scanlines are filtered and deflated this many bytes at a time, so that they
// are still in the processor's cache when the encoder reads them; a filtered
// copy of the whole picture would be 2.4 MB of fresh pages at 1024 x 768.
constexpr size_t kChunkBytes = 48 * 1024;

// ISA-L's level 1 (dynamic Huffman codes; level 0's fixed codes came out 30%
// larger at the same speed, level 3 ten times slower).  Its working buffer's
// small size measured as fast as the large one on renders.
constexpr uint32_t kLevel = 1;
constexpr size_t kLevelBufferBytes = ISAL_DEF_LVL1_SMALL;

// The compressed stream's first room; it doubles when a picture needs more.
constexpr size_t kFirstOutputBytes = 64 * 1024;

struct Encoder {
    isal_zstream stream;
    uint8_t levelBuffer[kLevelBufferBytes];
};

// Gives the stream the bytes at `in` and runs it until it has taken them
// all, and, for the last ones, until it has closed the stream; `out` grows
// as it needs.  Answers false when the encoder refuses or stops moving.
bool Feed(isal_zstream& z, uint8_t* in, size_t size, bool last, std::vector<uint8_t>& out) {
    z.next_in = in;
    z.avail_in = static_cast<uint32_t>(size);
    z.end_of_stream = last ? 1 : 0;
    for (;;) {
        const bool done = z.avail_in == 0 && (!last || z.internal_state.state == ZSTATE_END);
        if (done) return true;
        if (out.size() - z.total_out < kFirstOutputBytes / 2) out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uint32_t>(std::min<size_t>(out.size() - z.total_out, UINT32_MAX));
        const uint32_t inBefore = z.avail_in, outBefore = z.total_out;
        if (isal_deflate(&z) != COMP_OK) return false;
        if (z.avail_in == inBefore && z.total_out == outBefore && z.internal_state.state != ZSTATE_END) return false;
    }
}

// The picture's scanlines, SUB-filtered, as one zlib stream in `out`.
bool DeflateScanlines(const PanePicture& picture, std::vector<uint8_t>& out) {
    const int width = picture.Width(), height = picture.Height();
    const size_t stride = PngScanlineBytes(width);
    const int rowsPerChunk = static_cast<int>(std::clamp<size_t>(kChunkBytes / stride, 1, height));
    const std::unique_ptr<uint8_t[]> scanlines(new uint8_t[rowsPerChunk * stride + kPngScanlineSlack]);
    // Made without zeroing: the encoder sets up what it reads.
    const std::unique_ptr<Encoder> encoder(new Encoder);
    isal_zstream& z = encoder->stream;
    isal_deflate_init(&z);
    z.level = kLevel;
    z.level_buf = encoder->levelBuffer;
    z.level_buf_size = kLevelBufferBytes;
    z.gzip_flag = IGZIP_ZLIB;
    out.assign(kFirstOutputBytes, 0);
    for (int y = 0; y < height; y += rowsPerChunk) {
        const int rows = std::min(rowsPerChunk, height - y);
        SubFilterScanlines(picture.Pixels() + static_cast<size_t>(y) * width, width, rows, scanlines.get());
        if (!Feed(z, scanlines.get(), rows * stride, y + rows == height, out)) return false;
    }
    out.resize(z.total_out);
    return true;
}

// libpng hands the framed bytes here; they are gathered in memory, whose
// room was reserved before, so that nothing is thrown through libpng.
void Gather(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    if (out->capacity() - out->size() < size) png_error(png, "PNG room");
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// The signature, the header, the compressed stream as one image chunk, and
// the end chunk, from libpng; answers 1 when all were written.
int Frame(const PanePicture& picture, const std::vector<uint8_t>& stream, std::vector<uint8_t>& bytes) {
    static constexpr png_byte kIdat[5] = "IDAT", kIend[5] = "IEND";
    // The signature, the header chunk, and room for anything else libpng
    // puts before the image; then the image chunk and the end chunk.
    constexpr size_t kBeforeImage = 8 + 25 + 256, kChunkFrame = 12;
    bytes.clear();
    bytes.reserve(kBeforeImage + kChunkFrame + stream.size() + kChunkFrame);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &bytes, Gather, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_chunk(png, kIdat, stream.data(), stream.size());
    png_write_chunk(png, kIend, nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return 1;
}

}  // namespace

int EncodePng(const PanePicture& picture, std::vector<uint8_t>& bytes) {
    if (picture.Width() <= 0 || picture.Height() <= 0 || !picture.Pixels()) return 0;
    std::vector<uint8_t> stream;
    if (!DeflateScanlines(picture, stream)) return 0;
    return Frame(picture, stream, bytes);
}

int WritePng(const PanePicture& picture, const std::string& path) {
    if (path.empty()) return 0;
    std::vector<uint8_t> bytes;
    if (!EncodePng(picture, bytes)) return 0;
    // A picture is made again at will: no backup of the one it replaces.
    return ReplaceFileContents(path, bytes.data(), bytes.size(), {.keepBackup = false}) == ReplaceResult::Ok ? 1 : 0;
}
