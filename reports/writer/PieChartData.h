#pragma once

#include "foundation/U_String.h"

namespace PieChartData {

// One slice of a pie; angles in degrees, set by the layout.
struct ItemData {
    U_String name;
    unsigned value = 0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    U_String colour;
};

}  // namespace PieChartData
