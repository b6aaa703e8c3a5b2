#pragma once

#include "foundation/U_String.h"
#include "reports/standard/FirstSeenOrder.h"

#include <unordered_set>
#include <vector>

class P_Source;

// The files of a run: the analysed sources as the reading layer reports them, the included
// files (reported headers and suppressed ones) and each header's line count. Names are the
// reading layer's interned texts, compared by identity.
class FileList {
public:
    FileList() = delete;

    static char const* lineMetric;

    static void setupLineCount();
    // The source callback: lists every analysed source but the cross-module file.
    static bool getSourceFiles(P_Source* source);

    static std::vector<char const*>& getSrcFiles();
    static std::vector<char const*>& getSrcFilesRaw();
    static std::vector<char const*>& getHdrFiles();
    // Only asked whether it holds a name, for each file of each table: a set, not a list.
    static std::unordered_set<char const*>& getSuppFiles();
    static FirstSeenMap<char const*, int>& getHeaderLines();

    // The files the run's include relations name, each once, in the order the relations are
    // walked; ask for the relations before reading.
    static std::vector<char const*> includedFiles();
    // Adds the included files to the lists, sorts the source list and puts the cross-module file
    // last; once per run, after reading.
    static void getHeaderAndCMAFiles();
    // The same from the included files (each once) and the cross-module file already gathered.
    static void completeLists(std::vector<char const*> const& included, char const* crossModule);

    static unsigned countHeaderLines();
    static unsigned getTotalHeaderLines();
    static int getNumHeaderLines(char const* name);
    static bool isSuppressedFile(char const* name);
    static void getFileStats(unsigned& files, unsigned& lines);
    static void writeFileList(U_String const& fileName);

    // Whether a name is the run's cross-module file: the model's names are in the internal
    // encoding, so it is recognised by the interned internal-encoding name.
    static bool isCrossModuleFile(char const* name);
    static char const* crossModuleFile();

    // The line-feed bytes of a regular file, or -1 when it cannot be opened or is no regular
    // file. A file that fails part way is no shorter file: its failure ends the run
    // (U_StatusException::cannotRead).
    static long long countLines(U_String const& path);
};
