#include <cstdio>
#include <cstdlib>

#include "foundation/U_Exception.h"
#include "foundation/U_FileStat.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "frame/productTable.h"

namespace {

char const systemTemporaryVariable[] = "TMPDIR";
char const defaultTemporaryDirectory[] = "/var/tmp/";

// A directory is usable when a file can really be made in it; the probe is removed at once.
bool isUsableTemporaryDirectory(KX_String const& directory)
{
    if (!KX_FileStat::exists(directory) || !KX_FileStat::isDirectory(directory)) {
        return false;
    }
    KX_String const probe = KX_FileStat::getTemporaryFilename(directory);
    if (probe.empty()) {
        return false;
    }
    std::remove(probe.get().c_str());
    return true;
}

U_String triedVariableLine(char const* variable, KX_String const& candidate)
{
    return U_String("\tTried directory from environment variable ") + variable + ": " +
           candidate.get() + "\n";
}

U_String readableRegularFile(U_String const& path)
{
    return U_FileStat::canRead(path) && U_FileStat::isRegularFile(path) ? path : U_String();
}

}  // namespace

KX_String C_ProductConfigs::getTemporaryDirectory(C_CmdArgs const& args)
{
    U_String message = "Error finding temporary directory:\n";
    char const* const productVariable = productTable[args.getProductIndex()].tempFilesEnvVariable;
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

U_String C_ProductConfigs::getRCFile(C_CmdArgs const& args)
{
    sProductDef const& product = productTable[args.getProductIndex()];
    U_String const fileName = U_String(".") + product.rcName + "rc";
    U_String const searchPathVariable = U_String(product.keyName) + "RCPATH";
    U_String result;
    if (char const* const searchPath = std::getenv(searchPathVariable.c_str())) {
        result = U_FileStat::searchEnvPaths(searchPath, fileName);
    }
    if (result.empty()) {
        result = readableRegularFile(U_FileStat::join(U_FileStat::getCurrentDir(), fileName));
    }
    if (result.empty()) {
        if (char const* const home = std::getenv("HOME")) {
            result = readableRegularFile(
                U_FileStat::join(U_FileStat::getNormalisedFilename(home), fileName));
        }
    }
    return result;
}
