#include "reports/coderev/CodeRevFilesSection.h"

#include "foundation/U_FileStat.h"
#include "postanalysis.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/coderev/Relation_Layout.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/FileList.h"
#include "reports/writer/OutputFormat.h"

#include <climits>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The files each file includes directly, in the order the include relations were read, keyed by
// the including file's text. Built with one walk of the relations, so that a project of many
// files does not walk every relation once per file.
using IncludeIndex = std::unordered_map<std::string_view, std::vector<char const*>>;

IncludeIndex indexIncludes()
{
    IncludeIndex index;
    PI_RelationIncludeIterHan walk = PI_getFirstRelationInclude();
    while (!PI_isRelationIncludeIterEnd(walk)) {
        P_RelationInclude* const relation = PI_getRelationIncludeIterData(walk);
        char const* const object = PI_getRelationIncludeObject(relation);
        char const* const subject = PI_getRelationIncludeSubject(relation);
        if (object != nullptr && subject != nullptr)
            index[object].push_back(subject);
        PI_getRelationIncludeIterNext(walk);
    }
    return index;
}

int clampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool writeIncludeDiagram(OutputFormat* out, char const* const& file, IncludeIndex const& index)
{
    auto const found = index.find(file);
    if (found == index.end())
        return false;
    U_String const title = U_FileStat::getFilename(file);
    Relation_Layout::relLayout layout;
    std::set<char const*> drawn;
    int count = 0;
    for (char const* subject : found->second) {
        // Once per included file, told apart by identity: two headers of one name in different
        // directories get a box each.
        if (drawn.insert(subject).second) {
            layout.addRel(U_FileStat::getFilename(subject));
            ++count;
        }
    }
    if (count == 0)
        return false;
    std::vector<Relation_Layout::ResultRecord> records;
    layout.calcLayout(title, records);
    double const bottom = layout.getBottom();
    double const top = layout.getTop();
    double const width = layout.getWidth();
    out->codeRevHierarchyGraphic("includes", records, width, top, bottom);
    return true;
}

}  // namespace

void CodeRevFilesSection::writeFilesSection(OutputFormat* out)
{
    out->sectionStart("Code Review Files");
    out->main_heading_h2("Files");
    out->initialiseDividerMarkerCounter();
    // The line counts come from the files: summed wide, so that no value can wrap the total.
    long long total = 0;
    std::optional<IncludeIndex> includes;
    for (char const* const& file : FileList::getSrcFiles()) {
        int lines = 1;
        std::vector<U_String> codes;
        if (file == PI_getXanCrossModuleFilename(0)) {
            int const sum = clampToInt(total);
            lines = sum > 0 ? sum : 1;
            codes = ReportOptions::codeRev_getOptions().getProjectMetrics();
        } else if (PI_hasMetric(file, "STTPP")) {
            lines = clampToInt(PI_getMetricIntegralValue(file, "STTPP"));
            codes = ReportOptions::codeRev_getOptions().getFileMetrics();
            total += lines;
        } else {
            lines = FileList::getNumHeaderLines(file);
            total += lines;
        }
        out->new_line();
        out->dividerMarker(U_FileStat::getFilename(file));
        out->fileNameEntry(file);
        if (!codes.empty())
            out->codeRevMetricEntries(file, codes);
        out->fileLevelsEntries(U_String(file), lines);
        if (ReportOptions::codeRev_getOptions().getIncludes()) {
            if (!includes)
                includes = indexIncludes();
            writeIncludeDiagram(out, file, *includes);
        }
    }
    out->sectionEnd();
}
