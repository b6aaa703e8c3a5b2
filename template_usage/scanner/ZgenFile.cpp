#include "foundation/U_BlockCopy.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_Exception.h"
#include "foundation/U_RegularFile.h"
#include "frame/KX_String.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zgen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>

namespace {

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

    // The blocks end after a line feed but where a line outruns a whole block: only such a line
    // is put together from pieces.
    std::vector<U_String> lines;
    // The size is what a source is taken to hold: a file that says it is empty is not read.
    if (status.st_size == 0)
        return lines;
    U_String line;
    bool const read = U_copyBytes(file.get(), [&](char const* cursor, std::size_t size) {
        char const* const end = cursor + size;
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
        return true;
    });
    if (!read)
        throw U_StatusException::cannotRead(localName, errno);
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
