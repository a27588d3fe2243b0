#include "cli/MemoryReuse.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void ReuseFreedMemory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // The largest threshold the allocator takes; blocks beyond it (pictures
    // of many thousand pixels a side) are still mapped and given back.
    constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
    constexpr int kKeptFreeMemory = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
}
