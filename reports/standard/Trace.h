#pragma once

#include "foundation/U_String.h"

// The process-wide debugging log of a report run. Only the writing side exists so far: until
// something switches tracing on, every line is dropped.
class Trace {
public:
    Trace();
    Trace(Trace const&) = delete;
    Trace& operator=(Trace const&) = delete;
    ~Trace();

    void writeln(U_String const& line);

private:
    bool m_on;
};

Trace& do_trace();
