/*
 * The reporting side of the Quality settings. getMetrics turns one list value into codes and an
 * ignore flag. showUsage prints the help for the two non-list settings, and dumpSettings and
 * appendMetrics build listing lines from the metric-code table, with bar_style_image and yesNo
 * rendering values as text.
 */
#include "reports/quality/Quality_ReportOptions.h"

#include "reports/options/MetricCodes.h"
#include "reports/options/MetricListValue.h"

#include <cstdio>
#include <limits>

void Quality_ReportOptions::getMetrics(U_String const& /*name*/, U_String const& value,
                                       std::vector<U_String>& list, bool& ignore)
{
    // There is no cap on the number of codes, and any messages about the value go to standard
    // output.
    MetricListValue::appendCodes(value, list, std::numeric_limits<unsigned int>::max(), stdout);
    // The flag is set from the whole list after appending, so codes already present from earlier
    // keep an analysis from being ignored.
    ignore = list.empty();
    std::fflush(stdout);
}

void Quality_ReportOptions::showUsage() const
{
    std::printf("Specify with -po %s::<setting>=<value>\n", OPTION_KEY.c_str());
    std::printf(" %s: Specify whether to plot chart with bars or diamonds (the default).\n",
                m_barStyleOption.c_str());
    std::printf(" Boolean Settings:\n");
    std::printf("Specify with -po %s::<setting>\n", OPTION_KEY.c_str());
    std::printf(
        " %s: Display full file names including path. For classes, use fully qualified name.\n",
        m_fullNameOption.c_str());
    // The flush keeps the help text ahead of anything written to standard output later.
    std::fflush(stdout);
}

// The lines come in a fixed order: the metric listings first, then full names, then the bar style.
std::vector<U_String> Quality_ReportOptions::dumpSettings() const
{
    std::vector<U_String> lines;
    MetricCodes::appendListings(m_allMetrics, m_classMetrics, m_fileMetrics, m_funcMetrics,
                                m_projMetrics, lines);
    lines.push_back(m_fullNameOption + ": " + yesNo(m_showFullName));
    lines.push_back(m_barStyleOption + ": " + bar_style_image(m_barStyle));
    return lines;
}

void Quality_ReportOptions::appendMetrics(std::vector<U_String> const& metrics,
                                          std::vector<U_String>& lines) const
{
    MetricCodes::appendListing(m_allMetrics, metrics, lines);
}

U_String Quality_ReportOptions::bar_style_image(BarStyles style)
{
    // Any style other than Bar is shown as "diamond", matching getBarStyle.
    return style == BarStyles::Bar ? "bar" : "diamond";
}

U_String Quality_ReportOptions::yesNo(bool value)
{
    return value ? "Yes" : "No";
}
