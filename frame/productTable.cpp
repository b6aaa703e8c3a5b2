/*
 * Fills the table of product rows, with every name derived from the product's key by the PRODUCT
 * macro, and checks the index that reads a row.
 */
#include "frame/productTable.h"

#include "foundation/U_DoAssert.h"
#include "frame/C_ReadConfiguration.h"
#include "options/C_OptionMapping.h"

// Every name of a product follows from its key and its lower-case name; the rc file and the
// configuration file share the lower-case name.
#define PRODUCT(id, KEY, name, cfgDefs, Tables) \
    {id,                                        \
     #KEY,                                      \
     #KEY "BIN",                                \
     #KEY "HELPFILES",                          \
     name,                                      \
     cfgDefs,                                   \
     name,                                      \
     #KEY "OUTPATH",                            \
     name,                                      \
     #KEY "TEMPFILES",                          \
     C_option##Tables##Table,                   \
     C_option##Tables##TableSize,               \
     C_optionsToView##Tables##Table,            \
     C_optionsToView##Tables##TableSize},

// The row order, not the id, fixes the product index: index 0 is BRIXPP with id 2, and index 1 is
// BRIX with id 1. PRODUCT(1, BRIX, ...) gives keyName "BRIX", binEnvVariable "BRIXBIN" and
// optionTable C_optionBrixTable. The empty braces make the end row of zeros.
sProductDef productTable[productCount + 1] = {
    PRODUCT(2, BRIXPP, "brixpp", brixppConfig, BrixPP) PRODUCT(1, BRIX, "brix", brix1Config, Brix)
        PRODUCT(16, TOVE, "tove", toveConfig, Tove) PRODUCT(4, SARN, "sarn", sarnConfig, Sarn){},
};

#undef PRODUCT

sProductDef const& productRow(int productIndex)
{
    // Index 4 is the end row, so it is refused along with negative indices.
    if (productIndex < 0 || productIndex >= productCount) {
        U_DoAssert(__FILE__, __LINE__, "the product index names a product");
    }
    return productTable[productIndex];
}
