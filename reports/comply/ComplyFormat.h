#pragma once

// The opening of the compliance matrices.
class ComplyFormat {
public:
    ComplyFormat() = delete;

    // Columns of the matrix started last (its column titles and the row-title column); the
    // directory rows of that matrix span them.
    static int numCustomCols;
};
