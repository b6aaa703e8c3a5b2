#include "reports/writer/SectionFile.h"

#include "foundation/U_ErrorText.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"
#include "frame/KX_Driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t bufferSize = std::size_t{1} << 16;
constexpr std::size_t pieceEndWords = bufferSize / 64;

// The file being written, if any, as the signal handler sees it.
std::atomic<SectionFile*> openFile{nullptr};

// Another file created since this one (a seed, a second writer) stays the handler's.
void forgetOpenFile(SectionFile* file)
{
    openFile.compare_exchange_strong(file, nullptr);
}

// Writes the range at the offset; how much of it reached the file, all of it but on a failure.
// Safe in a signal handler.
std::size_t writeAt(int fd, char const* data, std::size_t size, off_t offset)
{
    return U_writeWholeAt(fd, data, size, offset);
}

}  // namespace

SectionFile::SectionFile()
    : m_fd(-1),
      m_error(0),
      m_buffer(std::make_unique<char[]>(bufferSize)),
      m_pieceEnds(std::make_unique<std::uint64_t[]>(pieceEndWords)),
      m_keptEnd(0),
      m_used(0),
      m_offset(0),
      m_wholeEnd(0)
{
}

SectionFile::~SectionFile()
{
    if (isOpen())
        commit();
}

bool SectionFile::create(U_String const& path)
{
    // A link at the name is refused, dangling or not, before anything is created or emptied.
    int const fd = U_openRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_error = 0;
    m_keptEnd.store(0);
    m_used.store(0);
    m_offset.store(0);
    m_wholeEnd.store(0);
    // The handler learns of the file only once all of it is set.
    openFile.store(this);
    installFatalSignalFlush(&SectionFile::writeOutOpen);
    return true;
}

void SectionFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        std::size_t used = m_used.load(std::memory_order_relaxed);
        if (used == bufferSize) {
            flush();
            used = 0;
        }
        std::size_t const size = std::min(bytes.size(), bufferSize - used);
        std::memcpy(m_buffer.get() + used, bytes.data(), size);
        // Published only once copied: the handler writes no byte that is not there yet.
        m_used.store(used + size, std::memory_order_release);
        bytes.remove_prefix(size);
    }
    std::size_t const end = m_used.load();
    if (end > 0)
        m_pieceEnds[(end - 1) / 64] |= std::uint64_t{1} << ((end - 1) % 64);
    // Only now is the piece whole, though a part of it may be in the file already.
    m_wholeEnd.store(m_offset.load() + static_cast<off_t>(end));
}

void SectionFile::flush()
{
    std::size_t const used = m_used.load();
    off_t const offset = m_offset.load();
    if (used == 0)
        return;
    if (m_error == 0) {
        std::size_t const written = writeAt(m_fd, m_buffer.get(), used, offset);
        if (written == used)
            m_keptEnd.store(m_wholeEnd.load());
        else
            cutAfterFailure(offset, written);
    }
    std::fill_n(m_pieceEnds.get(), (used + 63) / 64, std::uint64_t{0});
    // Emptied before the offset moves on: between the two, the handler writes nothing.
    m_used.store(0);
    m_offset.store(offset + static_cast<off_t>(used));
}

// A write that failed (a full disk, the file-size limit) may have put a part of a piece into the
// file: the file is cut back to the last whole piece in it, and nothing is written after it.
void SectionFile::cutAfterFailure(off_t offset, std::size_t written)
{
    m_error = U_FailureCause(errno);
    forgetOpenFile(this);
    static_cast<void>(::ftruncate(m_fd, lastWholeEnd(offset, written)));
}

off_t SectionFile::lastWholeEnd(off_t offset, std::size_t written) const
{
    for (std::size_t word = (written + 63) / 64; word-- > 0;) {
        std::uint64_t ends = m_pieceEnds[word];
        // Only the ends among the bytes that reached the file count.
        if (std::size_t const bits = written - word * 64; bits < 64)
            ends &= (std::uint64_t{1} << bits) - 1;
        if (ends != 0)
            return offset + static_cast<off_t>(word * 64 + std::size_t(std::bit_width(ends)));
    }
    return m_keptEnd.load();
}

bool SectionFile::commit()
{
    flush();
    // Everything is in the file or failed to get there: nothing is left for the handler, which
    // must not touch the descriptor once it is closed.
    forgetOpenFile(this);
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = errno;
    m_fd = -1;
    return m_error == 0;
}

void SectionFile::writeOutOpen()
{
    SectionFile* const file = openFile.load();
    if (file == nullptr)
        return;
    off_t const wholeEnd = file->m_wholeEnd.load();
    off_t const offset = file->m_offset.load();
    std::size_t const used = file->m_used.load();
    std::size_t const written = writeAt(file->m_fd, file->m_buffer.get(), used, offset);
    // A write that a full disk or the file-size limit cut short may end inside a piece: the file
    // keeps the last whole piece that reached it, as after a failed write of the run's own.
    off_t const end = written == used ? wholeEnd : file->lastWholeEnd(offset, written);
    // The file is cut back, never lengthened.
    struct stat status {};
    if (::fstat(file->m_fd, &status) == 0 && status.st_size > end)
        static_cast<void>(::ftruncate(file->m_fd, end));
}
