#pragma once

class OutputFormat;

// The section "Coding Standard Compliance": one table per message group with a message turned
// on, its messages and the files that violate them.
class ViolationsTable {
public:
    ViolationsTable() = delete;

    static void generateViolationsTable(OutputFormat* out);
};
