#include "reports/options/ReportOptions.h"

#include "reports/quality/Quality_ReportOptions.h"

Quality_ReportOptions& ReportOptions::quality_getOptions()
{
    static Quality_ReportOptions options;
    return options;
}
