#include "files/M_TornTail.h"

#include <unistd.h>
#include <cstdio>

#include "M_InputFerrin.h"
#include "files/M_AppendedFile.h"
#include "files/R_Exception.h"
#include "files/R_Writer.h"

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

bool M_endTornMetricLine(M_AppendedFile const& file)
{
    long long const size = file.size();
    char last = '\n';
    if (size < 0 || (size > 0 && file.read(&last, 1, size - 1) != 1))
        return false;
    return last == '\n' || ::write(file.descriptor(), "\n", 1) == 1;
}
