#include "frame/KX_FatalSignalRemoval.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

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

// The letters and the number of tries that mkstemp has: names look as they always did.
constexpr std::string_view placeholder = "XXXXXX";
constexpr std::string_view nameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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

// False with errno set when no random bytes could be had.
bool makeLetters(char* letters) noexcept
{
    if (letterSource != nullptr) {
        letterSource(letters, placeholder.size());
        return true;
    }
    if (::getrandom(letters, placeholder.size(), 0) != static_cast<ssize_t>(placeholder.size()))
        return false;
    for (std::size_t i = 0; i < placeholder.size(); ++i)
        letters[i] = nameCharacters[static_cast<unsigned char>(letters[i]) % nameCharacters.size()];
    return true;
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

// Only the name that this run is about to create is in the table: a signal while the file is
// made unlinks the new file or a name not yet there. A name that turns out to be taken is
// withdrawn before the next is made, so that no signal removes the file that holds it.
void KX_FatalSignalRemoval::publish(U_String const& path) noexcept
{
    if (m_slot < 0)
        return;
    Slot& slot = slots[m_slot];
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(Registered, std::memory_order_release);
}

void KX_FatalSignalRemoval::withdraw() noexcept
{
    if (m_slot >= 0)
        slots[m_slot].state.store(Filling);
}

int KX_FatalSignalRemoval::create(U_String& path) noexcept
{
    if (!std::string_view(path).ends_with(placeholder)) {
        errno = EINVAL;
        return -1;
    }
    char* const letters = path.data() + path.size() - placeholder.size();
    for (int i = 0; i < attempts; ++i) {
        if (!makeLetters(letters))
            return -1;
        publish(path);
        int const descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0)
            return descriptor;
        withdraw();
        if (errno != EEXIST)
            return -1;
    }
    return -1;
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
