/*
 * Keeps each result file the run appends to open only once, listed in a registry of weak pointers
 * that never itself keeps a file open. open asks find first, which matches live entries by device
 * and inode, so any name of a held file yields the same object. Otherwise open opens the path for
 * appending, creating it if needed, waits for the lock, prunes dead entries and registers the new
 * file. Only the last owner's letGo closes the descriptor and reports the result.
 */
#include "files/M_AppendedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/U_FileLock.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"

namespace {

// The files the run holds. Only the main thread opens result files with a reader or a writer;
// there are one or two of them.
std::vector<std::weak_ptr<M_AppendedFile>>& heldFiles()
{
    static std::vector<std::weak_ptr<M_AppendedFile>> files;
    return files;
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
    // The file is registered only after the wait for the lock returns.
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
    // With no live entry the stat is skipped, and a path that stat cannot reach also gives null.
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
    // Example: with two owners use_count is 2, so only this share is dropped and true is returned.
    if (!file || file.use_count() > 1) {
        file.reset();
        return true;
    }
    // Set to -1 first, so the destructor run by reset does not close the descriptor again.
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
    return static_cast<long>(U_readWholeAt(m_descriptor, bytes, size, offset));
}

bool M_AppendedFile::append(void const* bytes, std::size_t size) const
{
    return U_writeWhole(m_descriptor, bytes, size) == size;
}
