/*
 * Writes the "Code Review Functions" section. For each function define in the given list it writes
 * a divider, a name entry, the chosen metrics, an optional structure diagram, the messages over
 * the function's lines and an optional calls diagram. The structure diagram is built from the
 * control graph captured for the define's symbol. That graph goes through FunctionWindow to become
 * drawing lines, is dropped when it has fewer than two lines or is flat, and is scaled before the
 * writer gets it. The define-to-symbol index is built once, at the first function that needs a
 * diagram, and reused for the rest.
 */
#include "reports/coderev/CodeRevFuncSection.h"

#include "foundation/U_FileStat.h"
#include "postanalysis.h"
#include "reports/coderev/CodeRevClassSection.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/coderev/CtlgRecords.h"
#include "reports/coderev/FunctionWindow.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/writer/OutputFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

// The first symbol, in symbol-table order, that each define stands for. Built with one walk of
// the table, so that a project of many functions does not walk the table once per function.
using SymbolIndex = std::unordered_map<P_Define*, P_Symbol*>;

SymbolIndex indexSymbols()
{
    SymbolIndex index;
    PI_SymbolIterHan walk = PI_getFirstSymbol();
    while (!PI_isSymbolIterEnd(walk)) {
        P_Symbol* const symbol = PI_getSymbolIterData(walk);
        // Symbols with no current define are skipped. Because emplace never overwrites, a later
        // symbol of an already indexed define leaves the earlier one in place.
        if (P_Define* const define = PI_getSymbolCurrentDefine(symbol))
            index.emplace(define, symbol);
        PI_getSymbolIterNext(walk);
    }
    return index;
}

// Nothing is written when the define has no indexed symbol or no captured control graph in
// ctlgData.
void writeStructureDiagram(OutputFormat* out, P_Define* define, SymbolIndex const& symbols)
{
    auto const symbol = symbols.find(define);
    if (symbol == symbols.end())
        return;
    auto const graph = ctlgRecords::ctlgData.find(symbol->second);
    if (graph == ctlgRecords::ctlgData.end())
        return;
    std::vector<Function_Struc_Diag::ResultRecord> lines;
    {
        // The window lives only in this block, and lines keeps its own copy of the result list.
        FunctionWindow window;
        window.setNodes(&graph->second);
        lines = window.get_res_list();
    }
    if (lines.size() < 2)
        return;
    // A diagram whose every line spans less than one unit upright is flat and not drawn.
    bool const upright = std::any_of(lines.begin(), lines.end(), [](auto const& line) {
        // The span is truncated before the test, so y1 3.0 and y2 2.4 (0.6 to 0) is flat, while
        // 3.0 and 1.5 (1.5 to 1) is upright.
        return std::fabs(std::trunc(line.y1 - line.y2)) > 0.001;
    });
    if (!upright)
        return;
    // The extents start at zero, so the origin is always inside them: lines with y from 2 to 5
    // give yMin 0 and yMax 5.
    double xMax = 0.0;
    double yMax = 0.0;
    double yMin = 0.0;
    for (auto const& line : lines) {
        xMax = std::max({xMax, line.x1, line.x2});
        yMax = std::max({yMax, line.y1, line.y2});
        yMin = std::min({yMin, line.y1, line.y2});
    }
    double const width = xMax + 1.0;
    // Shrinks wide or tall diagrams to fit. xMax 49 gives width 50 and sx 0.5, so the drawing is
    // 25 units wide. A vertical span of 12 gives sy 0.5 to fit 6 units, and any span of 6 or less
    // also gets 0.5.
    double const sx = width > 25.0 ? 25.0 / width : 1.0;
    double const sy = yMax - yMin > 6.0 ? 6.0 / (yMax - yMin) : 0.5;
    out->codeRevFunctionStructureGraphic(lines, width, yMax, yMin, sx, sy);
}

// A name with no STLIN value counts as one line.
int lineCount(char const* name)
{
    if (!PI_hasMetric(name, "STLIN"))
        return 1;
    // A file's value: kept within int so that the line range of the messages cannot wrap.
    long const value = PI_getMetricIntegralValue(name, "STLIN");
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

void CodeRevFuncSection::writeFuncSection(OutputFormat* out, std::vector<P_Define*> const& defines)
{
    out->sectionStart("Code Review Functions");
    out->main_heading_h2("Functions");
    out->initialiseDividerMarkerCounter();
    // The metric codes are copied once for the whole section, not once per function.
    std::vector<U_String> const codes = ReportOptions::codeRev_getOptions().getFuncMetrics();
    // Stays empty unless a function is drawn with the structure option on, so the symbol table is
    // never walked when no diagram is wanted.
    std::optional<SymbolIndex> symbols;
    for (P_Define* define : defines) {
        if (!PI_isDefineFunction(define))
            continue;
        char const* qualName = PI_getDefineQualName(define);
        char const* const unqualName = PI_getDefineUnqualName(define);
        char const* path = PI_getDefineFilename(define);
        int const line = PI_getDefineLine(define);
        // A define with no file name is given the file name of an empty path.
        U_String const file = U_FileStat::getFilename(path != nullptr ? path : "");
        out->new_line();
        out->dividerMarker(PI_getOutputString(unqualName));
        out->funcNameEntry(unqualName, file);
        int const lines = lineCount(qualName);
        if (!codes.empty())
            out->codeRevMetricEntries(qualName, codes);
        if (ReportOptions::codeRev_getOptions().getStructure()) {
            if (!symbols)
                symbols = indexSymbols();
            writeStructureDiagram(out, define, *symbols);
        }
        // The function's first line and its STLIN count bound the messages printed for it.
        ErrorLevelTotals::printMessLinesFunc(out, &qualName, &path, line, lines);
        // The calls diagram reads the shared index of calls relations, which is built at the first
        // call and kept until relationsIndexReset.
        if (ReportOptions::codeRev_getOptions().getCalls())
            CodeRevClassSection::do_relation<PI_RelationCallsIterHan>(
                PI_getFirstRelationCall, PI_isRelationCallsIterEnd, PI_getRelationCallsIterNext,
                PI_getRelationCallsIterData, qualName, out, "calls");
    }
    out->sectionEnd();
}
