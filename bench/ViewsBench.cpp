// Repainting the four panes of a model at capacity: 65536 vertices and 16384
// quads, everything selected, the perspective pane in Solid, every pane at its
// initial 500 x 320.
//   All four panes together: target under 16 ms.
// The pieces are measured too, and the depth sort on its own.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "document/QuarnDoc.h"
#include "image/Color.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/PaneLayout.h"
#include "views/PanePicture.h"

namespace {

// A ball of radius 150 cut into 128 x 128 quads, each with four corners of
// its own as an imported model has them: 16384 quads on 65536 vertices.
void BuildBall(QuarnDoc& doc, Selection& selection) {
    doc.OnNewDocument();
    Model& m = doc.model;
    constexpr int kSide = 128;
    constexpr double kRadius = 150.0;
    auto at = [](int i, int j) {
        const double lon = 2 * M_PI * i / kSide, lat = M_PI * j / kSide - M_PI / 2;
        return Point(float(kRadius * std::cos(lat) * std::cos(lon)), float(kRadius * std::cos(lat) * std::sin(lon)),
                     float(kRadius * std::sin(lat)));
    };
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            p.colour = 0x8090A0;
            const Point c[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            for (int k = 0; k < 4; ++k) p.verts[k] = m.verts.Add(c[k]);
        }
    m.Recompute();
    selection.SelectAll(m, true);
}

struct Panes {
    HeadlessMessages messages;
    EditorSession session;
    QuarnDoc doc;
    std::array<std::unique_ptr<RecordingPaneHost>, kPaneCount> hosts;
    std::array<std::unique_ptr<ModelView>, kPaneCount> views;
    std::array<PanePicture, kPaneCount> pictures;

    Panes() {
        session.palette.InstallStandard();
        BuildBall(doc, session.selection);
        for (int i = 0; i < kPaneCount; ++i) {
            hosts[i] = std::make_unique<RecordingPaneHost>(kPaneInitialWidth, kPaneInitialHeight);
            views[i] = std::make_unique<ModelView>(session, doc, kPaneLayout[i].kind, hosts[i].get());
            views[i]->OnCreate();
            views[i]->OnSize(kPaneInitialWidth, kPaneInitialHeight);
            pictures[i].Resize(kPaneInitialWidth, kPaneInitialHeight);
        }
        views[PaneIndexOf(ViewKind::Perspective)]->SetRenderMode(RenderMode::Solid);
    }
};

Panes& ThePanes() {
    static Panes panes;
    return panes;
}

void BM_RepaintFourPanesAtCapacity(benchmark::State& state) {
    Panes& p = ThePanes();
    for (auto _ : state) {
        for (int i = 0; i < kPaneCount; ++i) PaintPane(*p.views[i], p.pictures[i]);
        benchmark::DoNotOptimize(p.pictures[0].Pixels());
    }
}
BENCHMARK(BM_RepaintFourPanesAtCapacity)->Unit(benchmark::kMillisecond);

void BM_RepaintOnePane(benchmark::State& state) {
    Panes& p = ThePanes();
    const int i = static_cast<int>(state.range(0));
    state.SetLabel(ViewKindLabel(kPaneLayout[i].kind));
    for (auto _ : state) {
        PaintPane(*p.views[i], p.pictures[i]);
        benchmark::DoNotOptimize(p.pictures[i].Pixels());
    }
}
BENCHMARK(BM_RepaintOnePane)->DenseRange(0, kPaneCount - 1)->Unit(benchmark::kMillisecond);

void BM_PerspectiveSketchAtCapacity(benchmark::State& state) {
    Panes& p = ThePanes();
    ModelView& view = *p.views[PaneIndexOf(ViewKind::Perspective)];
    view.SetRenderMode(RenderMode::Sketch);
    for (auto _ : state) PaintPane(view, p.pictures[1]);
    view.SetRenderMode(RenderMode::Solid);
}
BENCHMARK(BM_PerspectiveSketchAtCapacity)->Unit(benchmark::kMillisecond);

// The perspective pane in Solid as the desktop shell paints it: into the
// window's own 32-bit buffer through a Canvas, the background filled first
// only where the surface does not cover the pane.
void BM_PerspectiveIntoAWindowBuffer(benchmark::State& state) {
    Panes& p = ThePanes();
    ModelView& view = *p.views[PaneIndexOf(ViewKind::Perspective)];
    std::vector<uint8_t> window(size_t(kPaneInitialWidth) * 4 * kPaneInitialHeight);
    Canvas dc(window.data(), kPaneInitialWidth, kPaneInitialHeight, kPaneInitialWidth * 4, 32, PanePicture::Format());
    for (auto _ : state) {
        if (!view.SurfaceCovers(kPaneInitialWidth, kPaneInitialHeight))
            dc.FillRect({0, 0, kPaneInitialWidth, kPaneInitialHeight}, view.BackgroundBrush());
        view.OnDraw(dc);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_PerspectiveIntoAWindowBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
