/*
 * Implements the block copy: a per-thread 1 MiB buffer is refilled by positioned reads. Each full
 * block is passed on only up to its last newline, and the tail moves to the front to be completed
 * by the next read.
 */
#include "foundation/U_BlockCopy.h"

#include "foundation/U_WholeIO.h"

#include <cstring>
#include <memory>

bool U_copyBytes(int from, std::function<bool(char const*, std::size_t)> const& put)
{
    constexpr std::size_t blockSize = std::size_t(1) << 20;
    // thread_local gives each thread its own block, allocated on that thread's first call and
    // reused afterwards, so concurrent copies never share one.
    thread_local std::unique_ptr<char[]> const block(new char[blockSize]);
    long long offset = 0;
    std::size_t held = 0;
    for (;;) {
        long long const got = U_readWholeAt(from, block.get() + held, blockSize - held, offset);
        if (got < 0)
            return false;
        offset += got;
        held += static_cast<std::size_t>(got);
        // A short read is the end of the file.
        bool const ended = held < blockSize;
        std::size_t cut = held;
        // A full block with no newline is passed whole, so a line longer than the block gets
        // split.
        if (!ended) {
            if (void const* const feed = memrchr(block.get(), '\n', held))
                cut = static_cast<std::size_t>(static_cast<char const*>(feed) - block.get()) + 1;
        }
        // An empty final piece, from an empty file or one ending on a block-boundary newline, is
        // not passed to put.
        if (cut > 0 && !put(block.get(), cut))
            return false;
        // E.g. a full block whose last newline is at index 999 passes 1000 bytes and moves the
        // remaining bytes to the front for the next round.
        std::memmove(block.get(), block.get() + cut, held - cut);
        held -= cut;
        if (ended)
            return true;
    }
}

bool U_copyBytes(int from, int to)
{
    return U_copyBytes(from, [to](char const* bytes, std::size_t size) {
        return U_writeWhole(to, bytes, size) == size;
    });
}
