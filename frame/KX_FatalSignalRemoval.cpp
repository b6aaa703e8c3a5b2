#include "frame/KX_FatalSignalRemoval.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

enum SlotState : int { Free, Filling, Registered };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};

// A run has few named temporary files at a time: most have no name, and only a file system that
// cannot make such files gives them one.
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

KX_FatalSignalRemoval::KX_FatalSignalRemoval(U_String& path, int& descriptor) noexcept
    : m_slot(path.size() < PATH_MAX ? claimSlot() : -1)
{
    if (m_slot < 0) {
        descriptor = ::mkostemp(path.data(), O_CLOEXEC);
        return;
    }
    Slot& slot = slots[m_slot];
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    // The template is published before the file is made in place: a signal meanwhile unlinks a
    // name that is not yet there, or the new file, never a file left behind.
    slot.state.store(Registered, std::memory_order_release);
    descriptor = ::mkostemp(slot.path, O_CLOEXEC);
    if (descriptor < 0) {
        slot.state.store(Free);
        m_slot = -1;
        return;
    }
    std::memcpy(path.data(), slot.path, path.size());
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
