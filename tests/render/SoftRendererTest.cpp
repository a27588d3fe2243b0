#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "image/Color.h"
#include "model/Model.h"
#include "platform/PaneHost.h"
#include "render/SoftRenderer.h"
#include "render/VideoMemory.h"

namespace {

struct Corner {
    float x, y;
    float u = 0, v = 0;
    float rhw = 1.0f;
    int diffuse = 255;
    int highlight = 0;
};

class SoftRendererTest : public ::testing::Test {
protected:
    std::unique_ptr<Model> model = std::make_unique<Model>();
    RecordingPaneHost host;
    PaletteState palette;
    VideoMemory video{palette, &host};
    SoftRenderer renderer{&video, palette};

    // A surface and viewport of w x h at `depth` bits, cleared to a blue
    // background, the shade table built in its format, smooth shading on.
    void Start(int w, int h, int depth, Shading shading = Shading::Smooth) {
        ASSERT_TRUE(video.SetMode(w, h, depth));
        palette.InstallStandard();
        renderer.SetViewport(0, 0, w, h, 2.0);
        video.SetBackground(20, 20, 150);
        video.Clear();
        RenderState state;
        state.shading = shading;
        renderer.SetState(state);
        ASSERT_TRUE(renderer.BeginFrame());
        renderer.SetVertices(model.get());
    }

    // A poly through new vertices at the corners, listed in the given order.
    Poly Make(std::initializer_list<Corner> corners, uint32_t colour = 0xFF0000) {
        Poly p;
        p.colour = colour;
        for (const Corner& c : corners) {
            const int i = model->verts.Add(Point(0, 0, 0));
            model->verts.screen[i] = Point(c.x, c.y, 0);
            model->verts.rhw[i] = c.rhw;
            model->verts.diffuse[i] = c.diffuse;
            model->verts.highlight[i] = c.highlight;
            p.verts[p.count] = i;
            p.u[p.count] = c.u;
            p.v[p.count] = c.v;
            ++p.count;
        }
        return p;
    }

    // An axis-aligned rectangle listed clockwise on the screen (y down).
    Poly Rect(float l, float t, float r, float b, float u0 = 0, float u1 = 0, float rhw = 1.0f, int diffuse = 255) {
        return Make({{l, t, u0, 0, rhw, diffuse}, {r, t, u1, 0, rhw, diffuse}, {r, b, u1, 0, rhw, diffuse},
                     {l, b, u0, 0, rhw, diffuse}});
    }

    int AddTexture(int w, int h, const std::vector<uint8_t>& texels) {
        const int slot = model->textureCount++;
        model->textures[slot].image.SetIndexed(w, h, texels.data());
        return slot;
    }

    uint32_t At(int x, int y) {
        const SurfaceImage img = video.Image();
        const int bytes = img.bitsPerPixel / 8;
        uint32_t v = 0;
        for (int b = 0; b < bytes; ++b) v |= uint32_t(img.bits[y * img.pitch + x * bytes + b]) << (8 * b);
        return v;
    }
    double Depth(int x, int y) { return renderer.Depth(x, y); }
    uint32_t Shade(int level, int index) const { return palette.shade_table[level][index]; }
    uint8_t IndexOf(uint32_t colour) const { return palette.InverseIndex(Color(colour)); }
};

}  // namespace

TEST_F(SoftRendererTest, CoversCeilingRowsAndColumnsOfAClockwisePolygon) {
    Start(8, 6, 32);
    const uint32_t bg = video.Background();
    EXPECT_EQ(renderer.DrawPoly(Rect(0.5f, 0.5f, 4.5f, 3.2f)), 1);
    const uint32_t red = Shade(64, IndexOf(0xFF0000));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool in = x >= 1 && x <= 4 && y >= 1 && y <= 3;
            ASSERT_EQ(At(x, y), in ? red : bg) << x << "," << y;
        }
}

