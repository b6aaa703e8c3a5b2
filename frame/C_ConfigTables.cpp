/*
 * Defines the configuration variables listed in the definitions file, each with its initial value,
 * and the row tables that name them for each product's configuration file. In each table, a
 * section row is followed by the text, number or list variables read under that section. The
 * grouping macros let tables share runs of rows. Every table ends with an "options" row of kind
 * cfgLastSection and a cfgEnd row.
 */
#include <iterator>

#include "frame/C_ReadConfiguration.h"

// Every list keeps one entry more than its capacity, never filled, so that a reader walking the
// list to its first null entry stops inside it even when the file fills all entries.
#define CFG_TEXT(name, initial) char* name = const_cast<char*>(static_cast<char const*>(initial));
#define CFG_NUMBER(name, initial) int name = initial;
// A list of capacity 8 becomes nine null pointers.
#define CFG_TEXT_LIST(name, capacity) char* name[capacity + 1] = {};
#include "frame/C_ConfigVariables.def"

// The rows read best laid out by hand, one section or group per line.
// clang-format off
#define SECTION(name) {cfgSection, name, nullptr, 0}
// Text and number rows hold the variable's address; a list row holds the array itself.
#define TEXT(variable) {cfgText, nullptr, &variable, 0}
#define NUMBER(variable) {cfgNumber, nullptr, &variable, 0}
// The row records the array size less the spare entry, so an array of nine gives a capacity of 8.
#define TEXTS(variable) {cfgTextList, nullptr, variable, static_cast<int>(std::size(variable)) - 1}
#define OPTIONS_AND_END {cfgLastSection, "options", nullptr, 0}, {cfgEnd, nullptr, nullptr, 0}

#define HELP_ROWS SECTION("help"), TEXTS(cfgHelp)
// The messages, levels and development sections always come together in these tables.
#define MESSAGES_LEVELS_DEVELOPMENT_ROWS                                                          \
    SECTION("messages"), TEXT(cfgErrorText), TEXT(cfgWarningText), TEXT(cfgMsgFormat),          \
        SECTION("levels"), TEXTS(cfgLevelText), SECTION("development"),                         \
        NUMBER(developmentScaling), NUMBER(basicPortPercent), NUMBER(minPortPerDay),            \
        NUMBER(maxPortPerDay)
#define CYCLOMATIC_ROWS                                                                           \
    SECTION("cyclomatic"), NUMBER(highCyclomatic), NUMBER(veryHighCyclomatic),                  \
        NUMBER(extremelyHighCyclomatic)
// The outlier bounds follow the cyclomatic numbers in the same section.
#define OUTLIER_CYCLOMATIC_ROWS CYCLOMATIC_ROWS, NUMBER(minOutlier), NUMBER(maxOutlier)
#define PATHS_ROWS                                                                                \
    SECTION("paths"), NUMBER(highPaths), NUMBER(veryHighPaths), NUMBER(extremelyHighPaths)
// The knot rows carry no section of their own and land in whichever section precedes them.
#define KNOT_ROWS                                                                                 \
    NUMBER(minLength), NUMBER(maxLength), NUMBER(maxBackJumps), NUMBER(minKnotDensity),         \
        NUMBER(medKnotDensity), NUMBER(maxKnotDensity)
#define COMMENTS_ROWS                                                                             \
    SECTION("comments"), NUMBER(minCommentDensity), NUMBER(maxCommentDensity)

// The products BrixPP and Sarn read files of one layout.
#define BRIXPP_ROWS                                                                               \
    HELP_ROWS, SECTION("characters"), TEXT(legalCharConstants), SECTION("internal"),            \
        NUMBER(scopeHashSize), MESSAGES_LEVELS_DEVELOPMENT_ROWS, CYCLOMATIC_ROWS,               \
        NUMBER(lowCycPercent), NUMBER(highCycPercent), PATHS_ROWS, SECTION("debugging"),        \
        TEXT(cfgDebuggingKey), SECTION("general"), NUMBER(triggerLines),                        \
        NUMBER(maxLinesPerFunction), NUMBER(minLength), NUMBER(maxLength),                      \
        NUMBER(maxOverscoping), COMMENTS_ROWS, SECTION("bathtub"), NUMBER(lowbathtub),          \
        NUMBER(highbathtub), OPTIONS_AND_END

// These two tables have the same rows but are kept as separate arrays.
sCfgDef brixppConfig[] = {BRIXPP_ROWS};
sCfgDef sarnConfig[] = {BRIXPP_ROWS};

// Differs from the next table in its general section, which has maxLinesPerFunction, and in a
// format section of two lists, where the next table instead adds ratCommentDensity to its comments
// section.
sCfgDef brix1Config[] = {
    HELP_ROWS, MESSAGES_LEVELS_DEVELOPMENT_ROWS, OUTLIER_CYCLOMATIC_ROWS, PATHS_ROWS,
    SECTION("general"), NUMBER(triggerLines), NUMBER(maxLinesPerFunction), KNOT_ROWS,
    COMMENTS_ROWS, SECTION("format"), TEXTS(printfSpecs), TEXTS(scanfSpecs), OPTIONS_AND_END};

sCfgDef voskConfig[] = {
    HELP_ROWS, MESSAGES_LEVELS_DEVELOPMENT_ROWS, OUTLIER_CYCLOMATIC_ROWS, PATHS_ROWS,
    SECTION("general"), NUMBER(triggerLines), NUMBER(maxBetweenComments), KNOT_ROWS,
    COMMENTS_ROWS, NUMBER(ratCommentDensity), OPTIONS_AND_END};

// Only the help list and the options section are read for this table.
sCfgDef toveConfig[] = {HELP_ROWS, OPTIONS_AND_END};
// clang-format on
