// The four pane pictures of one fixed model, pixel for pixel, in every
// drawing mode and on every screen depth.  The checksums were taken from the
// drawing code before it was made faster; any change to a single pixel of
// any pane shows up here.
//
// The expected pictures themselves are kept as PNG files named after their
// checksums in tests/data/panes.  A picture whose checksum differs is written
// into pane-checksums/ of the build folder, beside a copy of the expected one,
// and the failure names the first pixel where they part.  An expected file
// serves only when its own pixels give the stored checksum (checked by a test
// of its own), so a file can never stand in for a changed expectation; with
// QUARN_WRITE_PANE_PICTURES=FOLDER the test writes every picture that matches
// its checksum into FOLDER, which is how the files are made again.

#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <cinttypes>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "views/PaintPanes.h"
#include "views/PaneLayout.h"
#include "document/UnusedVerts.h"

namespace {

namespace fs = std::filesystem;

// FNV-1a over the pixel words: cheap, and any one changed pixel changes it.
uint64_t Checksum(const uint32_t* p, size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

uint64_t Checksum(const PanePicture& picture) {
    return Checksum(picture.Pixels(), static_cast<size_t>(picture.Width()) * picture.Height());
}

std::string Hex(uint64_t sum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, sum);
    return text;
}

fs::path ExpectedPicturePath(uint64_t sum) {
    return fs::path(QUARN_SOURCE_DIR) / "tests" / "data" / "panes" / (Hex(sum) + ".png");
}

// A PNG file as pixels 0x00RRGGBB, the layout of PanePicture; false when it
// cannot be read.
bool ReadPicture(const fs::path& path, int& width, int& height, std::vector<uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}

std::string Colour(uint32_t pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(pixel & 0xFFFFFF));
    return text;
}

// A file name from a scenario and pane name: letters and digits, the rest dashes.
std::string Stem(const std::string& scenario, const std::string& pane) {
    std::string stem;
    for (char c : scenario + "-" + pane) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return stem;
}

// What a picture that missed its checksum looks like next to the expected
// one: both written as PNG into pane-checksums/ of the build folder, and the
// first pixel where they part.
std::string Difference(const PanePicture& got, uint64_t expected, const std::string& stem) {
    const fs::path folder = fs::current_path() / "pane-checksums";
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path gotPath = folder / (stem + ".got.png");
    std::string text = WritePng(got, gotPath.string()) ? "got " + gotPath.string() : "got (not written)";
    int w = 0, h = 0;
    std::vector<uint32_t> want;
    const fs::path source = ExpectedPicturePath(expected);
    if (!ReadPicture(source, w, h, want))
        return text + "; no expected picture " + source.string() + " (QUARN_WRITE_PANE_PICTURES makes it)";
    if (Checksum(want.data(), want.size()) != expected)
        return text + "; " + source.string() + " does not give the expected checksum itself";
    const fs::path wantPath = folder / (stem + ".expected.png");
    fs::copy_file(source, wantPath, fs::copy_options::overwrite_existing, error);
    text += ", expected " + (error ? source.string() : wantPath.string());
    if (w != got.Width() || h != got.Height())
        return text + "; sizes differ: " + std::to_string(got.Width()) + " x " + std::to_string(got.Height()) +
               ", expected " + std::to_string(w) + " x " + std::to_string(h);
    size_t differing = 0, first = want.size();
    for (size_t i = 0; i < want.size(); ++i)
        if (got.Pixels()[i] != want[i]) {
            if (!differing++) first = i;
        }
    if (!differing) return text + "; the pixels are the same";
    const int x = static_cast<int>(first % static_cast<size_t>(w)), y = static_cast<int>(first / static_cast<size_t>(w));
    return text + "; " + std::to_string(differing) + " pixels differ, the first at (" + std::to_string(x) + ", " +
           std::to_string(y) + "): " + Colour(got.Pixels()[first]) + ", expected " + Colour(want[first]);
}

struct Scenario {
    const char* name;
    RenderMode mode;       // of the perspective pane
    int zoomPercent;
    int screenBits;        // of the perspective pane's display surface
    bool vertexNormals;
    EditMode editMode;
    double cameraDistance;  // 0: where the pane starts; small values are kept out
    uint64_t expected[kPaneCount];
};

