/*
 * Fills a buffer with name letters: getrandom bytes when the kernel gives all of them, otherwise
 * bytes mixed from the clock, the process id and a call count, each byte then reduced modulo the
 * alphabet size to one letter.
 */
#include "foundation/U_RandomLetters.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "foundation/U_WholeIO.h"

namespace {

bool randomBytes(char* bytes, std::size_t count) noexcept
{
    ssize_t const got = U_retryInterrupted([&] { return ::getrandom(bytes, count, 0); });
    // A short read counts as a failure too, so the fallback then refills the whole buffer.
    return got == static_cast<ssize_t>(count);
}

// Two calls in the same nanosecond of the same process still differ by the count; the mixing
// (splitmix64's) spreads each of them over every bit.
std::uint64_t mixedBits() noexcept
{
    static std::atomic<std::uint64_t> calls{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t bits = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
                         static_cast<std::uint64_t>(now.tv_nsec);
    bits ^= static_cast<std::uint64_t>(::getpid()) << 40;
    bits += (calls.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
    return bits ^ (bits >> 31);
}

void mixedBytes(char* bytes, std::size_t count) noexcept
{
    std::uint64_t bits = 0;
    // Each mixed word yields eight bytes, lowest byte first, and a new word is drawn at every
    // eighth index: 10 bytes take two words, the second supplying bytes 8 and 9.
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 8 == 0)
            bits = mixedBits();
        bytes[i] = static_cast<char>(bits >> (8 * (i % 8)));
    }
}

}  // namespace

void U_randomLetters(char* letters, std::size_t count) noexcept
{
    if (!randomBytes(letters, count))
        mixedBytes(letters, count);
    for (std::size_t i = 0; i < count; ++i)
        letters[i] = U_NAME_LETTERS[static_cast<unsigned char>(letters[i]) % U_NAME_LETTERS.size()];
}
