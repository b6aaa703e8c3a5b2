/*
 * Turns the Code Review settings into text. dumpSettings returns the metric listings followed by
 * one Yes/No line per diagram. showUsage prints the help to standard output one line at a time
 * through a small printf helper.
 */
#include "reports/coderev/CodeRev_ReportConfig.h"

#include "reports/options/MetricCodes.h"

#include <cstdio>

std::vector<U_String> CodeRev_ReportConfig::dumpSettings()
{
    std::vector<U_String> lines;
    // The four metric listings come first, in class, file, function and project order, each
    // described from m_allMetrics.
    MetricCodes::appendListings(m_allMetrics, m_classMetrics, m_fileMetrics, m_funcMetrics,
                                m_projectMetrics, lines);
    // yesNo receives the stored "no_" value, so a set no_structure shows "No" here.
    lines.push_back("Structure Diagram: " + yesNo(m_noStructure));
    lines.push_back("Include Files: " + yesNo(m_noIncludes));
    // The blank before the colon is the label users have always seen.
    lines.push_back("Is Base Result : " + yesNo(m_noBaseof));
    lines.push_back("Has by Reference: " + yesNo(m_noByref));
    lines.push_back("Has by Value: " + yesNo(m_noByval));
    lines.push_back("Has by Pointer: " + yesNo(m_noByptr));
    lines.push_back("Calls: " + yesNo(m_noCalls));
    return lines;
}

void CodeRev_ReportConfig::appendMetrics(std::vector<U_String> const& metrics,
                                         std::vector<U_String>& lines)
{
    MetricCodes::appendListing(m_allMetrics, metrics, lines);
}

U_String CodeRev_ReportConfig::yesNo(bool noSwitch)
{
    return noSwitch ? "No" : "Yes";
}

namespace {

// The format takes at most two string arguments, both empty by default; printf ignores any the
// format does not use. The output is flushed after every line.
void line(char const* format, char const* a = "", char const* b = "")
{
    std::printf(format, a, b);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void CodeRev_ReportConfig::showUsage()
{
    // The group name is filled into the examples, so the line at 606 prints -po "Code Review
    // Report::function_metric=['STCYC','STPTH']".
    char const* const key = OPTION_KEY.c_str();
    line("Metric settings:");
    line("Specify with -po \"%s::<metric_type>=['metric_1','metric_2', ...]\"", key);
    line("e.g. To include the function metrics STCYC and STPTH use:");
    line("  -po \"%s::function_metric=['STCYC','STPTH']\"", key);
    line("To omit a metrics section use empty brackets:");
    line("  -po \"%s::class_metric=[]\"", key);
    // Ten although parsing takes eleven codes of every kind but classes: the help has always
    // said so.
    line("note: maximum of ten of each metric allowed");
    // The names printed here are the member names, the same strings that parseOptions matches
    // settings against.
    line(" %s: class metrics", m_classMetricOption.c_str());
    line(" %s: function metrics", m_functionMetricOption.c_str());
    line(" %s: file metrics", m_fileMetricOption.c_str());
    line(" %s: project metric", m_projectMetricOption.c_str());
    line("Boolean Settings:");
    line("Specify with -po %s::<setting>", key);
    line(" %s: Omit function structure diagram", m_noStructureOption.c_str());
    line(" %s: Omit include files diagram", m_noIncludesOption.c_str());
    line(" %s: Omit class is base of diagram", m_noBaseofOption.c_str());
    line(" %s: Omit class has by reference diagram", m_noByrefOption.c_str());
    line(" %s: Omit class has by value diagram", m_noByvalOption.c_str());
    line(" %s: Omit class has by pointer diagram", m_noByptrOption.c_str());
    line(" %s: Omit function calls diagram", m_noCallsOption.c_str());
}
