#pragma once

#include "foundation/U_String.h"
#include "template_usage/Template_Usage_ReportConfig.h"

#include <vector>

namespace tessamor {

// The program's two process-wide option sets: the general one, which holds the report type,
// and the template usage report's own.
class ReportOptions {
public:
    ReportOptions() = delete;

    class RepOpt {
    public:
        static U_String const OPTION_KEY;

        RepOpt();

        // The report type from the setting "report_type" of the group "wend"; the last one
        // given wins.
        void parseOptions();
        // The same from settings already split into name and value, in the order given; a
        // setting without a value is passed over.
        void applySetting(U_String const& name, char const* value);

        bool getIsTemplate_Usage_ReportType() const;
        bool getIsNonSpecificReportType() const;
        std::vector<U_String> dumpSettings();

        U_String const& getReportType() const { return m_reportType; }

    private:
        U_String m_reportType;
    };

    static RepOpt& getOptions();
    static Template_Usage_ReportConfig& template_usage_getOptions();
};

}  // namespace tessamor
