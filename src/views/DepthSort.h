#pragma once
#include <cstdint>

// The painter's order of the perspective pane: far polys first.  The
// comparison is not a strict weak order (polys within 5 percent of each
// other's squared distance are ordered by their depth-bias flag, which is not
// transitive), so the sort is a merge sort that only ever picks one of two
// run heads: it stays inside its arrays and ends whatever the answers.

// +1 when the poly at squared centroid distance dA comes after (is drawn on
// top of) the one at dB, else -1; never 0.  `biasA` / `biasB`: the polys
// carry the depth-bias material flag (0x10).
// Polys whose squared distances are this close count as level, and the flag
// decides; the second test uses the single-precision value.
inline int CompareDepth(float dA, bool biasA, float dB, bool biasB) {
    if (static_cast<double>(dB) > 1.05 * static_cast<double>(dA)) return 1;
    if (dA <= 1.05f * dB && biasA && !biasB) return 1;
    return -1;
}

// A bottom-up merge sort of `order[0..n)` (poly slots); `scratch` holds n
// entries.  `compare(a, b)` answers +1 when slot a comes after slot b.  Each
// step takes the head of one of two runs, so every pass writes each entry
// exactly once: the result is a permutation after log2(n) passes, whatever
// the comparison answers.
template <typename Compare>
void MergeSortSlots(int32_t* order, int32_t* scratch, int n, Compare&& compare) {
    if (n < 2) return;
    int32_t* from = order;
    int32_t* to = scratch;
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            const int mid = lo + width < n ? lo + width : n;
            const int hi = lo + 2 * width < n ? lo + 2 * width : n;
            int i = lo, j = mid, k = lo;
            while (i < mid && j < hi) to[k++] = compare(from[i], from[j]) > 0 ? from[j++] : from[i++];
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        int32_t* t = from;
        from = to;
        to = t;
    }
    if (from != order)
        for (int i = 0; i < n; ++i) order[i] = from[i];
}
