#include "reports/quality/Quality_ReportOptions.h"

#include "postanalysis.h"

// Apart from the rest of the set: only the report set-up reads the settings, and the reading
// layer's option walk is all it needs of that layer.
void Quality_ReportOptions::parseOptions()
{
    struct ListSetting {
        U_String const& name;
        std::vector<U_String>& codes;
        bool& ignore;
    };
    ListSetting const lists[] = {
        {m_classMetricsOption, m_classMetrics, m_ignoreClassMetrics},
        {m_functionMetricsOption, m_funcMetrics, m_ignoreFuncMetrics},
        {m_fileMetricsOption, m_fileMetrics, m_ignoreFileMetrics},
        {m_projectMetricsOption, m_projMetrics, m_ignoreProjMetrics},
    };
    PI_OptionIterHan walk = PI_getFirstOption(OPTION_KEY.c_str());
    while (!PI_isOptionIterEnd(walk)) {
        char const* const text = PI_getOptionIterData(walk);
        char const* const name = PI_getOptionName(text);
        for (ListSetting const& list : lists)
            if (list.name == name)
                getMetrics(list.name, PI_getOptionValue(text), list.codes, list.ignore);
        if (m_fullNameOption == name) {
            m_showFullName = PI_isOptionTrue(text);
        } else if (m_barStyleOption == name) {
            // Exactly "bar": any other value, another case or a trailing blank, keeps diamonds.
            U_String const value = PI_getOptionValue(text);
            m_barStyle = value == "bar" ? BarStyles::Bar : BarStyles::Diamond;
        }
        PI_getOptionIterNext(walk);
    }
}