// What the panes showed before the repaint was made faster.
const Scenario kScenarios[] = {
    {"wireframe", RenderMode::Wireframe, 100, 32, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0x2f8f057ddf953ed4ull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"sketch", RenderMode::Sketch, 100, 32, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0x606fa3956c6d2ec3ull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"solid", RenderMode::Solid, 100, 32, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0x28be9cc5e7041698ull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"zoomed vertex normals, close camera", RenderMode::Wireframe, 300, 32, true, EditMode::Select, 1,
     {0xc945c15639e2e2b8ull, 0x59ef307c99c56a53ull, 0xfbcbb9c8562a7969ull, 0x739f58554dae822aull}},
    {"close textured", RenderMode::Textured, 100, 32, false, EditMode::DragVerts, 1,
     {0x3279cb005be006b3ull, 0x430775c172f32f8cull, 0xdb365d48c7f76886ull, 0x89491e69eaf93afcull}},
    {"zoomed out solid", RenderMode::Solid, 40, 32, false, EditMode::DragVerts, 900,
     {0x5b8c205a7e382734ull, 0x5107fb83b89dac63ull, 0x8658246904131b0eull, 0xa96d0cc55e3e829dull}},
    {"solid on 16 bits", RenderMode::Solid, 100, 16, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0xd9ad5117f18a2685ull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"sketch on 8 bits", RenderMode::Sketch, 100, 8, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0xf5ca4f9fc4f843bcull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"textured on 8 bits", RenderMode::Textured, 100, 8, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0x9f604ea66f941b2dull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"sketch on 24 bits", RenderMode::Sketch, 100, 24, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0x606fa3956c6d2ec3ull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
    {"solid on 24 bits", RenderMode::Solid, 100, 24, false, EditMode::Select, 0,
     {0x451c1070419d3f7cull, 0x28be9cc5e7041698ull, 0xc857b7d7f7bb7c7full, 0xbd244f429390a7dcull}},
};

class PaneChecksum : public ViewTest {
protected:
    // A ball of radius 120 in 24 x 12 quads with corners of their own, a
    // fan of triangles on top, and every kind of poly and vertex state the
    // drawing tells apart: selected, locked, hidden, depth-biased, flat,
    // specular, luminous, translucent, transparent, two texture layers.
    void BuildModel() {
        Model& m = doc.model;
        const int texture = m.AddTexture("checker.pcx");
        const int second = m.AddTexture("stripes.pcx");
        std::vector<uint8_t> checker(64 * 64), stripes(32 * 32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) checker[y * 64 + x] = static_cast<uint8_t>(((x / 8 + y / 8) % 2) ? 40 + x : 200 - y);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) stripes[y * 32 + x] = static_cast<uint8_t>((x / 4) % 2 ? 0 : 100 + y);
        m.TextureBitmap(texture).SetIndexed(64, 64, checker.data());
        m.TextureBitmap(second).SetIndexed(32, 32, stripes.data());

        constexpr int kAround = 24, kUp = 12;
        constexpr double kRadius = 120.0;
        auto at = [&](int i, int j) {
            const double lon = 2 * M_PI * i / kAround, lat = M_PI * j / kUp - M_PI / 2;
            return Point(float(kRadius * std::cos(lat) * std::cos(lon)), float(kRadius * std::cos(lat) * std::sin(lon)),
                         float(kRadius * std::sin(lat)));
        };
        int n = 0;
        for (int j = 0; j < kUp; ++j)
            for (int i = 0; i < kAround; ++i, ++n) {
                const Point c[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
                int v[4];
                for (int k = 0; k < 4; ++k) v[k] = AddVertex(c[k].x, c[k].y, c[k].z);
                const int slot = AddPoly({v[0], v[1], v[2], v[3]}, 0x203040u + 0x0A1B2Cu * static_cast<uint32_t>(n % 9));
                Poly& p = m.polys[slot];
                const float u0 = float(i) / kAround * 2, v0 = float(j) / kUp;
                const float us[4] = {u0, u0, u0 + 2.0f / kAround, u0 + 2.0f / kAround};
                const float vs[4] = {v0, v0 + 1.0f / kUp, v0 + 1.0f / kUp, v0};
                for (int k = 0; k < 4; ++k) {
                    p.u[k] = us[k];
                    p.v[k] = vs[k];
                }
                if (n % 3 != 0) p.texture = texture;
                if (n % 13 == 0) {
                    p.secondaryTexture = second;
                    p.secondaryFlags = (n % 2) ? PolyFlag::Transparent : PolyFlag::Translucent;
                }
                if (n % 5 == 0) p.flags |= PolyFlag::DepthBias;
                if (n % 4 == 1) p.flags |= PolyFlag::Specular1;
                if (n % 6 == 2) p.flags |= PolyFlag::Specular2;
                if (n % 9 == 4) p.flags |= PolyFlag::FlatShaded;
                if (n % 17 == 3) p.flags |= PolyFlag::Luminous;
                if (n % 19 == 7) p.flags |= PolyFlag::Translucent;
                if (n % 23 == 5) p.flags |= PolyFlag::Transparent;
                if (n % 11 == 6) p.state |= PolyState::Locked;
                if (n % 29 == 8) p.state |= PolyState::Hidden;
                if (n % 7 == 2) p.selected = 1;
            }
        // A fan of triangles above the ball, sharing its hub.
        const int hub = AddVertex(0, 0, 190);
        int prev = AddVertex(60, 0, 150);
        for (int k = 1; k <= 10; ++k) {
            const double a = 2 * M_PI * k / 10;
            const int next = AddVertex(float(60 * std::cos(a)), float(60 * std::sin(a)), 150);
            const int slot = AddPoly({hub, prev, next}, 0xE0A060);
            if (k % 2) m.polys[slot].selected = 1;
            prev = next;
        }
        RecomputeAndAsk(m);
        for (int i = 0; i < m.verts.count; ++i) {
            if (i % 5 == 0 || i % 7 == 1) m.verts.selected[i] = 1;
            if (i % 31 == 4) m.verts.flags[i] |= VertexFlag::Hidden;
            if (i % 37 == 9) m.verts.flags[i] |= VertexFlag::Locked;
        }
    }

    // The perspective pane as every scenario sees it: its mode, a turned
    // orbit and the scenario's camera distance.
    static void AimPerspective(PerspectivePane& view, const Scenario& s) {
        view.SetRenderMode(s.mode);
        Matrix orbit;
        orbit.Identity();
        orbit.RotateZ(25);
        orbit.RotateX(-20);
        view.SetOrbit(orbit);
        if (s.cameraDistance > 0) view.SetCameraDistance(s.cameraDistance);
    }

    void PaintScenario(const Scenario& s, int pane, PanePicture& picture) {
        SetZoomPercent(session.view, s.zoomPercent);
        session.view.showVertexNormals = s.vertexNormals ? 1 : 0;
        RecordingPaneHost host(kPaneInitialWidth, kPaneInitialHeight, s.screenBits);
        auto view = MakeView(PaneKindAt(pane).kind, host);
        view->SetEditMode(s.editMode);
        if (PerspectivePane* perspective = view->AsPerspective()) AimPerspective(*perspective, s);
        picture.Resize(kPaneInitialWidth, kPaneInitialHeight);
        PaintPane(*view, picture);
    }
};

TEST_F(PaneChecksum, FourPanesInEveryModeUnchanged) {
    BuildModel();
    const char* keep = std::getenv("QUARN_WRITE_PANE_PICTURES");
    for (const Scenario& s : kScenarios)
        for (int pane = 0; pane < kPaneCount; ++pane) {
            const char* label = PaneKindAt(pane).label;
            PanePicture picture;
            PaintScenario(s, pane, picture);
            const uint64_t sum = Checksum(picture);
            if (sum != s.expected[pane]) {
                ADD_FAILURE() << s.name << ", " << label << ": checksum " << Hex(sum) << ", expected "
                              << Hex(s.expected[pane]) << "\n"
                              << Difference(picture, s.expected[pane], Stem(s.name, label));
            } else if (keep) {
                EXPECT_TRUE(WritePng(picture, (fs::path(keep) / (Hex(sum) + ".png")).string())) << keep;
            }
        }
}

// The four panes live together, painted at once on four threads, give the
// pictures they give painted one at a time (the checksums above); painted
// again in turn by the same views, they give the same pixels again, so no
// pane's state was left disturbed by the others' paints.
TEST_F(PaneChecksum, FourPanesPaintedAtOnceGiveThePicturesPaintedInTurn) {
    BuildModel();
    for (const Scenario& s : kScenarios) {
        SetZoomPercent(session.view, s.zoomPercent);
        session.view.showVertexNormals = s.vertexNormals ? 1 : 0;
        std::vector<std::unique_ptr<RecordingPaneHost>> hosts;
        std::vector<std::unique_ptr<ModelView>> views;
        std::array<PanePicture, kPaneCount> pictures;
        std::array<PaneToPaint, kPaneCount> jobs;
        for (int pane = 0; pane < kPaneCount; ++pane) {
            hosts.push_back(std::make_unique<RecordingPaneHost>(kPaneInitialWidth, kPaneInitialHeight, s.screenBits));
            views.push_back(MakeView(PaneKindAt(pane).kind, *hosts.back()));
            views.back()->SetEditMode(s.editMode);
            if (PerspectivePane* perspective = views.back()->AsPerspective()) AimPerspective(*perspective, s);
            ASSERT_TRUE(pictures[pane].Resize(kPaneInitialWidth, kPaneInitialHeight));
            jobs[pane] = {.pane = views.back().get(), .picture = &pictures[pane]};
        }
        for (const int threads : {kPaneCount, 1}) {
            for (PanePicture& picture : pictures) picture.Fill(0);
            PaintPanes(jobs, threads);
            for (int pane = 0; pane < kPaneCount; ++pane)
                EXPECT_EQ(Hex(Checksum(pictures[pane])), Hex(s.expected[pane]))
                    << s.name << ", " << PaneKindAt(pane).label << ", " << threads << " threads";
        }
    }
}

// Each expected picture on file gives its checksum, so that a failure above
// compares with exactly what the checksum stands for.
TEST(PaneChecksumPictures, EveryExpectedPictureGivesItsChecksum) {
    std::set<uint64_t> sums;
    for (const Scenario& s : kScenarios) sums.insert(std::begin(s.expected), std::end(s.expected));
    for (const uint64_t sum : sums) {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
        const fs::path path = ExpectedPicturePath(sum);
        ASSERT_TRUE(ReadPicture(path, w, h, pixels)) << path;
        EXPECT_EQ(w, kPaneInitialWidth) << path;
        EXPECT_EQ(h, kPaneInitialHeight) << path;
        EXPECT_EQ(Hex(Checksum(pixels.data(), pixels.size())), Hex(sum)) << path;
    }
}

}  // namespace

