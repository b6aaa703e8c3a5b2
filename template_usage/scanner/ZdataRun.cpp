#include "postanalysis.h"
#include "template_usage/scanner/Zdata.h"

#include <unordered_set>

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
    // A header included by many files is named by many relations: each interned name is copied
    // once, in the order the walk meets it.
    std::vector<U_String> included;
    std::unordered_set<char const*> seen;
    PI_RelationIncludeIterHan const relations = PI_getFirstRelationInclude();
    while (!PI_isRelationIncludeIterEnd(relations)) {
        char const* const subject =
            PI_getRelationIncludeSubject(PI_getRelationIncludeIterData(relations));
        if (subject != nullptr && seen.insert(subject).second)
            included.emplace_back(subject);
        PI_getRelationIncludeIterNext(relations);
    }
    addHeaderFiles(included);
}
