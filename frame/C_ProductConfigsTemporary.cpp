#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FatalSignalRemoval.h"
#include "frame/KX_FileStat.h"
#include "frame/productTable.h"

namespace {

char const systemTemporaryVariable[] = "TMPDIR";
char const defaultTemporaryDirectory[] = "/var/tmp/";

// A directory is usable when a file can really be made in it. The probe is a file without a name,
// so that a run killed meanwhile, even by SIGKILL, leaves nothing in a directory that others
// share. A file system that makes no such files gets a named probe, removed at once; the
// fatal-signal handler removes it too.
bool isUsableTemporaryDirectory(KX_String const& directory)
{
    if (!KX_FileStat::exists(directory) || !KX_FileStat::isDirectory(directory)) {
        return false;
    }
    int const unnamed = ::open(directory.get().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        return true;
    }
    KX_String const probe = KX_FileStat::getTemporaryFilename(directory);
    if (probe.empty()) {
        return false;
    }
    KX_FatalSignalRemoval const onFatalSignal(probe.get());
    std::remove(probe.get().c_str());
    return true;
}

U_String triedVariableLine(char const* variable, KX_String const& candidate)
{
    return U_String("\tTried directory from environment variable ") + variable + ": " +
           candidate.get() + "\n";
}

}  // namespace

KX_String C_ProductConfigs::getTemporaryDirectory(C_CmdArgs const& args)
{
    U_String message = "Error finding temporary directory:\n";
    char const* const productVariable = productRow(args.getProductIndex()).tempFilesEnvVariable;
    // The product's own directory, once named, is the only one: files must not silently land
    // elsewhere.
    if (char const* const value = std::getenv(productVariable)) {
        KX_String const candidate = KX_String::create(value);
        if (isUsableTemporaryDirectory(candidate)) {
            return candidate;
        }
        throw U_UserException(message + triedVariableLine(productVariable, candidate));
    }
    if (char const* const value = std::getenv(systemTemporaryVariable)) {
        KX_String const candidate = KX_String::create(value);
        if (isUsableTemporaryDirectory(candidate)) {
            return candidate;
        }
        message += triedVariableLine(systemTemporaryVariable, candidate);
    }
    KX_String const candidate = KX_String::create(defaultTemporaryDirectory);
    if (isUsableTemporaryDirectory(candidate)) {
        return candidate;
    }
    throw U_UserException(message + "\tTried directory: " + candidate.get() + "\n");
}

KX_String C_ProductConfigs::getTemporaryDirectory()
{
    return getTemporaryDirectory(C_CmdArgs::getGlobal());
}
