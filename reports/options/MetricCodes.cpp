/*
 * Builds metric-code tables and default lists from one definitions file, included twice under
 * different macros. METRIC_CODE rows become table entries, and DEFAULT_METRIC rows become a static
 * array tagged by kind. The four appendDefault functions filter that array by kind. appendListing
 * turns chosen codes into listing lines using the table.
 */
#include "reports/options/MetricCodes.h"

namespace MetricCodes {

void fillTable(std::map<U_String, U_String>& table)
{
// Each row assigns, so a later row with the same code replaces the earlier description.
#define METRIC_CODE(code, description) table[code] = description;
#include "reports/options/MetricCodes.def"
}

namespace {

enum class Kind { Class, File, Function, Project };

void appendDefaults(std::vector<U_String>& list, Kind kind)
{
    struct Row {
        Kind kind;
        char const* code;
    };
    // Built once, in the order of the definitions file, which is the order the default lists keep.
    static constexpr Row rows[] = {
#define DEFAULT_METRIC(listName, code) {Kind::listName, code},
#include "reports/options/MetricCodes.def"
    };
    // Each call scans every row and keeps only those of the requested kind, in their original
    // order.
    for (Row const& row : rows)
        if (row.kind == kind)
            list.emplace_back(row.code);
}

}  // namespace

void appendDefaultClassMetrics(std::vector<U_String>& list)
{
    appendDefaults(list, Kind::Class);
}

void appendDefaultFileMetrics(std::vector<U_String>& list)
{
    appendDefaults(list, Kind::File);
}

void appendDefaultFunctionMetrics(std::vector<U_String>& list)
{
    appendDefaults(list, Kind::Function);
}

void appendDefaultProjectMetrics(std::vector<U_String>& list)
{
    appendDefaults(list, Kind::Project);
}

void appendListing(std::map<U_String, U_String> const& table, std::vector<U_String> const& codes,
                   std::vector<U_String>& lines)
{
    // An empty list still gets one line, so its heading never stands alone.
    if (codes.empty()) {
        lines.emplace_back("No metrics selected");
        return;
    }
    for (U_String const& code : codes) {
        // find, not operator[]: a code missing from the table must stay missing on the next call.
        auto row = table.find(code);
        if (row != table.end())
            lines.push_back(code + ":" + row->second);
        else
            lines.push_back(code + ": Unknown metric");
    }
}

void appendListings(std::map<U_String, U_String> const& table,
                    std::vector<U_String> const& classCodes, std::vector<U_String> const& fileCodes,
                    std::vector<U_String> const& functionCodes,
                    std::vector<U_String> const& projectCodes, std::vector<U_String>& lines)
{
    // The headings always come in this order, each followed by its list's lines.
    lines.emplace_back("Class Metrics:");
    appendListing(table, classCodes, lines);
    lines.emplace_back("File Metrics:");
    appendListing(table, fileCodes, lines);
    lines.emplace_back("Function Metrics:");
    appendListing(table, functionCodes, lines);
    lines.emplace_back("Project Metrics:");
    appendListing(table, projectCodes, lines);
}

}  // namespace MetricCodes
