#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The appendix of the Suppression report: the analysed files, the run's personality settings
// and the report's own settings, in one section.
class SuppRepAppendix {
public:
    SuppRepAppendix() = delete;

    static void writeSuppRepAppendix(OutputFormat* out, std::vector<U_String> const& files);
};
