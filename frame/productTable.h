#pragma once

struct C_OptionMapping;
struct sCfgDef;

// Everything that depends on the analyser product, one row per product.
struct sProductDef {
    int id;
    char const* keyName;
    char const* binEnvVariable;
    char const* helpEnvVariable;
    char const* configName;
    sCfgDef* cfgDefs;
    char const* rcName;
    char const* outPathEnvVariable;
    char const* lowerName;
    char const* tempFilesEnvVariable;
    C_OptionMapping* optionTable;
    int optionTableSize;
    C_OptionMapping* viewTable;
    int viewTableSize;
};

// Rows BrixPP, Brix, Tove, Sarn; the row number is the product index. An end row of zeros
// follows, whose id of 0 ends a search.
inline constexpr int productCount = 4;
extern sProductDef productTable[productCount + 1];

// The row of a recognised product (index 0 to 3). Callers test the product first; any other
// index is a slip that is reported as a failed consistency check instead of reading past the
// table.
sProductDef const& productRow(int productIndex);
