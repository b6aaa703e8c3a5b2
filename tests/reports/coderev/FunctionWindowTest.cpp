/*
 * Checks how FunctionWindow::setNodes turns a ctlgs control graph into one FunctionNode and a list
 * of drawing results, and how FunctionNodeList finds, judges and gives up its nodes. Each test
 * builds a graph by hand or through heavygraphs, calls setNodes, then reads the node's jumps, line
 * numbers and position, and the window's width and get_res_list as printed by
 * diagramtest::describe.
 */
#include "DiagramTestSupport.h"
#include "HeavyGraphs.h"
#include "reports/coderev/FunctionWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies a node's jumps out as (start, end) pairs in list order, so a whole sequence compares at
// once.
std::vector<std::pair<int, int>> jumpsOf(FunctionNode& node)
{
    return diagramtest::itemValues<std::pair<int, int>>(
        node.GetJumps(), [](IntPair& jump) { return std::pair(jump.GetInt1(), jump.GetInt2()); });
}

std::vector<int> linesOf(FunctionNode& node)
{
    return diagramtest::itemValues<int>(node.GetLineNumbers(),
                                        [](IntListItem& item) { return item.GetValue(); });
}

using diagramtest::describe;

}  // namespace

TEST(FunctionWindow, GraphWithoutEdgesGivesTheExitJumpAlone)
{
    ctlgs graph;
    graph.exits = 1;
    FunctionWindow window;
    window.setNodes(&graph);
    // The width comes from the edge lists alone: with no edges it stays 0, though the node holds
    // the exit jump 0 to 1.
    EXPECT_EQ(window.GetWidth(), 0);
    FunctionNode* node = window.GetNodes()->Current();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "func");
    EXPECT_EQ(node->GetFilename(), "filename");
    EXPECT_EQ(node->GetPosition().x, 2);
    EXPECT_EQ(node->GetPosition().y, 10);
    EXPECT_EQ(jumpsOf(*node), (std::vector<std::pair<int, int>>{{0, 1}}));
    // One segment from (0.2, 1) to (1.2, 1), in line with node n drawn at x n + 0.2 on the base
    // line.
    EXPECT_EQ(describe(window.get_res_list()), "(0.2 1 1.2 1 s)");
}

TEST(FunctionWindow, PassesTheEdgesAfterTheExitJumpAndDistinctLineNumbers)
{
    ctlgs graph;
    graph.exits = 2;
    graph.edgeStarts = {0, 3, 1};
    graph.edgeEnds = {3, 1, 7};
    graph.lineNumbers = {20, 21, 20, 22};
    FunctionWindow window;
    window.setNodes(&graph);
    // Width is the largest node number among the edges, here the end 7; the exit jump 0 to exits
    // (0 to 2) comes first in the jump list.
    EXPECT_EQ(window.GetWidth(), 7);
    FunctionNode* node = window.GetNodes()->Current();
    EXPECT_EQ(jumpsOf(*node), (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {3, 1}, {1, 7}}));
    // Line numbers keep their first order, with the repeated 20 dropped.
    EXPECT_EQ(linesOf(*node), (std::vector<int>{20, 21, 22}));

    ctlgs negative;
    negative.edgeStarts = {-3};
    negative.edgeEnds = {-1};
    FunctionWindow other;
    other.setNodes(&negative);
    // Negative node numbers never bring the width below 0.
    EXPECT_EQ(other.GetWidth(), 0);
}

TEST(FunctionWindow, ManyLineNumbersAreTakenInOnePass)
{
    // A damaged file may give one function any number of lines.
    int const distinct = 60000;
    // 120000 entries, each value twice; only the first of each is kept, so the list runs from
    // 60000 down to 1.
    ctlgs graph = heavygraphs::manyLineNumbers(distinct);
    FunctionWindow window;
    window.setNodes(&graph);
    std::vector<int> const lines = linesOf(*window.GetNodes()->Current());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(distinct));
    EXPECT_EQ(lines.front(), distinct);
    EXPECT_EQ(lines.back(), 1);
}

TEST(FunctionWindow, ShorterEndListIsAnOutOfRangeError)
{
    ctlgs graph;
    graph.edgeStarts = {0, 1};
    graph.edgeEnds = {1};
    FunctionWindow window;
    // A start without a matching end makes setNodes throw std::out_of_range.
    EXPECT_THROW(window.setNodes(&graph), std::out_of_range);
}

TEST(FunctionWindow, SecondSetNodesRedrawsTheFirstNodeAgain)
{
    ctlgs graph;
    graph.exits = 2;
    graph.edgeStarts = {0, 1};
    graph.edgeEnds = {1, 2};
    FunctionWindow window;
    window.setNodes(&graph);
    std::string const once = describe(window.get_res_list());
    ASSERT_FALSE(once.empty());
    window.setNodes(&graph);
    // A second setNodes adds to the result list and the node list instead of replacing them: the
    // results hold the first drawing three times, the list two nodes.
    EXPECT_EQ(describe(window.get_res_list()), once + once + once);
    EXPECT_EQ(window.GetNodes()->Count(), 2);
}

TEST(FunctionWindow, NodeListSearchesAndSimpleness)
{
    FunctionNodeList list;
    EXPECT_TRUE(list.AllSimple());
    int index = 7;
    // A failed search by point leaves the caller's index as it was.
    EXPECT_EQ(list.Find(Point(1, 1), index), nullptr);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(list.Find(std::string()), nullptr);
    FunctionNode* simple = list.Add("a", 0, 1, 0, nullptr, nullptr, 10, Point(2, 10), "f");
    simple->AllDataAdded();
    EXPECT_TRUE(list.AllSimple());
    FunctionNode* branching = list.Add("b", 0, 1, 0, nullptr, nullptr, 10, Point(2, 10), "f");
    branching->Add(1, 2);
    branching->Add(1, 3);
    branching->Add(2, 3);
    branching->AllDataAdded();
    // Node 1 branching to 2 and 3 makes the list no longer all simple.
    EXPECT_FALSE(list.AllSimple());
    // Nothing sets a display name: the empty name finds the first node.
    EXPECT_EQ(list.Find(std::string()), simple);
    // Current is the node added last, not the one a search found.
    EXPECT_EQ(list.Current(), branching);
    EXPECT_EQ(list.Find(std::string("a")), nullptr);
    // Delete unlinks the node and returns true; the caller then frees it.
    EXPECT_TRUE(list.Delete(branching));
    delete branching;

    FunctionWindow window;
    window.NodeComplete(nullptr);
    ctlgs graph;
    graph.exits = 1;
    window.setNodes(&graph);
    window.DestroyNodes();
    std::size_t const before = window.get_res_list().size();
    window.DoRedraw(Point(0, 0));
    // After DestroyNodes a redraw adds no results.
    EXPECT_EQ(window.get_res_list().size(), before);
}
