#pragma once

class Quality_ReportOptions;

// The process-wide option sets of the reports, each made with its defaults on first use.
class ReportOptions {
public:
    ReportOptions() = delete;

    static Quality_ReportOptions& quality_getOptions();
};
