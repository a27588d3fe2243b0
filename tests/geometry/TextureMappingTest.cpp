/*
 * Checks how texture coordinates are laid over selected polys and how that layout is painted into
 * a texture image. The mapping tests run MapTexture or MapCylindrical on a small mesh and read u,
 * v and the texture slot back from its polys, with scale, flip, mirror and rotate applied.
 * DrawTemplateLine is tried on a bare bitmap before PaintTemplate, which draws the marked polys
 * into a slot's image and saves it under the slot's name. The painting tests use real files in
 * /tmp, named by process id, and remove them again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "GeometryFixtures.h"
#include "geometry/TextureMapping.h"
#include "image/PcxFile.h"

using namespace geo_test;

namespace {

// A 64 x 64 square in z = 0, corners (0,0) (64,0) (64,64) (0,64), selected,
// with one texture slot.
std::unique_ptr<Model> Square(Selection& sel) {
    auto m = NewModel();
    AddVertex(*m, 0, 0, 0);
    AddVertex(*m, 64, 0, 0);
    AddVertex(*m, 64, 64, 0);
    AddVertex(*m, 0, 64, 0);
    AddPoly(*m, {0, 1, 2, 3});
    sel.SelectPoly(*m, 0, true);
    // Makes slot 0 the only one in use. The mapping calls also take -1, for no texture, but refuse
    // slot 1.
    m->textureCount = 1;
    std::strcpy(m->textures[0].name, "hull.pcx");
    return m;
}

// Copies only the corners in use, so a whole poly can be compared with one vector.
std::vector<float> U(const Poly& p) { return std::vector<float>(p.u, p.u + p.count); }
std::vector<float> V(const Poly& p) { return std::vector<float>(p.v, p.v + p.count); }

}  // namespace

TEST(MapTexture, PlanarWithItsOptions) {
    struct Case {
        const char* name;
        float su;
        bool flip, mirror, rotate;
        std::vector<float> u, v;
    };
    // Plain u rises with x while v falls as y rises, so corner (0, 0) gets u 0 and v 1. Flip turns
    // v over and mirror turns u over. Rotate makes u the plain v, and v one minus the plain u:
    // corner (64, 0) goes from (1, 1) to (1, 0). Scaling u by 2 lets it run on to 2 instead of
    // wrapping at 1.
    const Case cases[] = {
        {"plain", 1, false, false, false, {0, 1, 1, 0}, {1, 1, 0, 0}},
        {"flip", 1, true, false, false, {0, 1, 1, 0}, {0, 0, 1, 1}},
        {"mirror", 1, false, true, false, {1, 0, 0, 1}, {1, 1, 0, 0}},
        {"rotate", 1, false, false, true, {1, 1, 0, 0}, {1, 0, 0, 1}},
        {"rotate mirror flip", 1, true, true, true, {0, 0, 1, 1}, {0, 1, 1, 0}},
        {"u scale 2", 2, false, false, false, {0, 2, 2, 0}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Selection sel;
        auto m = Square(sel);
        ASSERT_EQ(m->MapTexture(sel, 0, TextureMapping::Planar, Axis::Z, c.su, 1, c.flip, c.mirror, c.rotate, false), 1);
        EXPECT_EQ(m->polys[0].texture, 0) << c.name;
        // A side of 64 gives a factor of 1/64, which a float holds exactly, so plain equality will
        // do.
        EXPECT_EQ(U(m->polys[0]), c.u) << c.name;
        EXPECT_EQ(V(m->polys[0]), c.v) << c.name;
    }
}

TEST(MapTexture, PlanarAlongTheOtherAxesAndFlatExtents) {
    Selection sel;
    auto m = Square(sel);
    // Seen along y or along x the square is flat in t = -z.
    m->MapTexture(sel, -1, TextureMapping::Planar, Axis::Y, 1, 1, false, false, false, false);
    EXPECT_EQ(m->polys[0].texture, -1);
    EXPECT_EQ(U(m->polys[0]), (std::vector<float>{0, 1, 1, 0}));
    // A flat extent has no width to divide by, so each corner gets 0.
    EXPECT_EQ(V(m->polys[0]), (std::vector<float>{0, 0, 0, 0}));
    // Seen along x, u comes from y: plain 0, 0, 1, 1, which mirror turns into 1, 1, 0, 0. Flip
    // works on a flat extent too and turns each v of 0 into 1.
    m->MapTexture(sel, 0, TextureMapping::Planar, Axis::X, 1, 1, true, true, false, false);
    EXPECT_EQ(U(m->polys[0]), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(V(m->polys[0]), (std::vector<float>{1, 1, 1, 1}));
}

TEST(MapTexture, PlanarExtentSearchStartsAtAHundredThousand) {
    // A square lying wholly beyond x = 100000: the search's starting minimum
    // is never beaten, so u runs from (150000 - 100000) / 50064 upwards.
    Selection sel;
    auto m = Square(sel);
    for (int v = 0; v < 4; ++v) m->verts.location[v].x += 150000;
    m->MapTexture(sel, 0, TextureMapping::Planar, Axis::Z, 1, 1, false, false, false, false);
    // Multiplying by a float factor can round differently from dividing 50000 by 50064 directly,
    // and the comparison below is exact.
    const float k = 1.0f / (150064.0f - 100000.0f);
    EXPECT_EQ(U(m->polys[0]), (std::vector<float>{50000.0f * k, 50064.0f * k, 50064.0f * k, 50000.0f * k}));
    // The y range starts at 0, well under the starting minimum, so v comes out as usual.
    EXPECT_EQ(V(m->polys[0]), (std::vector<float>{1, 1, 0, 0}));
}

TEST(MapTexture, AnExtentWiderThanTheLargestFloatMapsEveryCornerToItsLowEdge) {
    // From -3e38 to 3e38 the extent has no factor; the far corners once got
    // infinity times 0, a NaN that the writers would have spelled.
    Selection sel;
    auto m = Square(sel);
    // Both ends fit a float, whose limit is about 3.4e38, but their distance of 6e38 overflows to
    // infinity.
    m->verts.location[0].x = m->verts.location[3].x = -3e38f;
    m->verts.location[1].x = m->verts.location[2].x = 3e38f;
    m->MapTexture(sel, 0, TextureMapping::Planar, Axis::Z, 1, 1, false, false, false, false);
    EXPECT_EQ(U(m->polys[0]), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(V(m->polys[0]), (std::vector<float>{1, 1, 0, 0}));
}

TEST(MapTexture, StretchByCornerPosition) {
    struct Case {
        int corners;
        bool flip, mirror, rotate;
        std::vector<float> u, v;
    };
    // Stretch goes by a corner's number, not its position: corners 0 to 3 get (0,0), (1,0), (1,1)
    // and (0,1), and any later corner repeats (0,1). The options then act as they do for Planar,
    // so rotate gives corner 1, plain (1,0), the values (0,0).
    const Case cases[] = {
        {3, false, false, false, {0, 1, 1}, {0, 0, 1}},
        {6, false, false, false, {0, 1, 1, 0, 0, 0}, {0, 0, 1, 1, 1, 1}},
        {4, true, false, false, {0, 1, 1, 0}, {1, 1, 0, 0}},
        {4, false, true, false, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {4, false, false, true, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {4, true, true, true, {1, 1, 0, 0}, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        Selection sel;
        auto m = Square(sel);
        // The extra corners may lie on one spot, since their positions play no part.
        for (int k = 4; k < c.corners; ++k) AddVertex(*m, 1, 1, 0);
        Poly& p = m->polys[0];
        p.count = c.corners;
        for (int k = 0; k < c.corners; ++k) p.verts[k] = k;
        // Scales of 5 are passed, yet the expected values stay at 0 and 1: Stretch ignores them.
        m->MapTexture(sel, 0, TextureMapping::Stretch, Axis::Z, 5, 5, c.flip, c.mirror, c.rotate, false);
        EXPECT_EQ(U(p), c.u) << c.corners << c.flip << c.mirror << c.rotate;
        EXPECT_EQ(V(p), c.v) << c.corners << c.flip << c.mirror << c.rotate;
    }
}

TEST(MapTexture, SphericalSecondaryAndNone) {
    Selection sel;
    auto m = Square(sel);
    Poly& p = m->polys[0];
    // Values outside the 0 to 1 that an unscaled mapping gives, so any write to them would show.
    for (int k = 0; k < 4; ++k) p.u[k] = 7, p.v[k] = 8;
    m->MapTexture(sel, 0, TextureMapping::Spherical, Axis::Z, 1, 1, false, false, false, false);
    // Slot 0 was passed, but Spherical leaves the poly without a texture.
    EXPECT_EQ(p.texture, -1);
    m->MapTexture(sel, 0, TextureMapping::Planar, Axis::Z, 1, 1, false, false, false, true);
    // A secondary mapping sets the other slot number and leaves the first one alone.
    EXPECT_EQ(p.secondaryTexture, 0);
    EXPECT_EQ(p.texture, -1);
    m->MapTexture(sel, 0, TextureMapping::None, Axis::Z, 1, 1, false, false, false, false);
    EXPECT_EQ(p.texture, 0);
    // The 7s have outlasted three calls: neither Spherical, nor a secondary mapping, nor None
    // writes these coordinates. None still assigns the slot.
    EXPECT_EQ(U(p), (std::vector<float>{7, 7, 7, 7}));
    // A slot that is not in use is refused.
    EXPECT_EQ(m->MapTexture(sel, 1, TextureMapping::Planar, Axis::Z, 1, 1, false, false, false, false), 0);
    EXPECT_EQ(p.texture, 0);
}

TEST(MapCylindrical, AboutXWrapsOnceAboutZShowsHalvesAlike) {
    Selection sel;
    auto m = NewModel();
    // A cylinder round the x axis: rings in y and z.
    m->CreateCylinder(sel, 8, 1, 10, 10, 10, 0, 0, 0);
    for (int v = 0; v < m->verts.count; ++v) {
        Point& q = m->verts.location[v];
        // Exchanging x and y lays the cylinder's axis along x.
        q = Point(q.y, q.x, q.z);
    }
    m->textureCount = 1;
    m->MapCylindrical(sel, 0, Axis::X, 1, 1, false, false, false);
    // Each starts at the far end of the range, so only values read from corners can bring them to
    // 0 and 1.
    float lo = 1, hi = 0;
    for (int p = 0; p < m->polyCount; ++p)
        for (int k = 0; k < m->polys[p].count; ++k) {
            lo = std::min(lo, m->polys[p].u[k]);
            hi = std::max(hi, m->polys[p].u[k]);
        }
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 1.0f);
    EXPECT_EQ(m->polys[0].texture, 0);

    // About z, points opposite each other across the axis share u.
    Selection sel2;
    auto c = NewModel();
    AddVertex(*c, 10, 5, 0);
    AddVertex(*c, -10, -5, 0);
    AddVertex(*c, 10, -5, 4);
    AddPoly(*c, {0, 1, 2});
    sel2.SelectPoly(*c, 0, true);
    c->MapCylindrical(sel2, -1, Axis::Z, 1, 1, false, false, false);
    // The angle about z comes from the ratio y / x, in which the signs of (-10, -5) cancel:
    // corners 0 and 1 both have 26.6 degrees and corner 2 has -26.6. The range found is spread
    // over 0 to 1, giving u of 1, 1 and 0.
    EXPECT_EQ(c->polys[0].u[0], c->polys[0].u[1]);
    EXPECT_EQ(c->polys[0].u[0], 1.0f);
    EXPECT_EQ(c->polys[0].u[2], 0.0f);
    EXPECT_EQ(V(c->polys[0]), (std::vector<float>{0, 0, 1}));
}

TEST(MapCylindrical, AngleAndHeightForEachAxisWithTheOptions) {
    // Three corners a quarter turn apart about the axis (angles 45, 0 and -45
    // degrees) at heights 0, 2 and 4.  About z and y the middle corner lies
    // on x = 0, where the angle is taken as 0 rather than a right angle.
    struct Case {
        const char* name;
        Axis axis;
        Point corners[3];
        float su, sv;
        bool flip, mirror, rotate;
        std::vector<float> u, v;
    };
    // Mirror turns u over within its scaled range, 2, 1, 0 becoming 0, 1, 2, and flip does the
    // same to v, 0, 1.5, 3 becoming 3, 1.5, 0. Under rotate each keeps its own scale as they
    // change places: u takes the heights up to 3 and v the angles up to 2. The turn that rotate
    // gives the angles cancels the one from mirror, so v reads 2, 1, 0.
    const Case cases[] = {
        {"about z", Axis::Z, {{1, 1, 0}, {0, 5, 2}, {-1, 1, 4}}, 1, 1, false, false, false, {1, 0.5f, 0}, {0, 0.5f, 1}},
        {"about y", Axis::Y, {{1, 0, 1}, {0, 2, 5}, {-1, 4, 1}}, 1, 1, false, false, false, {1, 0.5f, 0}, {0, 0.5f, 1}},
        {"about x", Axis::X, {{0, 1, 1}, {2, 1, 0}, {4, 1, -1}}, 1, 1, false, false, false, {1, 0.5f, 0}, {0, 0.5f, 1}},
        {"flip mirror", Axis::Z, {{1, 1, 0}, {0, 5, 2}, {-1, 1, 4}}, 2, 3, true, true, false, {0, 1, 2}, {3, 1.5f, 0}},
        {"rotate mirror", Axis::Y, {{1, 0, 1}, {0, 2, 5}, {-1, 4, 1}}, 2, 3, false, true, true, {0, 1.5f, 3}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        Selection sel;
        auto m = NewModel();
        for (const Point& q : c.corners) m->verts.Add(q);
        AddPoly(*m, {0, 1, 2});
        sel.SelectPoly(*m, 0, true);
        // Called through MapTexture, so its hand-over to the cylindrical mapping is covered as
        // well.
        ASSERT_EQ(m->MapTexture(sel, -1, TextureMapping::Cylindrical, c.axis, c.su, c.sv, c.flip, c.mirror, c.rotate,
                                false),
                  1);
        for (int k = 0; k < 3; ++k) {
            // Arctangents are not exact in floating point, hence the tolerance.
            EXPECT_NEAR(m->polys[0].u[k], c.u[k], 1e-6) << c.name << " corner " << k;
            EXPECT_NEAR(m->polys[0].v[k], c.v[k], 1e-6) << c.name << " corner " << k;
        }
    }
}

TEST(DrawTemplateLine, StepsAndRefusals) {
    Bitmap image;
    std::vector<uint8_t> white(16 * 8, 255);
    image.SetIndexed(16, 8, white.data());
    // Lists the pixels of value 0 row by row, then paints the image white again. Each check thus
    // sees only the lines drawn since the last call.
    const auto drawn = [&] {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                if (image.indexed[y * 16 + x] == 0) out.emplace_back(x, y);
        std::fill_n(image.WritableIndexed(), 128, 255);
        return out;
    };
    DrawTemplateLine(image, 0, 0, 3, 0);  // stops before its end point
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
    // The length is 4.24, so points fall at 0, 0.71, 1.41, 2.12 and 2.83 and truncate to 0, 0, 1,
    // 2 and 2. Some pixels are hit twice, and (3, 3) is not reached.
    DrawTemplateLine(image, 0, 0, 3, 3);  // steps of 0.71 along each axis, truncated
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
    DrawTemplateLine(image, 16, 0, 16, 8);  // on the right edge: outside the image
    EXPECT_TRUE(drawn().empty());
    // A line with an end outside is dropped whole, not clipped, or the 16 pixels of row 0 would
    // show. The third call below has no length and so no direction to step in.
    DrawTemplateLine(image, 0, 0, 17, 0);  // an end beyond the width
    DrawTemplateLine(image, -1, 0, 3, 0);
    DrawTemplateLine(image, 2, 2, 2, 2);
    EXPECT_TRUE(drawn().empty());
}

TEST(PaintTemplate, DrawsTheLayoutAndWritesTheFile) {
    char name[32];
    std::snprintf(name, sizeof name, "/tmp/qtpl%d.pcx", static_cast<int>(getpid()));
    Selection sel;
    auto m = Square(sel);
    std::strcpy(m->textures[0].name, name);
    // The slot's name is an absolute path in /tmp, so /tmp has to be the model's folder for the
    // file to count as the model's own.
    m->textureSource.modelFolder = "/tmp";
    std::vector<uint8_t> white(256 * 256, 255);
    m->textures[0].image.SetIndexed(256, 256, white.data());
    ASSERT_EQ(m->PaintTemplate(0, Axis::Z), 1);

    PcxFile pcx;
    ASSERT_EQ(pcx.Load(name), PcxFile::kOk);
    // Removed as soon as it is loaded, so the existence check at the end can tell that the later
    // calls wrote nothing.
    std::filesystem::remove(name);
    ASSERT_EQ(pcx.width, 256);
    ASSERT_TRUE(pcx.indexed);
    int drawn = 0;
    for (int i = 0; i < 256 * 256; ++i) drawn += pcx.indexed[i] == 0;
    // The square fills the image, so its other two edges fall on row and column 256, one past the
    // last pixel. The top row and left column share pixel (0, 0), hence 256 + 255.
    EXPECT_EQ(drawn, 256 + 255);  // the top row and the left column only
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pcx.indexed[i], 0);
        EXPECT_EQ(pcx.indexed[i * 256], 0);
    }

    // No marked poly, or a layout without extent: nothing drawn or written.
    m->polys[0].selected = 0;
    EXPECT_EQ(m->PaintTemplate(0, Axis::Z), 0);
    m->polys[0].selected = 1;
    EXPECT_EQ(m->PaintTemplate(0, Axis::Y), 0);  // along y the square is flat in t
    EXPECT_FALSE(std::filesystem::exists(name));
    // Slot 1 is not in use.
    EXPECT_EQ(m->PaintTemplate(1, Axis::Z), 0);
}

// The texture's name comes from the model file: it may lead anywhere, and
// only a file inside the model's folder is written.
TEST(PaintTemplate, WritesOnlyInsideTheModelsFolder) {
    namespace fs = std::filesystem;
    // Short, so that the absolute name fits a slot's name.
    const fs::path root = "/tmp/qt" + std::to_string(getpid());
    // A run that broke off earlier under the same process id may have left its tree behind.
    fs::remove_all(root);
    fs::create_directories(root / "model" / "maps");
    fs::create_directories(root / "outside");
    auto plant = [](const fs::path& p) { std::ofstream(p) << "victim"; };
    plant(root / "outside" / "victim.pcx");
    plant(root / "model" / "hull.pcx");  // the images the slots were read from
    plant(root / "model" / "maps" / "hull.pcx");
    // The link's own name lies inside the folder and only its target lies outside, so comparing
    // names alone would let this case through.
    fs::create_symlink(root / "outside" / "victim.pcx", root / "model" / "link.pcx");
    struct Case {
        std::string name;
        int result;
    };
    const Case cases[] = {
        {"hull.pcx", 1},
        {"maps/hull.pcx", 1},
        {"../outside/victim.pcx", Model::kTemplateNotWritten},
        {(root / "outside" / "victim.pcx").string(), Model::kTemplateNotWritten},
        {"link.pcx", Model::kTemplateNotWritten},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Selection sel;
        auto m = Square(sel);
        // strcpy below does not check lengths; strictly less leaves room for the closing zero.
        ASSERT_LT(k.name.size(), static_cast<size_t>(kNameSize));
        std::strcpy(m->textures[0].name, k.name.c_str());
        m->textureSource.modelFolder = (root / "model").string();
        std::vector<uint8_t> white(16 * 16, 255);
        m->textures[0].image.SetIndexed(16, 16, white.data());
        EXPECT_EQ(m->PaintTemplate(0, Axis::Z), k.result);
        // Read again after each case, so a write that reached the outside file by any of the names
        // is traced to that case.
        std::ifstream in(root / "outside" / "victim.pcx");
        std::string text;
        in >> text;
        EXPECT_EQ(text, "victim");
    }
    PcxFile written;
    // Both files were planted as plain text, so loading as PCX shows that they were really
    // overwritten.
    EXPECT_EQ(written.Load((root / "model" / "hull.pcx").c_str()), PcxFile::kOk);
    EXPECT_EQ(written.Load((root / "model" / "maps" / "hull.pcx").c_str()), PcxFile::kOk);
    // A model that has no folder yet names nothing of its own.
    Selection sel;
    auto m = Square(sel);
    std::strcpy(m->textures[0].name, "hull.pcx");
    std::vector<uint8_t> white(16 * 16, 255);
    m->textures[0].image.SetIndexed(16, 16, white.data());
    // Without a folder even the plain name that succeeded above is refused.
    EXPECT_EQ(m->PaintTemplate(0, Axis::Z), Model::kTemplateNotWritten);
    fs::remove_all(root);
}

TEST(PaintTemplate, DrawsIntoATrueColourSlotButNeverWritesPcxUnderItsName) {
    char name[32];
    std::snprintf(name, sizeof name, "/tmp/qtpl%d.png", static_cast<int>(getpid()));
    const std::string original = "not really a png, but the user's bytes";
    {
        std::FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(original.c_str(), f);
        std::fclose(f);
    }
    Selection sel;
    auto m = Square(sel);
    std::strcpy(m->textures[0].name, name);
    std::vector<uint8_t> white(64 * 64, 255);
    m->textures[0].image.SetIndexed(64, 64, white.data());
    // The name ends in .png while the template is saved as PCX, so the file has to stay as it is.
    EXPECT_EQ(m->PaintTemplate(0, Axis::Z), 0);
    EXPECT_EQ(m->textures[0].image.indexed[0], 0) << "the layout is drawn all the same";
    // Larger than the planted text, so added bytes would show up in the comparison as well as
    // changed ones.
    char back[64] = {};
    std::FILE* f = std::fopen(name, "rb");
    ASSERT_NE(f, nullptr);
    const size_t got = std::fread(back, 1, sizeof back - 1, f);
    std::fclose(f);
    std::filesystem::remove(name);
    EXPECT_EQ(std::string(back, got), original);
}
