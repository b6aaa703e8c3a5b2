#pragma once

class OutputFormat;

// The generator-details section that ends every run's report: the program and its version.
class QuorvexSection {
public:
    QuorvexSection() = delete;

    static void writeQuorvexSection(OutputFormat* out);
};
