/*
 * Keeps groups of polys that share a colour and props, tied together by the surface value stored
 * in each poly. Surface holds no member list: its methods scan the model's polys and compare that
 * value with the id. Ids are bits in a shared SurfaceIds, taken by Allocate or a constructor and
 * given back by Discard or Delete.
 */
#include "model/Surface.h"

#include <algorithm>
#include <cstring>

#include "model/Model.h"
#include "model/Selection.h"

uint32_t SurfaceIds::Allocate() {
    for (int bit = 0; bit < 32; ++bit) {
        // With taken at binary 1011 the first free bit is 4, and taken becomes 1111.
        const uint32_t id = 1u << bit;
        if (!(taken & id)) {
            taken |= id;
            return id;
        }
    }
    return 0;
}

Surface::Surface(Model& m, SurfaceIds& surfaceIds, const char* text, uint32_t surfaceId)
    : id(surfaceId), model(&m), ids(&surfaceIds) {
    SetName(text);
    ids->taken |= id;
}

Surface::Surface(const Surface& other)
    : id(other.id),
      colour(other.colour),
      props(other.props),
      selected(other.selected),
      model(other.model),
      ids(other.ids) {
    std::memcpy(name, other.name, kNameSize);
    ids->taken |= id;
}

void Surface::SetName(const char* text) {
    // Clearing the whole field and copying one character less keeps the name terminated; null text
    // gives an empty name.
    std::memset(name, 0, kNameSize);
    if (text) std::strncpy(name, text, kNameSize - 1);
}

bool Surface::Contains(uint32_t polySurface) const {
    // Id 0 needs its own test, as masking with 0 matches nothing. Id 2 contains a poly with
    // surface 6 but not one with 4.
    return id == 0 ? polySurface == 0 : (polySurface & id) != 0;
}

namespace {

// Replaces state and flags outright rather than adding bits, and polys sharing these corners see
// the new flags too.
void SetPolyProps(Model& m, Poly& p, uint32_t props) {
    p.state = props;
    for (int k = 0; k < p.Corners(); ++k)
        if (p.verts[k] >= 0 && p.verts[k] < m.verts.count) m.verts.flags[p.verts[k]] = props;
}

}  // namespace

void Surface::AddSelection(const Selection& selection) {
    selection.PolyList().ForEach([&](int32_t i) {
        if (i < 0 || i >= model->polyCount) return;
        Poly& p = model->polys[i];
        p.surface = id;
        p.colour = colour;
        SetPolyProps(*model, p, props);
    });
}

void Surface::SetColor(uint32_t c) {
    colour = c;
    for (int32_t i = 0; i < model->polyCount; ++i)
        if (Contains(model->polys[i].surface)) model->polys[i].colour = c;
}

void Surface::SetProps(uint32_t p) {
    props = p;
    for (int32_t i = 0; i < model->polyCount; ++i)
        if (Contains(model->polys[i].surface)) SetPolyProps(*model, model->polys[i], p);
}

int Surface::CountPolys() const {
    int n = 0;
    for (int32_t i = 0; i < model->polyCount; ++i)
        if (Contains(model->polys[i].surface)) ++n;
    return n;
}

void Surface::Discard() {
    for (int32_t i = 0; i < model->polyCount; ++i)
        if (model->polys[i].surface == id) model->polys[i].surface = 0;
    ids->taken &= ~id;
    id = 0;
}

RecomputeReport Surface::Delete() {
    for (int32_t i = 0; i < model->polyCount; ++i) {
        Poly& p = model->polys[i];
        if (p.surface != id) continue;
        p.surface = 0;
        p.state |= PolyState::Deleted;
        for (int k = 0; k < p.Corners(); ++k)
            if (p.verts[k] >= 0 && p.verts[k] < model->verts.count)
                model->verts.flags[p.verts[k]] |= VertexFlag::Unused;
    }
    // Called after the loop, when no poly index or reference is still in use.
    model->Purge();
    const RecomputeReport report = model->Recompute();
    ids->taken &= ~id;
    id = 0;
    return report;
}
