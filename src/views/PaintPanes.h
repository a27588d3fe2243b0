#pragma once
#include <functional>
#include <span>

class Pane;
class PanePicture;

// One pane and the picture it is painted into.
struct PaneToPaint {
    Pane* pane = nullptr;
    PanePicture* picture = nullptr;
};

// Paints every pane into its picture as PaintPane does, up to `threads` of
// them at once (1 or less: one after another on this thread), and returns
// once every paint has finished.  Each pane draws only into its own picture,
// surfaces and scratch and only reads the model, so the pixels are those of
// painting in turn.  A paint that throws is rethrown here, after the others
// have finished.
void PaintPanes(std::span<const PaneToPaint> panes, int threads);

// Runs every job, up to `threads` at once, as PaintPanes runs its paints.
void RunAtOnce(std::span<const std::function<void()>> jobs, int threads);

// How many panes the editor paints at once: one a core, at most the four.
int PaneThreads();
