/*
 * Implements the writer base's shared state: the output directory, the section stream and a
 * divider counter that starts at zero.
 */
#include "reports/writer/OutputFormat.h"

OutputFormat::OutputFormat(U_String const& outputDirectory)
    : m_outputDirectory(outputDirectory), m_dividerMarkerCounter(0)
{
}

OutputFormat::~OutputFormat() = default;

void OutputFormat::initialiseDividerMarkerCounter()
{
    m_dividerMarkerCounter = 0;
}

void OutputFormat::write(U_String const& text)
{
    m_stream.raw(text);
}
