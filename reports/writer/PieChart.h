#pragma once

#include "foundation/U_String.h"
#include "reports/writer/PieChartData.h"

#include <cstddef>
#include <vector>

// Lays out at most ten named counts as the slices of a pie for the writer's pie drawings.
class PieChart {
public:
    PieChart();
    PieChart(PieChart const&) = delete;
    PieChart& operator=(PieChart const&) = delete;
    ~PieChart();

    void initColSchemes();
    U_String getColour();
    // From the eleventh item on, the values join the tenth slice, which is then named "Others".
    void addItem(U_String name, unsigned value);
    void calcLayout();
    // Lays the pie out and replaces the caller's slices with its own.
    void createPie(std::vector<PieChartData::ItemData>& slices);

private:
    std::vector<PieChartData::ItemData> m_items;
    // Counts of a large run add up beyond the range of one count; the shares stay right.
    unsigned long long m_total;
    std::vector<U_String> m_colours;
    std::size_t m_colourCursor;
};
