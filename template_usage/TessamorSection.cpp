/*
 * Writes the report's generator section: one heading and one plain line, opened with sectionStart
 * and closed with sectionEnd.
 */
#include "template_usage/TessamorSection.h"

#include "template_usage/OutputFormat.h"

namespace tessamor {

void TessamorSection::writeTessamorSection(OutputFormat* out)
{
    out->sectionStart("Tessamor Info");
    out->sub_heading_h3("Program Details");
    out->printPlainText("Created by Velmora tessamor version 1.0");
    out->sectionEnd();
}

}  // namespace tessamor
