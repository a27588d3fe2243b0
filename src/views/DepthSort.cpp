#include "views/DepthSort.h"

#include <algorithm>
#include <vector>

#include "model/Model.h"
#include "views/CameraSpace.h"
#include "views/ModelView.h"

namespace {

// What the comparison needs of a poly, carried along with its slot so that
// the merge passes read their runs in order instead of jumping about the
// model.
struct DepthKey {
    float distance;  // squared camera-space distance of the centroid
    uint32_t entry;  // the slot, with the depth-bias flag in the top bit
};
constexpr uint32_t kBiasBit = 0x80000000u;

}  // namespace

void ModelView::SortPolys() {
    TheViewSettings().sortView = this;
    const Model& model = doc_.model;
    const int n = std::clamp(model.polyCount, 0, kMaxPolys);
    sortOrder_.resize(static_cast<size_t>(n));
    // Per-frame scratch of the one UI thread, kept between frames.
    static thread_local std::vector<DepthKey> keys, scratch;
    keys.resize(static_cast<size_t>(n));
    scratch.resize(static_cast<size_t>(n));
    // The camera-space centroid of every poly once per frame, not once per
    // comparison.
    uint32_t anyBias = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = camera_ ? CameraPoint(orbit_, *camera_, model.polys[i].centroid) : model.polys[i].centroid;
        keys[i].distance = a.x * a.x + a.y * a.y + a.z * a.z;
        keys[i].entry = static_cast<uint32_t>(i) | ((model.polys[i].flags & PolyFlag::DepthBias) ? kBiasBit : 0u);
        anyBias |= keys[i].entry;
    }
    if (anyBias & kBiasBit) {
        MergeSortRuns(keys.data(), scratch.data(), n, [](const DepthKey& a, const DepthKey& b) {
            return DrawnAfter(a.distance, (a.entry & kBiasBit) != 0, b.distance, (b.entry & kBiasBit) != 0);
        });
    } else {
        // Without a single depth-biased poly the flag test never decides:
        // the same comparison with both flags clear.
        MergeSortRuns(keys.data(), scratch.data(), n, [](const DepthKey& a, const DepthKey& b) {
            return DrawnAfter(a.distance, false, b.distance, false);
        });
    }
    for (int i = 0; i < n; ++i) sortOrder_[i] = static_cast<int32_t>(keys[i].entry & ~kBiasBit);
}
