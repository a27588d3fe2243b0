/*
 * Checks the PCX reader and writer from both sides: the bytes that Save puts on disk, and the
 * pixels, palette and result code that Load gives for files built by hand. Images enter through
 * FromIndexed, go to a scratch folder of the test's own, and come back either as raw bytes or
 * through a second PcxFile. The load tests also cut, shorten and alter files, since sizes and run
 * lengths come from the file itself. A refused load or FromIndexed must leave the object's earlier
 * content in place, which several tests prove by filling it with a one-pixel image first.
 */
#include "image/PcxFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <utility>

#include "image/PcxTestFiles.h"

namespace {

// Saves `pixels` as a width x height image and answers the bytes between
// the header and the palette marker.
std::vector<uint8_t> EncodedData(const ScratchDir& dir, int width, int height, const std::vector<uint8_t>& pixels) {
    PcxFile pcx;
    EXPECT_EQ(pcx.FromIndexed(width, height, pixels.data(), StandardPalette), PcxFile::kOk);
    const std::string path = dir.File("enc.pcx");
    EXPECT_EQ(pcx.Save(path.c_str()), PcxFile::kOk);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    // The smallest file is a 128-byte header, the marker byte and 256 palette entries of three
    // bytes, so the marker sits 769 bytes from the end.
    EXPECT_GE(bytes.size(), 128u + 769u);
    EXPECT_EQ(bytes[bytes.size() - 769], 0x0C);
    return std::vector<uint8_t>(bytes.begin() + 128, bytes.end() - 769);
}

// Every pixel equals the original up to some point and is 255 from there
// on: what a file cut short must decode to.
void ExpectPrefixThen255(const uint8_t* got, const std::vector<uint8_t>& want, size_t cut) {
    // The prefix length is found by comparing, not computed from the cut, because one run of two
    // bytes can stand for many pixels.
    size_t k = 0;
    while (k < want.size() && got[k] == want[k]) ++k;
    for (size_t i = k; i < want.size(); ++i)
        ASSERT_EQ(got[i], 255) << "pixel " << i << " of a file cut at " << cut;
}

}  // namespace

TEST(PcxSaveTest, RunsAreAtMost63AndStopAtTheEndOfEachRow) {
    ScratchDir dir;
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> pixels, encoded;
    };
    // A byte with its top two bits set is a count in its low six bits, and the value follows. 64
    // fives therefore become 0xFF 5 (63 copies) and a plain 5. A lone 0xC8 cannot stand plain,
    // since it would read as a count of 8, so it is written as 0xC1 0xC8. In the 3 x 2 case the
    // three 2s are split 2 + 1 by the row end: 0xC2 2 closes row 0 and a plain 2 opens row 1.
    const Case cases[] = {
        {"64 equal low values", 64, 1, std::vector<uint8_t>(64, 5), {0xFF, 5, 5}},
        {"64 equal high values", 64, 1, std::vector<uint8_t>(64, 0xC8), {0xFF, 0xC8, 0xC1, 0xC8}},
        {"a single 0xC0", 1, 1, {0xC0}, {0xC1, 0xC0}},
        {"a single 0xBF", 1, 1, {0xBF}, {0xBF}},
        {"rows with equal values", 2, 2, {7, 7, 7, 7}, {0xC2, 7, 0xC2, 7}},
        {"row end splits a run", 3, 2, {1, 2, 2, 2, 9, 9}, {1, 0xC2, 2, 2, 0xC2, 9}},
        {"mixed", 4, 1, {1, 2, 2, 0xFF}, {1, 0xC2, 2, 0xC1, 0xFF}},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodedData(dir, c.width, c.height, c.pixels), c.encoded) << c.name;
}

