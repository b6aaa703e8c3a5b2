#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

class ReadBufferPool;

// One file's bytes in a buffer of a pool. The buffer goes back to its pool when it is dropped,
// whatever drops it: a reader done with the file, a pair passed over, an exception on the way.
class ReadBuffer {
public:
    ReadBuffer() noexcept = default;
    ReadBuffer(ReadBuffer&& other) noexcept;
    ReadBuffer& operator=(ReadBuffer&& other) noexcept;
    ReadBuffer(ReadBuffer const&) = delete;
    ReadBuffer& operator=(ReadBuffer const&) = delete;
    ~ReadBuffer();

    // False for a buffer that holds nothing (none was to be had, or it was handed back).
    explicit operator bool() const noexcept { return m_pool != nullptr; }
    char* data() const noexcept { return m_data; }
    std::size_t size() const noexcept { return m_size; }
    std::string_view content() const noexcept { return {m_data, m_size}; }
    // Hands the buffer back to its pool now.
    void reset() noexcept;

private:
    friend class ReadBufferPool;
    ReadBuffer(ReadBufferPool& pool, std::size_t slot, char* data, std::size_t size) noexcept;

    ReadBufferPool* m_pool = nullptr;
    std::size_t m_slot = 0;
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

// A fixed number of buffers that circulate between the threads that fill them and the thread that
// reads them. A buffer's memory is a mapping of its own, never heap, so that filling it takes no
// lock the heap's other users wait on; the mapping is as large as the largest file it held, so
// that the pool reserves no more address space than the pages it holds (a process under an
// address-space limit has no room for buffers of the largest size each). A buffer's pages are
// zeroed by the system once, when first touched, and stay with it; the pages of all buffers stay
// within a bound, and a buffer is chosen whose pages already hold the bytes asked for where one
// is free. Any thread may take and drop buffers; every buffer must be back before the pool goes.
class ReadBufferPool {
public:
    // count buffers of at most capacity bytes each, whose pages add up to at most maxTouched
    // bytes. Nothing is mapped until a buffer is taken.
    ReadBufferPool(std::size_t count, std::size_t capacity, std::size_t maxTouched);
    ~ReadBufferPool();
    ReadBufferPool(ReadBufferPool const&) = delete;
    ReadBufferPool& operator=(ReadBufferPool const&) = delete;

    // A free buffer of size bytes, with undefined contents; an empty one when none is free, the
    // size is beyond a buffer's capacity, the bound would not hold or the system has no room for
    // its pages. Pages of other free buffers are given back to the system to keep the bound
    // before a buffer is refused; past the bound only where it must grow.
    ReadBuffer take(std::size_t size, bool pastTheBound);

private:
    friend class ReadBuffer;

    // A buffer's mapping: touched bytes at memory, all of them counted as touched.
    struct Slot {
        char* memory = nullptr;
        std::size_t touched = 0;
        bool taken = false;
    };

    void giveBack(std::size_t slot) noexcept;
    std::size_t choose(std::size_t touched) const;
    bool makeRoom(std::size_t growth, std::size_t keep, bool pastTheBound);
    static bool grow(Slot& slot, std::size_t touched);
    static void unmap(Slot& slot) noexcept;

    std::size_t const m_capacity;
    std::size_t const m_maxTouched;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::size_t m_touched = 0;
};
