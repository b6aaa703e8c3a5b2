#include "files/M_AppendedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "foundation/U_FileLock.h"
#include "foundation/U_RegularFile.h"

namespace {

// The files the run holds. Only the main thread opens result files with a reader or a writer;
// there are one or two of them.
std::vector<std::weak_ptr<M_AppendedFile>>& heldFiles()
{
    static std::vector<std::weak_ptr<M_AppendedFile>> files;
    return files;
}

// The position each stream of a file reads at: the descriptor's own offset is shared.
struct ReadingCookie {
    std::shared_ptr<M_AppendedFile const> file;
    long long offset;
};

ssize_t readCookie(void* cookie, char* bytes, std::size_t size)
{
    auto* const reading = static_cast<ReadingCookie*>(cookie);
    long const got = reading->file->read(bytes, size, reading->offset);
    if (got > 0)
        reading->offset += got;
    return got;
}

int closeReadingCookie(void* cookie)
{
    delete static_cast<ReadingCookie*>(cookie);
    return 0;
}

ssize_t appendCookie(void* cookie, char const* bytes, std::size_t size)
{
    bool const appended = static_cast<M_AppendedFile const*>(cookie)->append(bytes, size);
    return appended ? static_cast<ssize_t>(size) : -1;
}

int keepDescriptor(void*)
{
    return 0;
}

}  // namespace

std::shared_ptr<M_AppendedFile> M_AppendedFile::open(U_String const& path)
{
    if (std::shared_ptr<M_AppendedFile> held = find(path.c_str()))
        return held;
    int const descriptor = U_openRegularFile(path.c_str(), O_RDWR | O_CREAT | O_APPEND);
    if (descriptor < 0)
        return nullptr;
    auto file = std::make_shared<M_AppendedFile>(descriptor);
    U_waitForFileLock(descriptor, path.c_str());
    std::vector<std::weak_ptr<M_AppendedFile>>& files = heldFiles();
    std::erase_if(files, [](std::weak_ptr<M_AppendedFile> const& held) { return held.expired(); });
    files.push_back(file);
    return file;
}

std::shared_ptr<M_AppendedFile> M_AppendedFile::find(char const* path)
{
    std::vector<std::weak_ptr<M_AppendedFile>> const& files = heldFiles();
    struct stat status;
    if (std::none_of(files.begin(), files.end(),
                     [](auto const& held) { return !held.expired(); }) ||
        ::stat(path, &status) != 0)
        return nullptr;
    for (std::weak_ptr<M_AppendedFile> const& held : files) {
        std::shared_ptr<M_AppendedFile> file = held.lock();
        if (file && file->m_device == status.st_dev && file->m_inode == status.st_ino)
            return file;
    }
    return nullptr;
}

M_AppendedFile::M_AppendedFile(int descriptor) : m_descriptor(descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
}

bool M_AppendedFile::letGo(std::shared_ptr<M_AppendedFile>& file)
{
    if (!file || file.use_count() > 1) {
        file.reset();
        return true;
    }
    int const descriptor = std::exchange(file->m_descriptor, -1);
    file.reset();
    return ::close(descriptor) == 0;
}

M_AppendedFile::~M_AppendedFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

long long M_AppendedFile::size() const
{
    struct stat status;
    return fstat(m_descriptor, &status) == 0 ? status.st_size : -1;
}

long M_AppendedFile::read(void* bytes, std::size_t size, long long offset) const
{
    for (;;) {
        ssize_t const got = ::pread(m_descriptor, bytes, size, offset);
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

bool M_AppendedFile::append(void const* bytes, std::size_t size) const
{
    auto const* next = static_cast<char const*>(bytes);
    while (size > 0) {
        ssize_t const written = ::write(m_descriptor, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::FILE* M_AppendedFile::readingStream() const
{
    auto cookie = std::make_unique<ReadingCookie>(ReadingCookie{shared_from_this(), 0});
    std::FILE* const stream =
        fopencookie(cookie.get(), "r", {readCookie, nullptr, nullptr, closeReadingCookie});
    if (stream != nullptr)
        cookie.release();
    return stream;
}

std::FILE* M_AppendedFile::appendingStream() const
{
    return fopencookie(const_cast<M_AppendedFile*>(this), "a",
                       {nullptr, appendCookie, nullptr, keepDescriptor});
}
