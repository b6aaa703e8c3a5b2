#include "i18n/FileCopy.h"

#include "i18n/ReadableFile.h"

#include <fstream>
#include <ostream>

namespace {

// Copies the rest of the file and closes it; false when reading it failed.
bool copyAll(std::FILE* in, std::ostream& out)
{
    char block[4096];
    std::size_t count;
    do {
        count = std::fread(block, 1, sizeof block, in);
        out.write(block, static_cast<std::streamsize>(count));
    } while (count == sizeof block);
    bool const read = std::ferror(in) == 0;
    std::fclose(in);
    return read;
}

}  // namespace

bool Copy_File_Bytes(std::string const& source, std::string const& destination, bool& sourceOpened,
                     bool& destinationOpened)
{
    std::FILE* const in = Open_Readable(source.c_str(), "rb");
    if (in == nullptr) {
        sourceOpened = false;
        return false;
    }
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out.good()) {
        std::fclose(in);
        destinationOpened = false;
        return false;
    }
    bool const read = copyAll(in, out);
    out.close();
    if (!out.good()) {
        destinationOpened = false;
        return false;
    }
    if (!read)
        sourceOpened = false;
    return read;
}

bool Append_File_Bytes(std::string const& source, std::ostream& out)
{
    std::FILE* const in = Open_Readable(source.c_str(), "rb");
    if (in == nullptr)
        return false;
    return copyAll(in, out) && out.good();
}
