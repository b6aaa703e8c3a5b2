#pragma once

class OutputFormat;

// The section of redundant suppressions: the diagnostics that several comments hid, then the
// comments that hid nothing.
class SuppRep_RedSupp {
public:
    SuppRep_RedSupp() = delete;

    static void doRedundant(OutputFormat* out);
};
