#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Assert.h"
#include "model/FrozenList.h"

// One of the model's lists: the slots made so far, side by side in memory.
// A model holds what it holds: the list starts empty and a slot is made when
// it is first written (growing by doubling, so appending one at a time costs
// amortised constant time).  Reading a slot not made yet gives the state of
// a new slot, as writing it would.  `Limit` is the model's capacity, which
// the operations check before they add; an index past it is the program's
// own mistake.
//
// A tracked list also remembers which blocks of slots may have changed since
// it last froze into a state or was put back to one (Freeze, Thaw): every
// way to write (the mutable [], data, begin, end, resize, ...) counts as a
// change of what it reaches, so that freezing again copies only those
// blocks, and of them only the ones that really differ, and putting a state
// back writes only the blocks that differ from what the list holds.  A
// pointer or reference from a mutable accessor must not be written through
// after the next Freeze or Thaw.
template <typename T, size_t Limit, bool Tracked = true>
class SlotList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    static constexpr size_t kBlock = BlockSlots<T>();

    SlotList() = default;

    // Slots made so far.
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    size_t capacity() const { return items_.capacity(); }

    // Slot i, made (with every slot before it) when it is not made yet.
    T& operator[](size_t i) {
        if (i >= items_.size()) [[unlikely]]
            Grow(i + 1);
        if constexpr (Tracked) touched_[i / kBlock] = Touch::Yes;
        return items_[i];
    }
    // Slot i, or the state of a new slot when it is not made yet.
    const T& operator[](size_t i) const { return i < items_.size() ? items_[i] : New(); }

    // Slot i for writing only what freezing ignores (a poly's transient
    // light): its block is not marked as changed.  The slot must be made.
    T& Transient(size_t i) {
        QUARN_ASSERT(i < items_.size(), "a transient write goes to a slot already made");
        return items_[i];
    }
    // Blocks written since the list last froze or was put back.
    size_t TouchedBlocks() const
        requires Tracked
    {
        return static_cast<size_t>(std::count(touched_.begin(), touched_.end(), Touch::Yes));
    }

    T* data() {
        TouchAll();
        return items_.data();
    }
    const T* data() const { return items_.data(); }
    T* begin() { return data(); }
    T* end() { return data() + items_.size(); }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + items_.size(); }

    // Makes the slots below n that are not made yet, in the state of a new
    // slot; slots at or past n go.
    void resize(size_t n) {
        QUARN_ASSERT(n <= Limit, "a model list never holds more slots than the model's capacity");
        items_.resize(n);
        TouchAll();
    }
    // Room for n slots without another allocation (n at most the capacity).
    void reserve(size_t n) { items_.reserve(std::min(n, Limit)); }
    void clear() { resize(0); }
    // The slots become a copy of [first, last).
    template <typename It>
    void assign(It first, It last) {
        items_.assign(first, last);
        TouchAll();
    }

    // Makes slots so that at least n exist, growing as appending one at a
    // time would (amortised), so that a caller that checked its room can
    // take references that later appends do not move.
    void MakeRoom(size_t n) {
        if (n <= items_.size()) return;
        Grow(n);
    }

    // The first n slots into `out` (slots not made yet as new ones), reusing
    // its storage.
    void CopyPrefixTo(size_t n, std::vector<T>& out) const {
        const size_t made = std::min(n, items_.size());
        out.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(made));
        out.resize(n);
    }
    // Slots 0 .. n-1 become a copy of from[0 .. n-1], made when needed.
    void SetPrefix(const T* from, size_t n) {
        MakeRoom(n);
        std::copy(from, from + n, data());
    }

    // The list becomes `items` without a copy; what it held is freed and
    // `items` is left empty.
    void Adopt(std::vector<T>&& items) noexcept {
        std::vector<T> old = std::move(items_);
        items_ = std::move(items);
        items = std::vector<T>();
        base_.reset();
        touched_.assign(Blocks(items_.size()), Touch::Yes);
    }

    // The state of the first n slots (those not made yet are made first).
    // Blocks unchanged since the list last froze or was put back are shared
    // with that state, not copied.  Running out of memory throws and changes
    // nothing.
    FrozenList<T> Freeze(size_t n)
        requires Tracked
    {
        MakeRoom(n);
        auto state = std::make_shared<FrozenBlocks<T>>();
        state->size = n;
        const size_t blocks = Blocks(n);
        const size_t pages = (blocks + kPageBlocks - 1) / kPageBlocks;
        state->pages.reserve(pages);
        for (size_t page = 0; page < pages; ++page) {
            const size_t first = page * kPageBlocks, last = std::min(blocks, first + kPageBlocks);
            if (HeldPage(page, first, last, n)) {
                state->pages.push_back(base_->pages[page]);
                continue;
            }
            std::vector<BlockRef<T>> made;
            made.reserve(last - first);
            for (size_t b = first; b < last; ++b) made.push_back(FreezeBlock(b, n));
            state->pages.emplace_back(std::move(made));
        }
        base_ = state;
        std::fill(touched_.begin(), touched_.end(), Touch::No);
        return FrozenList<T>(std::move(state));
    }

    // The first slots become the state's (made when needed); slots past it
    // stay as they are.  Only the blocks that differ from what the list
    // holds are written.  Allocates only when the state holds slots not made
    // yet (then running out of memory throws and changes nothing).
    void Thaw(const FrozenList<T>& state)
        requires Tracked
    {
        const FrozenBlocks<T>* from = state.Blocks();
        const size_t n = state.size();
        MakeRoom(n);
        const size_t blocks = from ? from->BlockCount() : 0;
        for (size_t page = 0; page * kPageBlocks < blocks; ++page) {
            const size_t first = page * kPageBlocks, last = std::min(blocks, first + kPageBlocks);
            const bool samePage = base_ && page < base_->pages.size() && base_->pages[page].Same(from->pages[page]);
            for (size_t b = first; b < last; ++b) {
                const BlockRef<T>& block = from->Block(b);
                const bool held = touched_[b] == Touch::No &&
                                  (samePage || (base_ && b < base_->BlockCount() && base_->Block(b).Same(block)));
                if (!held) std::copy(block->begin(), block->end(), items_.data() + b * kBlock);
            }
        }
        base_ = state.Shared();
        std::fill(touched_.begin(), touched_.end(), Touch::No);
    }

