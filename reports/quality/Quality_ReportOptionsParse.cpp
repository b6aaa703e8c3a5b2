#include "reports/quality/Quality_ReportOptions.h"

#include "postanalysis.h"

// Apart from the rest of the set: only the report set-up reads the settings, and the reading
// layer's option walk is all it needs of that layer.
void Quality_ReportOptions::parseOptions()
{
    PI_OptionIterHan walk = PI_getFirstOption(OPTION_KEY.c_str());
    while (!PI_isOptionIterEnd(walk)) {
        char const* const text = PI_getOptionIterData(walk);
        char const* const name = PI_getOptionName(text);
        if (m_classMetricsOption == name) {
            getMetrics(m_classMetricsOption, PI_getOptionValue(text), m_classMetrics,
                       m_ignoreClassMetrics);
        } else if (m_functionMetricsOption == name) {
            getMetrics(m_functionMetricsOption, PI_getOptionValue(text), m_funcMetrics,
                       m_ignoreFuncMetrics);
        } else if (m_fileMetricsOption == name) {
            getMetrics(m_fileMetricsOption, PI_getOptionValue(text), m_fileMetrics,
                       m_ignoreFileMetrics);
        } else if (m_projectMetricsOption == name) {
            getMetrics(m_projectMetricsOption, PI_getOptionValue(text), m_projMetrics,
                       m_ignoreProjMetrics);
        } else if (m_fullNameOption == name) {
            m_showFullName = PI_isOptionTrue(text);
        } else if (m_barStyleOption == name) {
            // Exactly "bar": any other value, another case or a trailing blank, keeps diamonds.
            U_String const value = PI_getOptionValue(text);
            m_barStyle = value == "bar" ? BarStyles::Bar : BarStyles::Diamond;
        }
        PI_getOptionIterNext(walk);
    }
}
