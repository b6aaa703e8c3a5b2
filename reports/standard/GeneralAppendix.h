#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The appendix of the general report: the analysed files, the personality options and the
// report settings, one section each.
class GeneralAppendix {
public:
    GeneralAppendix() = delete;

    static void writeGeneralAppendix(OutputFormat* out, std::vector<U_String> const& files);
};
