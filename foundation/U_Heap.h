#pragma once

#include <cstddef>
#include <new>
#include <vector>

// Sets the heap up for a run that builds a large model of records living to its end: the heap
// grows in large steps, is never given back before the end, and the first stretch of reserve
// bytes is backed by huge pages where the system offers them on request, so that building the
// model costs few page faults. Call it first thing in main, before any thread is started; it
// changes nothing but speed and memory.
void U_prepareHeap(std::size_t reserve);

// The status to return from main. A successful run, its outputs closed and its application
// released, ends here at once: the system takes the whole heap back, where destroying the run's
// records one by one would only cost time. A failed run, and any run of the sanitizer build
// (whose leak check must see the run to its end), returns to end as usual.
int U_endRun(int status);

// Blocks for the records of the model (every U_Pooled object): records are many, small and
// mostly kept to the end of the run, so each size up to MAX_SIZE bytes gets slots carved from
// large blocks of its own and a list of the slots given back, with no header per record. A
// slot is aligned as a heap block would be for any type of its size. Larger sizes, and every
// size when the heap is a sanitizer's, go to the ordinary allocator. One pool is not for use by
// several threads. A slot given back serves its own size only: cutting larger slots given back
// for smaller sizes left pieces no size asked for, and took more blocks over a run than it saved.
class U_RecordPool {
public:
    static constexpr std::size_t MAX_SIZE = 256;
    static constexpr std::size_t GRAIN = 8;

    U_RecordPool() = default;
    U_RecordPool(U_RecordPool const&) = delete;
    U_RecordPool& operator=(U_RecordPool const&) = delete;
    // Gives its blocks back: slots still held are gone with them. The process's own pool is
    // never destroyed, as records are released up to the very end.
    ~U_RecordPool();

    void* allocate(std::size_t size);
    // The size must be the one the slot was allocated with.
    void release(void* slot, std::size_t size) noexcept;

private:
    static constexpr std::size_t CLASSES = MAX_SIZE / GRAIN;
    static constexpr std::size_t BLOCK_SIZE = std::size_t(64) << 10;

    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        FreeSlot* freed = nullptr;
        char* next = nullptr;
        char* end = nullptr;
    };

    SizeClass m_classes[CLASSES];
    std::vector<char*> m_blocks;
};

// The pool of the calling thread, or the ordinary allocator under a sanitizer. A record may be
// released on another thread than the one that made it: its slot joins that thread's pool.
void* U_allocateRecord(std::size_t size);
void U_releaseRecord(void* record, std::size_t size) noexcept;

// The allocator of the model's maps and sets: their nodes are records too, one or two for every
// record of the run, and come from the record pool. Arrays larger than the pool's sizes (a hash
// table's buckets) go to the ordinary allocator as the pool sends them.
template <class T>
class U_PoolAllocator {
public:
    using value_type = T;

    U_PoolAllocator() noexcept = default;
    template <class U>
    U_PoolAllocator(U_PoolAllocator<U> const&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(U_allocateRecord(count * sizeof(T)));
    }
    void deallocate(T* slot, std::size_t count) noexcept
    {
        U_releaseRecord(slot, count * sizeof(T));
    }

    template <class U>
    bool operator==(U_PoolAllocator<U> const&) const noexcept
    {
        return true;
    }
};

// Base of the records that are made by the million and mostly kept to the end of the run: they
// come from the record pool rather than one heap block each. The size given back is that of
// the type deleted, so a record deleted through a base class needs a virtual destructor.
class U_Pooled {
public:
    static void* operator new(std::size_t size) { return U_allocateRecord(size); }
    static void operator delete(void* record, std::size_t size) noexcept
    {
        U_releaseRecord(record, size);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}
};
