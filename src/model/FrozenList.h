#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The state of the first slots of a model list, kept by an undo step or a
// checkpoint: immutable blocks of slots that every state holding the same
// slots shares, so that a state costs what changed since the one before.
//
// The blocks are counted without atomics: a list, its states and the
// history that holds them belong to the document and are used on the thread
// that edits it.

// Slots per block: about 8 KB of them (a power of two), so that a change of
// one slot copies little and a capacity list is a few hundred blocks.
template <typename T>
constexpr size_t BlockSlots() {
    return std::bit_floor(std::max<size_t>(8192 / sizeof(T), 1));
}

// True when the slots hold the same state bit for bit (-0 and +0 differ, a
// NaN equals itself), which is what putting a state back must keep.  Types
// with fields a state need not keep apart (transient ones) overload it.
template <typename T>
bool SameStored(const T* a, const T* b, size_t n) {
    return std::memcmp(a, b, n * sizeof(T)) == 0;
}

// Blocks per page: a state shares a page of blocks none of which changed
// with one count, so that freezing a large list where little changed
// touches a few dozen counts, not one per block.
constexpr size_t kPageBlocks = 16;

// A shared, immutable value, counted in place.
template <typename V>
class SharedRef {
public:
    SharedRef() = default;
    explicit SharedRef(V&& value) : held_(new Held{.refs = 1, .value = std::move(value)}) {}
    SharedRef(const SharedRef& o) noexcept : held_(o.held_) {
        if (held_) ++held_->refs;
    }
    SharedRef(SharedRef&& o) noexcept : held_(std::exchange(o.held_, nullptr)) {}
    SharedRef& operator=(SharedRef o) noexcept {
        std::swap(held_, o.held_);
        return *this;
    }
    ~SharedRef() {
        if (held_ && --held_->refs == 0) delete held_;
    }

    const V& operator*() const { return held_->value; }
    const V* operator->() const { return &held_->value; }
    explicit operator bool() const { return held_ != nullptr; }
    bool Same(const SharedRef& o) const { return held_ == o.held_; }

private:
    struct Held {
        int32_t refs;
        V value;
    };
    Held* held_ = nullptr;
};

template <typename T>
using BlockRef = SharedRef<std::vector<T>>;
template <typename T>
using PageRef = SharedRef<std::vector<BlockRef<T>>>;

// The blocks of one state, first slot first, in pages of kPageBlocks; the
// last block may be short.
template <typename T>
struct FrozenBlocks {
    size_t size = 0;  // slots the state holds
    std::vector<PageRef<T>> pages;

    size_t BlockCount() const { return (size + BlockSlots<T>() - 1) / BlockSlots<T>(); }
    const BlockRef<T>& Block(size_t b) const { return (*pages[b / kPageBlocks])[b % kPageBlocks]; }
};

// One state of a list (a handle: copying it shares the blocks).  Empty until
// a list freezes into it.
template <typename T>
class FrozenList {
public:
    FrozenList() = default;
    explicit FrozenList(std::shared_ptr<const FrozenBlocks<T>> blocks) : blocks_(std::move(blocks)) {}

    // Slots the state holds.
    size_t size() const { return blocks_ ? blocks_->size : 0; }
    bool empty() const { return size() == 0; }
    // Slots held in blocks, as storage: the same as size().
    size_t capacity() const { return size(); }
    // Slot i (below size()).
    const T& operator[](size_t i) const {
        const size_t per = BlockSlots<T>();
        return (*blocks_->Block(i / per))[i % per];
    }
    const FrozenBlocks<T>* Blocks() const { return blocks_.get(); }
    const std::shared_ptr<const FrozenBlocks<T>>& Shared() const { return blocks_; }

private:
    std::shared_ptr<const FrozenBlocks<T>> blocks_;
};
