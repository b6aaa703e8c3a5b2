#include "reports/standard/FileList.h"

#include "postanalysis.h"

#include <unordered_set>

char const* FileList::crossModuleFile()
{
    return PI_getXanCrossModuleFilename(0);
}

bool FileList::isCrossModuleFile(char const* name)
{
    return name != nullptr && name == crossModuleFile();
}

void FileList::setupLineCount()
{
    PI_configureNeedMetric(lineMetric);
}

bool FileList::getSourceFiles(P_Source* source)
{
    char const* const name = PI_getSourceFilename(source);
    if (!isCrossModuleFile(name))
        getSrcFiles().push_back(name);
    return true;
}

void FileList::getHeaderAndCMAFiles()
{
    // Each included file once, in the order first met.
    std::vector<char const*> included;
    std::unordered_set<char const*> seen;
    PI_RelationIncludeIterHan const relations = PI_getFirstRelationInclude();
    while (!PI_isRelationIncludeIterEnd(relations)) {
        char const* const subject =
            PI_getRelationIncludeSubject(PI_getRelationIncludeIterData(relations));
        if (subject != nullptr && seen.insert(subject).second)
            included.push_back(subject);
        PI_getRelationIncludeIterNext(relations);
    }
    completeLists(included, crossModuleFile());
}

void FileList::getFileStats(unsigned& files, unsigned& lines)
{
    files = 0;
    lines = 0;
    for (char const* name : getSrcFiles()) {
        if (isCrossModuleFile(name))
            continue;
        ++files;
        if (PI_hasMetric(name, lineMetric))
            lines += static_cast<unsigned>(PI_getMetricIntegralValue(name, lineMetric));
    }
}
