#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "image/Color.h"
#include "image/ImageFile.h"
#include "image/ImageTestFiles.h"

namespace {

// A 2 x 1 image of indices 1, 2: what a refused read must leave behind.
void Mark(Bitmap& image) {
    const uint8_t px[2] = {1, 2};
    image.SetIndexed(2, 1, px);
}

bool Marked(const Bitmap& image) {
    return image.width == 2 && image.height == 1 && image.indexed && image.indexed[0] == 1 && image.indexed[1] == 2;
}

int Load(const std::string& path, Bitmap& image, TextureDither dither = TextureDither::None) {
    return LoadTextureImage(path.c_str(), dither, image);
}

// Mean distance per channel between the image and the palette colours its
// indices stand for.
double MeanError(const RgbImage& source, const Bitmap& indexed) {
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < indexed.count; ++i) {
        const PaletteEntry& e = StandardPalette[indexed.indexed[i]];
        sum[0] += e.red - source.rgb[3 * i];
        sum[1] += e.green - source.rgb[3 * i + 1];
        sum[2] += e.blue - source.rgb[3 * i + 2];
    }
    return (std::abs(sum[0]) + std::abs(sum[1]) + std::abs(sum[2])) / (3.0 * indexed.count);
}

// Writes a big-endian 32-bit number (PNG sizes).
void PutBe32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

TEST(ImageFileTest, LosslessFormatsGiveTheIndicesOfA24BitPcxOfTheSamePixels) {
    ScratchDir dir;
    const RgbImage source = Spread(13, 7);  // odd sizes: BMP rows are padded
    WriteBytes(dir.File("ref.pcx"), Pcx24(source));
    Bitmap reference;
    ASSERT_EQ(Load(dir.File("ref.pcx"), reference), ImageFile::kOk);
    ASSERT_EQ(reference.count, 13 * 7);
    for (int i = 0; i < reference.count; ++i)
        ASSERT_EQ(reference.indexed[i], StandardIndex(Color(source.Colour(i)))) << i;

    for (const char* format : {"png", "bmp", "tga"}) {
        SCOPED_TRACE(format);
        const std::string path = dir.File(std::string("t.") + format);
        WriteBytes(path, Encode(source, format));
        Bitmap image;
        ASSERT_EQ(Load(path, image), ImageFile::kOk);
        ASSERT_EQ(image.width, 13);
        ASSERT_EQ(image.height, 7);
        EXPECT_FALSE(image.colors);
        EXPECT_EQ(std::vector<uint8_t>(image.indexed.get(), image.indexed.get() + image.count),
                  std::vector<uint8_t>(reference.indexed.get(), reference.indexed.get() + reference.count));
    }
}

TEST(ImageFileTest, TopDownBmpsLoadAsTheBottomUpOnesDo) {
    ScratchDir dir;
    const RgbImage source = Spread(5, 3);  // 5 pixels of 24 bits: padded rows
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        WriteBytes(dir.File("down.bmp"), TopDownBmp(source, bits));
        Bitmap image;
        ASSERT_EQ(Load(dir.File("down.bmp"), image), ImageFile::kOk);
        ASSERT_EQ(image.width, 5);
        ASSERT_EQ(image.height, 3);
        for (int i = 0; i < image.count; ++i)
            ASSERT_EQ(image.indexed[i], StandardIndex(Color(source.Colour(i)))) << i;
    }
}

// The heap is first filled with blocks of a pattern the size of the picture
// and given back, so that a decoder which leaves part of its output unwritten
// hands the pattern on: a TGA cut short must give the same pixels whatever
// the heap held, the rows it has and black for the rest.
TEST(ImageFileTest, ACutShortTgaGivesTheSamePixelsOnEveryRun) {
    ScratchDir dir;
    const RgbImage source = Spread(16, 16);
    const std::vector<uint8_t> whole = UncompressedTga(source);
    const uint8_t black = StandardIndex(Color(0));
    for (size_t cut : {size_t{1}, size_t{16 * 3 + 5}, size_t{15 * 16 * 3}}) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
        const int fullRows = static_cast<int>((bytes.size() - 18) / (16 * 3));
        std::vector<uint8_t> first;
        for (uint8_t pattern : {0xA5, 0x3C}) {
            std::vector<void*> spray;
            for (int i = 0; i < 64; ++i) {
                for (size_t size : {size_t{16 * 16 * 3}, size_t{16 * 16 * 4}}) {
                    void* block = std::malloc(size);
                    std::memset(block, pattern, size);
                    spray.push_back(block);
                }
            }
            for (void* block : spray) std::free(block);
            Bitmap image;
            ASSERT_EQ(DecodeTextureImage(bytes.data(), bytes.size(), TextureDither::None, image), ImageFile::kOk);
            ASSERT_EQ(image.count, 16 * 16);
            const std::vector<uint8_t> indices(image.indexed.get(), image.indexed.get() + image.count);
            for (int i = 0; i < image.count; ++i) {
                const uint8_t want = i < fullRows * 16 ? StandardIndex(Color(source.Colour(i))) : black;
                ASSERT_EQ(indices[static_cast<size_t>(i)], want) << "pixel " << i;
            }
            if (first.empty()) first = indices;
            EXPECT_EQ(indices, first);
        }
    }
}

