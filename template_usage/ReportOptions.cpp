/*
 * Holds both option sets' keys and their process-wide instances. The general set keeps the report
 * type, takes it from settings and tests it against the template usage key.
 */
#include "template_usage/ReportOptions.h"

#include <iostream>

namespace tessamor {

namespace {
// Built before the default report type, as the option code always has been.
U_String const reportTypeSetting = "report_type";
}  // namespace

U_String const ReportOptions::RepOpt::OPTION_KEY = "General Report";
U_String const Template_Usage_ReportConfig::OPTION_KEY = "Template Usage Report";

// The type starts as the general key, so the template usage type is false until a setting names
// it.
ReportOptions::RepOpt::RepOpt() : m_reportType(OPTION_KEY) {}

void ReportOptions::RepOpt::applySetting(U_String const& name, char const* value)
{
    // Other names are ignored, and a name without a value keeps the earlier type.
    if (name == reportTypeSetting && value != nullptr)
        m_reportType = value;
}

bool ReportOptions::RepOpt::getIsTemplate_Usage_ReportType() const
{
    // This is an exact match; any other text, including unknown ones, counts as non-specific.
    return m_reportType == Template_Usage_ReportConfig::OPTION_KEY;
}

bool ReportOptions::RepOpt::getIsNonSpecificReportType() const
{
    return !getIsTemplate_Usage_ReportType();
}

std::vector<U_String> ReportOptions::RepOpt::dumpSettings()
{
    return {"Report Type: " + m_reportType};
}

ReportOptions::RepOpt& ReportOptions::getOptions()
{
    static RepOpt options;
    return options;
}

Template_Usage_ReportConfig& ReportOptions::template_usage_getOptions()
{
    static Template_Usage_ReportConfig config;
    return config;
}

void Template_Usage_ReportConfig::showUsage()
{
    std::cout << OPTION_KEY << " has no specific parameters." << std::endl;
}

std::vector<U_String> Template_Usage_ReportConfig::dumpSettings()
{
    return {};
}

}  // namespace tessamor
