#include "reports/standard/SectionSeedFiles.h"
#include "template_usage/Marshal_report.h"

#include <vector>

namespace tessamor {

namespace {

// The sections of the report in the order their files are created, ended by a marker.
char const* const sectionTitles[] = {
    "Template Usage Class Templates",
    "Template Usage Function Templates",
    "Template Usage Analysis of C++ Templates",
    "Template Usage List of Analysed Files",
    "Template Usage Personality Options",
    "Template Usage Report Settings",
    "Tessamor Info",
    "*****",
};

}  // namespace

void seedSectionFiles(U_String const& outputDirectory)
{
    std::vector<U_String> titles;
    for (U_String title : sectionTitles) {
        if (title == "*****")
            break;
        titles.push_back(title);
    }
    SectionSeedFiles::write(outputDirectory, titles, SectionSeedFiles::seedText("1.0"));
}

}  // namespace tessamor
