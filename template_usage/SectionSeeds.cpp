#include "foundation/U_Exception.h"
#include "foundation/U_FileStat.h"
#include "reports/writer/TamfSection.h"
#include "reports/writer/Xutil.h"
#include "template_usage/Marshal_report.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace tessamor {

namespace {

constexpr int fileFailureStatus = 10;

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
    U_String const seed = U_String("<?xml version='1.0' encoding='UTF-8'?>\n") +
                          "<tamf:section created_by='quorvex' created_by_version='1.0' " +
                          "xmlns:tamf='" + TamfSection::tamfNamespace + "' />\n";
    for (U_String title : sectionTitles) {
        if (title == "*****")
            break;
        U_String const path =
            U_FileStat::join(outputDirectory, Xutil::link_target(title) + ".tamf.xml");
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            throw U_StatusException(fileFailureStatus, "cannot open file " + path);
        bool const written = std::fwrite(seed.data(), 1, seed.size(), file) == seed.size();
        bool const closed = std::fclose(file) == 0;
        if (!written || !closed)
            throw U_StatusException(fileFailureStatus, "cannot open file " + path);
    }
}

}  // namespace tessamor
