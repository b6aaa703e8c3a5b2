/*
 * Writes the code-review blocks into the open section: one-cell banner tables naming a file, class
 * or function, a metrics table whose values come from modelQueries, and level tables of message
 * counts and densities. Level headings come from ErrorLevelTotals::getLevels and per-file counts
 * from the ErrorLevelTotals::errlevs maps. The banner helpers must be used as a pair around the
 * caller's text, since bannerStart leaves the cell open.
 */
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/Marshal_report.h"
#include "reports/writer/ModelQueries.h"
#include "reports/writer/XMLFormat.h"
#include "reports/writer/Xutil.h"

#include <iterator>

// The banners, metric tables and level tables of the code-review entries.

namespace {

// Lets null names and file pointers be written as empty text.
char const* orEmpty(char const* text)
{
    return text != nullptr ? text : "";
}

char const* displayName(char const* name)
{
    // The name, or empty text for null, is mapped through outputString; a null result also becomes
    // empty.
    return orEmpty(modelQueries().outputString(orEmpty(name)));
}

void bannerStart(TamfSection& out)
{
    out.line("<tamf:table width='100%' formating='1'>");
    out.line("<tamf:col_width width='100%'/>");
    out.line("<tamf:row>");
    out.raw("<tamf:cell heading='2' align='left'>");
}

void bannerEnd(TamfSection& out)
{
    out.raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
    out.line("</tamf:table>");
}

// Writes a 12% label column plus valueColumns columns of 8%, then the heading row: one cell per
// level from getLevels and an overall cell. The width count comes from the caller and the heading
// count from getLevels.
void levelTableHead(TamfSection& out, long long valueColumns)
{
    out.line("<tamf:table width='100%'>");
    out.line("<tamf:col_width width='12%'/>");
    for (long long i = 0; i < valueColumns; ++i)
        out.line("<tamf:col_width width='8%'/>");
    out.line("<tamf:row>");
    out.line("<tamf:cell heading='1' align='left'>messages</tamf:cell>");
    for (int level : ErrorLevelTotals::getLevels()) {
        out.raw("<tamf:cell heading='1' align='right'>Level<tamf:nbsp/>").number(level);
        out.raw("</tamf:cell>").endLine();
    }
    out.line("<tamf:cell heading='1' align='right'>overall</tamf:cell>");
    out.line("</tamf:row>");
}

void cellsRow(TamfSection& out, std::vector<U_String> const& cells)
{
    out.line("<tamf:row>");
    bool first = true;
    for (U_String const& cell : cells) {
        // The first cell is the row label and is left-aligned; every later cell is a right-aligned
        // value.
        out.raw(first ? "<tamf:cell align='left'>" : "<tamf:cell align='right'>");
        out.text(cell).raw("</tamf:cell>").endLine();
        first = false;
    }
    out.line("</tamf:row>");
}

int messagesOfLevel(U_String const& file, int level)
{
    // A level outside the errlevs array counts as 0 rather than indexing past it.
    if (level < 0 || level >= static_cast<int>(std::size(ErrorLevelTotals::errlevs)))
        return 0;
    auto const& counts = ErrorLevelTotals::errlevs[level];
    auto const found = counts.find(file);
    // A file with no entry for the level counts as 0.
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

void XMLFormat::fileNameEntry(char const* file)
{
    TamfSection& out = m_stream;
    bannerStart(out);
    char const* const crossModule = modelQueries().crossModuleFilename();
    // Compares pointers, not text: only the exact pointer from crossModuleFilename gets the label.
    if (file != nullptr && file == crossModule)
        out.raw("Cross Module Analysis");
    else
        out.text(orEmpty(file));
    bannerEnd(out);
}

void XMLFormat::classNameEntry(char const* name)
{
    TamfSection& out = m_stream;
    bannerStart(out);
    out.text(displayName(name));
    bannerEnd(out);
}

void XMLFormat::funcNameEntry(char const* name, U_String file)
{
    TamfSection& out = m_stream;
    bannerStart(out);
    out.text(displayName(name)).raw("=[").text(file).raw("]");
    bannerEnd(out);
}

void XMLFormat::codeRevMetricEntries(char const* entity, std::vector<U_String> const& codes)
{
    TamfSection& out = m_stream;
    out.line("<tamf:table width='100%'>");
    out.line("<tamf:col_width width='12%'/>");
    for (std::size_t i = 0; i < codes.size(); ++i)
        out.line("<tamf:col_width width='8%'/>");
    out.line("<tamf:row>");
    out.line("<tamf:cell heading='1' align='left'>metrics</tamf:cell>");
    for (U_String const& code : codes)
        out.raw("<tamf:cell heading='1' align='right'>").text(code).raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
    out.line("<tamf:row>");
    out.line("<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>");
    for (U_String const& code : codes) {
        char const* const value = modelQueries().metricStringValue(orEmpty(entity), code.c_str());
        out.raw("<tamf:cell align='right'>");
        // A metric with no value for this entity shows a dash.
        if (value != nullptr)
            out.text(value);
        else
            out.raw("-");
        out.raw("</tamf:cell>").endLine();
    }
    out.line("</tamf:row>");
    out.line("</tamf:table>");
}

void XMLFormat::fileLevelsEntries(U_String const& file, int lines)
{
    TamfSection& out = m_stream;
    std::vector<int> const& levels = ErrorLevelTotals::getLevels();
    // Value columns are getNumErrCols() minus 1.
    levelTableHead(out, static_cast<long long>(Marshal_report::getNumErrCols()) - 1);
    std::vector<int> counts;
    counts.reserve(levels.size() + 1);
    // Kept as long long so the overall sum of int counts cannot overflow int.
    long long sum = 0;
    for (int level : levels) {
        counts.push_back(messagesOfLevel(file, level));
        sum += counts.back();
    }
    out.line("<tamf:row>");
    out.line("<tamf:cell align='left'>total</tamf:cell>");
    for (int count : counts)
        out.raw("<tamf:cell align='right'>").number(count).raw("</tamf:cell>").endLine();
    out.raw("<tamf:cell align='right'>").number(sum).raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
    // Per line of code, not counting the last line.
    auto const density = [lines](long long count) {
        // Example: lines = 101 and count = 5 give 5 / 100, written as 0.050; lines of 0 or 1 give
        // 0 instead of dividing by zero or a negative.
        return lines > 1 ? static_cast<double>(count) / (static_cast<double>(lines) - 1.0) : 0.0;
    };
    out.line("<tamf:row>");
    out.line("<tamf:cell align='left'>density</tamf:cell>");
    for (int count : counts) {
        out.raw("<tamf:cell align='right'>").raw(Xutil::format_3dp(density(count)));
        out.raw("</tamf:cell>").endLine();
    }
    out.raw("<tamf:cell align='right'>").raw(Xutil::format_3dp(density(sum)));
    out.raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
    out.line("</tamf:table>");
}

void XMLFormat::functionLevelsEntries(std::vector<U_String> const& totals,
                                      std::vector<U_String> const& densities)
{
    TamfSection& out = m_stream;
    // An empty totals gives no value columns; otherwise one fewer than its size, the first entry
    // being the label.
    levelTableHead(out, totals.empty() ? 0 : static_cast<long long>(totals.size()) - 1);
    cellsRow(out, totals);
    cellsRow(out, densities);
    out.line("</tamf:table>");
}
