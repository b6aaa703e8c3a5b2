#include "foundation/U_Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

void U_prepareHeap(std::size_t reserve)
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    std::size_t constexpr step = std::size_t(64) << 20;
    std::size_t constexpr hugePage = std::size_t(2) << 20;
    // Records are freed only at the end: returning memory to the system on the way only to ask
    // for it again costs system calls and page faults.
    mallopt(M_TRIM_THRESHOLD, 0x7fffffff);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // One block as large as the reserve, given back at once, leaves the heap's top that large;
    // its pages are touched only as records fill it, but in huge pages once advised so.
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    void* const block = std::malloc(hugePage);
    if (block) {
        auto const begin =
            (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
        madvise(reinterpret_cast<void*>(begin), reserve - hugePage, MADV_HUGEPAGE);
        std::free(block);
    }
    mallopt(M_TOP_PAD, static_cast<int>(step));
#else
    static_cast<void>(reserve);
#endif
}
