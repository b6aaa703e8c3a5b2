#include "reports/coderev/CtlgRecords.h"

std::map<P_Symbol*, ctlgs> ctlgRecords::ctlgData;

namespace {

void onControlGraph(P_ControlGraph* graph)
{
    ctlgRecords::checkCTLG(graph);
}

}  // namespace

void ctlgRecords::checkCTLG(P_ControlGraph* graph)
{
    P_Symbol* const symbol = PI_getControlGraphObjectSymbol(graph);
    ctlgData.erase(symbol);
    ctlgs& entry = ctlgData[symbol];
    entry.exits = PI_getControlGraphExits(graph);
    // Both walks run to their end, which is what gives the iterator back to the reading layer.
    for (PI_ControlGraphLinesIterHan it = PI_getFirstControlGraphLine(graph);
         !PI_isControlGraphLinesIterEnd(it); PI_getControlGraphLinesIterNext(it))
        entry.lineNumbers.push_back(PI_getControlGraphLinesIterData(it));
    for (PI_ControlGraphEdgesIterHan it = PI_getFirstControlGraphEdge(graph);
         !PI_isControlGraphEdgesIterEnd(it); PI_getControlGraphEdgesIterNext(it)) {
        P_ControlGraphEdge* const edge = PI_getControlGraphEdgesIterData(it);
        entry.edgeStarts.push_back(PI_getControlGraphEdgeStart(edge));
        entry.edgeEnds.push_back(PI_getControlGraphEdgeEnd(edge));
    }
    // Held to the end of the Code Review sections, for every function of the project: without
    // the room each list grew into.
    entry.lineNumbers.shrink_to_fit();
    entry.edgeStarts.shrink_to_fit();
    entry.edgeEnds.shrink_to_fit();
}

void ctlgSetup()
{
    PI_configureOnControlGraph(onControlGraph);
}
