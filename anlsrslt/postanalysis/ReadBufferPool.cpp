#include "postanalysis/ReadBufferPool.h"

#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

std::size_t wholePages(std::size_t size)
{
    static std::size_t const page = [] {
        long const system = ::sysconf(_SC_PAGESIZE);
        return system > 0 ? static_cast<std::size_t>(system) : std::size_t(4096);
    }();
    return (size + page - 1) / page * page;
}

}  // namespace

ReadBuffer::ReadBuffer(ReadBufferPool& pool, std::size_t slot, char* data,
                       std::size_t size) noexcept
    : m_pool(&pool), m_slot(slot), m_data(data), m_size(size)
{
}

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : m_pool(std::exchange(other.m_pool, nullptr)),
      m_slot(other.m_slot),
      m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0))
{
}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept
{
    if (this != &other) {
        reset();
        m_pool = std::exchange(other.m_pool, nullptr);
        m_slot = other.m_slot;
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

ReadBuffer::~ReadBuffer()
{
    reset();
}

void ReadBuffer::reset() noexcept
{
    if (m_pool)
        m_pool->giveBack(m_slot);
    m_pool = nullptr;
    m_data = nullptr;
    m_size = 0;
}

ReadBufferPool::ReadBufferPool(std::size_t count, std::size_t capacity, std::size_t maxTouched)
    : m_capacity(wholePages(capacity)), m_maxTouched(maxTouched), m_slots(count)
{
}

ReadBufferPool::~ReadBufferPool()
{
    for (Slot& slot : m_slots)
        unmap(slot);
}

ReadBuffer ReadBufferPool::take(std::size_t size, bool pastTheBound)
{
    if (size > m_capacity)
        return {};
    std::size_t const touched = wholePages(size);
    std::lock_guard<std::mutex> const lock(m_mutex);
    std::size_t const slot = choose(touched);
    if (slot == m_slots.size())
        return {};
    Slot& chosen = m_slots[slot];
    if (chosen.touched < touched) {
        if (!makeRoom(touched - chosen.touched, slot, pastTheBound))
            return {};
        std::size_t const before = chosen.touched;
        if (!grow(chosen, touched))
            return {};
        m_touched += chosen.touched - before;
    }
    chosen.taken = true;
    return ReadBuffer(*this, slot, chosen.memory, size);
}

// Maps the buffer's pages anew or extends them, keeping those it has; false, with the buffer as
// it was, where the system gives no room.
bool ReadBufferPool::grow(Slot& slot, std::size_t touched)
{
    void* const memory = slot.memory ? ::mremap(slot.memory, slot.touched, touched, MREMAP_MAYMOVE)
                                     : ::mmap(nullptr, touched, PROT_READ | PROT_WRITE,
                                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    // Where the system gives huge pages unasked, a small file would make a buffer hold two
    // megabytes, and the bound would count far less than the pages held. An extended mapping
    // keeps the advice.
    if (!slot.memory)
        ::madvise(memory, touched, MADV_NOHUGEPAGE);
    slot.memory = static_cast<char*>(memory);
    slot.touched = touched;
    return true;
}

void ReadBufferPool::unmap(Slot& slot) noexcept
{
    if (slot.memory)
        ::munmap(slot.memory, slot.touched);
    slot.memory = nullptr;
    slot.touched = 0;
}

void ReadBufferPool::giveBack(std::size_t slot) noexcept
{
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_slots[slot].taken = false;
}

// The free buffer whose touched pages hold the bytes with the fewest to spare, or else the one
// that needs the fewest more; the count of slots when none is free.
std::size_t ReadBufferPool::choose(std::size_t touched) const
{
    std::size_t best = m_slots.size();
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        Slot const& candidate = m_slots[slot];
        if (candidate.taken)
            continue;
        if (best == m_slots.size()) {
            best = slot;
            continue;
        }
        std::size_t const bestTouched = m_slots[best].touched;
        bool const fits = candidate.touched >= touched;
        bool const bestFits = bestTouched >= touched;
        if (fits ? !bestFits || candidate.touched < bestTouched
                 : !bestFits && candidate.touched > bestTouched)
            best = slot;
    }
    return best;
}

// Gives the pages of free buffers other than keep back to the system until growth more fits the
// bound; false, with nothing given back, where that cannot make it fit and the bound must hold.
bool ReadBufferPool::makeRoom(std::size_t growth, std::size_t keep, bool pastTheBound)
{
    if (m_touched + growth <= m_maxTouched)
        return true;
    std::size_t spare = 0;
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (slot != keep && !m_slots[slot].taken)
            spare += m_slots[slot].touched;
    }
    if (!pastTheBound && m_touched + growth - spare > m_maxTouched)
        return false;
    for (std::size_t slot = 0; slot < m_slots.size() && m_touched + growth > m_maxTouched; ++slot) {
        Slot& free = m_slots[slot];
        if (slot == keep || free.taken || free.touched == 0)
            continue;
        m_touched -= free.touched;
        unmap(free);
    }
    return true;
}
