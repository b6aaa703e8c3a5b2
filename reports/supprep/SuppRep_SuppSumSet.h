#pragma once

class OutputFormat;

// The summary of the Suppression report: files, lines and the suppressed messages.
class SuppRep_SuppSumSet {
public:
    SuppRep_SuppSumSet() = delete;

    static void doSummary(OutputFormat* out);
};
