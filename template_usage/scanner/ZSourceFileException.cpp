#include "template_usage/scanner/ZSourceFileException.h"

namespace {
constexpr int unreadableSourceStatus = 10;
}  // namespace

ZSourceFileException::ZSourceFileException(U_String text)
    : C_ConfigurationException(unreadableSourceStatus, text), m_text(std::move(text))
{
}

ZSourceFileException::~ZSourceFileException() = default;

char const* ZSourceFileException::what() const noexcept
{
    return m_text.c_str();
}

ZSourceFileException ZSourceFileException::cannotOpen(U_String const& localName)
{
    return ZSourceFileException("cannot open file " + localName + "\n");
}

ZSourceFileException ZSourceFileException::doesNotExist(U_String const& localName)
{
    return ZSourceFileException(localName + " does not exist.\n");
}