TEST(ImageFileTest, JpegColoursLandOnTheirNearestPaletteEntry) {
    ScratchDir dir;
    // Flat blocks survive JPEG nearly exactly; each is a palette entry.
    const RgbImage source = Flat(32, 32, 0x3A, 0xAF, 0x4D);
    WriteBytes(dir.File("t.JPEG"), Encode(source, "jpg"));
    Bitmap image;
    ASSERT_EQ(Load(dir.File("t.JPEG"), image), ImageFile::kOk);
    ASSERT_EQ(image.count, 32 * 32);
    EXPECT_LT(MeanError(source, image), 4.0);
}

TEST(ImageFileTest, TheDecoderIsChosenByNameOrBySignature) {
    ScratchDir dir;
    const RgbImage source = Spread(4, 4);
    // PNG, JPEG and BMP bytes are known by their first bytes under any name.
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        WriteBytes(dir.File("texture.dat"), Encode(source, format));
        Bitmap image;
        EXPECT_EQ(Load(dir.File("texture.dat"), image), ImageFile::kOk);
        EXPECT_EQ(image.width, 4);
    }
    // Anything else is read as PCX, whatever its name says.
    const RgbImage one = Spread(3, 2);
    WriteBytes(dir.File("skin.tex"), Pcx24(one));
    Bitmap pcx;
    ASSERT_EQ(Load(dir.File("skin.tex"), pcx), ImageFile::kOk);
    EXPECT_EQ(pcx.width, 3);
    EXPECT_EQ(pcx.indexed[5], StandardIndex(Color(one.Colour(5))));
    // A name that says PNG is never read as PCX.
    WriteBytes(dir.File("skin.png"), Pcx24(one));
    Bitmap named;
    Mark(named);
    EXPECT_EQ(Load(dir.File("skin.png"), named), ImageFile::kDamaged);
    EXPECT_TRUE(Marked(named));
}

TEST(ImageFileTest, DitherKeepsTheMeanColourOfAShadeBetweenPaletteEntries) {
    // A grey between two entries of the palette's grey ramp (0x80, 0x88).
    const RgbImage source = Flat(64, 64, 0x84, 0x84, 0x84);
    ScratchDir dir;
    WriteBytes(dir.File("grey.png"), Encode(source, "png"));
    WriteBytes(dir.File("grey.pcx"), Pcx24(source));
    struct Case {
        TextureDither dither;
        bool mixes;  // more than one index in the flat area
    } cases[] = {{TextureDither::None, false}, {TextureDither::Ordered, true}, {TextureDither::FloydSteinberg, true}};
    double plainError = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dither));
        for (const char* name : {"grey.png", "grey.pcx"}) {
            Bitmap image;
            ASSERT_EQ(Load(dir.File(name), image, c.dither), ImageFile::kOk);
            const std::set<uint8_t> used(image.indexed.get(), image.indexed.get() + image.count);
            EXPECT_EQ(used.size() > 1, c.mixes) << name;
            const double error = MeanError(source, image);
            if (c.dither == TextureDither::None) plainError = error;
            else EXPECT_LT(error, plainError / 2) << name;
        }
    }
    ASSERT_GT(plainError, 1.0) << "the shade must lie between entries";
}

TEST(ImageFileTest, FloydSteinbergFollowsAGradientOnAverage) {
    // A horizontal ramp in every channel: the mean of each column stays
    // within a few levels of the ramp, which no dither-free rule does.
    RgbImage source{256, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x) source.rgb.insert(source.rgb.end(), {uint8_t(x), uint8_t(x / 2), uint8_t(255 - x)});
    ScratchDir dir;
    WriteBytes(dir.File("ramp.png"), Encode(source, "png"));
    Bitmap image;
    ASSERT_EQ(Load(dir.File("ramp.png"), image, TextureDither::FloydSteinberg), ImageFile::kOk);
    double worst = 0;
    for (int x = 8; x < 248; x += 16) {
        double sum = 0;
        for (int y = 0; y < 16; ++y)
            for (int dx = 0; dx < 16; ++dx) sum += StandardPalette[image.indexed[y * 256 + x - 8 + dx]].red;
        worst = std::max(worst, std::abs(sum / 256.0 - x));
    }
    EXPECT_LT(worst, 6.0);
}

