/*
 * Opens a compliance matrix and keeps its column count in the shared numCustomCols: three titles,
 * for example, record 4 columns for the directory rows that follow.
 */
#include "reports/comply/ComplyFormat.h"

#include "reports/writer/OutputFormat.h"

int ComplyFormat::numCustomCols = 0;

unsigned ComplyFormat::calcCustomCols(unsigned n)
{
    numCustomCols = static_cast<int>(n + 1);
    return n + 1;
}

void ComplyFormat::customMatrixStart(OutputFormat* w, U_String spanLabel, U_String rowLabel,
                                     std::vector<U_String> const& titles, bool angled)
{
    unsigned const columns = calcCustomCols(static_cast<unsigned>(titles.size()));
    w->ComplyMatrixStart(columns, spanLabel, rowLabel, titles, angled);
}
