#include "foundation/U_WholeIO.h"

#include <unistd.h>

namespace {

struct Transferred {
    std::size_t done = 0;
    bool failed = false;
};

// Repeats a transfer from where the last one stopped until the range is done, the file ends
// (a transfer of 0) or one fails, which leaves its errno.
template <typename Transfer>
Transferred transferWhole(std::size_t size, Transfer const& transfer)
{
    Transferred result;
    while (result.done < size) {
        auto const moved = U_retryInterrupted([&] { return transfer(result.done); });
        if (moved <= 0) {
            result.failed = moved < 0;
            break;
        }
        result.done += static_cast<std::size_t>(moved);
    }
    return result;
}

long long readCount(Transferred const& result)
{
    return result.failed ? -1 : static_cast<long long>(result.done);
}

// A write that takes nothing would be repeated for ever: the device is taken as full.
std::size_t writtenCount(Transferred const& result, std::size_t size)
{
    if (!result.failed && result.done < size)
        errno = ENOSPC;
    return result.done;
}

}  // namespace

long long U_readWhole(int descriptor, void* bytes, std::size_t size)
{
    auto* const into = static_cast<char*>(bytes);
    return readCount(transferWhole(
        size, [&](std::size_t at) { return ::read(descriptor, into + at, size - at); }));
}

long long U_readWholeAt(int descriptor, void* bytes, std::size_t size, long long offset)
{
    auto* const into = static_cast<char*>(bytes);
    return readCount(transferWhole(size, [&](std::size_t at) {
        return ::pread(descriptor, into + at, size - at, static_cast<off_t>(offset + at));
    }));
}

std::size_t U_writeWhole(int descriptor, void const* bytes, std::size_t size)
{
    auto const* const from = static_cast<char const*>(bytes);
    return writtenCount(
        transferWhole(size,
                      [&](std::size_t at) { return ::write(descriptor, from + at, size - at); }),
        size);
}

std::size_t U_writeWholeAt(int descriptor, void const* bytes, std::size_t size, long long offset)
{
    auto const* const from = static_cast<char const*>(bytes);
    return writtenCount(transferWhole(size,
                                      [&](std::size_t at) {
                                          return ::pwrite(descriptor, from + at, size - at,
                                                          static_cast<off_t>(offset + at));
                                      }),
                        size);
}
