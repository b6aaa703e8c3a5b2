/*
 * Opens with fopen, then closes and refuses a stream that fstat shows is a directory.
 */
#include "i18n/ReadableFile.h"

#include <sys/stat.h>

#include <cerrno>

std::FILE* Open_Readable(char const* path, char const* mode)
{
    std::FILE* const file = std::fopen(path, mode);
    if (file == nullptr)
        return nullptr;
    struct stat status;
    // When fstat itself fails, the stream is returned as opened.
    if (::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}
