#pragma once

namespace Function_Struc_Diag {

// One line segment of a function structure diagram, in grid units (y grows downward).
struct ResultRecord {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    char style = 's';  // 's' solid, 'd' dashed
};

}  // namespace Function_Struc_Diag
