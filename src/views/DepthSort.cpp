#include "views/DepthSort.h"

#include <algorithm>
#include <vector>

#include "model/Model.h"
#include "views/ModelView.h"

void ModelView::SortPolys() {
    TheViewSettings().sortView = this;
    const Model& model = doc_.model;
    const int n = std::clamp(model.polyCount, 0, kMaxPolys);
    sortOrder_.resize(static_cast<size_t>(n));
    sortScratch_.resize(static_cast<size_t>(n));
    sortDistance_.resize(static_cast<size_t>(n));
    sortBias_.resize(static_cast<size_t>(n));
    // The camera-space centroid of every poly once per frame, not once per
    // comparison.
    for (int i = 0; i < n; ++i) {
        const Point a = ToCamera(model.polys[i].centroid);
        sortDistance_[i] = a.x * a.x + a.y * a.y + a.z * a.z;
        sortBias_[i] = (model.polys[i].flags & PolyFlag::DepthBias) != 0;
        sortOrder_[i] = i;
    }
    const float* dist = sortDistance_.data();
    const uint8_t* bias = sortBias_.data();
    MergeSortSlots(sortOrder_.data(), sortScratch_.data(), n, [dist, bias](int32_t a, int32_t b) {
        return CompareDepth(dist[a], bias[a] != 0, dist[b], bias[b] != 0);
    });
}
