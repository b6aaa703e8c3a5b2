#include "reports/standard/SectionSeeds.h"

#include "foundation/U_Exception.h"
#include "foundation/U_FileStat.h"
#include "reports/writer/TamfSection.h"
#include "reports/writer/Xutil.h"

#include <cstdio>

namespace {

constexpr int fileFailureStatus = 10;

}  // namespace

std::vector<U_String> const& SectionSeeds::titles()
{
    static std::vector<U_String> const all{
#define SECTION(title) title,
#include "reports/standard/Sections.def"
    };
    return all;
}

U_String SectionSeeds::sectionPath(U_String const& outputDirectory, U_String const& title)
{
    return U_FileStat::join(outputDirectory, Xutil::link_target(title) + ".tamf.xml");
}

U_String const& SectionSeeds::seedText()
{
    static U_String const text = U_String("<?xml version='1.0' encoding='UTF-8'?>\n") +
                                 "<tamf:section created_by='quorvex' created_by_version='1.3' "
                                 "xmlns:tamf='" +
                                 TamfSection::tamfNamespace + "' />\n";
    return text;
}

void SectionSeeds::writeEmptySections(U_String const& outputDirectory)
{
    U_String const& seed = seedText();
    for (U_String const& title : titles()) {
        U_String const path = sectionPath(outputDirectory, title);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            throw U_StatusException(fileFailureStatus, "cannot open file " + path);
        // A seed that does not reach the disk would pass for a section of this run: a failed
        // write or close ends the run like a failed open.
        bool const written = std::fwrite(seed.data(), 1, seed.size(), file) == seed.size();
        bool const closed = std::fclose(file) == 0;
        if (!written || !closed)
            throw U_StatusException(fileFailureStatus, "cannot open file " + path);
    }
}
