/*
 * Maps file names to the way the compliance tables show them, and recognises the run's
 * cross-module file by the identity of its interned text. That file shows as cmaLabel and belongs
 * to the empty directory. So, starting from an empty currentDir, isNewDir reports no change for
 * it.
 */
#include "reports/standard/FileTabUtil.h"

#include "foundation/U_FileStat.h"
#include "reports/standard/FileList.h"
#include "reports/standard/Gen.h"

char const* const FileTabUtil::cmaLabel = "CMA Multi-Home";

bool FileTabUtil::isCrossModuleFile(char const* file)
{
    return FileList::isCrossModuleFile(file);
}

U_String FileTabUtil::getFilename(char const* file)
{
    if (isCrossModuleFile(file))
        return cmaLabel;
    return U_FileStat::getFilename(file);
}

bool FileTabUtil::isNewDir(U_String& currentDir, char const* file)
{
    U_String const dir = isCrossModuleFile(file) ? U_String() : U_FileStat::getDirectory(file);
    if (currentDir == dir)
        return false;
    currentDir = dir;
    return true;
}

void FileTabUtil::addClean(std::vector<char const*>& clean, char const* file)
{
    if (FileList::isSuppressedFile(file))
        return;
    // The cross-module file goes into the list as the label pointer, not as its own name.
    clean.push_back(isCrossModuleFile(file) ? cmaLabel : file);
}

void FileTabUtil::writeDirRow(OutputFormat* out, U_String const& dirName)
{
    out->ComplyMatrixNewDir(Gen::getWriterFilename(dirName));
}
