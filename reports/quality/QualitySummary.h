#pragma once

class OutputFormat;

// The "Quality Summary" section: the size of the analysed project and of the analysis.
class QualitySummary {
public:
    QualitySummary() = delete;

    static void doSummary(OutputFormat* writer);
};
