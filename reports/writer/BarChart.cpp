/*
 * Lays out a bar chart. Items are added with a value, then createChart scales each bar's length
 * between the smallest and largest value, sorts the bars and gives each a fill from the colour
 * list in turn. It then hands the bars and the scale lines to the caller. Afterwards the chart
 * keeps only each bar's percentage, read back by position through getBarPerCent. Colours come from
 * the custom colours when given, otherwise from one of three ten-entry tables chosen by the
 * scheme.
 */
#include "reports/writer/BarChart.h"

#include <algorithm>
#include <iterator>

namespace {

// Ten entries per table; getColour cycles through them, so the eleventh bar gets the first entry
// again.
char const* const plainColours[] = {"red",  "lime",   "navy",   "fuchsia", "olive",
                                    "aqua", "maroon", "yellow", "blue",    "purple"};

char const* const colourFills[] = {
    "fillstyle=solid,fillcolor=red",
    "fillstyle=crosshatch,fillcolor=lime,hatchcolor=lime,hatchangle=90",
    "fillstyle=solid,fillcolor=navy",
    "fillstyle=hlines,fillcolor=fuchsia,hatchcolor=fuchsia",
    "fillstyle=solid,fillcolor=olive,hatchcolor=white",
    "fillstyle=vlines,fillcolor=aqua,hatchcolor=aqua",
    "fillstyle=solid,fillcolor=maroon,hatchcolor=maroon",
    "fillstyle=vlines,fillcolor=yellow,hatchcolor=yellow,hatchsep=2pt",
    "fillstyle=crosshatch,fillcolor=blue,hatchcolor=blue",
    "fillstyle=hlines,fillcolor=purple,hatchcolor=purple,hatchsep=2pt",
};

char const* const greyFills[] = {
    "fillstyle=solid,fillcolor=lightgray,hatchcolor=lightgray",
    "fillstyle=crosshatch,fillcolor=white,hatchcolor=lightgray,hatchangle=90",
    "fillstyle=solid,fillcolor=gray,hatchcolor=gray",
    "fillstyle=hlines,fillcolor=lightgray,hatchcolor=lightgray",
    "fillstyle=solid,fillcolor=white,hatchcolor=white",
    "fillstyle=vlines,fillcolor=lightgray,hatchcolor=lightgray",
    "fillstyle=solid,fillcolor=darkgray,hatchcolor=darkgray",
    "fillstyle=vlines,fillcolor=lightgray,hatchcolor=lightgray,hatchsep=2pt",
    "fillstyle=crosshatch,fillcolor=white,hatchcolor=lightgray",
    "fillstyle=hlines,fillcolor=lightgray,hatchcolor=lightgray,hatchsep=2pt",
};

// A value range below this counts as all values being equal.
constexpr double equalValues = 1e-8;

}  // namespace

BarChart::BarChart(ColScheme scheme)
    : m_colourCursor(0),
      m_scheme(scheme),
      m_width(11.0),
      m_barsPerPage(27),
      m_style(BarStyles::Diamond),
      m_invert(false)
{
    initColSchemes();
}

BarChart::BarChart(ColScheme scheme, std::vector<U_String> const& colours)
    : m_colourCursor(0),
      m_scheme(scheme),
      m_customColours(colours),
      m_width(11.0),
      m_barsPerPage(27),
      m_style(BarStyles::Diamond),
      m_invert(false)
{
    initColSchemes();
}

BarChart::~BarChart() = default;

void BarChart::initColSchemes()
{
    // Custom colours win over the scheme: each becomes a solid fill, and the scheme is set to
    // Plain. Otherwise Plain takes the colour names, Colour the patterned fills and any other
    // scheme the grey fills.
    if (!m_customColours.empty()) {
        InitCustomCols();
    } else {
        auto const& table = m_scheme == Plain    ? plainColours
                            : m_scheme == Colour ? colourFills
                                                 : greyFills;
        m_colours.assign(std::begin(table), std::end(table));
    }
    m_colourCursor = 0;
}

