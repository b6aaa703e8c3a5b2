#include "reports/options/ReportOptions.h"

#include "postanalysis.h"

#include <cstring>

namespace {

U_String const REPORT_TYPE_OPTION = "report_type";
U_String const QUAL_MESS_FILE_OPTION = "qual_mess_file";

// The value of a setting of the given name in the group, the last one given winning. A setting
// written without a value (the name alone, or with "+" or "-") keeps what the member held: the
// reading layer warns about it, and its whole text is no report type or file name.
void takeValue(char const* group, U_String const& name, U_String& member)
{
    PI_OptionIterHan walk = PI_getFirstOption(group);
    while (!PI_isOptionIterEnd(walk)) {
        char const* text = PI_getOptionIterData(walk);
        char const* settingName = PI_getOptionName(text);
        if (name == settingName) {
            char const* value = PI_getOptionValue(text);
            char const separator = text[std::strlen(settingName)];
            if (separator == ' ' || separator == '=')
                member = value;
        }
        PI_getOptionIterNext(walk);
    }
}

}  // namespace

void ReportOptions::RepOpt::parseOptions()
{
    takeValue("wend", REPORT_TYPE_OPTION, m_reportType);
    takeValue(OPTION_KEY.c_str(), QUAL_MESS_FILE_OPTION, m_qualMessFile);
}
