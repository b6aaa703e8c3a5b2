#include "options/C_OptionDisplay.h"

#include "frame/C_CmdArgs.h"
#include "frame/C_ReadConfiguration.h"
#include "frame/productTable.h"
#include "options/C_OptionMapping.h"

// The report settings section reads these lines back from a file: the layout is a contract.
void argDisplaySettings(FILE* file)
{
    // Before a global command line is installed there is no product to list.
    if (productIndex < 0 || productIndex >= productCount) {
        return;
    }
    sProductDef const& product = productTable[productIndex];
    for (int row = 0; row < product.viewTableSize; ++row) {
        C_OptionBase& option = C_getGlobalOptionBase(product.viewTable[row].accessor);
        std::fprintf(file, "%s%-23s %s\n", "-", option.getName().c_str(),
                     option.getValueRepresentation().c_str());
    }
}

void cfgDisplayHelp()
{
    for (char const* line : cfgHelp) {
        if (line == nullptr) {
            break;
        }
        std::fprintf(stderr, "%s\n", line);
    }
}
