#include "reports/writer/SectionFile.h"

#include "frame/KX_Driver.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr std::size_t bufferSize = std::size_t{1} << 16;

// The file being written, if any, as the signal handler sees it.
std::atomic<SectionFile*> openFile{nullptr};

// Another file created since this one (a seed, a second writer) stays the handler's.
void forgetOpenFile(SectionFile* file)
{
    openFile.compare_exchange_strong(file, nullptr);
}

// Writes the whole range at the offset; false on a failure. Safe in a signal handler.
bool writeAt(int fd, char const* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        ssize_t const written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

// A name beside the section's, hidden and unpredictable; "." and the section's own name with
// six random characters after it.
U_String temporaryName(U_String const& path)
{
    static std::mt19937_64 random{std::random_device{}()};
    static char const characters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::size_t const slash = path.rfind('/');
    std::size_t const nameStart = slash == U_String::npos ? 0 : slash + 1;
    U_String name = path.substr(0, nameStart) + "." + path.substr(nameStart) + ".";
    for (int i = 0; i < 6; ++i)
        name += characters[random() % (sizeof characters - 1)];
    return name;
}

}  // namespace

SectionFile::SectionFile()
    : m_fd(-1),
      m_failed(false),
      m_buffer(std::make_unique<char[]>(bufferSize)),
      m_used(0),
      m_offset(0)
{
}

SectionFile::~SectionFile()
{
    if (isOpen())
        commit();
}

bool SectionFile::create(U_String const& path)
{
    // Another name is tried only when one is taken; any other failure is the directory's.
    constexpr int attempts = 100;
    for (int i = 0; i < attempts; ++i) {
        U_String candidate = temporaryName(path);
        int const fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        m_path = path;
        m_temporaryPath = std::move(candidate);
        m_fd = fd;
        m_failed = false;
        m_used.store(0);
        m_offset.store(0);
        // The handler learns of the file only once all of it is set.
        openFile.store(this);
        installFatalSignalFlush(&SectionFile::putOpenInPlace);
        return true;
    }
    return false;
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
}

void SectionFile::flush()
{
    std::size_t const used = m_used.load();
    off_t const offset = m_offset.load();
    if (used == 0)
        return;
    if (!writeAt(m_fd, m_buffer.get(), used, offset))
        m_failed = true;
    // Emptied before the offset moves on: between the two, the handler writes nothing.
    m_used.store(0);
    m_offset.store(offset + static_cast<off_t>(used));
}

bool SectionFile::commit()
{
    flush();
    bool const closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (m_failed || !closed) {
        // Never put in place, not even by the signal handler: the file lacks what failed.
        forgetOpenFile(this);
        ::unlink(m_temporaryPath.c_str());
        return false;
    }
    bool const placed = ::rename(m_temporaryPath.c_str(), m_path.c_str()) == 0;
    forgetOpenFile(this);
    if (!placed)
        ::unlink(m_temporaryPath.c_str());
    return placed;
}

void SectionFile::putOpenInPlace()
{
    SectionFile* const file = openFile.load();
    if (file == nullptr)
        return;
    // A file already closed by commit has all its bytes and waits only for its rename.
    if (file->m_fd >= 0)
        writeAt(file->m_fd, file->m_buffer.get(), file->m_used.load(), file->m_offset.load());
    ::rename(file->m_temporaryPath.c_str(), file->m_path.c_str());
}
