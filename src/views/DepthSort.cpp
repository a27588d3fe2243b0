#include "views/DepthSort.h"

#include <algorithm>
#include <vector>

#include "model/Model.h"
#include "views/ModelView.h"

namespace {

// Polys whose squared distances are this close count as level, and the
// depth-bias flag decides.  The second test uses the single-precision value.
constexpr double kLevel = 1.05;
constexpr float kLevelFloat = 1.05f;

}  // namespace

int CompareDepth(float dA, bool biasA, float dB, bool biasB) {
    if (static_cast<double>(dB) > kLevel * static_cast<double>(dA)) return 1;
    if (dA <= kLevelFloat * dB && biasA && !biasB) return 1;
    return -1;
}

void ModelView::SortPolys() {
    TheViewSettings().sortView = this;
    const Model& model = doc_.model;
    const int n = std::clamp(model.polyCount, 0, kMaxPolys);
    sortOrder_.resize(static_cast<size_t>(n));
    sortScratch_.resize(static_cast<size_t>(n));
    sortDistance_.resize(static_cast<size_t>(n));
    // The camera-space centroid of every poly once per frame, not once per
    // comparison.
    for (int i = 0; i < n; ++i) {
        const Point a = ToCamera(model.polys[i].centroid);
        sortDistance_[i] = a.x * a.x + a.y * a.y + a.z * a.z;
        sortOrder_[i] = i;
    }
    const float* dist = sortDistance_.data();
    const std::vector<Poly>& polys = model.polys;
    MergeSortSlots(sortOrder_.data(), sortScratch_.data(), n, [dist, &polys](int32_t a, int32_t b) {
        return CompareDepth(dist[a], (polys[a].flags & PolyFlag::DepthBias) != 0, dist[b],
                            (polys[b].flags & PolyFlag::DepthBias) != 0);
    });
}
