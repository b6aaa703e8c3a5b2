#pragma once

namespace tessamor {

class OutputFormat;

// The last section of every report of the program: which generator wrote it.
class TessamorSection {
public:
    TessamorSection() = delete;

    static void writeTessamorSection(OutputFormat* out);
};

}  // namespace tessamor
