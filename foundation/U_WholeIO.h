#pragma once

#include <cerrno>
#include <cstddef>

// Whole reads and writes on a descriptor. A call cut by a signal is made again, and a read or
// write that moved fewer bytes than asked goes on with the rest: callers see the whole range or
// a failure, never a part of one that they would have to finish themselves.

// Makes the system call again for as long as a signal cuts it short (-1 with EINTR).
template <typename Call>
auto U_retryInterrupted(Call const& call)
{
    for (;;) {
        auto const result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

// Reads up to size bytes from the descriptor's position, or from the offset (pread, which leaves
// the position alone); fewer only at the end of the file. The count read, -1 with errno set on a
// failure (the bytes read before it are in place).
long long U_readWhole(int descriptor, void* bytes, std::size_t size);
long long U_readWholeAt(int descriptor, void* bytes, std::size_t size, long long offset);

// Writes every byte at the descriptor's position (its end, for a file opened to append), or at
// the offset; how many reached the file: all of them but on a failure, which leaves errno set
// (ENOSPC for a write that took nothing). Safe in a signal handler.
std::size_t U_writeWhole(int descriptor, void const* bytes, std::size_t size);
std::size_t U_writeWholeAt(int descriptor, void const* bytes, std::size_t size, long long offset);