TEST_F(SoftRendererTest, EqualCeilingsAndCounterClockwiseDrawNothing) {
    Start(8, 6, 32);
    const std::vector<uint8_t> before(video.Image().bits, video.Image().bits + 6 * video.GetPitch());
    // All corners share the ceiling 3.
    EXPECT_EQ(renderer.DrawPoly(Make({{1, 2.2f}, {6, 2.5f}, {3, 2.9f}})), 1);
    // The rectangle of the previous test, listed the other way round.
    EXPECT_EQ(renderer.DrawPoly(Make({{0.5f, 0.5f}, {0.5f, 3.2f}, {4.5f, 3.2f}, {4.5f, 0.5f}})), 1);
    EXPECT_EQ(std::memcmp(before.data(), video.Image().bits, before.size()), 0);
    EXPECT_EQ(Depth(2, 2), -1000000.0);
}

TEST_F(SoftRendererTest, SpanLeftOfTheViewportLandsInPlaceInEveryPixelWidth) {
    for (int depth : {8, 16, 24, 32}) {
        model = std::make_unique<Model>();
        Start(8, 4, depth);
        // Texels 1..8 across; u runs so that pixel column c shows texel c + 3.
        const int tex = AddTexture(8, 1, {1, 2, 3, 4, 5, 6, 7, 8});
        const std::vector<uint8_t> before(video.Image().bits, video.Image().bits + 4 * video.GetPitch());
        Poly textured = Rect(-3, 0.5f, 4, 1.5f, 0.5f / 8, 7.5f / 8);
        textured.texture = tex;
        Poly plain = Rect(-3, 1.5f, 4, 2.5f);
        ASSERT_EQ(renderer.DrawPoly(textured), 1);
        ASSERT_EQ(renderer.DrawPoly(plain), 1);
        std::vector<uint8_t> expected = before;
        const int bytes = video.GetBytesPerPixel();
        auto put = [&](int x, int y, uint32_t v) {
            for (int b = 0; b < bytes; ++b) expected[y * video.GetPitch() + x * bytes + b] = uint8_t(v >> (8 * b));
        };
        for (int x = 0; x < 4; ++x) {
            put(x, 1, Shade(64, x + 4));
            put(x, 2, Shade(64, IndexOf(0xFF0000)));
        }
        EXPECT_EQ(std::memcmp(expected.data(), video.Image().bits, expected.size()), 0) << depth << " bits";
        EXPECT_EQ(Depth(0, 1), 1.0);
        EXPECT_EQ(Depth(4, 1), -1000000.0);
        renderer.EndFrame();
    }
}

TEST_F(SoftRendererTest, SameDepthKeepsTheFirstPolygonButNotForTheSecondLayer) {
    Start(6, 4, 32);
    ASSERT_EQ(renderer.DrawPoly(Rect(0, 0, 6, 4, 0, 0, 0.5f)), 1);
    const uint32_t red = Shade(64, IndexOf(0xFF0000));
    Poly green = Rect(0, 0, 6, 4, 0, 0, 0.5f);
    green.colour = 0x00FF00;
    ASSERT_EQ(renderer.DrawPoly(green), 1);
    EXPECT_EQ(At(2, 2), red);

    // Main layer and second layer at the same depth: the second one shows.
    const int tex = AddTexture(1, 1, {5});
    Poly layered = Rect(0, 0, 6, 4, 0, 0, 0.75f);
    layered.colour = 0x00FF00;
    layered.secondaryTexture = tex;
    ASSERT_EQ(renderer.DrawPoly(layered), 1);
    EXPECT_EQ(At(2, 2), Shade(64, 5));
    EXPECT_EQ(Depth(2, 2), 0.75);

    // Nearer still wins in the first pass.
    Poly nearer = Rect(0, 0, 3, 4, 0, 0, 0.9f);
    ASSERT_EQ(renderer.DrawPoly(nearer), 1);
    EXPECT_EQ(At(1, 1), red);
    EXPECT_EQ(At(4, 1), Shade(64, 5));
}

TEST_F(SoftRendererTest, KeyedTexelZeroIsNeitherWrittenNorDepthTested) {
    Start(8, 3, 32, Shading::Flat);
    const uint32_t bg = video.Background();
    const int tex = AddTexture(2, 1, {0, 7});
    // u' runs 0..8 over 8 columns: texel column = x & 1.
    Poly keyed = Rect(0, 0, 8, 3, 0, 4, 1.0f, 128);
    keyed.texture = tex;
    keyed.flags = PolyFlag::Transparent;
    ASSERT_EQ(renderer.DrawPoly(keyed), 1);
    // Smooth light even with smooth shading off: diffuse 128 is level 32.
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(x, 1), (x & 1) ? Shade(32, 7) : bg) << x;
        EXPECT_EQ(Depth(x, 1), (x & 1) ? 1.0 : -1000000.0) << x;
    }
}

