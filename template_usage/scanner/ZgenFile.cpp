#include "foundation/U_Descriptor.h"
#include "foundation/U_RegularFile.h"
#include "frame/KX_String.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zgen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t blockSize = std::size_t{1} << 20;

void appendLine(std::vector<U_String>& lines, U_String& line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
}

}  // namespace

std::vector<U_String> Zgen::load_file_as_ustringlist(U_String const& filename,
                                                     unsigned* permissions)
{
    U_String const localName = KX_String::create(filename, eceEUC).get();
    struct stat status {};
    U_Descriptor file(U_openRegularFile(localName.c_str(), O_RDONLY, &status));
    if (file.get() < 0)
        throw ZSourceFileException::cannotOpen(localName);
    if (permissions != nullptr)
        *permissions = status.st_mode & 07777;

    std::vector<U_String> lines;
    if (status.st_size == 0)
        return lines;

    // Lines are cut from large blocks; only a line that straddles two blocks is put together. A
    // small source gets a block of its own size, left unfilled: a report links thousands.
    std::size_t const size =
        std::min(blockSize, static_cast<std::size_t>(status.st_size) + std::size_t{1});
    auto const block = std::make_unique_for_overwrite<char[]>(size);
    U_String line;
    for (;;) {
        ssize_t const got = ::read(file.get(), block.get(), size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // A file that fails part way is not a shorter file.
            throw ZSourceFileException::cannotOpen(localName);
        }
        if (got == 0)
            break;
        char const* cursor = block.get();
        char const* const end = cursor + got;
        while (cursor < end) {
            auto const* const feed = static_cast<char const*>(
                std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor)));
            if (feed == nullptr) {
                line.append(cursor, end);
                break;
            }
            line.append(cursor, feed);
            appendLine(lines, line);
            cursor = feed + 1;
        }
    }
    // A last line without its line feed is a line; a final line feed adds no empty one.
    if (!line.empty())
        appendLine(lines, line);
    return lines;
}

std::int64_t Zgen::fstream_size(std::ifstream& stream)
{
    auto const here = stream.tellg();
    stream.seekg(0, std::ios::beg);
    auto const begin = stream.tellg();
    stream.seekg(0, std::ios::end);
    auto const end = stream.tellg();
    stream.seekg(here);
    return static_cast<std::int64_t>(end - begin);
}

U_String Zgen::Chomp(U_String const& text)
{
    auto const last = text.find_last_not_of("\r\n");
    if (last == U_String::npos)
        return U_String();
    return text.substr(0, last + 1);
}
