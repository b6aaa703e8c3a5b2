#include "foundation/U_Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Under the address sanitizer the heap is the sanitizer's own: the settings mean nothing there.
#if defined(__SANITIZE_ADDRESS__)
#define XAN_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XAN_SANITIZED_HEAP 1
#endif
#endif

void U_prepareHeap(std::size_t reserve)
{
#if defined(__GLIBC__) && !defined(XAN_SANITIZED_HEAP)
    std::size_t constexpr step = std::size_t(64) << 20;
    std::size_t constexpr hugePage = std::size_t(2) << 20;
    // The pad is an int; a gigabyte stays well below the trimming threshold set here.
    reserve = std::min(reserve, std::size_t(1) << 30);
    // Records are freed only at the end: returning memory to the system on the way only to ask
    // for it again costs system calls and page faults.
    mallopt(M_TRIM_THRESHOLD, 0x7fffffff);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // One block as large as the reserve, given back at once, leaves the heap's top that large;
    // its pages are touched only as records fill it, but in huge pages once advised so.
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    void* const block = std::malloc(hugePage);
    if (block && reserve > 2 * hugePage) {
        auto const begin =
            (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
        madvise(reinterpret_cast<void*>(begin), reserve - hugePage, MADV_HUGEPAGE);
    }
    std::free(block);
    mallopt(M_TOP_PAD, static_cast<int>(step));
#else
    static_cast<void>(reserve);
#endif
}