TEST(PcxSaveTest, HeaderAndPaletteAreTheWrittenValues) {
    ScratchDir dir;
    PaletteEntry entries[256];
    // The three channels follow different rules, so a swapped order shows: entry 0 is 0, 0x55,
    // 255. The fourth byte, 0xEE, has no place in the file's three-byte entries.
    for (int i = 0; i < 256; ++i) entries[i] = {uint8_t(i), uint8_t(i ^ 0x55), uint8_t(255 - i), 0xEE};
    // A width of 300 needs both bytes of the 16-bit header fields: xmax 299 is stored low byte
    // first as 43, 1 (43 + 256).
    const std::vector<uint8_t> px(300 * 2, 3);
    PcxFile pcx;
    ASSERT_EQ(pcx.FromIndexed(300, 2, px.data(), entries), PcxFile::kOk);
    const std::string path = dir.File("h.pcx");
    ASSERT_EQ(pcx.Save(path.c_str()), PcxFile::kOk);
    const std::vector<uint8_t> f = ReadBytes(path);
    const uint8_t want[] = {10, 5, 1, 8, 0, 0, 0, 0, 43, 1, 1, 0, 72, 0, 72, 0};  // xmax 299, ymax 1
    EXPECT_EQ(std::memcmp(f.data(), want, sizeof want), 0);
    // These 48 bytes do not come from the palette given to FromIndexed, whose first entry would
    // start 0, 0x55, 0xFF rather than 0, 0, 0.
    const uint8_t colours16[] = {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x80, 0x00,
                                 0x00, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x80, 0x80, 0xC0, 0xC0, 0xC0,
                                 0xC0, 0xDC, 0xC0, 0xA6, 0xCA, 0xF0, 0x33, 0x2B, 0x1F, 0x2B, 0x23, 0x1B,
                                 0x5F, 0x5F, 0x5F, 0x2F, 0x2F, 0x2F, 0x27, 0x27, 0x27, 0x1F, 0x1F, 0x1F};
    EXPECT_EQ(std::memcmp(f.data() + 16, colours16, sizeof colours16), 0);
    EXPECT_EQ(f[64], 0);
    EXPECT_EQ(f[65], 1);
    EXPECT_EQ(f[66] | f[67] << 8, 300);  // bytes per line
    EXPECT_EQ(f[68] | f[69] << 8, 1);
    EXPECT_TRUE(std::all_of(f.begin() + 70, f.begin() + 128, [](uint8_t b) { return b == 0; }));
    const size_t pal = f.size() - 768;
    EXPECT_EQ(f[pal - 1], 0x0C);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(f[pal + i * 3 + 0], entries[i].red);
        EXPECT_EQ(f[pal + i * 3 + 1], entries[i].green);
        EXPECT_EQ(f[pal + i * 3 + 2], entries[i].blue);
    }
}

TEST(PcxSaveTest, SaveThenLoadGivesBackIndicesAndPalette) {
    ScratchDir dir;
    std::mt19937 rng(7);
    std::vector<uint8_t> px(37 * 23);
    // Every fifth pixel is random, which keeps the runs short. The others climb from 190 to 211
    // and so cross 0xC0, where a single value starts to need a count byte before it.
    for (size_t i = 0; i < px.size(); ++i) px[i] = i % 5 == 0 ? uint8_t(rng()) : uint8_t(i / 40 + 190);
    PcxFile out;
    ASSERT_EQ(out.FromIndexed(37, 23, px.data(), StandardPalette), PcxFile::kOk);
    const std::string path = dir.File("rt.pcx");
    ASSERT_EQ(out.Save(path.c_str()), PcxFile::kOk);

    PcxFile in;
    ASSERT_EQ(in.Load(path.c_str()), PcxFile::kOk);
    EXPECT_EQ(in.width, 37);
    EXPECT_EQ(in.height, 23);
    ASSERT_EQ(in.count, px.size());
    ASSERT_TRUE(in.indexed);
    EXPECT_FALSE(in.colors);
    EXPECT_EQ(std::memcmp(in.indexed.get(), px.data(), px.size()), 0);
    EXPECT_EQ(std::memcmp(in.palette, out.palette, sizeof in.palette), 0);
    // Comparing the two palettes would miss a channel swap made in FromIndexed, as both sides
    // would share it. Entry 249 is pure red, so its first byte must be 0xFF.
    EXPECT_EQ(in.palette[249 * 3], 0xFF);
}

