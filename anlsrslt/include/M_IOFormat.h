#pragma once

// The kinds of diagnostic output. 4 and 6 have no writer of their own.
struct M_IOFormat {
    enum Type : int {
        simple = 0,   // one text line per diagnostic on standard output
        format = 1,   // text rendered with the format string, on standard output
        ferrin = 2,   // the older binary diagnostic file
        ferrin2 = 3,  // the current binary diagnostic file
        none = 5      // nothing
    };
};

// The format id of the diagnostic file each kind writes, indexed by the kind (0 to 6).
extern int const M_IOFormatTag[7];
