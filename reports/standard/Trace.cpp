#include "reports/standard/Trace.h"

#include <cstring>
#include <iostream>

Trace::Trace() : m_on(false) {}

Trace::~Trace()
{
    if (m_on && m_file)
        m_file->close();
}

U_String& Trace::programName()
{
    static U_String name = "quorvex";
    return name;
}

bool Trace::readMainWords(int argc, char const** argv, char const* version)
{
    Trace& trace = do_trace();
    trace.set_trace_off();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-trace") == 0) {
            trace.set_trace_on();
            break;
        }
    // A trace switched on stays on: the process-wide trace closes its file at the end.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-ver") == 0) {
            std::cout << programName() << " version " << version << std::endl;
            return true;
        }
    return false;
}

void Trace::set_trace_on()
{
    if (m_on)
        return;
    // A file that cannot be created still switches tracing on: its lines go nowhere.
    m_file =
        std::make_unique<std::ofstream>(programName() + ".trace", std::ios::out | std::ios::trunc);
    m_on = true;
}

void Trace::set_trace_off()
{
    if (!m_on)
        return;
    if (m_file)
        m_file->close();
    m_on = false;
}

void Trace::writeln(U_String const& line)
{
    if (!m_on || !m_file)
        return;
    // Flushed line by line, so that a run ended by a fatal signal keeps what it traced.
    *m_file << line << '\n';
    m_file->flush();
}

Trace& do_trace()
{
    static Trace trace;
    return trace;
}
