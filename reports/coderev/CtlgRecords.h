#pragma once

#include "postanalysis.h"

#include <map>
#include <vector>

// The control graph of one function as the structure diagram needs it.
struct ctlgs {
    int exits = 0;
    std::vector<int> lineNumbers;
    std::vector<int> edgeStarts;
    std::vector<int> edgeEnds;
};

// The control graphs of the run by function symbol; the symbols are keys only.
class ctlgRecords {
public:
    ctlgRecords() = delete;
    static std::map<P_Symbol*, ctlgs> ctlgData;
    // A later graph of the same symbol replaces the earlier one wholly.
    static void checkCTLG(P_ControlGraph* graph);
};

// Registers the capture with the reading layer; before any result file is read.
void ctlgSetup();
