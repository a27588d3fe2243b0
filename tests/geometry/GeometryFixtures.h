#pragma once
// Small models built in code for the geometry tests.

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "platform/ShowOutcome.h"

namespace geo_test {

inline std::unique_ptr<Model> NewModel() { return std::make_unique<Model>(); }

inline int32_t AddVertex(Model& m, float x, float y, float z) { return m.verts.Add(Point(x, y, z)); }

// Appends a poly over existing vertices (a reset slot, then the corners).
inline int32_t AddPoly(Model& m, std::initializer_list<int32_t> corners) {
    const int32_t slot = m.polyCount++;
    Poly& p = m.polys[slot];
    p.Reset();
    p.count = static_cast<int32_t>(corners.size());
    int k = 0;
    for (int32_t c : corners) p.verts[k++] = c;
    return slot;
}

inline std::vector<int32_t> Corners(const Model& m, int32_t slot) {
    const Poly& p = m.polys[slot];
    return std::vector<int32_t>(p.verts, p.verts + p.count);
}

inline double Distance(const Point& a, const Point& b) {
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

// Fills the model with dummy vertices and polys up to the given counts, so
// that room checks can be tried at the capacity edges without building that
// much geometry.  The dummy polys are triangles on vertex 0.
inline void FillTo(Model& m, int32_t vertCount, int32_t polyCount) {
    while (m.verts.count < vertCount) m.verts.Add(Point(0, 0, 0));
    while (m.polyCount < polyCount) AddPoly(m, {0, 0, 0});
}

// A snapshot of what the operations may change, to assert "nothing changed".
struct State {
    int32_t verts = 0, polys = 0;
    std::vector<Point> locations;
    std::vector<std::vector<int32_t>> corners;
    std::vector<int32_t> selVerts, selPolys;
    bool operator==(const State&) const = default;
};

inline State Capture(const Model& m, const Selection& s) {
    State st;
    st.verts = m.verts.count;
    st.polys = m.polyCount;
    st.locations.assign(m.verts.location.begin(), m.verts.location.begin() + m.verts.count);
    for (int32_t i = 0; i < m.polyCount; ++i) st.corners.push_back(Corners(m, i));
    st.selVerts = s.Vertices();
    st.selPolys = s.Polys();
    return st;
}

inline std::vector<std::string> Texts(const HeadlessMessages& boxes) {
    std::vector<std::string> out;
    for (const auto& b : boxes.Boxes()) out.push_back(b.caption + ": " + b.text);
    return out;
}

// Shows the outcome as the commands do and answers 1 when it was carried
// out, 0 when not, so that a test sees both the result and the box.
inline int Shown(const Outcome& outcome) {
    ShowOutcome(outcome);
    return outcome.Ok() ? 1 : 0;
}

}  // namespace geo_test
