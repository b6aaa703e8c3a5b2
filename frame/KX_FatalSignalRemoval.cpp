#include "frame/KX_FatalSignalRemoval.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "foundation/U_FirstFreeName.h"
#include "foundation/U_RandomLetters.h"
#include "frame/KX_SentSignalsHeld.h"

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

// Six letters as mkstemp puts in, so that names look as they always did. A name is tried again
// only when it is taken, and a hundred random names all taken is a directory being flooded, not
// bad luck: the run gives up where mkstemp would go on for many thousand tries.
constexpr std::string_view placeholder = "XXXXXX";
constexpr int attempts = 100;

KX_FatalSignalRemoval::LetterSource letterSource = nullptr;

int claimSlot() noexcept
{
    for (int i = 0; i < slotCount; ++i) {
        int expected = Free;
        if (slots[i].state.compare_exchange_strong(expected, Filling))
            return i;
    }
    return -1;
}

void makeLetters(char* letters) noexcept
{
    if (letterSource != nullptr)
        letterSource(letters, placeholder.size());
    else
        U_randomLetters(letters, placeholder.size());
}

}  // namespace

KX_FatalSignalRemoval::KX_FatalSignalRemoval(U_String& path, int& descriptor) noexcept
    : m_slot(path.size() < PATH_MAX ? claimSlot() : -1)
{
    descriptor = create(path);
    if (descriptor < 0 && m_slot >= 0) {
        slots[m_slot].state.store(Free);
        m_slot = -1;
    }
}

KX_FatalSignalRemoval::~KX_FatalSignalRemoval()
{
    if (m_slot >= 0)
        slots[m_slot].state.store(Free);
}

int KX_FatalSignalRemoval::create(U_String& path) noexcept
{
    if (!std::string_view(path).ends_with(placeholder)) {
        errno = EINVAL;
        return -1;
    }
    return U_createFirstFree(
        path, attempts,
        [](int, U_String& name) { makeLetters(name.data() + name.size() - placeholder.size()); },
        [this](U_String const& name) { return createUnder(name); });
}

// Only the name that this run is about to create is in the table, and only while the signals sent
// to the process wait: a signal that came meanwhile is handled once the name is this run's file,
// or no longer in the table.
int KX_FatalSignalRemoval::createUnder(U_String const& path) noexcept
{
    KX_SentSignalsHeld const held;
    if (m_slot >= 0) {
        Slot& slot = slots[m_slot];
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(Registered, std::memory_order_release);
    }
    int const descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0 && m_slot >= 0)
        slots[m_slot].state.store(Filling);
    return descriptor;
}

void KX_FatalSignalRemoval::removeAll() noexcept
{
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == Registered)
            ::unlink(slot.path);
}

void KX_FatalSignalRemoval::setLetterSource(LetterSource source) noexcept
{
    letterSource = source;
}
