#pragma once
#include <cstdint>

// What Model::Recompute found besides the derived data: how many vertices no
// poly uses.  Those carry VertexFlag::Unused until the caller deletes them
// (Model::Purge) or keeps them (Model::KeepUnusedVerts).
struct RecomputeReport {
    int32_t unused = 0;
};
