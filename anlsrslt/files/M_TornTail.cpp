#include "files/M_TornTail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "M_InputFerrin.h"
#include "files/R_Exception.h"
#include "files/R_Writer.h"
#include "foundation/U_RegularFile.h"

namespace {

void reportCut(U_String const& path, long long removed)
{
    std::fprintf(stderr, "Removed %lld bytes of an incomplete record from the end of '%s'.\n",
                 removed, path.c_str());
    std::fflush(stderr);
}

// The length up to and with the last line feed of the open file of this size.
long long lastLineEnd(int descriptor, long long size)
{
    char block[4096];
    long long end = size;
    while (end > 0) {
        long long const start = end > static_cast<long long>(sizeof block)
                                    ? end - static_cast<long long>(sizeof block)
                                    : 0;
        auto const wanted = static_cast<std::size_t>(end - start);
        if (pread(descriptor, block, wanted, start) != static_cast<ssize_t>(wanted))
            return -1;
        for (std::size_t at = wanted; at > 0; --at) {
            if (block[at - 1] == '\n')
                return start + static_cast<long long>(at);
        }
        end = start;
    }
    return 0;
}

}  // namespace

void M_cutTornTail(R_BasicWriter const& writer)
{
    long long const size = writer.fileSize();
    long long const complete = M_InputFerrin::completeLength(writer.getFilename());
    if (size <= 0 || complete < 0 || complete >= size) {
        return;
    }
    if (!writer.truncate(complete)) {
        throw R_WritingException();
    }
    reportCut(writer.getFilename(), size - complete);
}

bool M_cutTornMetricTail(U_String const& path)
{
    int const descriptor = U_openRegularFile(path.c_str(), O_RDWR);
    if (descriptor < 0) {
        return errno == ENOENT;
    }
    struct stat status;
    bool cut = fstat(descriptor, &status) == 0;
    long long const complete = cut ? lastLineEnd(descriptor, status.st_size) : -1;
    cut = complete >= 0 && (complete == status.st_size || ftruncate(descriptor, complete) == 0);
    ::close(descriptor);
    if (cut && complete < status.st_size) {
        reportCut(path, status.st_size - complete);
    }
    return cut;
}
