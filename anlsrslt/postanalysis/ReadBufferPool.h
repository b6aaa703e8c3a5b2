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

// A fixed number of buffers of one capacity that circulate between the threads that fill them and
// the thread that reads them: the memory is mapped once for the pool's life and never comes from
// the heap, so that filling a buffer takes no lock the heap's other users wait on. A buffer's
// pages are zeroed by the system once, when first touched, and stay with it; the pages touched in
// all buffers stay within a bound, and a buffer is chosen whose touched pages already hold the
// bytes asked for where one is free. Any thread may take and drop buffers; every buffer must be
// back before the pool goes.
class ReadBufferPool {
public:
    // count buffers of capacity bytes each, whose touched pages add up to at most maxTouched
    // bytes. A pool whose memory cannot be mapped gives no buffer.
    ReadBufferPool(std::size_t count, std::size_t capacity, std::size_t maxTouched);
    ~ReadBufferPool();
    ReadBufferPool(ReadBufferPool const&) = delete;
    ReadBufferPool& operator=(ReadBufferPool const&) = delete;

    // A free buffer of size bytes, with undefined contents; an empty one when none is free, the
    // size is beyond a buffer's capacity, or the bound would not hold. Pages of other free
    // buffers are given back to the system to keep the bound before a buffer is refused; past
    // the bound only where it must grow.
    ReadBuffer take(std::size_t size, bool pastTheBound);

private:
    friend class ReadBuffer;

    struct Slot {
        std::size_t touched = 0;
        bool taken = false;
    };

    void giveBack(std::size_t slot) noexcept;
    std::size_t choose(std::size_t touched) const;
    bool makeRoom(std::size_t growth, std::size_t keep, bool pastTheBound);

    std::size_t const m_capacity;
    std::size_t const m_maxTouched;
    std::vector<Slot> m_slots;
    char* m_memory = nullptr;
    std::mutex m_mutex;
    std::size_t m_touched = 0;
};
