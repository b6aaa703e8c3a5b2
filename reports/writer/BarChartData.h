#pragma once

#include "foundation/U_String.h"

namespace BarChartData {

// One bar of a chart.
struct ItemData {
    U_String name;
    double value = 0.0;
    double length = 0.0;      // in chart units, set by the layout
    unsigned percentage = 0;  // of the chart width, whole, set by the layout
    U_String colour;          // set by the layout

    // Longest bar first under an ascending sort.
    bool operator<(ItemData const& other) const { return length > other.length; }
};

// A straight line of the chart in chart units; y grows downwards.
struct Line {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

}  // namespace BarChartData
