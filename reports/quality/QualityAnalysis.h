#pragma once

class OutputFormat;

// The function, file and class sections of the Quality report: the entities of one kind in order
// of decreasing quality, as a bar chart, and a pie of their quality levels. An entry point whose
// kind has nothing to score writes one line on standard error instead and leaves its section as
// the driver seeded it.
class QualityAnalysis {
public:
    QualityAnalysis() = delete;

    static void doFunc(OutputFormat* writer);
    static void doFile(OutputFormat* writer);
    static void doClass(OutputFormat* writer);
};
