#include "reports/standard/FileList.h"

#include "postanalysis.h"
#include "reports/standard/ClampedCount.h"

#include <cstdint>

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

std::vector<char const*> FileList::includedFiles()
{
    // A header included by many files is named by many relations: the names are interned, so
    // one is recognised by its address.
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
    return included;
}

void FileList::getHeaderAndCMAFiles()
{
    completeLists(includedFiles(), crossModuleFile());
}

void FileList::getFileStats(unsigned& files, unsigned& lines)
{
    // The line counts come from the metric files: a negative one counts nothing, and a sum past
    // what the callers' 32 bits hold is the most they can hold rather than a wrapped figure.
    std::uint64_t fileCount = 0;
    std::uint64_t lineCount = 0;
    for (char const* name : getSrcFiles()) {
        if (isCrossModuleFile(name))
            continue;
        ++fileCount;
        if (PI_hasMetric(name, lineMetric)) {
            long const value = PI_getMetricIntegralValue(name, lineMetric);
            if (value > 0)
                lineCount += static_cast<std::uint64_t>(value);
        }
    }
    files = clampedCount(fileCount);
    lines = clampedCount(lineCount);
}
