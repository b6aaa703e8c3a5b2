/*
 * Gives KX_FileStat's path helpers over KX_String. The text operations hand the stored bytes to
 * the U_FileStat functions and wrap the result back. The file-system queries pass the path in the
 * local encoding to stat, access or realpath. getRealPath builds on the other helpers and keeps
 * the resolved absolute directories in a map that lasts for the whole process.
 */
#include "frame/KX_FileStat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "foundation/U_FileStat.h"

namespace {

// Asking for the internal encoding gives the stored bytes back as they are, so no conversion runs
// here.
U_String internal(KX_String const& path)
{
    return path.get(eceEUC);
}

KX_String fromInternal(U_String const& text)
{
    return KX_String::create(text, eceEUC);
}

// stat follows symbolic links, so a link to a directory counts as a directory, and a missing or
// unreadable path matches no type.
bool hasFileType(KX_String const& path, mode_t type)
{
    struct stat status;
    return stat(path.get().c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

}  // namespace

KX_String KX_FileStat::join(KX_String const& directory, KX_String const& name)
{
    return fromInternal(U_FileStat::join(internal(directory), internal(name)));
}

KX_String KX_FileStat::getFilename(KX_String const& path)
{
    return fromInternal(U_FileStat::getFilename(internal(path)));
}

KX_String KX_FileStat::getDirectory(KX_String const& path)
{
    return fromInternal(U_FileStat::getDirectory(internal(path)));
}

KX_String KX_FileStat::getBasename(KX_String const& path)
{
    return fromInternal(U_FileStat::getBasename(internal(path)));
}

KX_String KX_FileStat::getExt(KX_String const& path)
{
    return fromInternal(U_FileStat::getExt(internal(path)));
}

KX_String KX_FileStat::remExt(KX_String const& path)
{
    return fromInternal(U_FileStat::remExt(internal(path)));
}

KX_String KX_FileStat::addExt(KX_String const& name, KX_String const& extension)
{
    return fromInternal(U_FileStat::addExt(internal(name), internal(extension)));
}

bool KX_FileStat::hasDirectory(KX_String const& path)
{
    return U_FileStat::hasDirectory(internal(path));
}

bool KX_FileStat::isAbsolute(KX_String const& path)
{
    return U_FileStat::isAbsolute(internal(path));
}

KX_String KX_FileStat::getNormalisedFilename(KX_String const& path)
{
    return fromInternal(U_FileStat::getNormalisedFilename(internal(path)));
}

KX_String KX_FileStat::getOSDependentFilename(KX_String const& path)
{
    return path;
}

U_String KX_FileStat::getOSDependentFilename(U_String text)
{
    return text;
}

bool KX_FileStat::beginsWith(KX_String const& prefix, KX_String const& text)
{
    return U_FileStat::beginsWith(internal(prefix), internal(text));
}

bool KX_FileStat::isEqualTo(KX_String const& a, KX_String const& b)
{
    return U_FileStat::isEqualTo(internal(a), internal(b));
}

bool KX_FileStat::isLessThan(KX_String const& a, KX_String const& b)
{
    return U_FileStat::isLessThan(internal(a), internal(b));
}

// access follows links as well, so a link whose target is gone counts as absent.
bool KX_FileStat::exists(KX_String const& path)
{
    return access(path.get().c_str(), F_OK) == 0;
}

bool KX_FileStat::isDirectory(KX_String const& path)
{
    return hasFileType(path, S_IFDIR);
}

bool KX_FileStat::isRegularFile(KX_String const& path)
{
    return hasFileType(path, S_IFREG);
}

// A readable directory is still refused, since it cannot be read as a file.
bool KX_FileStat::canRead(KX_String const& path)
{
    return access(path.get().c_str(), R_OK) == 0 && !isDirectory(path);
}

KX_String KX_FileStat::getCurrentDir()
{
    // "." when the working directory cannot be read, so that getRealPath gives the name back.
    return getNormalisedFilename(KX_String::create(U_FileStat::getCurrentDir()));
}

KX_String KX_FileStat::getRealPath(KX_String const& path)
{
    bool const isDir = isDirectory(path);
    // A bare name that is not a directory is joined to the working directory without asking the
    // file system, so it resolves even when no such file exists: "a.c" with working directory /w
    // gives /w/a.c.
    if (!hasDirectory(path) && !isDir)
        return join(getCurrentDir(), path);
    // For a directory the whole path is resolved and no name is joined back. Otherwise only the
    // directory part is resolved, and the file name is kept as given, so a link in the last
    // component is not followed.
    KX_String const directory = isDir ? path : getDirectory(path);
    KX_String const name = isDir ? KX_String() : getFilename(path);
    // The cache key is the directory in the local encoding, the same bytes that realpath is given.
    U_String const key = directory.get();
    // A run resolves the same few directories for every file it reads, at a system call per
    // path component each time; an absolute directory once resolved stays resolved. Relative
    // ones depend on the working directory and are resolved afresh.
    bool const absolute = !key.empty() && key.front() == '/';
    static std::unordered_map<U_String, KX_String> resolvedDirectories;
    if (absolute) {
        auto const known = resolvedDirectories.find(key);
        if (known != resolvedDirectories.end())
            return name.empty() ? known->second : join(known->second, name);
    }
    // A directory that is missing or cannot be resolved leaves the path exactly as given, without
    // normalising it.
    if (!exists(directory))
        return path;
    std::unique_ptr<char, decltype(&std::free)> const resolved(realpath(key.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return path;
    KX_String const real = getNormalisedFilename(KX_String::create(U_String(resolved.get())));
    if (absolute)
        resolvedDirectories.emplace(key, real);
    return name.empty() ? real : join(real, name);
}
