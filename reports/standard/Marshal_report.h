#pragma once

#include "foundation/U_String.h"

#include <vector>

// The end-of-reading report marshaller: seeds the section files, completes the file lists and
// writes the sections of the chosen report type, the tables, the appendix and the generator
// details.
class Marshal_report {
public:
    Marshal_report() = delete;

    // The end callback of quorvex; once per run.
    static void do_all();

    // Columns of the message-count tables: the levels present, the label and the overall column.
    static int& getNumErrCols();

    // The analysed files as the appendices print them, the cross-module file marked.
    static void getSrcFileNames(std::vector<U_String>& names);
    static void getSrcFileNamesRaw(std::vector<U_String>& names);
};
