/*
 * Dispatches the lines of each metric file to handlers registered per tag. During set-up, report
 * code fills the tag, end and file-end registries and may set a symbol-table hook. processFile
 * hands the table to the hook, clears interned symbols, streams each tagged line from a read-ahead
 * buffer or an M_MetricIterator, and then calls the file-end handlers. processEnd runs the end
 * clients after the files. The registries are function-local statics, so they exist before the
 * first set-up call uses them.
 */
#include "postanalysis/MetricFileReader.h"

#include "M_MetricIterator.h"
#include "SymbolTable.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/ResultFilePaths.h"
#include "postanalysis/ResultFilePrefetch.h"

#include <algorithm>

namespace {

MetricFileReader::SymbolTableHook& symbolTableHook()
{
    // Stays null until setSymbolTableHook is called; until then handToDeclarationReader does
    // nothing.
    static MetricFileReader::SymbolTableHook hook = nullptr;
    return hook;
}

void handToDeclarationReader(SymbolTable& symbols)
{
    if (MetricFileReader::SymbolTableHook const hook = symbolTableHook()) {
        hook(symbols);
    }
}

}  // namespace

MetricFileReader::TagRegistry& MetricFileReader::getTagRegistry()
{
    static TagRegistry registry;
    return registry;
}

MetricFileReader::EndRegistry& MetricFileReader::getEndRegistry()
{
    static EndRegistry registry;
    return registry;
}

MetricFileReader::FileEndRegistry& MetricFileReader::getFileEndRegistry()
{
    static FileEndRegistry registry;
    return registry;
}

void MetricFileReader::resetClients()
{
    getTagRegistry().clear();
    getEndRegistry().clear();
    getFileEndRegistry().clear();
    symbolTableHook() = nullptr;
}

void MetricFileReader::configure(char const* tag, LineHandler handler)
{
    // Each tag holds a std::set, so registering one handler twice still calls it once per line.
    // Handlers of one tag run in pointer order, not in registration order.
    getTagRegistry()[std::string(tag)].insert(handler);
}

void MetricFileReader::configureOnEnd(P_NoArgClient::Function function)
{
    getEndRegistry().insert(function);
}

void MetricFileReader::configureOnFileEnd(FileEndHandler handler)
{
    getFileEndRegistry().insert(handler);
}

void P_configureOnEndMetrics(P_NoArgClient::Function function)
{
    MetricFileReader::configureOnEnd(function);
}

void MetricFileReader::setSymbolTableHook(SymbolTableHook hook)
{
    symbolTableHook() = hook;
}

namespace {

// Hands each tagged line that nextLine gives to the handlers of its tag.
template <class NextLine>
void deliverTaggedLines(NextLine nextLine)
{
    MetricFileReader::TagRegistry const& registry = MetricFileReader::getTagRegistry();
    // Consecutive lines mostly share their tag: remember the last lookup, hit or miss.
    std::string lastTag;
    MetricFileReader::HandlerSet const* lastHandlers = nullptr;
    bool looked = false;
    std::string_view tag;
    std::string_view line;
    while (nextLine(tag, line)) {
        // looked stops an empty first tag from matching the empty lastTag before any lookup has
        // been done.
        if (!looked || tag != lastTag) {
            auto const found = registry.find(tag);
            // A miss is cached as null too, so a run of lines nobody handles costs one lookup.
            lastHandlers = found == registry.end() ? nullptr : &found->second;
            lastTag.assign(tag);
            looked = true;
        }
        if (lastHandlers) {
            for (MetricFileReader::LineHandler const handler : *lastHandlers) {
                handler(line);
            }
        }
    }
}

void deliverPrefetched(PrefetchedFile const& file)
{
    char const* at = file.bytes.data();
    char const* const end = at + file.bytes.size();
    deliverTaggedLines([&](std::string_view& tag, std::string_view& line) {
        // Lines for which tagOf finds no tag are skipped without reaching any handler.
        while (M_MetricIterator::cutLine(at, end, true, line)) {
            if (M_MetricIterator::tagOf(line, tag))
                return true;
        }
        return false;
    });
}

void deliverRead(M_MetricIterator& lines)
{
    M_MetricIterator const end;
    bool first = true;
    // The iterator moves on only when the handlers are done with the line it views.
    deliverTaggedLines([&](std::string_view& tag, std::string_view& line) {
        // The first call reads the current line without advancing, so the first line is not
        // skipped.
        if (!first)
            ++lines;
        first = false;
        if (lines == end)
            return false;
        tag = lines->getTag();
        line = lines->getLine();
        return true;
    });
}

}  // namespace

void MetricFileReader::processFile(KX_Filename const& outputDirectory, KX_Filename const& source,
                                   SymbolTable& symbols, ResultFilePaths const* paths,
                                   PrefetchedFile const* prefetched)
{
    // When the driver passes paths, found stays default-built and names refers to the caller's
    // object.
    ResultFilePaths const found =
        paths ? ResultFilePaths()
              : ResultFilePaths::ofMetricFile(
                    KX_String::create(outputDirectory.getRealPath().str(), eceEUC), source);
    ResultFilePaths const& names = paths ? *paths : found;
    KX_Filename const metricFile = KX_Filename::create(names.metricsNamed, names.metrics);
    KX_String const& path = names.metrics;

    // The read-ahead buffer is used only when it was read from this exact metric path; otherwise
    // the file is opened and read here.
    if (prefetched && prefetched->path == path.get()) {
        // The hook runs before clearInternSyms and before any line is delivered, so the
        // declaration reader knows its table when the first record arrives.
        handToDeclarationReader(symbols);
        symbols.clearInternSyms();
        deliverPrefetched(*prefetched);
    } else {
        M_MetricIterator lines;
        // The open is checked before the hook runs, so a missing file throws without touching the
        // symbol table.
        if (!lines.open(path)) {
            throw P_FileOpenException(metricFile);
        }
        handToDeclarationReader(symbols);
        symbols.clearInternSyms();
        deliverRead(lines);
    }
    for (FileEndHandler const handler : getFileEndRegistry()) {
        // Each handler gets the real path of the metric file, after every line of that file has
        // been delivered.
        handler(metricFile.getRealPath().c_str());
    }
}

void MetricFileReader::processEnd(SymbolTable& symbols)
{
    // The hook is given the table again before the end clients run.
    handToDeclarationReader(symbols);
    // A callback may register another; walk a copy so that the walk stays valid.
    EndRegistry const callbacks = getEndRegistry();
    std::for_each(callbacks.begin(), callbacks.end(), P_NoArgClient::notifyClient());
}
