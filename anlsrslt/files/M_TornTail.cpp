#include "files/M_TornTail.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "M_InputFerrin.h"
#include "files/M_AppendedFile.h"
#include "files/R_Writer.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_ErrorText.h"
#include "foundation/U_Exception.h"
#include "foundation/U_FileStat.h"
#include "foundation/U_FirstFreeName.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"
#include "i18n/TextCharacters.h"

namespace {

// Names tried for the kept bytes before keeping them fails: far more than torn appends that
// anyone leaves unread beside one file.
constexpr int KEPT_NAMES = 1000;

// What a failure that keeps the file as it is says: what could not be done, and why.
U_UserException keptAsItIs(U_String const& what, int cause)
{
    return U_UserException(what + U_ErrorCause(cause) + "; the file is kept as it is.");
}

// "<file>.torn", "<file>.torn.2", ... beside the file. A file whose name leaves no room for that
// in its directory's longest name gives up the end of its name for it: otherwise every run would
// fail on the first cut of that file, and the next one the same. The name is cut between its
// characters, so that the message shows it whole.
void keptName(U_String const& path, std::size_t longest, int number, U_String& name)
{
    U_String const suffix = ".torn" + (number == 1 ? "" : "." + std::to_string(number));
    std::size_t const base = path.rfind('/') + 1;
    std::size_t const room = longest > suffix.size() ? longest - suffix.size() : 0;
    std::size_t const kept = TextCharacters::local().cut(std::string_view(path).substr(base), room);
    name = path.substr(0, base + kept) + suffix;
}

// A file made new beside the cut file, never one that was there, that its owner alone may open
// until it has the cut file's access: the first free of the kept names. -1 with errno set when
// none can be made.
int createKept(U_String const& path, U_String& name)
{
    long const longest = ::pathconf(U_FileStat::getDirectory(path).c_str(), _PC_NAME_MAX);
    std::size_t const limit = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    return U_createFirstFree(
        name, KEPT_NAMES, [&](int number, U_String& kept) { keptName(path, limit, number, kept); },
        [](U_String const& kept) {
            return U_openRegularFileAt(AT_FDCWD, kept.c_str(), O_WRONLY | O_CREAT | O_EXCL,
                                       S_IRUSR | S_IWUSR);
        });
}

// The bits that the umask takes from a new file. Asking for it sets it for a moment, in which no
// other file is made: the cut runs as the outputs are opened, before the run starts any thread
// (the read-ahead's workers start after it).
mode_t currentUmask()
{
    mode_t const mask = ::umask(S_IRWXU | S_IRWXG | S_IRWXO);
    ::umask(mask);
    return mask;
}

// The kept file gets the cut file's group before the cut file's permissions, as far as the umask
// leaves them: with the runner's group they would open it to a group that the cut file may keep
// out. One that cannot have that group (a runner outside it) gives its group nothing, and its
// others no more than the cut file gives its group: the members of that group are others there.
// A file system that keeps no modes or groups (vfat, some network file systems) refuses them: the
// kept file stays as it was made, open to no more than its owner or than the file system opens
// every file to, and the bytes are kept all the same.
bool giveCutFileAccess(int descriptor, int cutFile)
{
    struct stat cut {};
    if (::fstat(cutFile, &cut) != 0)
        return false;
    mode_t permissions = cut.st_mode & 0777 & ~currentUmask();
    if (::fchown(descriptor, static_cast<uid_t>(-1), cut.st_gid) != 0)
        permissions &= ~S_IRWXG & ~(S_IRWXO & ~(cut.st_mode >> 3));
    ::fchmod(descriptor, permissions);
    return true;
}

// Reads the bytes at the offset of the file appended to; what kept them from being read whole, 0
// when nothing did. A file that ends before the size it was found with has lost bytes under the
// run, and a read that failed without its errno failed all the same.
int readFailure(M_AppendedFile const& file, char* bytes, std::size_t count, long long at)
{
    long const got = file.read(bytes, count, at);
    return got == static_cast<long>(count) ? 0 : got < 0 ? U_FailureCause(errno) : EIO;
}

// The bytes of the file appended to from one offset to another, copied into the kept file a block
// at a time: a length spoilt early in a large file leaves most of it behind the record taken for
// torn. False with errno set when the kept file cannot take them; readCause is set when they
// cannot be read, which is no failure to keep them.
bool copyTail(M_AppendedFile const& file, int to, long long from, long long end, int& readCause)
{
    constexpr long long blockSize = 1 << 20;
    std::vector<char> block(static_cast<std::size_t>(std::min(blockSize, end - from)));
    for (long long at = from; at < end;) {
        auto const count = static_cast<std::size_t>(std::min(blockSize, end - at));
        readCause = readFailure(file, block.data(), count, at);
        if (readCause != 0 || U_writeWhole(to, block.data(), count) != count)
            return false;
        at += static_cast<long long>(count);
    }
    return true;
}

// The new name reaches the disk with its directory. A file system that cannot sync a directory
// (EINVAL) stores it as it stores the rest; a directory that the run may write but not read (a
// drop box) cannot be opened to be synced (EACCES): there the file's own sync is all there is.
bool syncDirectory(U_String const& name)
{
    U_Descriptor const directory(
        ::open(U_FileStat::getDirectory(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0)
        return errno == EACCES;
    return U_retryInterrupted([&] { return ::fsync(directory.get()); }) == 0 || errno == EINVAL;
}

// Copies the bytes into the new file and has the system write them, and then the directory that
// names the file, to the disk (fsync) before the cut removes them from the only other place they
// are: a crash after the cut finds them under their name. A file that cannot take them whole,
// or whose bytes cannot be read (readCause), goes again.
bool storeKept(U_String const& name, int descriptor, M_AppendedFile const& file, long long from,
               long long end, int& readCause)
{
    bool stored = giveCutFileAccess(descriptor, file.descriptor()) &&
                  copyTail(file, descriptor, from, end, readCause) &&
                  U_retryInterrupted([descriptor] { return ::fsync(descriptor); }) == 0;
    int cause = errno;
    if (::close(descriptor) != 0 && stored) {
        stored = false;
        cause = errno;
    }
    if (stored && !syncDirectory(name)) {
        stored = false;
        cause = errno;
    }
    if (stored)
        return true;
    ::unlink(name.c_str());
    errno = cause;
    return false;
}

// The bytes from complete to size of the file appended to, kept in a file of their own; the
// name of that file, or U_UserException when they cannot be kept, before anything is cut. A read
// of them that fails is told as every other read of the file is (U_StatusException::cannotRead).
U_String keepTail(R_BasicWriter const& writer, long long complete, long long size)
{
    U_String const& path = writer.getFilename();
    M_AppendedFile const* const file = writer.appendedFile();
    U_String name = path + ".torn";
    errno = EBADF;
    int readCause = 0;
    int const descriptor = file != nullptr ? createKept(path, name) : -1;
    if (descriptor >= 0 && storeKept(name, descriptor, *file, complete, size, readCause))
        return name;
    if (readCause != 0)
        throw U_StatusException::cannotRead(path, readCause);
    throw keptAsItIs("Cannot keep the " + std::to_string(size - complete) +
                         " bytes of an incomplete record at the end of '" + path + "' in '" + name +
                         "'",
                     errno);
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
        int const cause = errno;
        ::unlink(kept.c_str());
        throw keptAsItIs("Cannot remove the " + std::to_string(size - complete) +
                             " bytes of an incomplete record from the end of '" +
                             writer.getFilename() + "'",
                         cause);
    }
    std::fprintf(stderr,
                 "Removed %lld bytes of an incomplete record from the end of '%s'; they are kept "
                 "in '%s'.\n",
                 size - complete, writer.getFilename().c_str(), kept.c_str());
    std::fflush(stderr);
}

bool M_endTornMetricLine(M_AppendedFile const& file, U_String const& name)
{
    long long const size = file.size();
    char last = '\n';
    if (size < 0)
        return false;
    if (int const cause = size > 0 ? readFailure(file, &last, 1, size - 1) : 0; cause != 0)
        throw U_StatusException::cannotRead(name, cause);
    return last == '\n' || ::write(file.descriptor(), "\n", 1) == 1;
}
