#include "frame/C_CmdArgStreamBuffer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "frame/C_ArgsSource.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_FileSource.h"

// The via and list files being read, outermost first. A file is known by its device and inode,
// so that another spelling of its name, or a link to it, is the same file.
struct OpenViaFiles {
    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(Identity const&) const = default;
    };

    std::vector<Identity> files;
};

namespace {

// A via or list file that counts itself among the open ones for as long as it lives.
class ViaSource final : public C_FileSource {
public:
    ViaSource(U_String const& file, ExtendedCharEncoding encoding,
              KX_String const& temporaryDirectory, std::shared_ptr<OpenViaFiles> openFiles,
              OpenViaFiles::Identity identity)
        : C_FileSource(file, encoding, temporaryDirectory),
          m_openFiles(std::move(openFiles)),
          m_identity(identity)
    {
        m_openFiles->files.push_back(m_identity);
    }
    ~ViaSource() override
    {
        std::vector<OpenViaFiles::Identity>& files = m_openFiles->files;
        auto const last = std::find(files.rbegin(), files.rend(), m_identity);
        if (last != files.rend())
            files.erase(std::next(last).base());
    }

private:
    std::shared_ptr<OpenViaFiles> m_openFiles;
    OpenViaFiles::Identity m_identity;
};

}  // namespace

C_CmdArgStreamBuffer::C_CmdArgStreamBuffer(C_CmdArgParser* parser, ExtendedCharEncoding encoding,
                                           KX_String const& temporaryDirectory)
    : m_parser(parser),
      m_encoding(encoding),
      m_temporaryDirectory(temporaryDirectory),
      m_openViaFiles(std::make_shared<OpenViaFiles>())
{
    char* const start = m_buffer + putbackSize;
    setg(start, start, start);
}

C_CmdArgStreamBuffer::~C_CmdArgStreamBuffer() = default;

// A file that names itself twice was once opened again at every level down to the depth bound,
// some 2^64 times; refused at once, each naming is reported and reading goes on. A file that
// exists but cannot be opened (no descriptor left, no translated copy) must not pass for an
// empty one.
void C_CmdArgStreamBuffer::openViaFile(U_String const& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        throw C_InvalidViaException(file);
    OpenViaFiles::Identity const identity{status.st_dev, status.st_ino};
    std::vector<OpenViaFiles::Identity> const& open = m_openViaFiles->files;
    if (open.size() >= maxViaDepth || std::find(open.begin(), open.end(), identity) != open.end())
        throw C_InvalidViaException(file);
    U_BPtr<ViaSource> const source(
        new ViaSource(file, m_encoding, m_temporaryDirectory, m_openViaFiles, identity));
    if (!source->isOpen())
        throw C_InvalidViaException(file);
    m_parser->push(source);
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
