// `quarn render` choosing its camera: --fit, --orbit, --distance,
// --background, --no-label and --ref, read back from the pictures it writes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/PngPixels.h"
#include "cli/Process.h"
#include "document/NativeBuilder.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

class RenderCameraTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.File(name)) << text;
        return folder.File(name);
    }
    ProcessOutcome Render(const std::string& model, std::vector<std::string> options, const std::string& out) {
        std::vector<std::string> args = {QUARN_BINARY, "render", model};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("-o");
        args.push_back(folder.File(out));
        return RunProcess(args);
    }
    PngPixels Picture(const std::string& name) { return ReadPngPixels(folder.File(name)); }

    TempFolder folder;
};

// A box far from the origin in every direction, so that no view shows it
// (or the axis labels) without the fit, 200 x 100 x 400 model units.
const char kFarBox[] =
    "v 1000 500 -1100\nv 1200 500 -1100\nv 1200 900 -1100\nv 1000 900 -1100\n"
    "v 1000 500 -1000\nv 1200 500 -1000\nv 1200 900 -1000\nv 1000 900 -1000\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// A flat square facing up, 100 units a side (OBJ files have y up).
const char kFlatSquare[] = "v -50 0 -50\nv 50 0 -50\nv 50 0 50\nv -50 0 50\nf 1 4 3 2\n";

TEST_F(RenderCameraTest, FitPutsTheWholeModelInsideTheMarginInEveryView) {
    const std::string box = Write("box.obj", kFarBox);
    struct Case {
        const char* view;
        uint32_t background;
        bool whiteIsTheModel;  // the outline views draw it in white over a grid
    };
    const Case cases[] = {
        {"top", kBlack, true}, {"back", kBlack, true}, {"right", kBlack, true}, {"perspective", kBlack, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const ProcessOutcome r =
            Render(box, {"--view", c.view, "--mode", "solid", "--size", "300x200", "--fit", "--no-label", "--background",
                         "000000"},
                   "fit.png");
        ASSERT_EQ(r.status, 0) << r.err;
        const PngPixels p = Picture("fit.png");
        ASSERT_EQ(p.width, 300);
        PngPixels::Box b{p.width, p.height, -1, -1};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint32_t v = p.At(x, y);
                if (c.whiteIsTheModel ? v != kWhite : v == c.background) continue;
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
            }
        ASSERT_GE(b.right, b.left) << "nothing drawn";
        // Inside the margin (vertex marks reach a few pixels beyond the vertices)...
        EXPECT_GE(b.left, 300 * 0.03);
        EXPECT_LE(b.right, 300 * 0.97);
        EXPECT_GE(b.top, 200 * 0.03);
        EXPECT_LE(b.bottom, 200 * 0.97);
        // ...and filling the picture in the direction that limits it.
        const double fill = std::max((b.right - b.left + 1) / 300.0, (b.bottom - b.top + 1) / 200.0);
        EXPECT_GE(fill, 0.8);
        // Centred.
        EXPECT_NEAR((b.left + b.right) / 2.0, 150, 6);
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 100, 6);
    }
}

TEST_F(RenderCameraTest, OrbitPitchLooksDownOnTheModelAndDistanceMovesAway) {
    const std::string square = Write("square.obj", kFlatSquare);
    auto drawn = [&](std::vector<std::string> options) {
        options.insert(options.end(), {"--view", "perspective", "--mode", "solid", "--size", "200x200", "--no-label",
                                       "--background", "000000"});
        const ProcessOutcome r = Render(square, options, "o.png");
        EXPECT_EQ(r.status, 0) << r.err;
        return Picture("o.png").Content(kBlack);
    };
    auto width = [](const PngPixels::Box& b) { return b.right < b.left ? 0 : b.right - b.left + 1; };
    auto height = [](const PngPixels::Box& b) { return b.right < b.left ? 0 : b.bottom - b.top + 1; };
    // From the side the square is an edge: hardly any rows.
    EXPECT_LE(height(drawn({"--distance", "200"})), 3);
    // From straight above it is a square, as tall as it is wide.
    const PngPixels::Box above = drawn({"--orbit", "0,90", "--distance", "200"});
    EXPECT_NEAR(width(above), 100 * (200 / 1.7) / 200, 2);  // 100 units at the projection scale
    EXPECT_NEAR(height(above), width(above), 2);
    // From below its back faces the eye and a solid view leaves it out.
    EXPECT_EQ(width(drawn({"--orbit", "0,-90", "--distance", "200"})), 0);
    // Turning it about the vertical axis by 90 degrees shows it edge on again.
    EXPECT_LE(width(drawn({"--orbit", "90,0", "--distance", "200"})), 3);
    // Twice as far, half as wide.
    const PngPixels::Box far = drawn({"--orbit", "0,90", "--distance", "400"});
    EXPECT_NEAR(width(far) * 2.0, width(above), 3);
}