TEST_F(SoftRendererTest, AdditiveBrightensAndNeverDarkens) {
    Start(4, 3, 32);
    // A background of red 100, green 200, blue 50.
    video.SetBackground(100, 200, 50);
    video.Clear();
    // Texels: black, pure red (249), near white (16), navy (4).
    const int tex = AddTexture(4, 1, {0, 249, 16, 4});
    Poly glow = Rect(0, 0, 4, 3, 0, 1);
    glow.texture = tex;
    glow.flags = PolyFlag::Translucent;
    ASSERT_EQ(renderer.DrawPoly(glow), 1);
    EXPECT_EQ(At(0, 1), 0x64C832u);  // black adds nothing
    EXPECT_EQ(At(1, 1), 0xFFC832u);  // red capped at 255
    EXPECT_EQ(At(2, 1), 0xFFFFFFu);
    EXPECT_EQ(At(3, 1), 0x64C8B2u);  // 50 + 128
    EXPECT_EQ(Depth(0, 1), -1000000.0);
    EXPECT_EQ(Depth(1, 1), 1.0);

    // Untextured: the poly colour's index is added; black changes nothing.
    Poly black = Rect(0, 0, 4, 3, 0, 0, 2.0f);
    black.colour = 0x000000;
    black.flags = PolyFlag::Translucent;
    ASSERT_EQ(renderer.DrawPoly(black), 1);
    EXPECT_EQ(At(0, 1), 0x64C832u);
}

TEST_F(SoftRendererTest, LuminousIsLitWhenUntexturedAndFullWhenTextured) {
    Start(4, 4, 32);
    // Diffuse 128 at every corner: shade 128 * 64 / 255 = 32.1, level 32.
    Poly plain = Rect(0, 0, 4, 2, 0, 0, 1.0f, 128);
    plain.flags = PolyFlag::Luminous;
    ASSERT_EQ(renderer.DrawPoly(plain), 1);
    EXPECT_EQ(At(1, 1), Shade(32, IndexOf(0xFF0000)));
    const int tex = AddTexture(1, 1, {9});
    Poly textured = Rect(0, 2, 4, 4, 0, 0, 1.0f, 128);
    textured.texture = tex;
    textured.flags = PolyFlag::Luminous;
    ASSERT_EQ(renderer.DrawPoly(textured), 1);
    EXPECT_EQ(At(1, 3), Shade(64, 9));
}

TEST_F(SoftRendererTest, FlatLevelFromTheHighlightClampsAt127) {
    Start(6, 2, 32);
    struct Case {
        int shade, highlight, level;
    };
    const Case cases[] = {{255, 255, 127}, {255, 0, 64}, {128, 0, 32}, {10, 51, 77}};
    int x = 0;
    for (const Case& c : cases) {
        Poly p = Rect(float(x), 0, float(x + 1), 2, 0, 0, 1.0f, 0);
        p.flags = PolyFlag::FlatShaded;
        p.shade = c.shade;
        p.highlight = c.highlight;
        ASSERT_EQ(renderer.DrawPoly(p), 1);
        EXPECT_EQ(At(x, 1), Shade(c.level, IndexOf(0xFF0000))) << c.shade << "/" << c.highlight;
        ++x;
    }
    // Flat and Luminous together ignore the poly's level.
    Poly lum = Rect(4, 0, 5, 2, 0, 0, 1.0f, 0);
    lum.flags = PolyFlag::FlatShaded | PolyFlag::Luminous;
    lum.shade = 10;
    ASSERT_EQ(renderer.DrawPoly(lum), 1);
    EXPECT_EQ(At(4, 1), Shade(64, IndexOf(0xFF0000)));
}

TEST_F(SoftRendererTest, SmoothLightStepsAcrossTheSpan) {
    Start(16, 2, 32);
    // Diffuse 0 on the left, 255 on the right: the level rises 4 per pixel.
    Poly p = Make({{0, 0, 0, 0, 1, 0}, {16, 0, 0, 0, 1, 255}, {16, 2, 0, 0, 1, 255}, {0, 2, 0, 0, 1, 0}});
    ASSERT_EQ(renderer.DrawPoly(p), 1);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(At(x, 1), Shade(4 * x, IndexOf(0xFF0000))) << x;
}

