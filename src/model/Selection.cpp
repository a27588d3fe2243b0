#include "model/Selection.h"

#include <algorithm>

#include "base/Assert.h"
#include "model/Model.h"

// ---- OrderedIndexSet --------------------------------------------------------

OrderedIndexSet::OrderedIndexSet(int capacity) : where_(static_cast<size_t>(capacity), 0) {
    order_.reserve(static_cast<size_t>(capacity));
}

bool OrderedIndexSet::Contains(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < where_.size() && where_[static_cast<size_t>(i)] != 0;
}

void OrderedIndexSet::Add(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= where_.size() || Contains(i)) return;
    order_.push_back(i);
    where_[static_cast<size_t>(i)] = static_cast<int32_t>(order_.size());
    ++live_;
}

void OrderedIndexSet::Remove(int32_t i) {
    if (!Contains(i)) return;
    order_[static_cast<size_t>(where_[static_cast<size_t>(i)] - 1)] = -1;
    where_[static_cast<size_t>(i)] = 0;
    --live_;
    if (order_.size() > 64 && static_cast<size_t>(live_) * 2 < order_.size()) Compact();
}

void OrderedIndexSet::Clear() {
    for (int32_t i : order_)
        if (i >= 0) where_[static_cast<size_t>(i)] = 0;
    order_.clear();
    live_ = 0;
}

std::vector<int32_t> OrderedIndexSet::Items() const {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(live_));
    ForEach([&](int32_t i) { out.push_back(i); });
    return out;
}

int32_t OrderedIndexSet::First() const {
    for (int32_t i : order_)
        if (i >= 0) return i;
    return -1;
}

void OrderedIndexSet::Compact() {
    size_t out = 0;
    for (int32_t i : order_) {
        if (i < 0) continue;
        order_[out++] = i;
        where_[static_cast<size_t>(i)] = static_cast<int32_t>(out);
    }
    order_.resize(out);
}

// ---- Selection ---------------------------------------------------------------

Selection::Selection() : verts_(kMaxVertices), polys_(kMaxPolys) {}

void Selection::Clear() {
    verts_.Clear();
    polys_.Clear();
}

void Selection::SelectAll(Model& model, bool on) {
    if (!on) {
        model.ClearMarks();
        Clear();
        return;
    }
    for (int32_t i = 0; i < model.polyCount; ++i) {
        model.polys[i].selected = 1;
        polys_.Add(i);
    }
    for (int32_t v = 0; v < model.verts.count; ++v) {
        model.verts.selected[v] = 1;
        verts_.Add(v);
    }
}

void Selection::SelectSurface(Model& model, uint32_t surfaceId, bool on) {
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (p.surface != surfaceId) continue;
        SelectPoly(model, i, on);
        for (int k = 0; k < std::min(p.count, kMaxPolyVerts); ++k) SelectVertex(model, p.verts[k], on);
    }
}

void Selection::SelectVertex(Model& model, int32_t vertex, bool on) {
    if (vertex < 0 || vertex >= kMaxVertices) return;
    model.verts.selected[vertex] = on ? 1 : 0;
    if (on)
        verts_.Add(vertex);
    else
        verts_.Remove(vertex);
}

void Selection::SelectPoly(Model& model, int32_t poly, bool on) {
    if (poly < 0 || poly >= kMaxPolys) return;
    model.polys[poly].selected = on ? 1 : 0;
    if (on)
        polys_.Add(poly);
    else
        polys_.Remove(poly);
}

void Selection::Rebuild(const Model& model) {
    Clear();
    for (int32_t i = 0; i < model.polyCount; ++i)
        if (model.polys[i].selected) polys_.Add(i);
    for (int32_t v = 0; v < model.verts.count; ++v)
        if (model.verts.selected[v]) verts_.Add(v);
}

void Selection::FollowVertexMarks(Model& model) {
    polys_.Clear();
    const int polyCount = model.CheckedPolyCount();
    const int vertexCount = model.CheckedVertexCount();
    for (int i = 0; i < polyCount; ++i) {
        Poly& p = model.polys[i];
        if (p.state & (PolyState::Hidden | PolyState::Locked)) continue;
        const int count = std::clamp(p.count, 0, kMaxPolyVerts);
        bool all = true;
        for (int k = 0; k < count && all; ++k) {
            const int32_t v = p.verts[k];
            all = v >= 0 && v < vertexCount && model.verts.selected[v];
        }
        p.selected = all ? 1 : 0;
        if (all) polys_.Add(i);
    }
}

namespace {

// True when the list names exactly the `count` slots whose mark is set.
template <typename Marked>
bool NamesTheMarked(const OrderedIndexSet& list, int32_t count, Marked marked) {
    int32_t inList = 0;
    bool ok = true;
    list.ForEach([&](int32_t i) {
        ok = ok && i >= 0 && i < count && marked(i);
        ++inList;
    });
    if (!ok) return false;
    int32_t marks = 0;
    for (int32_t i = 0; i < count; ++i) marks += marked(i) ? 1 : 0;
    return marks == inList;
}

}  // namespace

void Selection::FollowRenumbering(const Model& model) {
    if (model.renumberings == seenRenumberings_) return;
    seenRenumberings_ = model.renumberings;
    const bool polysOk =
        NamesTheMarked(polys_, model.polyCount, [&](int32_t i) { return model.polys[i].selected != 0; });
    const bool vertsOk =
        NamesTheMarked(verts_, model.verts.count, [&](int32_t v) { return model.verts.selected[v] != 0; });
    if (!polysOk || !vertsOk) Rebuild(model);
}

void Selection::PutBack(const Model& model, const std::vector<int32_t>& verts, const std::vector<int32_t>& polys) {
    Clear();
    for (int32_t v : verts) verts_.Add(v);
    for (int32_t i : polys) polys_.Add(i);
    // Every listed poly is marked, and every marked one is listed except
    // hidden and locked polys, which a lasso leaves marked off the list.
    bool polysOk = true;
    polys_.ForEach([&](int32_t i) { polysOk = polysOk && i < model.polyCount && model.polys[i].selected; });
    for (int32_t i = 0; polysOk && i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        polysOk = !p.selected || polys_.Contains(i) || (p.state & (PolyState::Hidden | PolyState::Locked));
    }
    const bool vertsOk =
        NamesTheMarked(verts_, model.verts.count, [&](int32_t v) { return model.verts.selected[v] != 0; });
    if (!vertsOk || !polysOk) Rebuild(model);
}
