#include "i18n/itranstreambuf.h"

#include "foundation/U_Exception.h"
#include "frame/C_ProductConfigs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

itranstreambuf::itranstreambuf(ExtendedCharEncoding const& encoding, char const* name)
    : m_translator(encoding, C_ProductConfigs::getTemporaryDirectory())
{
    m_file = m_translator.Open(name, false);
    char* const readArea = m_buffer + putbackSize;
    setg(readArea, readArea, readArea);
}

itranstreambuf::~itranstreambuf()
{
    if (m_file != nullptr)
        m_translator.Close();
}

bool itranstreambuf::is_open() const
{
    return m_file != nullptr;
}

itranstreambuf::int_type itranstreambuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_file == nullptr)
        return traits_type::eof();
    char* const readArea = m_buffer + putbackSize;
    auto const kept = std::min<std::ptrdiff_t>(gptr() - eback(), putbackSize);
    std::memmove(readArea - kept, gptr() - kept, static_cast<std::size_t>(kept));
    // The get area follows the characters just moved, also at the end of the file, so that
    // putting back after the end gives the characters last read.
    setg(readArea - kept, readArea, readArea);
    if (std::feof(m_file))
        return traits_type::eof();
    std::size_t const count = std::fread(readArea, 1, readSize, m_file);
    // A failed read comes back as a short count, as the end does: taken for the end, it would
    // drop the rest of the file without a word.
    if (count < readSize && std::ferror(m_file))
        throw U_StatusException::cannotRead(m_translator.GetFileName().c_str(), errno);
    if (count == 0)
        return traits_type::eof();
    setg(readArea - kept, readArea, readArea + count);
    return traits_type::to_int_type(*gptr());
}
