#pragma once

#include "P_Clients.h"
#include "frame/KX_Filename.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

class SymbolTable;
struct PrefetchedFile;
struct ResultFilePaths;

// Reads the metric file of each pair and hands every tagged line to the handlers registered for
// its tag; lines of tags nobody asked for are passed over. Which records are read at all is
// decided by what report code registered during set-up.
class MetricFileReader {
public:
    // The whole line, tag included, without its line end. The view points into the reader's
    // buffer and is valid only during the call: a handler copies what it keeps.
    using LineHandler = void (*)(std::string_view line);
    using HandlerSet = std::set<LineHandler>;
    using TagRegistry = std::map<std::string, HandlerSet, std::less<>>;
    using EndRegistry = std::set<P_NoArgClient::Function>;
    // Told that the metric file of this path has been read to its end.
    using FileEndHandler = void (*)(std::string_view metricFile);
    using FileEndRegistry = std::set<FileEndHandler>;
    // Where the declaration reader learns the symbol table it files into.
    using SymbolTableHook = void (*)(SymbolTable&);

    static void configure(char const* tag, LineHandler handler);
    static void configureOnEnd(P_NoArgClient::Function function);
    static void configureOnFileEnd(FileEndHandler handler);
    static void setSymbolTableHook(SymbolTableHook hook);

    // Throws P_FileOpenException naming the metric file when it cannot be opened. The file's
    // names are worked out here unless the driver gives them. The lines of a file read ahead
    // are taken from it when it is the file this pair names.
    static void processFile(KX_Filename const& outputDirectory, KX_Filename const& source,
                            SymbolTable& symbols, ResultFilePaths const* paths = nullptr,
                            PrefetchedFile const* prefetched = nullptr);
    static void processEnd(SymbolTable& symbols);

    static TagRegistry& getTagRegistry();
    static EndRegistry& getEndRegistry();
    static FileEndRegistry& getFileEndRegistry();
    // Forgets every handler, end client and the symbol-table hook.
    static void resetClients();
};

void P_configureOnEndMetrics(P_NoArgClient::Function function);
