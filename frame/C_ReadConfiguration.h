#pragma once

#include "foundation/U_XPtr.h"
#include "frame/KX_String.h"
#include "i18n/ExtendedCharEncoding.h"
#include "i18n/InputFileTranslator.h"

// One row of a product configuration table. A section row is followed by the rows of the values
// of its section, in file order; the table ends with a row of kind cfgEnd.
struct sCfgDef {
    int kind;
    char const* name;  // section name of kinds cfgSection and cfgLastSection
    void* target;      // char** or int* of the value rows (the first entry of a list)
    int capacity;      // number of entries of a list row
};

enum : int {
    cfgEnd = -1,
    cfgSection = 0,
    cfgText = 1,
    cfgNumber = 2,
    cfgTextList = 3,
    cfgNumberList = 4,
    cfgLastSection = 5,
};

// Reads the file "<bin>/<name>.cfg" section by section into the table's variables and returns
// its translator positioned after the "options" header (the words of that section are option
// words), or an empty holder when the file cannot be opened.
U_XPtr<InputFileTranslator> readConfiguration(ExtendedCharEncoding encoding,
                                              KX_String const& temporaryDirectory,
                                              char const* binDirectory, char const* configName,
                                              sCfgDef* table, bool substitute);

extern sCfgDef brixppConfig[];
extern sCfgDef brix1Config[];
extern sCfgDef toveConfig[];
extern sCfgDef sarnConfig[];
extern sCfgDef voskConfig[];

// The process-wide values of the configuration files. A list has one null entry beyond its
// capacity, so that it always ends in a null entry.
#define CFG_TEXT(name, initial) extern char* name;
#define CFG_NUMBER(name, initial) extern int name;
#define CFG_TEXT_LIST(name, capacity) extern char* name[capacity + 1];
#include "frame/C_ConfigVariables.def"
