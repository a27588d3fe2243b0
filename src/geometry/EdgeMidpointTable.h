#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

// The midpoints made during one subdivide or split, so that neighbouring
// selected polys share the midpoint of their common edge.  The editor
// session keeps one; each operation empties it when it starts, and its
// entries stay until the next one does.  It grows as needed.
class EdgeMidpointTable {
public:
    struct Entry {
        int32_t a, b, m;
    };

    void Clear();
    // The midpoint of the first entry for (a, b) or (b, a), or -1.
    int32_t Find(int32_t a, int32_t b) const;
    // Appends (a, b, m); the caller has found no entry for the pair.
    void Insert(int32_t a, int32_t b, int32_t m);

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }

    // The key of the unordered pair {a, b}.
    static uint64_t Key(int32_t a, int32_t b);

private:
    std::vector<Entry> entries_;
    // Pair key -> midpoint, so that a lookup costs the same however many
    // edges have been cut.  Only the first entry of a pair is ever made.
    std::unordered_map<uint64_t, int32_t> index_;
};
