#pragma once

#include "foundation/U_String.h"
#include "reports/writer/BarChartData.h"
#include "reports/writer/BarStyles.h"

#include <cstddef>
#include <vector>

// Lays out named values as horizontal bars for the writer's bar-chart drawings: scales them into
// the chart width, orders them longest first and colours them, and adds the axis and its ticks.
class BarChart {
public:
    // 1 plain colour names, 2 colour fill styles, anything else grey fill styles.
    enum ColScheme : int { Grey = 0, Plain = 1, Colour = 2 };

    explicit BarChart(ColScheme scheme = Grey);
    // A non-empty list of colour names replaces the scheme's table (and makes the scheme 1).
    BarChart(ColScheme scheme, std::vector<U_String> const& colours);
    BarChart(BarChart const&) = delete;
    BarChart& operator=(BarChart const&) = delete;
    ~BarChart();

    // Room for count bars, when their number is known before they are added.
    void reserve(std::size_t count);
    void addItem(U_String name, double value);
    void setInvert(bool invert);
    // Kept but read by nobody: the drawn mark is the Quality report's setting.
    void setStyle(BarStyles style);
    // 1 to 50; any other count is ignored. Read by nobody.
    void setBarsPerPage(unsigned count);
    // Lays the chart out and appends its lines and then its bars, longest first. The bars move
    // out (into an empty vector, whole): the chart keeps only their per-cents, so it is laid
    // out once.
    void createChart(std::vector<BarChartData::ItemData>& items,
                     std::vector<BarChartData::Line>& lines);
    // In the laid-out order; 0 past the last bar.
    unsigned getBarPerCent(unsigned index) const;

private:
    void initColSchemes();
    void InitCustomCols();
    void calcLayout();
    U_String getColour();
    void writeHeader(std::vector<BarChartData::Line>& lines) const;

    std::vector<BarChartData::ItemData> m_items;
    std::vector<unsigned> m_perCents;
    std::vector<U_String> m_colours;
    std::size_t m_colourCursor;
    ColScheme m_scheme;
    std::vector<U_String> m_customColours;
    double m_width;
    unsigned m_barsPerPage;
    BarStyles m_style;
    bool m_invert;
};
