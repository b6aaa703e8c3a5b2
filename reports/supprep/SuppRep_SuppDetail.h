#pragma once

class OutputFormat;

// The detail sections by message and by group, as the report type and the details setting ask.
class SuppRep_SuppDetail {
public:
    SuppRep_SuppDetail() = delete;

    static void doSuppDetail(OutputFormat* out);
};
