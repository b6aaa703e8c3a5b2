#pragma once

#include "foundation/U_String.h"

#include <vector>

namespace tessamor {

// The end-of-reading callback that writes the whole Template Usage report.
class Marshal_report {
public:
    Marshal_report() = delete;

    static void do_all();
};

// Creates the seven section files in the directory, each holding an empty section document.
// Throws U_StatusException (10) naming the first file that cannot be written.
void seedSectionFiles(U_String const& outputDirectory);

// The analysed files as the appendix lists them, the cross-module file marked.
void getAnalysedFileNames(std::vector<U_String>& names);

}  // namespace tessamor
