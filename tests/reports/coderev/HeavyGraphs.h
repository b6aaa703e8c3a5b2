#pragma once

#include "reports/coderev/CtlgRecords.h"

#include <utility>
#include <vector>

// Control graphs that once made the structure diagram's code run for minutes or hours: the tests
// check what the diagram makes of them, the benchmark times it.
namespace heavygraphs {

using Jumps = std::vector<std::pair<int, int>>;

// Two hundred and forty branching nodes and a knot of loops behind them: within the limits of
// nodes, jumps, calls and nesting, the levels settle in the end, but only after some nine hundred
// million looks at the settled jumps.
inline Jumps settlingAfterEndlessWork()
{
    Jumps jumps = {{0, 1}};
    for (int start = 1; start < 240; ++start) {
        jumps.emplace_back(start, start + 1);
        for (int k = 2; k <= 41; ++k)
            jumps.emplace_back(start, 250 + start * 40 + k);
    }
    for (auto const& jump :
         Jumps{{246, 247}, {247, 248}, {248, 249}, {249, 246}, {249, 247}, {249, 248}})
        jumps.push_back(jump);
    return jumps;
}

// The same jump from node 0 to node 1 over and over, as a damaged file may give it.
inline ctlgs floodOfJumps(int count)
{
    ctlgs graph;
    graph.exits = 1;
    graph.edgeStarts.assign(static_cast<std::size_t>(count), 0);
    graph.edgeEnds.assign(static_cast<std::size_t>(count), 1);
    return graph;
}

// Every line from `distinct` down to 1, twice: each value tested against every one before it
// took hours.
inline ctlgs manyLineNumbers(int distinct)
{
    ctlgs graph;
    graph.exits = 1;
    for (int pass = 0; pass < 2; ++pass)
        for (int line = distinct; line > 0; --line)
            graph.lineNumbers.push_back(line);
    return graph;
}

}  // namespace heavygraphs
