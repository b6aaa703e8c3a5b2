#include "frame/KX_FatalSignalRemoval.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

enum SlotState : int { Free, Filling, Registered };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};

// A run has a handful of temporary files at a time: the settings listing's, the temporary
// directory's probe, the copies of the encoding conversion.
constexpr int slotCount = 16;

Slot slots[slotCount];

int claimSlot() noexcept
{
    for (int i = 0; i < slotCount; ++i) {
        int expected = Free;
        if (slots[i].state.compare_exchange_strong(expected, Filling))
            return i;
    }
    return -1;
}

}  // namespace

KX_FatalSignalRemoval::KX_FatalSignalRemoval(U_String const& path) noexcept : m_slot(-1)
{
    if (path.size() >= PATH_MAX)
        return;
    m_slot = claimSlot();
    if (m_slot < 0)
        return;
    Slot& slot = slots[m_slot];
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    // Published only once written: the handler reads no path that is not whole.
    slot.state.store(Registered, std::memory_order_release);
}

KX_FatalSignalRemoval::~KX_FatalSignalRemoval()
{
    if (m_slot >= 0)
        slots[m_slot].state.store(Free);
}

void KX_FatalSignalRemoval::removeAll() noexcept
{
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == Registered)
            ::unlink(slot.path);
}
