#pragma once

#include "foundation/U_String.h"

#include <vector>

namespace tessamor {

// The option set of the template usage report: its group of personality options, which holds
// no setting of its own.
class Template_Usage_ReportConfig {
public:
    static U_String const OPTION_KEY;

    Template_Usage_ReportConfig() = default;
    virtual ~Template_Usage_ReportConfig() = default;

    // Reads the group's options and takes nothing from them.
    void parseOptions();
    void showUsage();
    std::vector<U_String> dumpSettings();
};

}  // namespace tessamor
