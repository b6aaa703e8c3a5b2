#pragma once

#include <cstddef>
#include <functional>

// Hands every byte of the file read through from, from its start (pread: its position stays as
// it was), to put, a large block at a time. Each piece ends after the block's last line end where
// it holds one, the rest going with the next: a copy of text cut short leaves whole lines. False
// when reading fails (errno set) or put refuses a piece.
bool U_copyBytes(int from, std::function<bool(char const*, std::size_t)> const& put);

// The same written to the position of to (its end, for a file opened to append); false with
// errno set on a failure.
bool U_copyBytes(int from, int to);
