// What the editor spends around a command of a model at capacity (65536
// vertices, 16384 polys of 8 corners, everything selected), beyond the
// command itself: Grid Snap changes nothing in the document, so its time is
// the dispatch, the enabling rule and what is kept to put the document back
// should the command run out of memory.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/FileCommands.h"
#include "document/UnusedVerts.h"

namespace {

void FillToCapacity(Editor& editor) {
    Model& m = editor.Doc().model;
    constexpr int kSide = 256;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) m.verts.Add(Point(float(x), float(y), float(8 * std::sin(x * 0.3))));
    for (int i = 0; i < kMaxPolys; ++i) {
        Poly& p = m.polys[m.polyCount++];
        p.Reset();
        p.count = kMaxPolyVerts;
        for (int k = 0; k < kMaxPolyVerts; ++k) p.verts[k] = (4 * i + k) % kMaxVertices;
    }
    RecomputeAndAsk(m);
    editor.Session().selection.SelectAll(m, true);
    editor.Doc().ResetUndo();
}

void BM_CommandDispatchAtCapacity(benchmark::State& state) {
    HeadlessMessages messages;
    MemoryProfile profile;
    auto editor = std::make_unique<Editor>(profile);
    FillToCapacity(*editor);
    for (auto _ : state) benchmark::DoNotOptimize(editor->Execute(CommandId::GridSnap));
    if (editor->Doc().model.polyCount != kMaxPolys) state.SkipWithError("the model changed");
}
BENCHMARK(BM_CommandDispatchAtCapacity)->Unit(benchmark::kMicrosecond);

}  // namespace