TEST(PcxSaveTest, FailureLeavesNoFileUnderTheTargetName) {
    ScratchDir dir;
    const uint8_t px[4] = {1, 2, 3, 4};
    PcxFile pcx;
    ASSERT_EQ(pcx.FromIndexed(2, 2, px, StandardPalette), PcxFile::kOk);

    // A folder that does not exist: nothing can be created.
    const std::string missing = dir.File("no/such/folder/t.pcx");
    EXPECT_EQ(pcx.Save(missing.c_str()), PcxFile::kFileError);

    // The target is a folder: the bytes are written but cannot replace it;
    // the folder stays and no temporary is left behind.
    const std::string folder = dir.File("taken.pcx");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(pcx.Save(folder.c_str()), PcxFile::kFileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The one entry counted is taken.pcx itself. The count has to come before old.pcx is written
    // into the same folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);

    // An old file is replaced whole.
    const std::string old = dir.File("old.pcx");
    // The old content is shorter than a PCX header, so a load that succeeds afterwards can come
    // from the new bytes alone.
    WriteBytes(old, {1, 2, 3});
    ASSERT_EQ(pcx.Save(old.c_str()), PcxFile::kOk);
    PcxFile back;
    ASSERT_EQ(back.Load(old.c_str()), PcxFile::kOk);
    EXPECT_EQ(back.indexed[3], 4);

    // Nothing to write.
    PcxFile empty;
    // An object without pixels is refused with kNoMemory, and no file is created for it.
    EXPECT_EQ(empty.Save(dir.File("e.pcx").c_str()), PcxFile::kNoMemory);
    EXPECT_FALSE(std::filesystem::exists(dir.File("e.pcx")));
}

TEST(PcxFromIndexedTest, RefusesSizesNoFileCanHold) {
    const uint8_t px[1] = {0};
    PcxFile pcx;
    ASSERT_EQ(pcx.FromIndexed(1, 1, px, StandardPalette), PcxFile::kOk);
    // 65536 x 1 has few pixels but a side too long for the 16-bit header fields. 2049 x 2049 is
    // 4198401 pixels, over the limit of 2048 x 2048 = 4194304. The source holds a single byte, so
    // the refusal must come before any pixel is copied.
    for (auto [w, h] : std::initializer_list<std::pair<int, int>>{{-1, 5}, {5, -1}, {65536, 1}, {2049, 2049}}) {
        EXPECT_EQ(pcx.FromIndexed(w, h, px, StandardPalette), PcxFile::kTooLarge) << w << "x" << h;
        EXPECT_EQ(pcx.count, 1u);  // unchanged
    }
}

TEST(PcxLoadTest, DecodesTheCasesOfTheFormat) {
    ScratchDir dir;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int width, height;
        std::vector<uint8_t> pixels;
    };
    // Takes the header by value so that the data can be appended to a copy. No palette follows the
    // data in these files.
    auto withHeader = [](std::vector<uint8_t> head, const std::vector<uint8_t>& data) {
        head.insert(head.end(), data.begin(), data.end());
        return head;
    };
    // Width and height count both ends: x from 3 to 6 gives 4, y from 10 to 11 gives 2. A run may
    // cross a row end when read, although Save does not write one that does. In the file cut
    // short, the count 0xC2 has no value after it and yields no pixel, so six of the eight pixels
    // read as 255.
    const Case cases[] = {
        {"1 x 1", PcxFile8(1, 1, {42}), 1, 1, {42}},
        {"x min not 0", withHeader(PcxHeader(3, 10, 6, 11, 1, 4), {1, 2, 3, 4, 5, 6, 7, 8}), 4, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"run goes on across rows", PcxFile8(2, 2, {0xC4, 9}), 2, 2, {9, 9, 9, 9}},
        {"run of 0 and of 1 give one copy", PcxFile8(3, 1, {0xC0, 5, 0xC1, 6, 7}), 3, 1, {5, 6, 7}},
        // Bytes per line 3 on a width of 2: the extra byte is read as a pixel.
        {"longer scan lines", withHeader(PcxHeader(0, 0, 1, 2, 1, 3), {1, 2, 0, 3, 4, 0}), 2, 3, {1, 2, 0, 3, 4, 0}},
        {"cut short reads 255", withHeader(PcxHeader(0, 0, 3, 1, 1, 4), {1, 2, 0xC2}), 4, 2, {1, 2, 255, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("case.pcx");
        WriteBytes(path, c.file);
        PcxFile pcx;
        ASSERT_EQ(pcx.Load(path.c_str()), PcxFile::kOk) << c.name;
        EXPECT_EQ(pcx.width, c.width) << c.name;
        EXPECT_EQ(pcx.height, c.height) << c.name;
        ASSERT_EQ(pcx.count, c.pixels.size()) << c.name;
        ASSERT_TRUE(pcx.indexed) << c.name;
        EXPECT_FALSE(pcx.colors) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(pcx.indexed.get(), pcx.indexed.get() + pcx.count), c.pixels) << c.name;
    }
}

TEST(PcxLoadTest, PaletteIsTheLast768BytesWithoutLookingAtTheMarker) {
    ScratchDir dir;
    std::vector<uint8_t> f = PcxFile8(1, 1, {42});
    // If the palette were taken from the marker onwards, its first byte would now be 0x33 instead
    // of 0.
    f[f.size() - 769] = 0x33;  // not the marker
    WriteBytes(dir.File("p.pcx"), f);
    PcxFile pcx;
    ASSERT_EQ(pcx.Load(dir.File("p.pcx").c_str()), PcxFile::kOk);
    EXPECT_EQ(pcx.palette[0], 0);
    EXPECT_EQ(pcx.palette[1], 255);
    EXPECT_EQ(pcx.palette[3 * 200], 200);
    EXPECT_EQ(pcx.palette[3 * 200 + 2], 100);
}

TEST(PcxLoadTest, ThreePlanesGiveColoursWithAlphaZeroAndNoPalette) {
    ScratchDir dir;
    // Two rows of two pixels: per row red, green, blue planes.
    std::vector<uint8_t> f = PcxHeader(0, 0, 1, 1, 3, 2);
    const std::vector<uint8_t> data = {0x10, 0x11, 0x20, 0x21, 0xC2, 0x31, 0x40, 0x41, 0x50, 0x51, 0x60, 0x61};
    f.insert(f.end(), data.begin(), data.end());
    WriteBytes(dir.File("c.pcx"), f);
    PcxFile pcx;
    // A leftover value, planted so that the all-zero check at the end proves that Load clears the
    // palette.
    pcx.palette[5] = 77;
    ASSERT_EQ(pcx.Load(dir.File("c.pcx").c_str()), PcxFile::kOk);
    EXPECT_FALSE(pcx.indexed);
    ASSERT_TRUE(pcx.colors);
    ASSERT_EQ(pcx.count, 4u);
    // 0xC2 0x31 is a run of two: blue of both pixels of row 0 is 0x31.
    const uint32_t want[4] = {0x102031, 0x112131, 0x405060, 0x415161};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pcx.colors[i], want[i]) << i;
    EXPECT_TRUE(std::all_of(pcx.palette, pcx.palette + 768, [](uint8_t b) { return b == 0; }));
}

