#pragma once
#include <cstdint>
#include <vector>

#include "math/Point.h"

// The painter's order of the perspective pane: far polys first.  The
// comparison is not a strict weak order (polys within 5 percent of each
// other's squared distance are ordered by their depth-bias flag, which is not
// transitive), so the sort is a merge sort that only ever picks one of two
// run heads: it stays inside its arrays and ends whatever the answers.

// True when the poly at squared centroid distance dA comes after (is drawn
// on top of) the one at dB.  `biasA` / `biasB`: the polys carry the
// depth-bias material flag (0x10).  Polys whose squared distances are this
// close count as level, and the flag decides; the second test uses the
// single-precision value.  Both tests are always made, so that the answer
// costs no branch in the sort's inner loop.
inline bool DrawnAfter(float dA, bool biasA, float dB, bool biasB) {
    const bool farther = static_cast<double>(dB) > 1.05 * static_cast<double>(dA);
    const bool level = dA <= 1.05f * dB;
    return farther | (level & biasA & !biasB);
}

// +1 when A comes after B, else -1; never 0.
inline int CompareDepth(float dA, bool biasA, float dB, bool biasB) { return DrawnAfter(dA, biasA, dB, biasB) ? 1 : -1; }

// One merge of two neighbouring runs: from[i..mid) and from[j..hi) into
// to[k..).  Each step takes the head of one of the two runs.
struct MergeCursor {
    int i, mid, j, hi, k;
};

template <typename T, typename After>
inline void MergeStep(const T* from, T* to, MergeCursor& m, After& after) {
    // The pick is as good as random on a sphere of polys: taken by
    // selecting, not by branching.
    const bool takeRight = after(from[m.i], from[m.j]);
    to[m.k++] = *(takeRight ? &from[m.j] : &from[m.i]);
    m.j += takeRight;
    m.i += !takeRight;
}

template <typename T, typename After>
inline void FinishMerge(const T* from, T* to, MergeCursor& m, After& after) {
    while (m.i < m.mid && m.j < m.hi) MergeStep(from, to, m, after);
    while (m.i < m.mid) to[m.k++] = from[m.i++];
    while (m.j < m.hi) to[m.k++] = from[m.j++];
}

// Lanes independent merges of the same pass, stepped in turn for as long as
// none of them can run out of either run, so that the processor overlaps
// their comparisons; each merge takes exactly the steps it would take alone.
template <int Lanes, typename T, typename After>
void MergeLanes(const T* from, T* to, MergeCursor (&m)[Lanes], After& after) {
    for (;;) {
        int steps = m[0].mid - m[0].i;
        for (int l = 0; l < Lanes; ++l) {
            steps = steps < m[l].mid - m[l].i ? steps : m[l].mid - m[l].i;
            steps = steps < m[l].hi - m[l].j ? steps : m[l].hi - m[l].j;
        }
        if (steps < 1) break;
        // The cursors as plain pointers, few enough to stay in registers.
        const T* a[Lanes];
        const T* b[Lanes];
        T* out[Lanes];
        for (int l = 0; l < Lanes; ++l) {
            a[l] = from + m[l].i;
            b[l] = from + m[l].j;
            out[l] = to + m[l].k;
        }
        for (int s = 0; s < steps; ++s) {
#pragma GCC unroll 4
            for (int l = 0; l < Lanes; ++l) {
                // The pick is as good as random on a sphere of polys: taken
                // by selecting, not by branching.
                const bool takeRight = after(*a[l], *b[l]);
                out[l][s] = *(takeRight ? b[l] : a[l]);
                b[l] += takeRight;
                a[l] += !takeRight;
            }
        }
        for (int l = 0; l < Lanes; ++l) {
            m[l].i = static_cast<int>(a[l] - from);
            m[l].j = static_cast<int>(b[l] - from);
            m[l].k += steps;
        }
    }
    for (int l = 0; l < Lanes; ++l) FinishMerge(from, to, m[l], after);
}

// A bottom-up merge sort of `order[0..n)`; `scratch` holds n entries.
// `after(a, b)` answers true when entry a comes after entry b.  Each step
// takes the head of one of two runs, so every pass writes each entry exactly
// once: the result is a permutation after log2(n) passes, whatever the
// comparison answers.  For a comparison that answers the same for the same
// entries, the order is that of merging the runs one after the other.
template <typename T, typename After>
void MergeSortRuns(T* order, T* scratch, int n, After&& after) {
    if (n < 2) return;
    T* from = order;
    T* to = scratch;
    // Runs of one: the merge of two single entries takes the right one
    // first exactly when the left one comes after it.
    for (int lo = 0; lo + 1 < n; lo += 2) {
        const bool swap = after(from[lo], from[lo + 1]);
        to[lo] = from[lo + swap];
        to[lo + 1] = from[lo + !swap];
    }
    if (n % 2) to[n - 1] = from[n - 1];
    for (int width = 2; width < n; width *= 2) {
        T* t = from;
        from = to;
        to = t;
        auto cursor = [&](int lo) {
            const int mid = lo + width < n ? lo + width : n;
            const int hi = lo + 2 * width < n ? lo + 2 * width : n;
            return MergeCursor{lo, mid, mid, hi, lo};
        };
        int lo = 0;
        // Four merges at a time while four whole ones remain, then two, then one.
        for (; lo + 8 * width <= n; lo += 8 * width) {
            MergeCursor m[4] = {cursor(lo), cursor(lo + 2 * width), cursor(lo + 4 * width), cursor(lo + 6 * width)};
            MergeLanes(from, to, m, after);
        }
        for (; lo + 4 * width <= n; lo += 4 * width) {
            MergeCursor m[2] = {cursor(lo), cursor(lo + 2 * width)};
            MergeLanes(from, to, m, after);
        }
        for (; lo < n; lo += 2 * width) {
            MergeCursor m = cursor(lo);
            FinishMerge(from, to, m, after);
        }
    }
    // The last pass wrote `to`.
    if (to != order)
        for (int i = 0; i < n; ++i) order[i] = to[i];
}

// The same sort of poly slots, with `compare(a, b)` answering +1 when slot a
// comes after slot b.
template <typename Compare>
void MergeSortSlots(int32_t* order, int32_t* scratch, int n, Compare&& compare) {
    MergeSortRuns(order, scratch, n, [&compare](int32_t a, int32_t b) { return compare(a, b) > 0; });
}

// What the comparison needs of a poly, carried along with its slot so that
// the merge passes read their runs in order instead of jumping about the
// model: the squared camera-space distance of its centroid, and the slot
// with the depth-bias flag in the top bit.  The bit below it is free for
// the caller (the perspective pane marks the polys it will draw).
struct DepthKey {
    float distance;
    uint32_t entry;
};
constexpr uint32_t kDepthBiasBit = 0x80000000u;
constexpr uint32_t kDepthMarkBit = 0x40000000u;
constexpr uint32_t kDepthSlotMask = 0x3FFFFFFFu;

inline DepthKey MakeDepthKey(const Point& cameraCentroid, bool depthBias, int32_t slot) {
    const Point& a = cameraCentroid;
    return {a.x * a.x + a.y * a.y + a.z * a.z, static_cast<uint32_t>(slot) | (depthBias ? kDepthBiasBit : 0u)};
}

// Far to near by CompareDepth; `anyBias`: some key carries the depth-bias
// flag (without one the flag test never decides and is left out).
// `scratch` is resized to the keys.
void SortDepthKeys(std::vector<DepthKey>& keys, std::vector<DepthKey>& scratch, bool anyBias);
