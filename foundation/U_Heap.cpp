#include "foundation/U_Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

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
    // The threads keep a heap each, as the allocator gives them: the model grows in the main
    // thread's, and the reading workers read into buffers of their own that never come from the
    // heap, so no lock of the main thread's heap is ever one a worker holds.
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

int U_endRun(int status)
{
#if !defined(XAN_SANITIZED_HEAP)
    if (status == 0) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
#endif
    return status;
}

U_RecordPool::~U_RecordPool()
{
    for (char* block : m_blocks)
        ::operator delete(block);
}

void* U_RecordPool::allocate(std::size_t size)
{
    if (size == 0)
        size = 1;
    if (size > MAX_SIZE)
        return ::operator new(size);
    std::size_t const slotSize = (size + GRAIN - 1) / GRAIN * GRAIN;
    SizeClass& sizeClass = m_classes[slotSize / GRAIN - 1];
    if (FreeSlot* const freed = sizeClass.freed) {
        sizeClass.freed = freed->next;
        return freed;
    }
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < slotSize) {
        // A block starts as aligned as any heap block, and its slots follow one another at
        // the slot size: a type's size is a multiple of its alignment, so its slots keep it.
        // The list of blocks grows by half at a time, and before the block is taken, so
        // that a failure leaks nothing.
        if (m_blocks.size() == m_blocks.capacity())
            m_blocks.reserve(m_blocks.size() + m_blocks.size() / 2 + 16);
        char* const block = static_cast<char*>(::operator new(BLOCK_SIZE));
        m_blocks.push_back(block);
        sizeClass.next = block;
        sizeClass.end = block + BLOCK_SIZE / slotSize * slotSize;
    }
    void* const slot = sizeClass.next;
    sizeClass.next += slotSize;
    return slot;
}

void U_RecordPool::release(void* slot, std::size_t size) noexcept
{
    if (!slot)
        return;
    if (size == 0)
        size = 1;
    if (size > MAX_SIZE) {
        ::operator delete(slot);
        return;
    }
    std::size_t const slotSize = (size + GRAIN - 1) / GRAIN * GRAIN;
    SizeClass& sizeClass = m_classes[slotSize / GRAIN - 1];
    auto* const freed = static_cast<FreeSlot*>(slot);
    freed->next = sizeClass.freed;
    sizeClass.freed = freed;
}

#if defined(XAN_SANITIZED_HEAP)

// The sanitizer sees every record on its own, as it must to find a use after release.
void* U_allocateRecord(std::size_t size)
{
    return ::operator new(size);
}

void U_releaseRecord(void* record, std::size_t) noexcept
{
    ::operator delete(record);
}

#else

namespace {

// One pool a thread, so that no lock is taken. In a run only the main thread makes records (the
// reading workers read bytes), so this is one pool in effect: a thread's pool is made at its
// first record, and a thread that makes none holds none. Kept a thread's rather than one for the
// process, so that a record made or released on another thread is never a race. Never
// destroyed: records are released up to the very end of the process, and a slot released on
// another thread may still lie in a block of a thread that has ended.
U_RecordPool& recordPool()
{
    thread_local U_RecordPool* pool = nullptr;
    if (!pool)
        pool = new U_RecordPool;
    return *pool;
}

}  // namespace

void* U_allocateRecord(std::size_t size)
{
    return recordPool().allocate(size);
}

void U_releaseRecord(void* record, std::size_t size) noexcept
{
    recordPool().release(record, size);
}

#endif
