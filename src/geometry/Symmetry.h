#pragma once
#include <cstdint>
#include <vector>

#include "math/Point.h"

struct VertexSet;

// Live symmetry in x = 0: while an edit moves the marked vertices, each
// unmarked vertex that stood at the mirror image (x -> -x) of a marked one
// follows it mirrored, and the marked vertices on the plane stay on it.
// The pairs are found once, before the edit moves anything, and applied
// after every step of it, so a drag costs one write per follower a move.

// A vertex within this of x = 0 is on the mirror plane, and a vertex within
// this of a mirror image (on every axis) stands at it.  Small against any
// grid step, large against the rounding of a mirrored primitive.
constexpr float kMirrorTolerance = 1e-3f;

// The image of a point in the plane x = 0.
inline Point MirroredInX(const Point& p) { return Point(-p.x, p.y, p.z); }

class MirrorPairs {
public:
    // Finds, for the vertices marked now, their unmarked counterparts and
    // those on the plane.  Linear in the vertex count.
    void Find(const VertexSet& verts);
    // Forgets every pair (no symmetry).
    void Clear();

    // Puts each follower at its leader's image and each marked vertex on
    // the plane back on it (x = 0, the seam welded there).
    void Apply(VertexSet& verts) const;

    // The unmarked vertices that follow, and their leaders (same order).
    const std::vector<int32_t>& Followers() const { return followers_; }
    const std::vector<int32_t>& Leaders() const { return leaders_; }
    // The marked vertices held on the plane.
    const std::vector<int32_t>& Seam() const { return seam_; }

private:
    std::vector<int32_t> leaders_, followers_, seam_;
};