TEST(PcxLoadTest, AnyPlaneCountOtherThanOneReadsThreePlanesPerRow) {
    ScratchDir dir;
    for (int planes : {0, 2, 4, 255}) {
        // One pixel wide and two rows high: bytes 1, 2, 3 make the first pixel and 4, 5, 6 the
        // second. With a plane count of 4 no fourth byte is skipped, and with 2 the blue sample is
        // still read.
        std::vector<uint8_t> f = PcxHeader(0, 0, 0, 1, planes, 1);
        const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6};
        f.insert(f.end(), data.begin(), data.end());
        WriteBytes(dir.File("n.pcx"), f);
        PcxFile pcx;
        ASSERT_EQ(pcx.Load(dir.File("n.pcx").c_str()), PcxFile::kOk) << planes;
        ASSERT_TRUE(pcx.colors);
        EXPECT_EQ(pcx.colors[0], 0x010203u) << planes;
        EXPECT_EQ(pcx.colors[1], 0x040506u) << planes;
    }
}

TEST(PcxLoadTest, SizeLimitIsCheckedBeforeAnyPixelIsRead) {
    ScratchDir dir;
    struct Case {
        int xmin, xmax, ymax;
        size_t runs;  // pairs of bytes after the header, each 63 samples of 255
        int code;
    };
    // 2048 x 2048 needs (4194304 - 65536) / 63 = 65536 runs: a file cut
    // short may lack 65536 samples, no more.
    const Case cases[] = {
        {0, 2047, 2047, 65536, PcxFile::kOk},     // exactly 4194304 pixels
        {0, 2047, 2047, 65535, PcxFile::kShort},  // one run fewer than they need
        {0, 2047, 2047, 0, PcxFile::kShort},      // a header declaring them
        {0, 255, 255, 0, PcxFile::kOk},           // 65536 missing samples read as 255
        {0, 2048, 2048, 0, PcxFile::kTooLarge},   // 2049 x 2049
        {0, 65535, 0, 0, PcxFile::kOk},           // 65536 wraps to a width of 0
        {5, 4, 0, 0, PcxFile::kOk},               // so does max below min by one
        {0, 65534, 65534, 0, PcxFile::kTooLarge},
        {7, 5, 100, 0, PcxFile::kTooLarge},       // max below min: 65535 wide
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = PcxHeader(c.xmin, 0, c.xmax, c.ymax, 1, 1);
        // The stored value is 255, the same as a missing sample reads, so one check below covers
        // both kinds of pixel.
        for (size_t r = 0; r < c.runs; ++r) bytes.insert(bytes.end(), {0xFF, 0xFF});
        WriteBytes(dir.File("big.pcx"), bytes);
        PcxFile pcx;
        const uint8_t px[1] = {3};
        ASSERT_EQ(pcx.FromIndexed(1, 1, px, StandardPalette), PcxFile::kOk);
        const int code = pcx.Load(dir.File("big.pcx").c_str());
        EXPECT_EQ(code, c.code) << c.xmin << ".." << c.xmax << " x " << c.ymax + 1 << ", " << c.runs << " runs";
        if (code == PcxFile::kOk) {
            // A width of 0 gives a count of 0, yet the pixel array must still exist.
            EXPECT_EQ(pcx.count, uint32_t(pcx.width) * pcx.height);
            ASSERT_TRUE(pcx.indexed);
            EXPECT_TRUE(std::all_of(pcx.indexed.get(), pcx.indexed.get() + pcx.count, [](uint8_t b) { return b == 255; }));
        } else {
            EXPECT_EQ(pcx.count, 1u);  // what it held before stays
            EXPECT_EQ(pcx.indexed[0], 3);
        }
    }
}

