#include "cli/MemoryReuse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)
// Asks for the first stretch of the heap to be backed by 2 MiB pages where
// the system grants them on request.  A capacity model and its picture touch
// about 25 MB; in 4 KiB pages that is some 5,000 faults, a third of a render's
// time, and in 2 MiB pages a dozen (render of a capacity model, whole
// process: 34.5 -> 26 ms).  The stretch is only reserved: a page is made
// when it is first written, as before.
void AskForLargePages() {
    constexpr uintptr_t kLargePage = 2u << 20;
    // The heap grows by the block and the pad together.  The block stays
    // below the mapping threshold, so that it comes from the heap.
    constexpr size_t kBlock = 30u << 20;
    constexpr size_t kPad = 34u << 20;
    constexpr int kDefaultTopPad = 128 * 1024;
    mallopt(M_TOP_PAD, static_cast<int>(kPad));
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* block = std::malloc(kBlock);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    // Only memory the heap grew by is advised; nothing was written in it but
    // the allocator's one word after the block, whose large page is then
    // made of small ones.
    if (block && end > before) {
        const uintptr_t from = (before + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t to = end & ~(kLargePage - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
    std::free(block);
    mallopt(M_TOP_PAD, kDefaultTopPad);
}
#else
void AskForLargePages() {}
#endif

}  // namespace

void ReuseFreedMemory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // The largest threshold the allocator takes; blocks beyond it (pictures
    // of many thousand pixels a side) are still mapped and given back.
    constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
    constexpr int kKeptFreeMemory = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
    AskForLargePages();
}
