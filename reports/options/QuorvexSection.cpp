#include "reports/options/QuorvexSection.h"

#include "reports/writer/OutputFormat.h"

void QuorvexSection::writeQuorvexSection(OutputFormat* out)
{
    out->sectionStart("Quorvex Info");
    out->sub_heading_h3("Program Details");
    // One fixed text: nothing in it is taken from the build or the run.
    out->printPlainText("Created by Velmora quorvex version 1.3");
    out->sectionEnd();
}