// Three planes read three samples a pixel, so they need three times the bytes.
TEST(PcxLoadTest, ThreePlanesNeedBytesForEverySample) {
    ScratchDir dir;
    std::vector<uint8_t> bytes = PcxHeader(0, 0, 1023, 1023, 3, 1024);
    // 3145728 samples less 65536 is 3080192. 48892 runs give 3080196, just enough; 48891 give
    // 3080133, which is 59 too few.
    for (size_t r = 0; r < 48892; ++r) bytes.insert(bytes.end(), {0xFF, 0xFF});  // (1024 * 1024 * 3 - 65536) / 63, rounded up
    WriteBytes(dir.File("rgb.pcx"), bytes);
    PcxFile pcx;
    EXPECT_EQ(pcx.Load(dir.File("rgb.pcx").c_str()), PcxFile::kOk);
    // Drops one whole run, a count and its value, to land just below the threshold.
    bytes.resize(bytes.size() - 2);
    WriteBytes(dir.File("rgb.pcx"), bytes);
    EXPECT_EQ(pcx.Load(dir.File("rgb.pcx").c_str()), PcxFile::kShort);
}

TEST(PcxLoadTest, FilesThatCannotBeReadAnswer3) {
    ScratchDir dir;
    WriteBytes(dir.File("short.pcx"), PcxHeader(0, 0, 0, 0, 1, 1));
    std::vector<uint8_t> shortHeader = PcxHeader(0, 0, 0, 0, 1, 1);
    shortHeader.resize(127);
    WriteBytes(dir.File("header.pcx"), shortHeader);
    WriteBytes(dir.File("empty.pcx"), {});
    // Besides an absent file, one byte less than a header and an empty file, the list has a folder
    // and a device that never reaches an end, which must be refused rather than read through.
    for (const std::string& path : {dir.File("absent.pcx"), dir.File("header.pcx"), dir.File("empty.pcx"), dir.Path().string(),
                              std::string("/dev/zero")}) {
        PcxFile pcx;
        EXPECT_EQ(pcx.Load(path.c_str()), PcxFile::kFileError) << path;
        EXPECT_EQ(pcx.count, 0u);
        EXPECT_FALSE(pcx.indexed);
    }
    PcxFile pcx;
    EXPECT_EQ(pcx.Load(nullptr), PcxFile::kFileError);
    // A header alone is a file: its one pixel reads as missing.
    ASSERT_EQ(pcx.Load(dir.File("short.pcx").c_str()), PcxFile::kOk);
    EXPECT_EQ(pcx.indexed[0], 255);
}