TEST_F(RenderCameraTest, BackgroundAndLabel) {
    const std::string square = Write("square.obj", kFlatSquare);
    for (const char* view : {"top", "perspective"}) {
        SCOPED_TRACE(view);
        ASSERT_EQ(Render(square, {"--view", view, "--background", "#12ab3C"}, "with.png").status, 0);
        ASSERT_EQ(Render(square, {"--view", view, "--background", "12AB3C", "--no-label"}, "without.png").status, 0);
        const PngPixels with = Picture("with.png"), without = Picture("without.png");
        ASSERT_EQ(with.width, 500);
        EXPECT_EQ(with.At(with.width - 1, 1), 0x12AB3Cu);
        // The label's white letters sit in the top-left corner, and only there.
        int whiteWith = 0, whiteWithout = 0, differing = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                const bool corner = x < 80 && y < 14;
                if (corner && with.At(x, y) == kWhite) ++whiteWith;
                if (corner && without.At(x, y) == kWhite) ++whiteWithout;
                if (!corner && with.At(x, y) != without.At(x, y)) ++differing;
            }
        EXPECT_GT(whiteWith, 20);
        EXPECT_EQ(whiteWithout, 0);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(RenderCameraTest, WrongCameraOptionsGiveStatusTwoAndWriteNothing) {
    const std::string square = Write("square.obj", kFlatSquare);
    const std::vector<std::vector<std::string>> cases = {
        {"--view", "perspective", "--orbit", "30"},
        {"--view", "perspective", "--orbit", "30,x"},
        {"--view", "perspective", "--orbit", "nan,0"},
        {"--view", "top", "--orbit", "30,10"},
        {"--view", "back", "--distance", "100"},
        {"--view", "perspective", "--distance", "0"},
        {"--view", "perspective", "--distance", "-5"},
        {"--view", "perspective", "--distance", "inf"},
        {"--view", "top", "--background", "12345"},
        {"--view", "top", "--background", "12345g"},
        {"--view", "top", "--background"},
        {"--view", "top", "--fit", "--zoom", "200"},
    };
    for (const auto& options : cases) {
        SCOPED_TRACE(options[2] + " " + (options.size() > 3 ? options[3] : ""));
        const ProcessOutcome r = Render(square, options, "never.png");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(folder.File("never.png")));
    }
}

}  // namespace

TEST_F(RenderCameraTest, RefShowsTheModelsReferencePictureInTheFlatViewsOnly) {
    // A model, a 2 x 2 BMP of one red colour beside it, and the companion file
    // that puts it behind the top view, 100 units a pixel.
    const std::string model = Write("ship.obj", kFlatSquare);
    std::string bmp = std::string("BM") + std::string(4, '\0') + std::string(4, '\0');
    auto put32 = [&bmp](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 255);
    };
    bmp.resize(54 + 16, '\0');
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 24;
    for (size_t row = 0; row < 2; ++row)
        for (size_t x = 0; x < 2; ++x) {
            const size_t at = 54 + row * 8 + x * 3;
            bmp[at] = 0, bmp[at + 1] = 0, bmp[at + 2] = static_cast<char>(255);  // blue, green, red
        }
    Write("plan.bmp", bmp);
    Write("ship.obj.ref", "[top]\nimage = plan.bmp\ncentre = 0 0\nscale = 100\nopacity = 100\n");
    for (const char* view : {"top", "perspective"}) {
        SCOPED_TRACE(view);
        ASSERT_EQ(Render(model, {"--view", view, "--no-label"}, "plain.png").status, 0);
        ASSERT_EQ(Render(model, {"--view", view, "--no-label", "--ref"}, "ref.png").status, 0);
        const PngPixels plain = Picture("plain.png"), ref = Picture("ref.png");
        const bool top = std::string(view) == "top";
        // A corner of the 200 x 200 units around the origin, clear of the model's square.
        const uint32_t corner = ref.At(250 + 81, 160 - 79);
        EXPECT_EQ(corner == 0xFF0000, top);
        EXPECT_NE(plain.At(250 + 81, 160 - 79), 0xFF0000u);
    }
}
