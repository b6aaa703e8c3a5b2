#include <cstdlib>
#include <optional>
#include <tuple>

#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_TemporaryFile.h"
#include "frame/productTable.h"

namespace {

char const systemTemporaryVariable[] = "TMPDIR";
char const defaultTemporaryDirectory[] = "/var/tmp/";

// A directory is usable when a file can really be made in it. The probe is made as every
// temporary file of the run is, without a name where it can be, so that a run killed meanwhile
// leaves nothing in a directory that others share.
bool isUsableTemporaryDirectory(KX_String const& directory)
{
    return KX_FileStat::exists(directory) && KX_FileStat::isDirectory(directory) &&
           KX_TemporaryFile(directory.get()).isOpen();
}

U_String triedVariableLine(char const* variable, KX_String const& candidate)
{
    return U_String("\tTried directory from environment variable ") + variable + ": " +
           candidate.get() + "\n";
}

KX_String findTemporaryDirectory(char const* productVariable)
{
    U_String message = "Error finding temporary directory:\n";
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

}  // namespace

// Every file the run reads or writes through a temporary copy asks for the directory, and the
// probe makes a file: it is found once for the variables that choose it. A directory that stops
// being usable later shows in the making of the file that needs it.
KX_String C_ProductConfigs::getTemporaryDirectory(C_CmdArgs const& args)
{
    char const* const productVariable = productRow(args.getProductIndex()).tempFilesEnvVariable;
    auto valueOf = [](char const* variable) {
        char const* const value = std::getenv(variable);
        return value != nullptr ? std::optional<U_String>(value) : std::nullopt;
    };
    using Choice = std::tuple<U_String, std::optional<U_String>, std::optional<U_String>>;
    Choice const choice(productVariable, valueOf(productVariable),
                        valueOf(systemTemporaryVariable));
    static std::optional<std::pair<Choice, KX_String>> found;
    if (!found || found->first != choice)
        found.emplace(choice, findTemporaryDirectory(productVariable));
    return found->second;
}

KX_String C_ProductConfigs::getTemporaryDirectory()
{
    return getTemporaryDirectory(C_CmdArgs::getGlobal());
}
