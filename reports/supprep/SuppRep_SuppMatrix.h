#pragma once

#include "foundation/U_String.h"
#include "reports/supprep/SuppRep_SuppCount.h"

#include <map>

class OutputFormat;

// The most suppressed items as matrix columns, ascending by total, equal totals in label order.
using SuppRep_TopItems = std::multimap<unsigned, U_String>;

// Writes the detail matrix of a per-file count store: the largest items as columns (ten, or
// nine and "Others" unless topTen), the files in blocks by directory, each block's rows largest
// total first, and a totals row. Hands back the column items and the "Others" total; an empty
// store writes nothing.
void doSuppMatrix(OutputFormat* out, U_String const& columnTitle, U_String const& rowTitle,
                  bool topTen, bool verticalHeadings, double width,
                  SuppRep_SuppCount::FileCounts const& counts, SuppRep_TopItems& topItems,
                  unsigned& othersTotal);
