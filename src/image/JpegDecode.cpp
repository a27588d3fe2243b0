#include "image/JpegDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "image/StbImage.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the setjmp of the call in progress.  Warnings
// (a file cut short, extra bytes) are not fatal and print nothing.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<Failure*>(info->err)->back, 1); }

void Quiet(j_common_ptr, int) {}

void NoMessage(j_common_ptr) {}

// Called between scans of a progressive file: too many scans end the decode
// as an error would.
void CountScans(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) JumpBack(info);
}

void Release(uint8_t* p) { std::free(p); }

struct Decoder {
    jpeg_decompress_struct info{};
    Failure failure{};
    jpeg_progress_mgr progress{};

    Decoder() {
        info.err = jpeg_std_error(&failure.manager);
        failure.manager.error_exit = JumpBack;
        failure.manager.emit_message = Quiet;
        failure.manager.output_message = NoMessage;
        progress.progress_monitor = CountScans;
    }
};

bool ReadHeader(Decoder& d, const uint8_t* data, size_t size) {
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

}  // namespace

bool LooksLikeJpeg(const uint8_t* data, size_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool JpegInfo(const uint8_t* data, size_t size, int& width, int& height) {
    if (!LooksLikeJpeg(data, size)) return false;
    Decoder d;
    // Nothing with a destructor lives between the setjmp and the calls that
    // may jump back to it.
    if (setjmp(d.failure.back)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    const bool ok = ReadHeader(d, data, size);
    if (ok) {
        width = static_cast<int>(d.info.image_width);
        height = static_cast<int>(d.info.image_height);
    }
    jpeg_destroy_decompress(&d.info);
    return ok;
}

std::unique_ptr<uint8_t, void (*)(uint8_t*)> JpegDecodeRgb(const uint8_t* data, size_t size, int& width,
                                                           int& height) {
    if (!LooksLikeJpeg(data, size)) return {nullptr, Release};
    Decoder d;
    uint8_t* volatile pixels = nullptr;
    if (setjmp(d.failure.back)) {
        jpeg_destroy_decompress(&d.info);
        std::free(pixels);
        return {nullptr, Release};
    }
    if (!ReadHeader(d, data, size) || d.info.image_width == 0 || d.info.image_height == 0 ||
        d.info.image_width > static_cast<unsigned>(kMaxImageSide) ||
        d.info.image_height > static_cast<unsigned>(kMaxImageSide)) {
        jpeg_destroy_decompress(&d.info);
        return {nullptr, Release};
    }
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    const size_t w = d.info.output_width, h = d.info.output_height;
    const size_t row = w * 3;
    pixels = static_cast<uint8_t*>(std::malloc(row * h));
    if (!pixels) {
        jpeg_destroy_decompress(&d.info);
        return {nullptr, Release};
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW line = pixels + row * d.info.output_scanline;
        jpeg_read_scanlines(&d.info, &line, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {pixels, Release};
}
