#include "reports/standard/Marshal_report.h"

// Apart from the marshaller, so that the writer's level tables can be used without it.
int& Marshal_report::getNumErrCols()
{
    static int columns = 0;
    return columns;
}
