#include "i18n/FileCopy.h"

#include <fstream>
#include <ostream>

namespace {

// Inserting an empty stream buffer would fail the receiving stream; an empty file is no error.
void copyAll(std::istream& in, std::ostream& out)
{
    if (in.peek() != std::char_traits<char>::eof())
        out << in.rdbuf();
}

} // namespace

bool Copy_File_Bytes(std::string const& source, std::string const& destination,
                     bool& sourceOpened, bool& destinationOpened)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        sourceOpened = false;
        return false;
    }
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out.good()) {
        destinationOpened = false;
        return false;
    }
    copyAll(in, out);
    out.close();
    if (!out.good()) {
        destinationOpened = false;
        return false;
    }
    return true;
}

bool Append_File_Bytes(std::string const& source, std::ostream& out)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return false;
    copyAll(in, out);
    return out.good();
}
