/*
 * Holds and reads the Suppression report's settings. parseOptions walks the options filed under
 * OPTION_KEY with the reading layer's iterator, taking top_ten as a boolean and details as one of
 * four named levels. When no level was recognised it falls back to a default. showUsage,
 * dumpSettings and detStr turn the settings into text for the help and for the report's settings
 * list.
 */
#include "reports/supprep/SuppRep_ReportOptions.h"

#include "postanalysis.h"

#include <iostream>

U_String const SuppRep_ReportOptions::OPTION_KEY = "Suppression Report";

SuppRep_ReportOptions::SuppRep_ReportOptions()
    : m_topTenOption("top_ten"), m_detailsOption("details")
{
}

SuppRep_ReportOptions::~SuppRep_ReportOptions() = default;

void SuppRep_ReportOptions::parseOptions(bool userMessFile)
{
    PI_OptionIterHan walk = PI_getFirstOption(OPTION_KEY.c_str());
    while (!PI_isOptionIterEnd(walk)) {
        char const* const text = PI_getOptionIterData(walk);
        char const* const name = PI_getOptionName(text);
        if (m_detailsOption == name) {
            // A value the report does not know keeps what an earlier setting chose. A details
            // setting without a value is warned about by the reading layer, which then gives
            // the whole setting as the value: no level is named that way.
            U_String const value = PI_getOptionValue(text);
            // The names map to levels, so details=group sets 3 and details=none sets 1. A later
            // setting of the same name overwrites an earlier one.
            if (value == "message")
                m_details = 2;
            else if (value == "group")
                m_details = 3;
            else if (value == "both")
                m_details = 4;
            else if (value == "none")
                m_details = 1;
        } else if (m_topTenOption == name) {
            m_topTen = PI_isOptionTrue(text);
        }
        PI_getOptionIterNext(walk);
    }
    // The default applies only while no level has been set, so a parsed "none" (1) is kept. A
    // second call of parseOptions keeps whatever level the first one set.
    if (m_details == 0)
        setDefaultDetails(userMessFile);
}

void SuppRep_ReportOptions::setDefaultDetails(bool userMessFile)
{
    // A run with a user message file gets 3, by group; any other run gets 2, by message.
    m_details = userMessFile ? 3 : 2;
}

void SuppRep_ReportOptions::showUsage() const
{
    std::cout << "Report Settings:" << std::endl;
    std::cout << "Report Boolean Settings:" << std::endl;
    std::cout << " " << m_topTenOption << ": show top ten items, rather than top nine and the rest"
              << std::endl;
    std::cout << "Report Value Settings:" << std::endl;
    std::cout << " " << m_detailsOption
              << ": [message|group|both|none] How to display the suppression details" << std::endl;
}

std::vector<U_String> SuppRep_ReportOptions::dumpSettings() const
{
    // With top ten off and the default message level this gives "top_ten: Yes/No" as "top_ten:
    // No", then "Suppression details section: Suppressions by message".
    return {m_topTenOption + ": " + yesNo(m_topTen), "Suppression details section: " + detStr()};
}

U_String SuppRep_ReportOptions::detStr() const
{
    switch (m_details) {
        case 0:
            return "Not set";
        case 1:
            return "Omitted";
        case 2:
            return "Suppressions by message";
        case 3:
            return "Suppressions by group";
        case 4:
            return "Suppressions by message and by group";
        // Neither parseOptions nor setDefaultDetails stores a value outside 0 to 4.
        default:
            return "Unknown";
    }
}

U_String SuppRep_ReportOptions::yesNo(bool value)
{
    return value ? "Yes" : "No";
}
