/*
 * Builds the scanner's source-file exceptions, each carrying status 10, with a message that names
 * the file in its local spelling.
 */
#include "template_usage/scanner/ZSourceFileException.h"

#include "foundation/U_FileStat.h"

namespace {
constexpr int unreadableSourceStatus = 10;
}  // namespace

ZSourceFileException::ZSourceFileException(U_String text)
    : U_StatusException(unreadableSourceStatus, std::move(text))
{
}

ZSourceFileException::~ZSourceFileException() = default;

ZSourceFileException ZSourceFileException::cannotOpen(U_String const& localName)
{
    return ZSourceFileException("cannot open file " + localName);
}

ZSourceFileException ZSourceFileException::doesNotExist(U_String const& localName)
{
    return ZSourceFileException(localName + " does not exist.");
}

void ZSourceFileException::requireExisting(U_String const& localName)
{
    // Existence is all that is checked here; readability is left to the later open.
    if (!U_FileStat::exists(localName))
        throw doesNotExist(localName);
}