private:
    // Not a character type, so that marking a block does not make the
    // compiler assume every other value may have changed.
    enum class Touch : uint8_t { No, Yes };

    static size_t Blocks(size_t n) { return (n + kBlock - 1) / kBlock; }
    static const T& New() {
        static const T fresh{};
        return fresh;
    }
    void Grow(size_t n) {
        QUARN_ASSERT(n <= Limit, "a model list never holds more slots than the model's capacity");
        if (n > items_.capacity()) items_.reserve(std::min(std::max(n, 2 * items_.capacity()), Limit));
        if constexpr (Tracked) touched_.resize(Blocks(n), Touch::Yes);
        items_.resize(n);
    }
    // The block's slots as they stand, shared with base_ when they are the
    // same there.
    BlockRef<T> FreezeBlock(size_t b, size_t n) const {
        const size_t first = b * kBlock, count = std::min(kBlock, n - first);
        const T* live = items_.data() + first;
        if (base_ && b < base_->BlockCount()) {
            const BlockRef<T>& held = base_->Block(b);
            if (held->size() == count && (touched_[b] == Touch::No || SameStored(held->data(), live, count)))
                return held;
        }
        return BlockRef<T>(std::vector<T>(live, live + count));
    }
    // True when base_ has the page and its blocks [first, last) hold the
    // first n slots as they stand, untouched.
    bool HeldPage(size_t page, size_t first, size_t last, size_t n) const {
        if (!base_ || page >= base_->pages.size() || base_->pages[page]->size() != last - first) return false;
        if (base_->Block(last - 1)->size() != std::min(kBlock, n - (last - 1) * kBlock)) return false;
        for (size_t b = first; b < last; ++b)
            if (touched_[b] != Touch::No) return false;
        return true;
    }
    void TouchAll() {
        if constexpr (Tracked) touched_.assign(Blocks(items_.size()), Touch::Yes);
    }

    std::vector<T> items_;
    // Tracked lists: per block, whether it may differ from base_, the state
    // the list last froze into or was put back to.
    std::vector<Touch> touched_;
    std::shared_ptr<const FrozenBlocks<T>> base_;
};