TEST(ImageFileTest, RefusedImagesLeaveTheImageAsItWas) {
    ScratchDir dir;
    const std::vector<uint8_t> png = Encode(Spread(16, 16), "png");
    std::vector<uint8_t> wide = png, tall = png, huge = png;
    PutBe32(wide, 16, 8193);   // IHDR width
    PutBe32(tall, 20, 8193);   // IHDR height
    PutBe32(huge, 16, 60000);  // would be 10 GB if it were allocated
    PutBe32(huge, 20, 60000);
    std::vector<uint8_t> bmp = Encode(Spread(16, 16), "bmp");
    bmp[18] = 0x01, bmp[19] = 0x20;  // width 8193
    std::vector<uint8_t> tga = Encode(Spread(16, 16), "tga");
    tga[12] = 0x01, tga[13] = 0x20;  // width 8193
    std::vector<uint8_t> garbage(300, 0x5A);
    // A JPEG whose first Huffman table claims 16 x 255 codes (a table holds
    // 256 at most: one such file made the old decoder write past its table),
    // and one 8193 wide.
    const std::vector<uint8_t> jpeg = Encode(Spread(16, 16), "jpg");
    const auto marker = [&](uint8_t code) {
        for (size_t i = 2; i + 1 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
        ADD_FAILURE() << "no marker " << int(code);
        return size_t{0};
    };
    // A PNG whose image data chunk claims 2 GB: refused without asking for them.
    std::vector<uint8_t> overlong = png;
    for (size_t i = 8; i + 4 < overlong.size(); ++i)
        if (std::memcmp(&overlong[i], "IDAT", 4) == 0) {
            PutBe32(overlong, i - 4, 0x7E000000);
            break;
        }
    std::vector<uint8_t> overfull = jpeg, wideJpeg = jpeg;
    for (size_t k = 0; k < 16; ++k) overfull[marker(0xC4) + 5 + k] = 0xFF;
    wideJpeg[marker(0xC0) + 7] = 0x20, wideJpeg[marker(0xC0) + 8] = 0x01;  // width 8193

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;  // -1: any refusal
    } cases[] = {
        {"empty.png", {}, ImageFile::kDamaged},
        {"garbage.jpg", garbage, ImageFile::kDamaged},
        {"wide.png", wide, ImageFile::kTooLarge},
        {"tall.png", tall, ImageFile::kTooLarge},
        {"huge.dat", huge, -1},  // the decoder itself finds its size absurd
        {"wide.bmp", bmp, ImageFile::kTooLarge},
        {"wide.tga", tga, ImageFile::kTooLarge},
        {"half.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), ImageFile::kDamaged},
        {"overfull.jpg", overfull, ImageFile::kDamaged},
        {"overlong.png", overlong, ImageFile::kDamaged},
        {"wide.jpg", wideJpeg, ImageFile::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir.File(c.name), c.bytes);
        Bitmap image;
        Mark(image);
        const int result = Load(dir.File(c.name), image);
        if (c.result < 0) EXPECT_NE(result, ImageFile::kOk);
        else EXPECT_EQ(result, c.result);
        EXPECT_TRUE(Marked(image));
    }

    // No file, a folder, and a pipe with no writer (which must not block).
    ASSERT_EQ(::mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.File("folder.png"));
    for (const char* name : {"missing.png", "folder.png", "pipe.png"}) {
        SCOPED_TRACE(name);
        Bitmap image;
        Mark(image);
        EXPECT_EQ(Load(dir.File(name), image), ImageFile::kFileError);
        EXPECT_TRUE(Marked(image));
    }
}

TEST(ImageFileTest, EveryCutOfAnImageIsReadSafely) {
    // Cut at every length, each format either refuses the bytes or answers
    // a whole image of the declared size; never anything in between.
    for (const char* format : {"png", "bmp", "tga", "jpg"}) {
        SCOPED_TRACE(format);
        const std::vector<uint8_t> whole = Encode(Spread(9, 5), format);
        int refused = 0;
        for (size_t n = 0; n < whole.size(); ++n) {
            Bitmap image;
            Mark(image);
            const int result = DecodeTextureImage(whole.data(), n, TextureDither::FloydSteinberg, image);
            if (result == ImageFile::kOk) {
                EXPECT_EQ(image.width, 9) << n;
                EXPECT_EQ(image.height, 5) << n;
            } else {
                EXPECT_TRUE(Marked(image)) << n;
                ++refused;
            }
        }
        EXPECT_GT(refused, 0);
    }
}
