#pragma once

#include "foundation/U_String.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/ReportOptions.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/PieChart.h"

#include <cstddef>
#include <vector>

// What the worst-groups and worst-files tables share of their worst lists.
namespace ComplyWorstList {

// Cuts a worst list (fewest messages first) from its small end: to ten entries with
// top_ten_only, else to nine. Of equal counts at the cut, the entry inserted first goes. Returns
// whether the entries cut are to be gathered as "Others".
template <typename List>
bool cut(List& worst)
{
    if (worst.size() <= 10)
        return false;
    bool const topTen = ReportOptions::comply_getOptions().getTopTenOnly();
    std::size_t const keep = topTen ? 10 : 9;
    while (worst.size() > keep)
        worst.erase(worst.begin());
    return !topTen;
}

// The column titles: the entries from the most messages down (of equal counts the one inserted
// last first), "Others" when the cut gathered the rest, "Total".
template <typename List, typename Label>
void makeTitles(List const& worst, bool rest, std::vector<U_String>& titles, Label label)
{
    for (auto entry = worst.rbegin(); entry != worst.rend(); ++entry)
        titles.push_back(label(entry->second));
    if (rest)
        titles.emplace_back("Others");
    titles.emplace_back("Total");
}

// The pie of the entries in column order, and of "Others" with its column total.
template <typename List, typename Label>
void doPie(OutputFormat* w, List const& worst, bool rest, std::vector<unsigned> const& totals,
           U_String const& heading, Label label)
{
    PieChart pie;
    std::size_t n = 0;
    for (auto entry = worst.rbegin(); entry != worst.rend(); ++entry, ++n)
        pie.addItem(label(entry->second), entry->first);
    if (rest)
        pie.addItem("Others", totals.at(n));
    w->sub_heading_h3(heading);
    std::vector<PieChartData::ItemData> slices;
    pie.createPie(slices);
    w->SVG_complyPieChart(slices);
    w->VML_complyPieChart(slices);
}

}  // namespace ComplyWorstList
