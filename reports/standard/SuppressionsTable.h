#pragma once

class OutputFormat;

// The section "Suppressions": one table per message with suppressed diagnostics, with a row for
// each file and line where they were suppressed.
class SuppressionsTable {
public:
    SuppressionsTable() = delete;

    static void writeSuppressionsTable(OutputFormat* out);
};