TEST_F(SoftRendererTest, TextureOfSixtyFourByThirtyTwoRepeatsTwice) {
    Start(128, 2, 32);
    std::vector<uint8_t> texels(64 * 32);
    for (int row = 0; row < 32; ++row)
        for (int col = 0; col < 64; ++col) texels[row * 64 + col] = uint8_t(1 + col);
    Poly p = Rect(0, 0, 128, 2, 0, 2);
    p.texture = AddTexture(64, 32, texels);
    ASSERT_EQ(renderer.DrawPoly(p), 1);
    for (int x = 0; x < 128; ++x) ASSERT_EQ(At(x, 1), Shade(64, 1 + (x % 64))) << x;
}

// The wrap takes sizes to be powers of two.  A width of 48 repeats every 64
// texels, reads columns 0-15 twice and 32-47 twice on the way, never 16-31,
// and never a texel outside the image.
TEST_F(SoftRendererTest, TextureOfAnotherSizeRepeatsByTheNextPowerOfTwo) {
    Start(128, 2, 32);
    std::vector<uint8_t> texels(48 * 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 48; ++col) texels[row * 48 + col] = uint8_t(1 + col);
    Poly p = Rect(0, 0, 128, 2, 0, 128.0f / 48);
    p.texture = AddTexture(48, 3, texels);
    ASSERT_EQ(renderer.DrawPoly(p), 1);
    const int runStart[4] = {0, 0, 32, 32};
    for (int x = 0; x < 128; ++x) {
        const int column = runStart[(x % 64) / 16] + x % 16;
        ASSERT_EQ(At(x, 1), Shade(64, 1 + column)) << x;
    }
}

TEST_F(SoftRendererTest, PerspectiveTexturingDividesByRhw) {
    Start(8, 2, 32);
    std::vector<uint8_t> texels(8);
    for (int i = 0; i < 8; ++i) texels[i] = uint8_t(10 + i);
    // The right side is twice as far: texture columns crowd towards it.
    Poly p = Make({{0, 0, 0, 0, 1.0f}, {8, 0, 1, 0, 0.5f}, {8, 2, 1, 0, 0.5f}, {0, 2, 0, 0, 1.0f}});
    p.texture = AddTexture(8, 1, texels);
    ASSERT_EQ(renderer.DrawPoly(p), 1);
    for (int x = 0; x < 8; ++x) {
        const double rhw = 1.0 - x * 0.5 / 8, u = (8.0 * 0.5 * x / 8) / rhw;
        EXPECT_EQ(At(x, 1), Shade(64, 10 + int(u))) << x;
    }
}

TEST_F(SoftRendererTest, HugePolygonsNearTheEyeStayInsideEverything) {
    // Larger than the nominal span table and span buffer.
    Start(1300, 1100, 32);
    const uint32_t red = Shade(64, IndexOf(0xFF0000));
    ASSERT_EQ(renderer.DrawPoly(Rect(-1e7f, -1e7f, 1e7f, 1e7f)), 1);
    for (int y : {0, 549, 1099})
        for (int x : {0, 650, 1299}) ASSERT_EQ(At(x, y), red);
    // Corners near the end of the float range, textured, with a skewed edge.
    const int tex = AddTexture(2, 2, {1, 2, 3, 4});
    Poly wild = Make({{-3e30f, -2e30f, 0, 0, 2.0f}, {3e38f, -1e5f, 9e9f, 0, 2.0f}, {2e7f, 3e30f, 0, 5e9f, 2.0f}});
    wild.texture = tex;
    EXPECT_EQ(renderer.DrawPoly(wild), 1);
    // Corners that are not numbers draw nothing.
    EXPECT_EQ(renderer.DrawPoly(Make({{NAN, 0}, {5, 0}, {5, 5}})), 1);
    Poly inf = Make({{0, 0, 0, 0, INFINITY}, {1e20f, 0, 1, 0, 0}, {0, 1e20f, 0, 1, INFINITY}});
    inf.texture = tex;
    EXPECT_EQ(renderer.DrawPoly(inf), 1);
}

