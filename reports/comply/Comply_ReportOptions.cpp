/*
 * Parses, lists and explains the two boolean settings of the Compliance Report group.
 * parseOptions, showUsage and dumpSettings all use the same two name constants, so the usage text,
 * the settings listing and the parser agree on the spelling.
 */
#include "reports/comply/Comply_ReportOptions.h"

#include "postanalysis.h"

#include <iostream>

U_String const Comply_ReportOptions::OPTION_KEY = "Compliance Report";

namespace {

U_String const topTenOnlyName = "top_ten_only";
U_String const hideCleanName = "hide_clean";

}  // namespace

char const* Comply_ReportOptions::getBoolStr(bool value)
{
    return value ? "true" : "false";
}

void Comply_ReportOptions::parseOptions()
{
    // The iterator advances only at the end of the loop body, so every entry is visited, including
    // those whose names match neither setting.
    PI_OptionIterHan walk = PI_getFirstOption(OPTION_KEY.c_str());
    while (!PI_isOptionIterEnd(walk)) {
        char const* const text = PI_getOptionIterData(walk);
        char const* const name = PI_getOptionName(text);
        // A setting given with a value is taken as set: the reading layer warns about it.
        if (topTenOnlyName == name)
            m_topTenOnly = PI_isOptionTrue(text);
        else if (hideCleanName == name)
            m_hideClean = PI_isOptionTrue(text);
        PI_getOptionIterNext(walk);
    }
}

void Comply_ReportOptions::showUsage() const
{
    std::cout << "Boolean Settings:" << std::endl;
    std::cout << "Specify with -po " << OPTION_KEY << "::<setting>" << std::endl;
    std::cout << " " << topTenOnlyName << ": Show just the top 10 worst files or groups, "
              << "rather than the top nine and then the rest" << std::endl;
    std::cout << " " << hideCleanName << ": Don't report files/groups that have no messages. "
              << "By default they are omitted from tables but listed "
              << "after the table, this option stops that listing. "
              << "However, all files are analysed and listed in the Appendix." << std::endl;
}

std::vector<U_String> Comply_ReportOptions::dumpSettings() const
{
    // top_ten_only comes first, then hide_clean, each as its name followed by ": true" or ":
    // false".
    return {topTenOnlyName + ": " + getBoolStr(m_topTenOnly),
            hideCleanName + ": " + getBoolStr(m_hideClean)};
}
