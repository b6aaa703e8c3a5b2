/*
 * Keeps the run's file lists in function-local statics shared by every caller: sources, raw
 * sources, headers, suppressed files and each header's line count. completeLists splits the
 * included names into suppressed and reported ones, sorts the sources, counts header lines and
 * only then appends the cross-module file, so that file ends up last in the source list. Line
 * counts come from reading each file from disk and counting its line-feed bytes.
 */
#include "reports/standard/FileList.h"

#include "foundation/U_BlockCopy.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_Exception.h"
#include "foundation/U_RegularFile.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "i18n/otranstreambuf.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/Gen.h"
#include "reports/standard/LocalOrder.h"

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>

char const* FileList::lineMetric = "STTPP";

namespace {

unsigned sumHeaderLines(bool store)
{
    // Reads every header from disk again on each call. With store set, it also records each count,
    // capped at the int maximum, under the interned name. A file that cannot be opened returns -1,
    // is skipped and adds nothing. The 64-bit sum is clamped to 32 bits.
    std::uint64_t total = 0;
    for (char const* name : FileList::getHdrFiles()) {
        long long const lines = FileList::countLines(Gen::getOSFilenameUString(name));
        if (lines < 0)
            continue;
        total += static_cast<std::uint64_t>(lines);
        if (store)
            FileList::getHeaderLines()[name] =
                static_cast<int>(std::min<long long>(lines, std::numeric_limits<int>::max()));
    }
    return clampedCount(total);
}

}  // namespace

std::vector<char const*>& FileList::getSrcFiles()
{
    static std::vector<char const*> files;
    return files;
}

std::vector<char const*>& FileList::getSrcFilesRaw()
{
    static std::vector<char const*> files;
    return files;
}

std::vector<char const*>& FileList::getHdrFiles()
{
    static std::vector<char const*> files;
    return files;
}

std::unordered_set<char const*>& FileList::getSuppFiles()
{
    static std::unordered_set<char const*> files;
    return files;
}

FirstSeenMap<char const*, int>& FileList::getHeaderLines()
{
    static FirstSeenMap<char const*, int> lines;
    return lines;
}

void FileList::completeLists(std::vector<char const*> const& included, char const* crossModule)
{
    for (char const* name : included) {
        KX_Filename const file = KX_Filename::create(KX_String::create(U_String(name)));
        if (C_isSuppressedFile(file)) {
            getSuppFiles().insert(name);
        } else {
            getSrcFiles().push_back(name);
            getHdrFiles().push_back(name);
        }
    }
    // string_view compares bytes as unsigned values, a text before any longer text it starts.
    sortByLocalName(
        getSrcFiles(), [](char const* name) { return name; }, std::less<std::string_view>());
    // Runs before the cross-module file is appended to the sources.
    countHeaderLines();
    getSrcFiles().push_back(crossModule);
}

long long FileList::countLines(U_String const& path)
{
    U_Descriptor const file(U_openRegularFile(path.c_str(), O_RDONLY));
    if (file.get() < 0)
        return -1;
    long long lines = 0;
    if (!U_copyBytes(file.get(), [&](char const* bytes, std::size_t size) {
            // Counts line feeds chunk by chunk, so a last line without a line feed is not counted:
            // "a\nb" gives 1.
            lines += std::count(bytes, bytes + size, '\n');
            return true;
        }))
        throw U_StatusException::cannotRead(path, errno);
    return lines;
}

unsigned FileList::countHeaderLines()
{
    return sumHeaderLines(true);
}

unsigned FileList::getTotalHeaderLines()
{
    return sumHeaderLines(false);
}

int FileList::getNumHeaderLines(char const* name)
{
    auto const found = getHeaderLines().find(name);
    // A header with no stored count, for instance before countHeaderLines has run, counts as one
    // line, not zero.
    return found == getHeaderLines().end() ? 1 : found->second;
}

bool FileList::isSuppressedFile(char const* name)
{
    return getSuppFiles().contains(name);
}

void FileList::writeFileList(U_String const& fileName)
{
    auto buffer = std::make_unique<otranstreambuf>(fileName.c_str(), OutputFileTranslator::Write);
    {
        // The stream lives in an inner scope so that it is gone before the buffer it writes into
        // is released at the end of the function.
        std::ostream out(buffer.get());
        out << "\\begin{verbatim}\n";
        for (char const* name : getSrcFiles()) {
            // The stream turns internal text into the local encoding itself.
            out << Gen::getWriterFilename(name);
            // After completeLists, the cross-module file is the last name in the list.
            if (isCrossModuleFile(name))
                out << " (CMA file)";
            out << '\n';
        }
        out << "\\end{verbatim}\n";
    }
}
