#include "reports/writer/PieChart.h"

#include <limits>

namespace {

constexpr std::size_t maximumSlices = 10;

}  // namespace

PieChart::PieChart() : m_total(0), m_colourCursor(0)
{
    initColSchemes();
}

PieChart::~PieChart() = default;

void PieChart::initColSchemes()
{
    for (char const* colour :
         {"red", "lime", "navy", "fuchsia", "olive", "aqua", "maroon", "yellow", "blue", "purple"})
        m_colours.emplace_back(colour);
    m_colourCursor = 0;
}

U_String PieChart::getColour()
{
    if (m_colourCursor >= m_colours.size())
        m_colourCursor = 0;
    return m_colours[m_colourCursor++];
}

void PieChart::addItem(U_String name, unsigned value)
{
    if (m_items.size() == maximumSlices) {
        // A slice that stands for more than one count can hold shows the largest count.
        unsigned& others = m_items.back().value;
        others = value > std::numeric_limits<unsigned>::max() - others
                     ? std::numeric_limits<unsigned>::max()
                     : others + value;
        m_items.back().name = "Others";
    } else {
        PieChartData::ItemData item;
        item.name = std::move(name);
        item.value = value;
        m_items.push_back(std::move(item));
    }
    m_total += value;
}

void PieChart::calcLayout()
{
    double angle = 0.0;
    for (PieChartData::ItemData& item : m_items) {
        item.startAngle = angle;
        // A pie of nothing has no slices to share out: every slice stays empty rather than
        // getting angles that are not numbers.
        if (m_total != 0)
            angle += static_cast<double>(item.value) / static_cast<double>(m_total) * 360.0;
        item.endAngle = angle;
    }
    if (m_items.size() >= 2 && m_total != 0)
        m_items.back().endAngle = 360.0;
    for (PieChartData::ItemData& item : m_items)
        item.colour = getColour();
}

void PieChart::createPie(std::vector<PieChartData::ItemData>& slices)
{
    calcLayout();
    slices = m_items;
}