// Untrusted bytes: a valid file cut at every length, then with random bytes
// changed.  Run under the sanitizers this shows that no read or write leaves
// the arrays; the checks show what a cut file decodes to.
TEST(PcxLoadTest, CutAtEveryLengthDecodesThePrefixThen255) {
    ScratchDir dir;
    std::vector<uint8_t> px(19 * 7);
    // Six of every eleven pixels are 200, which is above 0xBF, so the cuts fall inside runs,
    // between a count and its value, and among plain bytes.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i % 11 < 6 ? 200 : i * 7);
    PcxFile out;
    ASSERT_EQ(out.FromIndexed(19, 7, px.data(), StandardPalette), PcxFile::kOk);
    const std::string full = dir.File("full.pcx");
    ASSERT_EQ(out.Save(full.c_str()), PcxFile::kOk);
    const std::vector<uint8_t> bytes = ReadBytes(full);

    const std::string cut = dir.File("cut.pcx");
    for (size_t n = 0; n <= bytes.size(); ++n) {
        WriteBytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        PcxFile in;
        const int code = in.Load(cut.c_str());
        // Below 128 bytes the header is incomplete. From there on each cut loads, because all 133
        // pixels together are fewer than the 65536 samples a file may lack.
        if (n < 128) {
            EXPECT_EQ(code, PcxFile::kFileError) << n;
            continue;
        }
        ASSERT_EQ(code, PcxFile::kOk) << n;
        ASSERT_EQ(in.count, px.size());
        ExpectPrefixThen255(in.indexed.get(), px, n);
    }
}

TEST(PcxLoadTest, RandomlyChangedBytesNeverLeaveTheArrays) {
    ScratchDir dir;
    // An 8-bit and a 3-plane file to start from.
    std::vector<uint8_t> px(16 * 9);
    // 37 is odd, so the 144 values are all different and Save finds no repeats; the long runs come
    // from the second file.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 37);
    PcxFile out;
    ASSERT_EQ(out.FromIndexed(16, 9, px.data(), StandardPalette), PcxFile::kOk);
    ASSERT_EQ(out.Save(dir.File("a.pcx").c_str()), PcxFile::kOk);
    std::vector<uint8_t> colour = PcxHeader(0, 0, 7, 3, 3, 8);
    // Each group of three bytes is one plain value and then 0xC3 0xC3, a run of three samples of
    // 0xC3. That is four samples a group, so the data holds more than the 96 the image needs.
    for (int i = 0; i < 8 * 4 * 3; ++i) colour.push_back(uint8_t(i % 3 ? 0xC3 : i));
    const std::vector<std::vector<uint8_t>> seeds = {ReadBytes(dir.File("a.pcx")), colour};

    // A fixed seed makes a failing round come out the same on the next run.
    std::mt19937 rng(12345);
    const std::string path = dir.File("m.pcx");
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> f = seeds[static_cast<size_t>(round) % seeds.size()];
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < flips; ++k) {
            // Half the changes hit the header, where the sizes and planes are.
            const size_t at = rng() % 2 ? rng() % 128 : rng() % f.size();
            f[at] = static_cast<uint8_t>(rng());
        }
        // About a quarter of the rounds also cut the file, possibly down to nothing.
        if (rng() % 4 == 0) f.resize(rng() % f.size());
        WriteBytes(path, f);
        PcxFile in;
        const int code = in.Load(path.c_str());
        // Which code comes back depends on the bytes hit, so any of these four is accepted; only a
        // successful load is examined further.
        ASSERT_TRUE(code == PcxFile::kOk || code == PcxFile::kTooLarge || code == PcxFile::kFileError ||
                    code == PcxFile::kShort)
            << code;
        if (code != PcxFile::kOk) continue;
        ASSERT_EQ(in.count, uint32_t(in.width) * in.height);
        // Negating both pointers turns them into truth values, so the test fails when both arrays
        // are set and also when neither is.
        ASSERT_NE(!in.indexed, !in.colors) << "exactly one pixel array";
        // Every pixel is read, so the sanitizers see the whole array; a
        // colour never carries alpha.
        volatile unsigned sink = 0;
        for (uint32_t i = 0; i < in.count; ++i) {
            if (in.indexed) {
                sink = sink + in.indexed[i];
            } else {
                ASSERT_EQ(in.colors[i] >> 24, 0u) << i;
            }
        }
    }
}
