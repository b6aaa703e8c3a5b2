#include "frame/C_CmdArgStreamBuffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "frame/C_ArgsSource.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_FileSource.h"

namespace {

// A via or list file that counts itself among the open ones for as long as it lives.
class ViaSource final : public C_FileSource {
public:
    ViaSource(U_String const& file, ExtendedCharEncoding encoding,
              KX_String const& temporaryDirectory, std::shared_ptr<std::size_t> openFiles)
        : C_FileSource(file, encoding, temporaryDirectory), m_openFiles(std::move(openFiles))
    {
        ++*m_openFiles;
    }
    ~ViaSource() override { --*m_openFiles; }

private:
    std::shared_ptr<std::size_t> m_openFiles;
};

}  // namespace

C_CmdArgStreamBuffer::C_CmdArgStreamBuffer(C_CmdArgParser* parser, ExtendedCharEncoding encoding,
                                           KX_String const& temporaryDirectory)
    : m_parser(parser),
      m_encoding(encoding),
      m_temporaryDirectory(temporaryDirectory),
      m_openViaFiles(std::make_shared<std::size_t>(0))
{
    char* const start = m_buffer + putbackSize;
    setg(start, start, start);
}

C_CmdArgStreamBuffer::~C_CmdArgStreamBuffer() = default;

void C_CmdArgStreamBuffer::openViaFile(U_String const& file)
{
    if (*m_openViaFiles >= maxViaDepth)
        throw C_InvalidViaException(file);
    m_parser->push(U_BPtr<C_ArgsSource>(
        new ViaSource(file, m_encoding, m_temporaryDirectory, m_openViaFiles)));
}

C_CmdArgStreamBuffer::int_type C_CmdArgStreamBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    std::size_t const putback =
        std::min<std::size_t>(static_cast<std::size_t>(gptr() - eback()), putbackSize);
    std::memmove(m_buffer + putbackSize - putback, gptr() - putback, putback);
    if (m_handedOut >= m_line.size()) {
        m_line.clear();
        m_handedOut = 0;
        U_String word;
        if (!m_parser->getWord(word))
            return traits_type::eof();
        m_line = word + '\n';
    }
    std::size_t const count = std::min<std::size_t>(bufferSize, m_line.size() - m_handedOut);
    if (count == 0)
        return traits_type::eof();
    char* const start = m_buffer + putbackSize;
    std::memcpy(start, m_line.data() + m_handedOut, count);
    m_handedOut += static_cast<unsigned int>(count);
    setg(start - putback, start, start + count);
    return traits_type::to_int_type(*gptr());
}
