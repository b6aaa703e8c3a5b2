#include "files/M_TornTail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include "M_InputFerrin.h"
#include "files/R_Exception.h"
#include "files/R_Writer.h"
#include "foundation/U_FileLock.h"
#include "foundation/U_RegularFile.h"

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
    std::fprintf(stderr, "Removed %lld bytes of an incomplete record from the end of '%s'.\n",
                 size - complete, writer.getFilename().c_str());
    std::fflush(stderr);
}

std::unique_ptr<U_Descriptor> M_lockMetricFileForAppending(U_String const& path)
{
    auto file = std::make_unique<U_Descriptor>(U_openRegularFile(path.c_str(), O_RDWR | O_CREAT));
    if (file->get() < 0) {
        return nullptr;
    }
    U_waitForFileLock(file->get(), path.c_str());
    struct stat status;
    if (fstat(file->get(), &status) != 0) {
        return nullptr;
    }
    char last = '\n';
    if (status.st_size > 0 && pread(file->get(), &last, 1, status.st_size - 1) != 1) {
        return nullptr;
    }
    if (last != '\n' && pwrite(file->get(), "\n", 1, status.st_size) != 1) {
        return nullptr;
    }
    return file;
}