void BarChart::InitCustomCols()
{
    for (U_String const& colour : m_customColours)
        m_colours.push_back("fillstyle=solid,fillcolor=" + colour);
    m_scheme = Plain;
}

void BarChart::reserve(std::size_t count)
{
    m_items.reserve(count);
}

void BarChart::addItem(U_String name, double value)
{
    BarChartData::ItemData item;
    item.name = std::move(name);
    item.value = value;
    m_items.push_back(std::move(item));
}

void BarChart::setInvert(bool invert)
{
    m_invert = invert;
}

void BarChart::setStyle(BarStyles style)
{
    m_style = style;
}

void BarChart::setBarsPerPage(unsigned count)
{
    // Counts outside 1..50 are ignored, and the previous value is kept.
    if (count >= 1 && count <= 50)
        m_barsPerPage = count;
}

void BarChart::calcLayout()
{
    if (m_items.empty())
        return;
    auto const [lowest, highest] =
        std::minmax_element(m_items.begin(), m_items.end(),
                            [](auto const& a, auto const& b) { return a.value < b.value; });
    double const min = lowest->value;
    double const range = highest->value - min;
    for (BarChartData::ItemData& item : m_items) {
        // Also for a range that is not a number: no bar may get a length that is not one.
        if (!(range >= equalValues)) {
            item.length = m_width * 0.75;
            item.percentage = 75;
            continue;
        }
        // Example: values 2, 5 and 8 on width 11 give range 6. Value 5 has f 0.5, length 5.5 and
        // 50 percent either way. Value 2 gets length 0, or 11 and 100 percent when inverted.
        double const f = (item.value - min) / range;
        item.length = m_invert ? m_width - m_width * f : f * m_width;
        double const percentage = (item.length / m_width) * 100.0;
        // Truncated toward zero; a negative or not-a-number share becomes 0.
        item.percentage = percentage > 0.0 ? static_cast<unsigned>(percentage) : 0u;
    }
    // Bars of equal length keep the order in which they were added.
    std::stable_sort(m_items.begin(), m_items.end());
    // Colours follow the sorted order, not the order in which bars were added.
    for (BarChartData::ItemData& item : m_items)
        item.colour = getColour();
}

U_String BarChart::getColour()
{
    if (m_colourCursor >= m_colours.size())
        m_colourCursor = 0;
    return m_colours[m_colourCursor++];
}

void BarChart::writeHeader(std::vector<BarChartData::Line>& lines) const
{
    // An axis along y 1.0 across the full width, then ten ticks down to 0.8 at each tenth; width
    // 11 puts them at 1.1, 2.2 and so on up to 11.
    lines.push_back({0.0, 1.0, m_width, 1.0});
    double x = 0.0;
    for (int tick = 0; tick < 10; ++tick) {
        x += m_width / 10.0;
        lines.push_back({x, 1.0, x, 0.8});
    }
}

void BarChart::createChart(std::vector<BarChartData::ItemData>& items,
                           std::vector<BarChartData::Line>& lines)
{
    calcLayout();
    writeHeader(lines);
    // Percentages are kept in sorted order, so the index passed to getBarPerCent is a bar's sorted
    // position.
    m_perCents.reserve(m_items.size());
    for (BarChartData::ItemData const& item : m_items)
        m_perCents.push_back(item.percentage);
    // A chart of every function of a project is large: its bars are not held twice, not even
    // for a moment.
    if (items.empty())
        items.swap(m_items);
    else
        items.insert(items.end(), std::make_move_iterator(m_items.begin()),
                     std::make_move_iterator(m_items.end()));
    // Frees the buffer; a later call finds no items and adds only the header lines.
    std::vector<BarChartData::ItemData>().swap(m_items);
}

unsigned BarChart::getBarPerCent(unsigned index) const
{
    // An index past the last bar gives 0.
    return index < m_perCents.size() ? m_perCents[index] : 0u;
}
