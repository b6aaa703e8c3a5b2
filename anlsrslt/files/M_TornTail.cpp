#include "files/M_TornTail.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "M_InputFerrin.h"
#include "files/M_AppendedFile.h"
#include "files/R_Exception.h"
#include "files/R_Writer.h"
#include "foundation/U_ErrorText.h"
#include "foundation/U_Exception.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"

namespace {

// Names tried for the kept bytes before keeping them fails: far more than torn appends that
// anyone leaves unread beside one file.
constexpr int KEPT_NAMES = 1000;

U_String keptName(U_String const& path, int number)
{
    return path + ".torn" + (number == 1 ? "" : "." + std::to_string(number));
}

// A file made new beside the cut file, never one that was there: the first free of
// "<file>.torn", "<file>.torn.2", ... -1 with errno set when none can be made.
int createKept(U_String const& path, U_String& name)
{
    for (int number = 1; number <= KEPT_NAMES; ++number) {
        name = keptName(path, number);
        int const descriptor =
            U_openRegularFileAt(AT_FDCWD, name.c_str(), O_WRONLY | O_CREAT | O_EXCL);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Copies the bytes from one offset to another of the file appended to, a block at a time: a
// length spoilt early in a large file leaves most of it behind the record taken for torn.
bool copyTail(M_AppendedFile const& file, int to, long long from, long long end)
{
    constexpr long long blockSize = 1 << 20;
    std::vector<char> block(static_cast<std::size_t>(std::min(blockSize, end - from)));
    for (long long at = from; at < end;) {
        auto const count = static_cast<std::size_t>(std::min(blockSize, end - at));
        long const got = file.read(block.data(), count, at);
        if (got >= 0 && got != static_cast<long>(count))
            errno = EIO;
        if (got != static_cast<long>(count) || U_writeWhole(to, block.data(), count) != count)
            return false;
        at += static_cast<long long>(count);
    }
    return true;
}

// Copies the bytes into the new file and makes sure they are stored before the cut removes them
// from the only other place they are; a file that cannot take them whole goes again.
bool storeKept(U_String const& name, int descriptor, M_AppendedFile const& file, long long from,
               long long end)
{
    bool const stored = copyTail(file, descriptor, from, end) &&
                        U_retryInterrupted([descriptor] { return ::fsync(descriptor); }) == 0;
    int const error = errno;
    bool const closed = ::close(descriptor) == 0;
    if (stored && closed)
        return true;
    int const cause = stored ? errno : error;
    ::unlink(name.c_str());
    errno = cause;
    return false;
}

// The bytes from complete to size of the file appended to, kept in a file of their own; the
// name of that file, or U_UserException when they cannot be kept, before anything is cut.
U_String keepTail(R_BasicWriter const& writer, long long complete, long long size)
{
    U_String const& path = writer.getFilename();
    M_AppendedFile const* const file = writer.appendedFile();
    U_String name = keptName(path, 1);
    errno = EBADF;
    int const descriptor = file != nullptr ? createKept(path, name) : -1;
    if (descriptor < 0 || !storeKept(name, descriptor, *file, complete, size)) {
        int const cause = errno;
        throw U_UserException("Cannot keep the " + std::to_string(size - complete) +
                              " bytes of an incomplete record at the end of '" + path + "' in '" +
                              name + "' (" + U_ErrorText(cause) + "); the file is kept as it is.");
    }
    return name;
}

}  // namespace

void M_cutTornTail(R_BasicWriter const& writer)
{
    long long const size = writer.fileSize();
    long long const complete = M_InputFerrin::completeLength(writer.getFilename());
    if (size <= 0 || complete < 0 || complete >= size) {
        return;
    }
    U_String const kept = keepTail(writer, complete, size);
    if (!writer.truncate(complete)) {
        ::unlink(kept.c_str());
        throw R_WritingException();
    }
    std::fprintf(stderr,
                 "Removed %lld bytes of an incomplete record from the end of '%s'; they are kept "
                 "in '%s'.\n",
                 size - complete, writer.getFilename().c_str(), kept.c_str());
    std::fflush(stderr);
}

bool M_endTornMetricLine(M_AppendedFile const& file)
{
    long long const size = file.size();
    char last = '\n';
    if (size < 0 || (size > 0 && file.read(&last, 1, size - 1) != 1))
        return false;
    return last == '\n' || ::write(file.descriptor(), "\n", 1) == 1;
}
