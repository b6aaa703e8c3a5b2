#include "reports/standard/ErrorLevelTotals.h"

std::map<U_String, int> ErrorLevelTotals::errlevs[11];

std::vector<int>& ErrorLevelTotals::getLevels()
{
    static std::vector<int> levels;
    return levels;
}
