/*
 * Times the building of function diagrams from graphs that the heavygraphs helpers generate. The
 * first case feeds jumps into a FunctionNode one at a time, and the other two hand a whole graph
 * to a FunctionWindow. Each returns a count read back from the diagram as its check figure.
 */
#include "ReportCases.h"
#include "reports/coderev/FunctionNode.h"
#include "reports/coderev/FunctionWindow.h"
#include "reports/coderev/HeavyGraphs.h"

std::size_t diagramOfEndlessWorkGraph()
{
    heavygraphs::Jumps const jumps = heavygraphs::settlingAfterEndlessWork();
    // The first jump goes to the constructor and the loop adds the rest from index 1, so every
    // jump enters the node once before AllDataAdded ends the input.
    FunctionNode node("func", jumps.front().first, jumps.front().second, 0, nullptr, nullptr, 10,
                      Point(2, 10), "filename");
    for (std::size_t i = 1; i < jumps.size(); ++i)
        node.Add(jumps[i].first, jumps[i].second);
    node.AllDataAdded();
    // One more is counted when the node is abandoned.
    return static_cast<std::size_t>(node.GetNodes().Count()) + (node.IsAbandoned() ? 1 : 0);
}

std::size_t diagramOfJumpFlood()
{
    ctlgs const graph = heavygraphs::floodOfJumps(3000000);
    FunctionWindow window;
    window.setNodes(&graph);
    return static_cast<std::size_t>(window.GetNodes()->Current()->GetJumps().Count());
}

std::size_t diagramOfManyLineNumbers()
{
    ctlgs const graph = heavygraphs::manyLineNumbers(60000);
    FunctionWindow window;
    window.setNodes(&graph);
    return static_cast<std::size_t>(window.GetNodes()->Current()->GetLineNumbers().Count());
}
