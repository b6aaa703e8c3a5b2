/*
 * Writes the two detail sections of the Suppression report, by message and by group. Each section
 * is a matrix of per-file counts that doSuppMatrix builds from the matching count store. When the
 * matrix kept at least two column items, a pie of those items follows. One table entry per section
 * holds everything that differs between them, so one writer serves both. doSuppDetail picks which
 * sections run from the report type and the details setting.
 */
#include "reports/supprep/SuppRep_SuppDetail.h"

#include "foundation/U_FileStat.h"
#include "reports/options/ReportOptions.h"
#include "reports/supprep/SuppRep_ReportOptions.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/supprep/SuppRep_SuppMatrix.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/PieChart.h"

#include <vector>

namespace {

// Slices run largest first, because topItems ascends by count. With cutLabels, each label is shown
// only as the part U_FileStat::getFilename returns. The same slices are emitted in both SVG and
// VML forms.
void writeSuppPie(OutputFormat* out, SuppRep_TopItems const& topItems, unsigned othersTotal,
                  U_String const& title, bool cutLabels)
{
    PieChart pie;
    for (auto item = topItems.rbegin(); item != topItems.rend(); ++item)
        pie.addItem(cutLabels ? U_FileStat::getFilename(item->second) : item->second, item->first);
    if (othersTotal != 0)
        pie.addItem("Others", othersTotal);
    out->sub_heading_h3(title);
    std::vector<PieChartData::ItemData> slices;
    pie.createPie(slices);
    out->SVG_complyPieChart(slices);
    out->VML_complyPieChart(slices);
}

// What differs between the two detail sections; counts is the accessor of the store that the
// matrix is built from.
struct DetailSection {
    char const* title;
    char const* columnTitle;
    bool verticalHeadings;
    SuppRep_SuppCount::FileCounts& (*counts)();
    char const* pieTitle;
    bool cutLabels;
    char const* none;
};

DetailSection const byMessage = {"Suppression by Message",
                                 "Message",
                                 false,
                                 &SuppRep_SuppCount::getFileToMessNum,
                                 "Most Suppressed Messages",
                                 false,
                                 "There are no by message suppressions."};

DetailSection const byGroup = {"Suppression by Group",
                               "Groups",
                               true,
                               &SuppRep_SuppCount::getFileToGrpNum,
                               "Most Suppressed Groups",
                               true,
                               "There are no by group suppressions."};

void writeDetailSection(OutputFormat* out, DetailSection const& section)
{
    out->sectionStart(section.title);
    out->main_heading_h2(section.title);
    SuppRep_TopItems topItems;
    unsigned othersTotal = 0;
    // The top-ten setting decides whether dropped items are lost or gathered into an Others
    // column, whose total comes back in othersTotal for the pie.
    doSuppMatrix(out, section.columnTitle, "Files", ReportOptions::suppRep_getOptions().getTopTen(),
                 section.verticalHeadings, 14.0, section.counts(), topItems, othersTotal);
    // One item alone makes no pie; the matrix says it all.
    if (topItems.size() >= 2) {
        writeSuppPie(out, topItems, othersTotal, section.pieTitle, section.cutLabels);
    } else if (topItems.empty()) {
        out->printPlainText(section.none);
        out->new_line();
    }
    out->sectionEnd();
}

void doSuppByMessage(OutputFormat* out)
{
    writeDetailSection(out, byMessage);
}

void doSuppByGroup(OutputFormat* out)
{
    writeDetailSection(out, byGroup);
}

}  // namespace

void SuppRep_SuppDetail::doSuppDetail(OutputFormat* out)
{
    ReportOptions::RepOpt const& options = ReportOptions::getOptions();
    if (options.getIsSuppRepReportType()) {
        // Details 2 writes the section by message, 3 the one by group and 4 both; any other value
        // writes neither. The non-specific report type always writes both.
        int const details = ReportOptions::suppRep_getOptions().getDetails();
        if (details == 2 || details == 4)
            doSuppByMessage(out);
        if (details == 3 || details == 4)
            doSuppByGroup(out);
    } else if (options.getIsNonSpecificReportType()) {
        doSuppByMessage(out);
        doSuppByGroup(out);
    }
}
