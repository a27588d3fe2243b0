// The four pane pictures of one fixed model, pixel for pixel, in every
// drawing mode and on every screen depth.  The checksums were taken from the
// drawing code before it was made faster; any change to a single pixel of
// any pane shows up here.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ViewFixture.h"
#include "views/PaneLayout.h"

namespace {

// FNV-1a over the pixel words: cheap, and any one changed pixel changes it.
uint64_t Checksum(const PanePicture& picture) {
    uint64_t h = 0xcbf29ce484222325ull;
    const uint32_t* p = picture.Pixels();
    const size_t n = static_cast<size_t>(picture.Width()) * picture.Height();
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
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
        m.Recompute();
        for (int i = 0; i < m.verts.count; ++i) {
            if (i % 5 == 0 || i % 7 == 1) m.verts.selected[i] = 1;
            if (i % 31 == 4) m.verts.flags[i] |= VertexFlag::Hidden;
            if (i % 37 == 9) m.verts.flags[i] |= VertexFlag::Locked;
        }
    }

    uint64_t PaintChecksum(const Scenario& s, int pane) {
        SetZoomPercent(session.view, s.zoomPercent);
        session.view.showVertexNormals = s.vertexNormals ? 1 : 0;
        RecordingPaneHost host(kPaneInitialWidth, kPaneInitialHeight, s.screenBits);
        auto view = MakeView(kPaneLayout[pane].kind, host);
        view->SetEditMode(s.editMode);
        if (view->IsPerspective()) {
            view->SetRenderMode(s.mode);
            Matrix orbit;
            orbit.Identity();
            orbit.RotateZ(25);
            orbit.RotateX(-20);
            view->SetOrbit(orbit);
            if (s.cameraDistance > 0) view->SetCameraDistance(s.cameraDistance);
        }
        PanePicture picture(kPaneInitialWidth, kPaneInitialHeight);
        PaintPane(*view, picture);
        return Checksum(picture);
    }
};

TEST_F(PaneChecksum, FourPanesInEveryModeUnchanged) {
    BuildModel();
    for (const Scenario& s : kScenarios)
        for (int pane = 0; pane < kPaneCount; ++pane) {
            const uint64_t sum = PaintChecksum(s, pane);
            EXPECT_EQ(sum, s.expected[pane]) << s.name << ", " << ViewKindLabel(kPaneLayout[pane].kind);
        }
}

}  // namespace
