/*
 * Answers path questions by string work on "/" separators, and file-system questions through stat,
 * access, realpath and getcwd. A failed query reports false, or the given path comes back. The
 * private helpers find the extension dot and drop one trailing slash. getExt, getFilename and
 * getDirectory build on them, and getRealPath and searchEnvPaths combine them with the queries.
 */
#include "foundation/U_FileStat.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>

namespace {

bool statMode(U_String const& path, mode_t type)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a directory answers as a directory. Only the
    // S_IFMT type bits are compared.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

// Resolved without a length limit: analysed trees can nest deeper than any fixed buffer.
bool resolve(U_String const& path, U_String& resolved)
{
    // realpath with a null buffer allocates its result, which the unique_ptr frees on every
    // return. On failure, resolved is left untouched.
    std::unique_ptr<char, decltype(&std::free)> const buffer(::realpath(path.c_str(), nullptr),
                                                             &std::free);
    if (!buffer) {
        return false;
    }
    resolved = buffer.get();
    return true;
}

// Position of the last dot when it belongs to the last component, else npos.
U_String::size_type extensionDot(U_String const& path)
{
    auto const dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, so "a.b/c" has no extension.
    // "dir/.profile" gives dot 4 and extension "profile".
    if (dot == U_String::npos || path.find('/', dot) != U_String::npos) {
        return U_String::npos;
    }
    return dot;
}

// One trailing "/" goes, except from the root itself.
U_String withoutTrailingSeparator(U_String const& path)
{
    // A size above one keeps "/" whole. "a/b/" becomes "a/b", while "a//" loses just one slash and
    // becomes "a/".
    if (path.size() > 1 && path.back() == '/') {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

}  // namespace

bool U_FileStat::isValidDirSep(char c)
{
    return c == '/';
}

bool U_FileStat::isAbsolute(U_String const& path)
{
    return !path.empty() && path.front() == '/';
}

bool U_FileStat::isEqualTo(U_String const& a, U_String const& b)
{
    return a == b;
}

bool U_FileStat::hasDirectory(U_String const& path)
{
    return path.find('/') != U_String::npos;
}

bool U_FileStat::beginsWith(U_String const& prefix, U_String const& path)
{
    return prefix.size() <= path.size() && path.compare(0, prefix.size(), prefix) == 0;
}

bool U_FileStat::isLessThan(U_String const& a, U_String const& b)
{
    // Length decides first, so "zz" sorts before "aaa". Only equal lengths fall to compare.
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a.compare(b) < 0;
}

bool U_FileStat::isDirectory(U_String const& path)
{
    return statMode(path, S_IFDIR);
}

bool U_FileStat::isRegularFile(U_String const& path)
{
    return statMode(path, S_IFREG);
}

bool U_FileStat::canRead(U_String const& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

bool U_FileStat::exists(U_String const& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

U_String U_FileStat::getCurrentDir()
{
    std::unique_ptr<char, decltype(&std::free)> const buffer(::getcwd(nullptr, 0), &std::free);
    return buffer ? U_String(buffer.get()) : U_String(".");
}

U_String U_FileStat::getNormalisedFilename(U_String const& path)
{
    return path;
}

U_String U_FileStat::getOSDependentFilename(U_String const& path)
{
    return path;
}

U_String U_FileStat::getExt(U_String const& path)
{
    auto const dot = extensionDot(path);
    return dot == U_String::npos ? U_String() : path.substr(dot + 1);
}

U_String U_FileStat::remExt(U_String const& path)
{
    auto const dot = extensionDot(path);
    return dot == U_String::npos ? path : path.substr(0, dot);
}

U_String U_FileStat::getFilename(U_String const& path)
{
    U_String const trimmed = withoutTrailingSeparator(path);
    auto const slash = trimmed.rfind('/');
    // "/usr/lib/" trims to "/usr/lib" and gives "lib". A name without a slash is its own file
    // name.
    return slash == U_String::npos ? trimmed : trimmed.substr(slash + 1);
}

U_String U_FileStat::getBasename(U_String const& path)
{
    return remExt(getFilename(path));
}

U_String U_FileStat::getDirectory(U_String const& path)
{
    U_String const trimmed = withoutTrailingSeparator(path);
    auto const slash = trimmed.rfind('/');
    if (slash == U_String::npos) {
        // A bare name has "." as its directory. A slash at 0 means the parent is the root, so
        // "/etc" gives "/".
        return ".";
    }
    return slash == 0 ? U_String("/") : trimmed.substr(0, slash);
}

U_String U_FileStat::addExt(U_String const& name, U_String const& ext)
{
    // No dot is added when ext is empty, already starts with one, or name ends in one. ("a",
    // "txt") and ("a.", "txt") both give "a.txt".
    bool const dotted = ext.empty() || ext.front() == '.' || (!name.empty() && name.back() == '.');
    return dotted ? name + ext : name + "." + ext;
}

U_String U_FileStat::join(U_String const& dir, U_String const& name)
{
    if (name.empty()) {
        return dir;
    }
    // An empty or current directory adds nothing, so ("./", "x") gives "x" rather than "./x".
    if (dir.empty() || dir == "." || dir == "./") {
        return name;
    }
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

U_String U_FileStat::joinDirectories(U_String const& first, U_String const& second)
{
    // An absolute second part stands alone: ("/a", "/b") gives "/b".
    return isAbsolute(second) ? second : join(first, second);
}

U_String U_FileStat::getRealPath(U_String const& path)
{
    U_String resolved;
    // A directory is resolved whole. If realpath fails, the path comes back as given.
    if (isDirectory(path)) {
        return exists(path) && resolve(path, resolved) ? resolved : path;
    }
    // The last component is left as given: a file about to be written still gets an absolute
    // name, and a symbolic link there is not followed.
    U_String const directory = getDirectory(path);
    // A missing or unresolvable directory leaves the path unchanged. Otherwise "link/out.txt"
    // becomes the resolved directory joined with "out.txt".
    if (!exists(directory) || !resolve(directory, resolved)) {
        return path;
    }
    return join(resolved, getFilename(path));
}

U_String U_FileStat::searchEnvPaths(char const* list, U_String const& name)
{
    if (list == nullptr) {
        return U_String();
    }
    U_String const paths(list);
    U_String::size_type start = 0;
    // Entries are tried in order. An empty entry joins to the bare name, which is then looked up
    // relative to the working directory. A trailing colon adds no entry, since start then equals
    // the size.
    while (start < paths.size()) {
        auto const colon = paths.find(':', start);
        auto const end = colon == U_String::npos ? paths.size() : colon;
        U_String const candidate = join(paths.substr(start, end - start), name);
        if (canRead(candidate) && isRegularFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return U_String();
}
