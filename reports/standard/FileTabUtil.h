#pragma once

#include "foundation/U_String.h"
#include "reports/writer/OutputFormat.h"

#include <iomanip>
#include <map>
#include <sstream>
#include <vector>

// Helpers of the compliance tables, which lay out their file rows directory by directory.
class FileTabUtil {
public:
    FileTabUtil() = delete;

    // The label of the cross-module file in table rows and lists of files without messages.
    static char const* const cmaLabel;

    // A file as a table row shows it: its base name, the label for the cross-module file.
    static U_String getFilename(char const* file);
    // Whether the file lies in another directory than the current one, which it then becomes.
    // The cross-module file's directory is the empty text.
    static bool isNewDir(U_String& currentDir, char const* file);
    // Adds a file to a list of files without messages, unless it is a suppressed file.
    static void addClean(std::vector<char const*>& clean, char const* file);

    // Writes one directory's rows, highest key first (of equal keys the one added last first),
    // each row gaining its key as its last cell; nothing at all for no rows.
    template <typename Map>
    static void addToTable(OutputFormat* out, Map& rows, U_String& dirName);

    // Whether the name is the run's cross-module file (by identity of the interned text).
    static bool isCrossModuleFile(char const* file);

private:
    static void writeDirRow(OutputFormat* out, U_String const& dirName);
};

template <typename Map>
void FileTabUtil::addToTable(OutputFormat* out, Map& rows, U_String& dirName)
{
    if (rows.empty())
        return;
    if (!dirName.empty())
        writeDirRow(out, dirName);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        std::ostringstream key;
        key.imbue(std::locale::classic());
        key << std::fixed << std::setprecision(2) << row->first;
        row->second.push_back(key.str());
        out->ComplyMatrixLine(1, row->second, 0);
    }
}
