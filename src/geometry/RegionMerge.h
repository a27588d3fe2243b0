#pragma once
// Merging groups of polys into one poly each, for Dissolve Edges and
// Dissolve Vertices: a group's outline is what is left of its polys' edges
// once every edge walked both ways inside the group cancels.

#include <cstdint>
#include <vector>

#include "base/Outcome.h"

class Model;
class CornerIndex;

struct RegionMergeRequest {
    // Groups of two or more poly slots, each to become one poly.
    std::vector<std::vector<int32_t>> groups;
    // Vertices every poly loses as a corner.
    std::vector<int32_t> drop;
    // Vertices lost as corners only when, after the merge, they lie between
    // exactly two edges (the point where a dissolved edge met a straight run).
    std::vector<int32_t> dropWhenBetweenTwo;
};

// Carries out the merge, starting the result's marks afresh: each
// group's lowest slot takes the outline (u and v from the corner each
// outline edge starts at), the group's other polys are marked deleted,
// dropped vertices are marked unused, and the merged polys and their
// corners are marked as the result.  Refused, with nothing changed, when an
// outline is not one simple loop or a poly would end with fewer than 3 or
// more than 8 corners.  The caller finishes with FinishTopologyEdit.
Outcome MergeRegions(Model& model, const CornerIndex& index, const RegionMergeRequest& request, const char* what);
