#pragma once
#include <cstdint>
#include <vector>

#include "uv/UvIslands.h"

class Model;

// Space between packed islands, and from them to the square's sides (half
// of it), in texture units: two texels of a 256-texel picture.
constexpr double kUnwrapMargin = 2.0 / 256.0;

struct UnwrapOptions {
    std::vector<SeamEdge> seams;  // cut here too, beside the polys' own seam marks
    double margin = kUnwrapMargin;
};

// What Unwrap did, for the caller to report.
struct UnwrapReport {
    int32_t polys = 0;      // polys given new u, v
    int32_t islands = 0;    // pieces they were laid out in
    int32_t perPoly = 0;    // polys the conformal map refused, laid flat one by one
    int32_t held = 0;       // islands kept where their pinned corners put them
};

// Lays the listed polys flat and writes their corners' u, v: each island
// (see FindIslands) is laid flat by least-squares conformal mapping, one
// without any border first cut in two across its longest extent; islands
// with two or more pinned corners keep those and are not moved; the others
// are scaled to one texel density and packed into the unit square (an
// island with one pinned corner is then moved back onto it).  Entries that
// are not IsUnwrappable are passed over.  Texture slots are left alone.
UnwrapReport Unwrap(Model& model, const std::vector<int32_t>& polys, const UnwrapOptions& options = {});
