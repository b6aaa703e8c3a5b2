#include "reports/standard/Trace.h"

Trace::Trace() : m_on(false) {}

Trace::~Trace() = default;

void Trace::writeln(U_String const&)
{
    if (!m_on)
        return;
}

Trace& do_trace()
{
    static Trace trace;
    return trace;
}
