#include "reports/standard/SectionSeedFiles.h"

#include "foundation/U_Exception.h"
#include "foundation/U_FileStat.h"
#include "reports/writer/SectionFile.h"
#include "reports/writer/TamfSection.h"
#include "reports/writer/Xutil.h"

U_String SectionSeedFiles::sectionPath(U_String const& outputDirectory, U_String const& title)
{
    return U_FileStat::join(outputDirectory, Xutil::link_target(title) + ".tamf.xml");
}

U_String SectionSeedFiles::seedText(char const* writerVersion)
{
    return U_String("<?xml version='1.0' encoding='UTF-8'?>\n") +
           "<tamf:section created_by='quorvex' created_by_version='" + writerVersion +
           "' xmlns:tamf='" + TamfSection::tamfNamespace + "' />\n";
}

void SectionSeedFiles::write(U_String const& outputDirectory, std::vector<U_String> const& titles,
                             U_String const& seed)
{
    for (U_String const& title : titles) {
        U_String const path = sectionPath(outputDirectory, title);
        // A seed that does not reach the disk would pass for a section of this run: a failed
        // write or close ends the run as a failed creation does.
        SectionFile file;
        if (!file.create(path))
            throw U_StatusException::cannotOpen(path);
        file.write(seed);
        if (!file.commit())
            throw U_StatusException::cannotWrite(path, file.error());
    }
}