TEST_F(SoftRendererTest, ViewportLargerThanTheSurfaceIsCut) {
    Start(10, 10, 16);
    renderer.EndFrame();
    renderer.SetViewport(0, 0, 40, 40, 2.0);
    ASSERT_TRUE(renderer.BeginFrame());
    EXPECT_EQ(renderer.DrawPoly(Rect(-5, -5, 45, 45)), 1);
    EXPECT_EQ(At(9, 9), Shade(64, IndexOf(0xFF0000)));
    // A smaller viewport in the middle of the frame clips to itself at once.
    renderer.SetViewport(0, 0, 3, 2, 2.0);
    Poly nearer = Rect(-5, -5, 45, 45, 0, 0, 2.0f);
    nearer.colour = 0x00FF00;
    EXPECT_EQ(renderer.DrawPoly(nearer), 1);
    EXPECT_EQ(At(2, 1), Shade(64, IndexOf(0x00FF00)));
    EXPECT_EQ(At(3, 1), Shade(64, IndexOf(0xFF0000)));
    EXPECT_EQ(At(2, 2), Shade(64, IndexOf(0xFF0000)));
}

TEST_F(SoftRendererTest, NothingIsDrawnWithoutAFrameOrWithBadCorners) {
    Start(4, 4, 32);
    Poly ok = Rect(0, 0, 4, 4);
    renderer.EndFrame();
    EXPECT_FALSE(renderer.InFrame());
    EXPECT_EQ(renderer.DrawPoly(ok), 0);
    ASSERT_TRUE(renderer.BeginFrame());
    Poly bad = ok;
    bad.verts[2] = model->verts.count;  // not a vertex of the model
    EXPECT_EQ(renderer.DrawPoly(bad), 0);
    bad = ok;
    bad.count = 9;
    EXPECT_EQ(renderer.DrawPoly(bad), 0);
    EXPECT_EQ(renderer.DrawPoly(ok), 1);

    VideoMemory blank(palette, nullptr);
    SoftRenderer idle(&blank, palette);
    idle.SetViewport(0, 0, 4, 4, 2.0);
    EXPECT_FALSE(idle.BeginFrame());
    idle.SetVertices(model.get());
    EXPECT_EQ(idle.DrawPoly(ok), 0);
}

TEST_F(SoftRendererTest, DepthHoldsAcrossTheBufferAndEachFrameStartsCleared) {
    // Wider and taller than one stretch of the depth buffer in each
    // direction, with a poly that ends short of the viewport's edges.
    Start(150, 20, 32);
    const uint32_t red = Shade(64, IndexOf(0xFF0000)), green = Shade(64, IndexOf(0x00FF00));
    ASSERT_EQ(renderer.DrawPoly(Rect(10, 2, 140, 17, 0, 0, 0.5f)), 1);
    Poly farther = Rect(0, 0, 150, 20, 0, 0, 0.25f);
    farther.colour = 0x00FF00;
    ASSERT_EQ(renderer.DrawPoly(farther), 1);
    for (int y : {0, 2, 7, 8, 16, 17, 19})
        for (int x : {0, 9, 10, 63, 64, 127, 128, 139, 140, 149}) {
            const bool in = x >= 10 && x < 140 && y >= 2 && y < 17;
            ASSERT_EQ(At(x, y), in ? red : green) << x << "," << y;
            ASSERT_EQ(Depth(x, y), in ? 0.5 : 0.25) << x << "," << y;
        }
    // The next frame forgets every depth, so the farther poly now wins.
    renderer.EndFrame();
    video.Clear();
    ASSERT_TRUE(renderer.BeginFrame());
    for (int x : {0, 64, 149}) EXPECT_EQ(Depth(x, 8), -1000000.0) << x;
    ASSERT_EQ(renderer.DrawPoly(farther), 1);
    for (int x : {10, 64, 139}) EXPECT_EQ(At(x, 8), green) << x;
    // So does a new viewport of the same size in the middle of a frame.
    renderer.SetViewport(0, 0, 150, 20, 2.0);
    EXPECT_EQ(Depth(64, 8), -1000000.0);
    ASSERT_EQ(renderer.DrawPoly(Rect(10, 2, 140, 17, 0, 0, 0.1f)), 1);
    EXPECT_EQ(At(64, 8), red);
}
