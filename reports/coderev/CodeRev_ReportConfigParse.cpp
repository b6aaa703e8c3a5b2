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
    struct ListSetting {
        U_String const& name;
        std::vector<U_String>& codes;
        unsigned int limit;
        void (CodeRev_ReportConfig::*giveDefaults)();
        bool given;
    };
    ListSetting lists[] = {
        {m_classMetricOption, m_classMetrics, classLimit,
         &CodeRev_ReportConfig::defaultClassMetrics, false},
        {m_functionMetricOption, m_funcMetrics, otherLimit,
         &CodeRev_ReportConfig::defaultFunctionMetrics, false},
        {m_fileMetricOption, m_fileMetrics, otherLimit, &CodeRev_ReportConfig::defaultFileMetrics,
         false},
        {m_projectMetricOption, m_projectMetrics, otherLimit,
         &CodeRev_ReportConfig::defaultProjectMetrics, false},
    };
    struct Switch {
        U_String const& name;
        bool& value;
    };
    Switch const switches[] = {
        {m_noStructureOption, m_noStructure}, {m_noIncludesOption, m_noIncludes},
        {m_noBaseofOption, m_noBaseof},       {m_noByrefOption, m_noByref},
        {m_noByvalOption, m_noByval},         {m_noByptrOption, m_noByptr},
        {m_noCallsOption, m_noCalls},
    };

    PI_OptionIterHan walk = PI_getFirstOption(OPTION_KEY.c_str());
    while (!PI_isOptionIterEnd(walk)) {
        char const* const text = PI_getOptionIterData(walk);
        char const* const name = PI_getOptionName(text);
        // The last setting of a list decides whether it counts as given; the codes of every
        // setting of that name stay.
        for (ListSetting& list : lists)
            if (list.name == name)
                list.given = getMetrics(list.name, PI_getOptionValue(text), list.codes, list.limit);
        for (Switch const& setting : switches)
            if (setting.name == name)
                setting.value = PI_isOptionTrue(text);
        PI_getOptionIterNext(walk);
    }
    for (ListSetting const& list : lists)
        if (!list.given)
            (this->*list.giveDefaults)();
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
