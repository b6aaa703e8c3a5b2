/*
 * Reads option groups with the PI option iterator, from PI_getFirstOption to its end. Each name
 * and value of the wend group is handed to applySetting as it comes.
 */
#include "postanalysis.h"
#include "template_usage/ReportOptions.h"

namespace tessamor {

void ReportOptions::RepOpt::parseOptions()
{
    for (auto options = PI_getFirstOption("wend"); !PI_isOptionIterEnd(options);
         PI_getOptionIterNext(options)) {
        char const* const option = PI_getOptionIterData(options);
        applySetting(PI_getOptionName(option), PI_getOptionValue(option));
    }
}

void Template_Usage_ReportConfig::parseOptions()
{
    for (auto options = PI_getFirstOption(OPTION_KEY.c_str()); !PI_isOptionIterEnd(options);
         PI_getOptionIterNext(options)) {
        PI_getOptionName(PI_getOptionIterData(options));
    }
}

}  // namespace tessamor
