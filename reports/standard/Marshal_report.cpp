#include "reports/standard/Marshal_report.h"

int& Marshal_report::getNumErrCols()
{
    static int columns = 0;
    return columns;
}
