#pragma once

#include "foundation/U_String.h"

#include <fstream>
#include <memory>

// The process-wide debugging log of a report run: one line per traced step, in a plain text file
// of the current directory named after the program ("quorvex.trace", "tessamor.trace"). Lines
// are dropped while tracing is off; a file that cannot be created loses them silently.
class Trace {
public:
    Trace();
    Trace(Trace const&) = delete;
    Trace& operator=(Trace const&) = delete;
    ~Trace();

    void set_trace_on();
    void set_trace_off();
    void writeln(U_String const& line);

    // The program whose trace this is; its file is the name followed by ".trace". Set by a
    // program's main before tracing is switched on.
    static U_String& programName();

private:
    bool m_on;
    std::unique_ptr<std::ofstream> m_file;
};

Trace& do_trace();
