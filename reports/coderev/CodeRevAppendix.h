#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The appendix of the report type "Code Review Report": the analysed files, the run's
// personality settings and the Code Review settings, each a section of its own.
class CodeRevAppendix {
public:
    CodeRevAppendix() = delete;

    static void writeCodeRevAppendix(OutputFormat* out, std::vector<U_String> const& files);
};
