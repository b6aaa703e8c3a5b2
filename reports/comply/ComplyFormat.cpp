#include "reports/comply/ComplyFormat.h"

int ComplyFormat::numCustomCols = 0;
