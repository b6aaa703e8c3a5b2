#pragma once

#include "foundation/U_String.h"

#include <vector>

class OutputFormat;

// The opening of the compliance matrices.
class ComplyFormat {
public:
    ComplyFormat() = delete;

    // Columns of the matrix started last (its column titles and the row-title column); the
    // directory rows of that matrix span them.
    static int numCustomCols;

    // Records n data columns and the row-title column; returns the count recorded.
    static unsigned calcCustomCols(unsigned n);
    // Opens a matrix with the two heading rows: spanLabel over the data columns, rowLabel over
    // the row titles.
    static void customMatrixStart(OutputFormat* w, U_String spanLabel, U_String rowLabel,
                                  std::vector<U_String> const& titles, bool angled);
};
