/*
 * Opens a path for a QFile through stdio. Reading goes through Open_Readable, so a directory
 * fails; writing creates or truncates.
 */
#include "i18n/RawFile.h"

#include "i18n/ReadableFile.h"

#include <QFile>

#include <cstdio>

bool Open_Raw(QFile& file, std::string const& path, bool forWriting)
{
    std::FILE* stream =
        forWriting ? std::fopen(path.c_str(), "wb") : Open_Readable(path.c_str(), "rb");
    if (stream == nullptr)
        return false;
    auto const mode = forWriting ? QIODevice::WriteOnly : QIODevice::ReadOnly;
    if (!file.open(stream, mode, QFileDevice::AutoCloseHandle)) {
        // Qt owns the stream only once open succeeds, so here it is still ours to close.
        std::fclose(stream);
        return false;
    }
    return true;
}
