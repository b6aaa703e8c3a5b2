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

    // The words a program's main reads itself before the application frame sees any, each
    // compared whole and in its letter case: tracing starts off, and "-trace" switches it on;
    // "-ver" writes the program name, " version ", the given version and a line feed on
    // standard output. True when the version was written: the program then ends with status 0.
    static bool readMainWords(int argc, char const** argv, char const* version);

private:
    bool m_on;
    std::unique_ptr<std::ofstream> m_file;
};

Trace& do_trace();
