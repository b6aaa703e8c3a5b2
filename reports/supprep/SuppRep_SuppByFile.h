#pragma once

class OutputFormat;

// The comment suppressions file by file with the lines, messages and groups of each: the
// continuous ones in a section of their own.
class SuppRep_SuppByFile {
public:
    SuppRep_SuppByFile() = delete;

    static void doSuppByFile(OutputFormat* out);
    static void doContSupp(OutputFormat* out);
};
