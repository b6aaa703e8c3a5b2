/*
 * Supplies this program's section titles, paths and seed text, and writes the seeds through
 * SectionSeedFiles.
 */
#include "reports/standard/SectionSeeds.h"

#include "reports/standard/SectionSeedFiles.h"

std::vector<U_String> const& SectionSeeds::titles()
{
    // One title per SECTION entry of Sections.def, in the file's order, built once.
    static std::vector<U_String> const all{
#define SECTION(title) title,
#include "reports/standard/Sections.def"
    };
    return all;
}

U_String SectionSeeds::sectionPath(U_String const& outputDirectory, U_String const& title)
{
    return SectionSeedFiles::sectionPath(outputDirectory, title);
}

U_String const& SectionSeeds::seedText()
{
    // Built on first use and shared by every later call.
    static U_String const text = SectionSeedFiles::seedText("1.3");
    return text;
}

void SectionSeeds::writeEmptySections(U_String const& outputDirectory)
{
    SectionSeedFiles::write(outputDirectory, titles(), seedText());
}
