#include "views/DepthSort.h"

#include <algorithm>
#include <vector>

#include "model/Model.h"
#include "views/PerspectivePane.h"

void SortDepthKeys(std::vector<DepthKey>& keys, std::vector<DepthKey>& scratch, bool anyBias) {
    const int n = static_cast<int>(keys.size());
    scratch.resize(keys.size());
    if (anyBias) {
        MergeSortRuns(keys.data(), scratch.data(), n, [](const DepthKey& a, const DepthKey& b) {
            return DrawnAfter(a.distance, (a.entry & kDepthBiasBit) != 0, b.distance, (b.entry & kDepthBiasBit) != 0);
        });
    } else {
        // Without a single depth-biased poly the flag test never decides:
        // the same comparison with both flags clear.
        MergeSortRuns(keys.data(), scratch.data(), n, [](const DepthKey& a, const DepthKey& b) {
            return DrawnAfter(a.distance, false, b.distance, false);
        });
    }
}

void PerspectivePane::SortPolys() {
    const Model& model = doc_.model;
    const int n = model.CheckedPolyCount();
    sortOrder_.resize(static_cast<size_t>(n));
    // Per-frame scratch of the one UI thread, kept between frames.
    static thread_local std::vector<DepthKey> keys, scratch;
    keys.resize(static_cast<size_t>(n));
    // The camera-space centroid of every poly once per frame, not once per
    // comparison.
    bool anyBias = false;
    for (int i = 0; i < n; ++i) {
        const Poly& p = model.polys[i];
        const bool bias = (p.flags & PolyFlag::DepthBias) != 0;
        keys[i] = MakeDepthKey(camera_ ? ProjectToCamera(orbit_, *camera_, p.centroid) : p.centroid, bias, i);
        anyBias |= bias;
    }
    SortDepthKeys(keys, scratch, anyBias);
    for (int i = 0; i < n; ++i) sortOrder_[i] = static_cast<int32_t>(keys[i].entry & kDepthSlotMask);
}
