/*
 * Passes addRangeGroupLabels three ranges reaching the ends of int and counts the distinct labels
 * they leave behind.
 */
#include "ReportCases.h"
#include "reports/supprep/SuppRep_SuppTexts.h"

#include <climits>
#include <set>

std::size_t suppressionGroupsOfWholeIntRanges()
{
    std::set<U_String> labels;
    addRangeGroupLabels(INT_MIN, INT_MAX, labels);
    addRangeGroupLabels(1, INT_MAX, labels);
    addRangeGroupLabels(INT_MIN, -1, labels);
    return labels.size();
}
