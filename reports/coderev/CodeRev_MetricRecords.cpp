/*
 * Requests each metric of a list and notes whether STLIN or STTPP was among them. setupDefault
 * then requests each of the two only if no earlier setup call held it, so setup must run first.
 */
#include "reports/coderev/CodeRev_MetricRecords.h"

#include "postanalysis.h"

bool CodeRev_MetricRecords::gotSTLIN = false;
bool CodeRev_MetricRecords::gotSTTPP = false;

void CodeRev_MetricRecords::setup(std::vector<U_String>& metrics)
{
    for (U_String const& code : metrics) {
        PI_configureNeedMetric(code.c_str());
        if (code == "STTPP")
            gotSTTPP = true;
        if (code == "STLIN")
            gotSTLIN = true;
    }
}

void CodeRev_MetricRecords::setupDefault()
{
    if (!gotSTLIN)
        PI_configureNeedMetric("STLIN");
    if (!gotSTTPP)
        PI_configureNeedMetric("STTPP");
}
