// Repainting the four panes of a model at capacity: 65536 vertices and 16384
// quads, everything selected, the perspective pane in Solid, every pane at its
// initial 500 x 320.
//   All four panes together: target under 16 ms.
// The pieces are measured too, and the depth sort on its own.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "document/QuarnDoc.h"
#include "image/Color.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "views/EditorSession.h"
#include "views/MakePane.h"
#include "views/PaintPanes.h"
#include "views/PaneLayout.h"
#include "views/PanePicture.h"
#include "document/UnusedVerts.h"

namespace {

// The capacity ball in one grey, everything selected.
void BuildBall(QuarnDoc& doc, Selection& selection) {
    doc.OnNewDocument();
    Model& m = doc.model;
    AddCapacityBall(m);
    for (int32_t i = 0; i < m.polyCount; ++i) m.polys[i].colour = 0x8090A0;
    RecomputeAndAsk(m);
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
            views[i] = MakeModelPane(session, doc, PaneKindAt(i).kind, hosts[i].get());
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

// All four panes painted at once on up to as many threads as the argument
// (1: one after another, as above but through PaintPanes).
void BM_RepaintFourPanesAtOnce(benchmark::State& state) {
    Panes& p = ThePanes();
    const int threads = static_cast<int>(state.range(0));
    std::array<PaneToPaint, kPaneCount> jobs;
    for (int i = 0; i < kPaneCount; ++i) jobs[i] = {.pane = p.views[i].get(), .picture = &p.pictures[i]};
    for (auto _ : state) {
        PaintPanes(jobs, threads);
        benchmark::DoNotOptimize(p.pictures[0].Pixels());
    }
}
BENCHMARK(BM_RepaintFourPanesAtOnce)->Arg(1)->Arg(kPaneCount)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintOnePane(benchmark::State& state) {
    Panes& p = ThePanes();
    const int i = static_cast<int>(state.range(0));
    state.SetLabel(PaneKindAt(i).label);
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
        view.Draw(dc);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_PerspectiveIntoAWindowBuffer)->Unit(benchmark::kMillisecond);

// A Drag Verts drag of every vertex of the capacity ball in the top pane, as
// the mouse gives it: the press, eight moves of 16 pixels each way and a
// right click that puts every vertex back, so that each round starts from
// the same model.  The other panes follow the drag (live panes) but are not
// painted: this measures the drag itself.
void BM_DragAtCapacity(benchmark::State& state) {
    Panes& p = ThePanes();
    ModelView& view = *p.views[PaneIndexOf(ViewKind::Top)];
    constexpr int kMoves = 8;
    const auto& location = p.doc.model.verts.location;
    const Point first = location[0];
    bool moved = true;
    for (auto _ : state) {
        view.SetEditMode(EditMode::DragVerts);
        view.OnLButtonDown(200, 100, MouseFlag::Left);
        for (int k = 1; k <= kMoves; ++k) view.OnMouseMove(200 + 16 * k, 100 - 16 * (k % 3), MouseFlag::Left);
        moved = moved && location[0].x != first.x;
        view.OnRButtonDown(200, 100, MouseFlag::Left | MouseFlag::Right);
        benchmark::DoNotOptimize(location.data());
    }
    if (!moved) state.SkipWithError("the drag moved nothing");
    if (view.DragInProgress() || location[0].x != first.x) state.SkipWithError("the drag was not taken back");
}
BENCHMARK(BM_DragAtCapacity)->Unit(benchmark::kMillisecond);

// The drag above as the editor shows it: after every move all four panes
// are painted, on up to as many threads as the argument.  The counter
// `frame` is the time of one move and its repaint.
void BM_DragAtCapacityFourPanesLive(benchmark::State& state) {
    Panes& p = ThePanes();
    const int threads = static_cast<int>(state.range(0));
    ModelView& view = *p.views[PaneIndexOf(ViewKind::Top)];
    std::array<PaneToPaint, kPaneCount> jobs;
    for (int i = 0; i < kPaneCount; ++i) jobs[i] = {.pane = p.views[i].get(), .picture = &p.pictures[i]};
    constexpr int kMoves = 8;
    const auto& location = p.doc.model.verts.location;
    const Point first = location[0];
    for (auto _ : state) {
        view.SetEditMode(EditMode::DragVerts);
        view.OnLButtonDown(200, 100, MouseFlag::Left);
        for (int k = 1; k <= kMoves; ++k) {
            view.OnMouseMove(200 + 16 * k, 100 - 16 * (k % 3), MouseFlag::Left);
            PaintPanes(jobs, threads);
        }
        view.OnRButtonDown(200, 100, MouseFlag::Left | MouseFlag::Right);
        benchmark::DoNotOptimize(p.pictures[0].Pixels());
    }
    state.counters["frame"] =
        benchmark::Counter(kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (view.DragInProgress() || location[0].x != first.x) state.SkipWithError("the drag was not taken back");
}
BENCHMARK(BM_DragAtCapacityFourPanesLive)->Arg(1)->Arg(kPaneCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same drag with Symmetry X off (second argument 0) or on (1), of the
// whole ball (first argument 0) or of its +x half (1), whose -x half then
// follows mirrored: the press finds the pairs, every move writes them.
void BM_DragWithSymmetry(benchmark::State& state) {
    Panes& p = ThePanes();
    ModelView& view = *p.views[PaneIndexOf(ViewKind::Top)];
    const bool half = state.range(0) != 0;
    p.session.view.symmetryX = static_cast<int>(state.range(1));
    Model& m = p.doc.model;
    if (half) {
        p.doc.ClearMarks();
        p.session.selection.Clear();
        for (int32_t i = 0; i < m.verts.count; ++i)
            if (m.verts.location[i].x > 0.0f) p.session.selection.SelectVertex(m, i, true);
        p.session.selection.FollowVertexMarks(m);
    }
    state.SetLabel(std::string(half ? "half" : "all") + (p.session.view.symmetryX ? ", symmetry" : ""));
    constexpr int kMoves = 8;
    const auto& location = m.verts.location;
    // A vertex of the -x half: it moves only by following.
    int32_t follower = 0;
    while (follower < m.verts.count && !(location[follower].x < -1.0f)) ++follower;
    const Point before = location[follower];
    bool followed = false;
    for (auto _ : state) {
        view.SetEditMode(EditMode::DragVerts);
        view.OnLButtonDown(200, 100, MouseFlag::Left);
        for (int k = 1; k <= kMoves; ++k) view.OnMouseMove(200 + 16 * k, 100 - 16 * (k % 3), MouseFlag::Left);
        followed = followed || !(location[follower] == before);
        view.OnRButtonDown(200, 100, MouseFlag::Left | MouseFlag::Right);
        benchmark::DoNotOptimize(location.data());
    }
    if (half && p.session.view.symmetryX && !followed) state.SkipWithError("the other half did not follow");
    if (view.DragInProgress() || !(location[follower] == before)) state.SkipWithError("the drag was not taken back");
    p.session.view.symmetryX = 0;
    p.session.selection.SelectAll(m, true);
}
BENCHMARK(BM_DragWithSymmetry)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
