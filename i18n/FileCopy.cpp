/*
 * Copies a file's bytes into a new file or onto a stream. Both read the source with U_copyBytes
 * and write each block it hands to the callback.
 */
#include "i18n/FileCopy.h"

#include "foundation/U_BlockCopy.h"
#include "foundation/U_WholeIO.h"
#include "i18n/ReadableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <ostream>

namespace {

using FileCloser = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

// Neither flag is ever set to true here, so the caller sets both before the call. At most one of
// them is cleared.
bool Copy_File_Bytes(std::string const& source, std::string const& destination, bool& sourceOpened,
                     bool& destinationOpened)
{
    FileCloser const in(Open_Readable(source.c_str(), "rb"), std::fclose);
    if (in == nullptr) {
        sourceOpened = false;
        return false;
    }
    // An existing destination is truncated, and 0666 is narrowed by the process umask.
    int const out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        destinationOpened = false;
        return false;
    }
    bool written = true;
    bool const copied = U_copyBytes(::fileno(in.get()), [&](char const* bytes, std::size_t size) {
        written = U_writeWhole(out, bytes, size) == size;
        return written;
    });
    // The descriptor is closed even after a failed write, and a failed close counts as a failed
    // write. Only when both succeeded is a failed copy blamed on the source.
    if (::close(out) != 0 || !written) {
        destinationOpened = false;
        return false;
    }
    if (!copied)
        sourceOpened = false;
    return copied;
}

bool Append_File_Bytes(std::string const& source, std::ostream& out)
{
    FileCloser const in(Open_Readable(source.c_str(), "rb"), std::fclose);
    return in != nullptr && Append_File_Bytes(::fileno(in.get()), out);
}

bool Append_File_Bytes(int source, std::ostream& out)
{
    return U_copyBytes(source,
                       [&](char const* bytes, std::size_t size) {
                           out.write(bytes, static_cast<std::streamsize>(size));
                           return out.good();
                       }) &&
           out.good();
}
