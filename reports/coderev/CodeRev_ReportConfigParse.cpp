#include "reports/coderev/CodeRev_ReportConfig.h"

#include "postanalysis.h"
#include "reports/options/MetricListValue.h"

#include <cstdio>

namespace {

// The most codes one setting adds: ten classes, eleven of the other kinds, as reports have
// always taken, although the help speaks of ten for every kind.
constexpr unsigned int classLimit = 10;
constexpr unsigned int otherLimit = 11;

}  // namespace

void CodeRev_ReportConfig::parseOptions()
{
    bool classGiven = false;
    bool functionGiven = false;
    bool fileGiven = false;
    bool projectGiven = false;
    PI_OptionIterHan walk = PI_getFirstOption(OPTION_KEY.c_str());
    while (!PI_isOptionIterEnd(walk)) {
        char const* const text = PI_getOptionIterData(walk);
        char const* const name = PI_getOptionName(text);
        // The last setting of a list decides whether it counts as given; the codes of every
        // setting of that name stay.
        if (m_classMetricOption == name) {
            classGiven = getMetrics(m_classMetricOption, PI_getOptionValue(text), m_classMetrics,
                                    classLimit);
        } else if (m_functionMetricOption == name) {
            functionGiven = getMetrics(m_functionMetricOption, PI_getOptionValue(text),
                                       m_funcMetrics, otherLimit);
        } else if (m_fileMetricOption == name) {
            fileGiven =
                getMetrics(m_fileMetricOption, PI_getOptionValue(text), m_fileMetrics, otherLimit);
        } else if (m_projectMetricOption == name) {
            projectGiven = getMetrics(m_projectMetricOption, PI_getOptionValue(text),
                                      m_projectMetrics, otherLimit);
        } else if (m_noStructureOption == name) {
            m_noStructure = PI_isOptionTrue(text);
        } else if (m_noIncludesOption == name) {
            m_noIncludes = PI_isOptionTrue(text);
        } else if (m_noBaseofOption == name) {
            m_noBaseof = PI_isOptionTrue(text);
        } else if (m_noByrefOption == name) {
            m_noByref = PI_isOptionTrue(text);
        } else if (m_noByvalOption == name) {
            m_noByval = PI_isOptionTrue(text);
        } else if (m_noByptrOption == name) {
            m_noByptr = PI_isOptionTrue(text);
        } else if (m_noCallsOption == name) {
            m_noCalls = PI_isOptionTrue(text);
        }
        PI_getOptionIterNext(walk);
    }
    if (!classGiven)
        defaultClassMetrics();
    if (!functionGiven)
        defaultFunctionMetrics();
    if (!fileGiven)
        defaultFileMetrics();
    if (!projectGiven)
        defaultProjectMetrics();
}

bool CodeRev_ReportConfig::getMetrics(U_String const& /*name*/, U_String const& value,
                                      std::vector<U_String>& list, unsigned int limit)
{
    // Only this exact spelling asks for an empty list; "[ ]" is read as JSON and, naming no
    // code, falls back to the defaults.
    if (value == "[]")
        return true;
    MetricListValue::Read const read = MetricListValue::appendCodes(value, list, limit, stderr);
    return read.appended > 0;
}
