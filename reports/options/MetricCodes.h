#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

// The metric-code table and default metric lists that the option sets showing metrics build for
// themselves: each set owns its copy, so that one set's table is never shared with another's.
namespace MetricCodes {

// Enters the rows in their order of entry; a code already present gets the row's description.
void fillTable(std::map<U_String, U_String>& table);

// Appends the codes of each default list to the given list, in display order.
void appendDefaultClassMetrics(std::vector<U_String>& list);
void appendDefaultFileMetrics(std::vector<U_String>& list);
void appendDefaultFunctionMetrics(std::vector<U_String>& list);
void appendDefaultProjectMetrics(std::vector<U_String>& list);

// The settings-listing lines of one metric list: a line per code, "No metrics selected" for none.
void appendListing(std::map<U_String, U_String> const& table, std::vector<U_String> const& codes,
                   std::vector<U_String>& lines);

// The four metric lists of a settings listing, each under its heading: classes, files,
// functions, then the project.
void appendListings(std::map<U_String, U_String> const& table,
                    std::vector<U_String> const& classCodes, std::vector<U_String> const& fileCodes,
                    std::vector<U_String> const& functionCodes,
                    std::vector<U_String> const& projectCodes, std::vector<U_String>& lines);

}  // namespace MetricCodes
