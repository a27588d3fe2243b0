#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/Assert.h"

// One of the model's lists: the slots made so far, side by side in memory.
// A model holds what it holds: the list starts empty and a slot is made when
// it is first written (growing by doubling, so appending one at a time costs
// amortised constant time).  Reading a slot not made yet gives the state of
// a new slot, as writing it would.  `Limit` is the model's capacity, which
// the operations check before they add; an index past it is the program's
// own mistake.
template <typename T, size_t Limit>
class SlotList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SlotList() = default;

    // Slots made so far.
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    size_t capacity() const { return items_.capacity(); }

    // Slot i, made (with every slot before it) when it is not made yet.
    T& operator[](size_t i) {
        if (i >= items_.size()) [[unlikely]]
            Grow(i + 1);
        return items_[i];
    }
    // Slot i, or the state of a new slot when it is not made yet.
    const T& operator[](size_t i) const { return i < items_.size() ? items_[i] : New(); }

    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + items_.size(); }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + items_.size(); }

    // Makes the slots below n that are not made yet, in the state of a new
    // slot; slots at or past n go.
    void resize(size_t n) {
        QUARN_ASSERT(n <= Limit, "a model list never holds more slots than the model's capacity");
        items_.resize(n);
    }
    // Room for n slots without another allocation (n at most the capacity).
    void reserve(size_t n) { items_.reserve(std::min(n, Limit)); }
    void clear() { items_.clear(); }
    // The slots become a copy of [first, last).
    template <typename It>
    void assign(It first, It last) {
        items_.assign(first, last);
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
        std::copy(from, from + n, items_.begin());
    }

    // The list becomes `items` without a copy; what it held is freed and
    // `items` is left empty.
    void Adopt(std::vector<T>&& items) noexcept {
        std::vector<T> old = std::move(items_);
        items_ = std::move(items);
        items = std::vector<T>();
    }

private:
    static const T& New() {
        static const T fresh{};
        return fresh;
    }
    void Grow(size_t n) {
        QUARN_ASSERT(n <= Limit, "a model list never holds more slots than the model's capacity");
        if (n > items_.capacity()) items_.reserve(std::min(std::max(n, 2 * items_.capacity()), Limit));
        items_.resize(n);
    }

    std::vector<T> items_;
};
