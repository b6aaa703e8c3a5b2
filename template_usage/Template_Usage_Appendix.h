#pragma once

#include "foundation/U_String.h"

#include <vector>

namespace tessamor {

class OutputFormat;

// The four appendix sections of the Template Usage report.
class Template_Usage_Appendix {
public:
    Template_Usage_Appendix() = delete;

    static void writeTemplate_Usage_Appendix(OutputFormat* out,
                                             std::vector<U_String> const& analysedFiles);
};

}  // namespace tessamor
