#pragma once

// The mark of a bar chart: a bar, or a diamond at the end of where the bar would be.
enum BarStyles : int { Bar = 0, Diamond = 1 };
