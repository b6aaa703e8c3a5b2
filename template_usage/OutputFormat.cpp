/*
 * Keeps the output directory and starts the divider marker count at zero.
 */
#include "template_usage/OutputFormat.h"

namespace tessamor {

OutputFormat::OutputFormat(U_String const& directory)
    : m_directory(directory), m_dividerMarkerCounter(0)
{
}

OutputFormat::~OutputFormat() = default;

}  // namespace tessamor