// The window's own buffer, as the desktop shell keeps one per pane in the
// screen's layout, shows the perspective pane exactly as the picture does.
TEST_F(PaneChecksum, APaneDrawnIntoAWindowBufferShowsThePicturesColours) {
    BuildModel();
    for (const Scenario& s : kScenarios) {
        if (s.mode == RenderMode::Wireframe) continue;
        RecordingPaneHost host(kPaneInitialWidth, kPaneInitialHeight, s.screenBits);
        auto view = MakePerspective(host);
        view->SetEditMode(s.editMode);
        AimPerspective(*view, s);
        // The label is drawn in each buffer's own depth, which is not what is compared.
        view->SetLabelShown(false);
        PanePicture picture(kPaneInitialWidth, kPaneInitialHeight);
        PaintPane(*view, picture);
        const SurfaceImage surface = view->Video()->Image();
        const int bytes = surface.bitsPerPixel / 8;
        const int pitch = kPaneInitialWidth * bytes + 4;  // rows wider than the pane
        std::vector<uint8_t> window(size_t(pitch) * kPaneInitialHeight);
        Canvas dc(window.data(), kPaneInitialWidth, kPaneInitialHeight, pitch, surface.bitsPerPixel, surface.format);
        dc.FillRect({0, 0, kPaneInitialWidth, kPaneInitialHeight}, view->BackgroundBrush());
        view->Draw(dc);
        for (int y = 0; y < kPaneInitialHeight; ++y)
            for (int x = 0; x < kPaneInitialWidth; ++x)
                ASSERT_EQ(dc.GetPixel(x, y), picture.At(x, y)) << s.name << " " << x << "," << y;
    }
}
