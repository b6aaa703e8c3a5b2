#include "postanalysis.h"
#include "reports/standard/FileList.h"
#include "template_usage/scanner/Zdata.h"

#include <vector>

namespace {

bool announceSource(P_Source* source)
{
    return Zdata::SourceFileList::getSourceFiles(source);
}

}  // namespace

void Zdata::initialise_ZdataSetup()
{
    PI_configureOnSource(&announceSource);
    PI_configureNeedRelationInclude();
}

void Zdata::initialise_ZdataEnd()
{
    SourceFileList::getHeaderFiles();
}

bool Zdata::SourceFileList::getSourceFiles(P_Source* source)
{
    // The cross-module file is asked for in the internal encoding, the encoding of the source's
    // own name: in the local encoding a path outside ASCII would never compare equal.
    recordSourceFile(PI_getSourceFilename(source), PI_getXanCrossModuleFilename(0),
                     PI_getXanOutputPath(1));
    return true;
}

void Zdata::SourceFileList::getHeaderFiles()
{
    std::vector<char const*> const names = FileList::includedFiles();
    addHeaderFiles(std::vector<U_String>(names.begin(), names.end()));
}
