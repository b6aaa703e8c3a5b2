/*
 * Tests check FunctionNode, which turns a function's jumps between numbered nodes into levelled
 * line segments for a structure diagram, and FunctionWindow, which builds such nodes from a ctlgs
 * graph. A node is created with its first jump and gets the rest through Add. AllDataAdded then
 * gives each node record a level and a back level and marks hidden records, and DisplayM or Draw
 * emit the segments as records that describe turns into text. Tables of cases check the levels and
 * the segment shapes. Further tests check the limits: graphs that never settle or that carry too
 * many jumps are abandoned, and jumps that start past node 250 are dropped.
 */
#include "DiagramTestSupport.h"
#include "HeavyGraphs.h"
#include "reports/coderev/FunctionNode.h"
#include "reports/coderev/FunctionWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using heavygraphs::Jumps;
using Record = Function_Struc_Diag::ResultRecord;

// A node as the function window makes it: step 10, position (2, 10); the first jump is the
// constructor's.
std::unique_ptr<FunctionNode> nodeOf(Jumps const& jumps)
{
    // In DisplayM's records with step 10 and position (2, 10), node n sits at x = n + 0.2 and
    // level L at y = 1 - L, as the expected strings show.
    auto node = std::make_unique<FunctionNode>("func", jumps.front().first, jumps.front().second, 0,
                                               nullptr, nullptr, 10, Point(2, 10), "filename");
    for (std::size_t i = 1; i < jumps.size(); ++i)
        node->Add(jumps[i].first, jumps[i].second);
    return node;
}

// One value per node record, in list order. For the graphs below, whose numbers run up from 0,
// index i is node i.
std::vector<int> levelsOf(FunctionNode& node)
{
    return diagramtest::itemValues<int>(node.GetNodes(),
                                        [](NodeData& data) { return data.GetLevel(); });
}

std::vector<int> backLevelsOf(FunctionNode& node)
{
    return diagramtest::itemValues<int>(node.GetNodes(),
                                        [](NodeData& data) { return data.GetBackLevel(); });
}

using diagramtest::describe;

// DisplayM at the origin appends to the vector it is given, so each call here starts from an empty
// one.
std::vector<Record> drawn(FunctionNode& node)
{
    std::vector<Record> records;
    node.DisplayM(Point(0, 0), records);
    return records;
}

// A back level of -1 means no backward jump starts at that node. In these cases IsSimple is true
// exactly where every level is 0.
struct LevelCase {
    char const* name;
    Jumps jumps;
    std::vector<int> levels;
    std::vector<int> backLevels;
    bool simple;
};

}  // namespace

TEST(FunctionNodeLevels, AssignsTheLevelsOfTheWorkedGraphs)
{
    // In "branch", node 1 reaches 3 both directly and through 2, and only node 2's record gets
    // level 1. In "three targets", nodes 2, 3 and 4 get levels 2, 1 and 0. In "loop", the backward
    // jump 2->1 gives node 2 back level 1.
    std::vector<LevelCase> const cases = {
        {"straight line", {{0, 1}, {1, 2}, {2, 3}}, {0, 0, 0, 0}, {-1, -1, -1, -1}, true},
        {"branch", {{0, 1}, {1, 2}, {1, 3}, {2, 3}}, {0, 0, 1, 0}, {-1, -1, -1, -1}, false},
        {"three targets",
         {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}},
         {0, 0, 2, 1, 0, 0},
         {-1, -1, -1, -1, -1, -1},
         false},
        {"loop", {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {0, 0, 0, 0}, {-1, -1, 1, -1}, true},
        {"hidden node", {{0, 2}, {1, 2}, {2, 3}}, {0, 0, 0, 0}, {-1, -1, -1, -1}, true},
        {"jump inside another at the same level",
         {{0, 1}, {0, 3}, {1, 2}, {1, 5}, {2, 3}, {3, 4}, {3, 5}, {4, 5}},
         {0, 2, 3, 0, 1, 0},
         {-1, -1, -1, -1, -1, -1},
         false},
        // The inner loop 3->2 meets the branch 3->4 at its back level and is lifted to 2; the
        // outer loop 4->1 then meets it at 2 and is lifted to 3.
        {"loop around a loop",
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {3, 2}, {4, 1}, {4, 5}},
         {0, 0, 0, 0, 1, 0},
         {-1, -1, -1, 2, 3, -1},
         false},
    };
    for (LevelCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = nodeOf(c.jumps);
        // Levels are read only after AllDataAdded, which each test calls once every jump has been
        // added.
        node->AllDataAdded();
        EXPECT_EQ(levelsOf(*node), c.levels);
        EXPECT_EQ(backLevelsOf(*node), c.backLevels);
        EXPECT_EQ(node->IsSimple(), c.simple);
        EXPECT_FALSE(node->IsAbandoned());
    }
}

// No smaller node jumps to node 1 (0 jumps straight to 2), so node 1's record is hidden.
TEST(FunctionNodeLevels, MarksANodeThatNoSmallerNodeReachesHidden)
{
    auto node = nodeOf({{0, 2}, {1, 2}, {2, 3}});
    node->AllDataAdded();
    std::vector<bool> hidden;
    NodeDataList& nodes = node->GetNodes();
    nodes.Reset();
    for (NodeData* data = nodes.Current(); data != nullptr; data = nodes.Next())
        hidden.push_back(data->IsHidden());
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, false, false}));
    // The marker of the hidden node is a segment of its own that is never drawn.
    int hiddenLines = 0;
    PointPairList& lines = node->GetLines();
    lines.Reset();
    for (PointPair* line = lines.Current(); line != nullptr; line = lines.Next())
        hiddenLines += line->GetLineStyle() == ltHidden;
    EXPECT_EQ(hiddenLines, 1);
    // The hidden marker is the one segment DisplayM leaves out, so there is one record fewer than
    // there are segments.
    EXPECT_EQ(static_cast<int>(drawn(*node).size()), lines.Count() - 1);
}

TEST(FunctionNodeLevels, RepeatedJumpIsRecordedTwiceButDrawnOnce)
{
    // The jump list keeps both copies of 1->2, but node 1's record holds target 2 only once. The
    // drawing therefore has three records: 0->1, 1->2 and 2->3.
    auto node = nodeOf({{0, 1}, {1, 2}, {1, 2}, {2, 3}});
    EXPECT_EQ(node->GetJumps().Count(), 4);
    node->AllDataAdded();
    EXPECT_EQ(node->GetNodes().Find(1)->GetTo().Count(), 1);
    EXPECT_EQ(describe(drawn(*node)), "(0.2 1 1.2 1 s)(1.2 1 2.2 1 s)(2.2 1 3.2 1 s)");
}

TEST(FunctionNodeLevels, NodeDataListAddsRecordsOnceAndTargetsToExistingRecords)
{
    NodeDataList list(false);
    // Add(3, -1) makes the record for 3 only once. Add(3, 4) adds target 4 to it, and a repeat
    // still reports true without storing 4 again. Add(5, 1) finds no record for 5 and adds
    // nothing.
    EXPECT_TRUE(list.Add(3, -1));
    EXPECT_FALSE(list.Add(3, -1));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Add(3, 4));
    EXPECT_TRUE(list.Add(3, 4));
    EXPECT_EQ(list.Find(3)->GetTo().Count(), 1);
    EXPECT_FALSE(list.Add(5, 1));
    EXPECT_EQ(list.Find(5), nullptr);
    // The search leaves the cursor one past the record found, or on the last record.
    EXPECT_TRUE(list.Add(6, -1));
    EXPECT_TRUE(list.Add(7, -1));
    // Find(3) leaves the cursor on 6, the record after 3. Find(7) hits the last record and stays
    // on it, and a miss after Reset also ends on the last record.
    EXPECT_EQ(list.Find(3)->GetFrom(), 3);
    EXPECT_EQ(list.Current()->GetFrom(), 6);
    EXPECT_EQ(list.Find(7)->GetFrom(), 7);
    EXPECT_EQ(list.Current()->GetFrom(), 7);
    list.Reset();
    EXPECT_EQ(list.Find(5), nullptr);
    EXPECT_EQ(list.Current()->GetFrom(), 7);

    NodeData data(1, 2);
    // A record made with target 2 refuses Add(2).
    EXPECT_FALSE(data.Add(2));
    // DoIncrementLevel succeeds only the first time, and the level read afterwards is still 0.
    EXPECT_TRUE(data.DoIncrementLevel());
    EXPECT_FALSE(data.DoIncrementLevel());
    EXPECT_EQ(data.GetLevel(), 0);
    // IncBackLevel leaves -1 unchanged, so a record with no backward jump keeps none; from 1 it
    // goes to 2.
    data.IncBackLevel();
    EXPECT_EQ(data.GetBackLevel(), -1);
    data.SetBackLevel(1);
    data.IncBackLevel();
    EXPECT_EQ(data.GetBackLevel(), 2);
}

TEST(FunctionNodeLevels, JumpToItselfAndEndOfMinusOne)
{
    auto self = nodeOf({{0, 1}, {1, 1}});
    self->AllDataAdded();
    // The jump from 1 to itself is drawn as a zero-length segment at x 1.2.
    EXPECT_EQ(describe(drawn(*self)), "(0.2 1 1.2 1 s)(1.2 1 1.2 1 s)");
    // An end of -1 asks for a new record like its start, which the node list refuses.
    auto minus = nodeOf({{0, 1}, {1, -1}});
    minus->AllDataAdded();
    EXPECT_EQ(minus->GetNodes().Find(1)->GetTo().Count(), 0);
}

TEST(FunctionNodeLimits, GraphThatNeverSettlesEndsWithoutADiagram)
{
    // This graph never settles, so AllDataAdded marks the node abandoned and DisplayM emits
    // nothing.
    auto node = nodeOf({{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}});
    node->AllDataAdded();
    EXPECT_TRUE(node->IsAbandoned());
    EXPECT_TRUE(drawn(*node).empty());

    // The same jumps as parallel start and end arrays leave the window's result list empty.
    ctlgs graph;
    graph.exits = 3;
    graph.edgeStarts = {0, 1, 2, 3, 3, 3};
    graph.edgeEnds = {1, 2, 3, 0, 1, 2};
    FunctionWindow window;
    window.setNodes(&graph);
    EXPECT_TRUE(window.get_res_list().empty());
}

TEST(FunctionNodeLimits, HugeNodeNumbersStayBoundedAndTooManyJumpsGiveNoDiagram)
{
    ctlgs huge;
    huge.exits = 2000000000;
    huge.edgeStarts = {0, 1};
    huge.edgeEnds = {1, 2};
    FunctionWindow window;
    window.setNodes(&huge);
    // A record for every number up to the dense limit, and one for the far end.
    EXPECT_FALSE(window.GetNodes()->Current()->IsAbandoned());
    EXPECT_EQ(window.GetNodes()->Current()->GetNodes().Count(), FunctionNode::MaxDenseNode + 2);

    // Jumps that end at MaxDenseNode or just past it still settle.
    auto far = nodeOf({{0, 1}, {1, FunctionNode::MaxDenseNode + 1}});
    far->AllDataAdded();
    EXPECT_FALSE(far->IsAbandoned());
    auto edge = nodeOf({{0, 1}, {1, FunctionNode::MaxDenseNode}});
    edge->AllDataAdded();
    EXPECT_FALSE(edge->IsAbandoned());

    // The first jump plus MaxJumps copies of 1->2 go one past the limit, and the node is
    // abandoned.
    Jumps many = {{0, 1}};
    for (int i = 0; i < FunctionNode::MaxJumps; ++i)
        many.emplace_back(1, 2);
    auto crowded = nodeOf(many);
    crowded->AllDataAdded();
    EXPECT_TRUE(crowded->IsAbandoned());

    // Jumps past the limit are not even kept.
    ctlgs flood = heavygraphs::floodOfJumps(3000000);
    FunctionWindow flooded;
    flooded.setNodes(&flood);
    EXPECT_TRUE(flooded.GetNodes()->Current()->IsAbandoned());
    // The node keeps MaxJumps + 1 jumps, one past the limit, and the window draws nothing.
    EXPECT_EQ(flooded.GetNodes()->Current()->GetJumps().Count(), FunctionNode::MaxJumps + 1);
    EXPECT_TRUE(flooded.get_res_list().empty());
}

TEST(FunctionNodeLimits, GraphThatSettlesOnlyAfterEndlessWorkGetsNoDiagram)
{
    auto node = nodeOf(heavygraphs::settlingAfterEndlessWork());
    node->AllDataAdded();
    // Once abandoned, the node draws nothing.
    EXPECT_TRUE(node->IsAbandoned());
    EXPECT_TRUE(drawn(*node).empty());
}

TEST(FunctionNodeLimits, SecondAllDataAddedDoesNothing)
{
    // A second AllDataAdded neither adds records nor changes the drawing.
    auto node = nodeOf({{0, 1}, {1, 2}, {1, 3}, {2, 3}});
    node->AllDataAdded();
    std::string const once = describe(drawn(*node));
    node->AllDataAdded();
    EXPECT_EQ(node->GetNodes().Count(), 4);
    EXPECT_EQ(describe(drawn(*node)), once);
}

namespace {

// segments counts the segments generated. For the hidden marker that count is 1 even though
// records is empty, because the marker is never drawn.
struct LineCase {
    char const* name;
    int from, fromLevel, fromBack;
    int to, toLevel;  // to < 0: the hidden marker of the start node
    char const* records;
    int segments;
};

}  // namespace

TEST(FunctionNodeLines, GeneratesTheSegmentsOfEachKindOfJump)
{
    // Rising from level 0 (y 1) to level 1 (y 0), the line climbs within half a node, from 1.2 to
    // 1.7. Falling, it stays at the start level until 2.7, half a node before the target, then
    // drops. The backward jump 4->2 has back level 2 (y -1): it rises at 3.7, runs back to 2.7,
    // comes down to 2.2, and is dashed "d" where the others are "s".
    std::vector<LineCase> const cases = {
        {"forward, equal levels", 1, 0, -1, 3, 0, "(1.2 1 3.2 1 s)", 1},
        {"forward, rising", 1, 0, -1, 3, 1, "(1.2 1 1.7 0 s)(1.7 0 3.2 0 s)", 2},
        {"forward, falling", 1, 1, -1, 3, 0, "(1.2 0 2.7 0 s)(2.7 0 3.2 1 s)", 2},
        {"to itself", 2, 0, -1, 2, 0, "(2.2 1 2.2 1 s)", 1},
        {"backward", 4, 1, 2, 2, 1, "(4.2 0 3.7 -1 d)(3.7 -1 2.7 -1 d)(2.7 -1 2.2 0 d)", 3},
        {"hidden marker", 3, 0, -1, -1, 0, "", 1},
    };
    for (LineCase const& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionNode node("func", 0, 0, 0, nullptr, nullptr, 10, Point(2, 10), "filename");
        NodeData start(c.from);
        start.SetLevel(c.fromLevel);
        start.SetBackLevel(c.fromBack);
        NodeData target(c.to < 0 ? 0 : c.to);
        target.SetLevel(c.toLevel);
        // GenerateLines is called directly on records whose levels are set by hand, without
        // AllDataAdded.
        node.GenerateLines(&start, c.to < 0 ? nullptr : &target);
        EXPECT_EQ(node.GetLines().Count(), c.segments);
        EXPECT_EQ(describe(drawn(node)), c.records);
    }
}

TEST(FunctionNodeLines, HiddenMarkerLiesHalfAStepLeftOfItsNode)
{
    FunctionNode node("func", 0, 0, 0, nullptr, nullptr, 10, Point(2, 10), "filename");
    NodeData start(3);
    start.SetLevel(0);
    node.GenerateLines(&start, nullptr);
    PointPair* marker = node.GetLines().Current();
    EXPECT_EQ(marker->GetPoint1().x, 30);
    EXPECT_EQ(marker->GetPoint1().y, -2);
    EXPECT_EQ(marker->GetPoint2().x, 20);
    EXPECT_EQ(marker->GetPoint2().y, -2);
}

TEST(FunctionNodeLines, DropsJumpsStartingAboveNode250)
{
    // Jump 300->2 starts past 250, so the node is truncated. The record for 300 still exists,
    // giving 301 records for 0 to 300, but it holds no target. A jump from 250 itself is kept,
    // even one that ends at 300.
    auto node = nodeOf({{0, 5}, {300, 2}});
    node->AllDataAdded();
    EXPECT_TRUE(node->IsTruncated());
    EXPECT_EQ(node->GetNodes().Count(), 301);
    EXPECT_EQ(node->GetNodes().Find(300)->GetTo().Count(), 0);
    auto kept = nodeOf({{0, 5}, {250, 300}});
    kept->AllDataAdded();
    EXPECT_FALSE(kept->IsTruncated());
    EXPECT_EQ(kept->GetNodes().Find(250)->GetTo().Count(), 1);
}

TEST(FunctionNodeLines, ScaleReplacesTheSegmentsAndDrawAppends)
{
    // Draw appends, so two calls give the same records twice. In Draw's records node n is at x = n
    // and level 0 at y 0, and the backward jump 3->1 goes up to y -1. Scale(20) replaces the
    // segments with ones at twice those distances.
    auto node = nodeOf({{0, 1}, {1, 3}, {3, 1}});
    node->AllDataAdded();
    std::vector<Record> twice;
    node->Draw(Point(0, 0), twice);
    std::size_t const once = twice.size();
    node->Draw(Point(0, 0), twice);
    ASSERT_EQ(twice.size(), 2 * once);
    // The casts make the iterator offsets signed.
    EXPECT_EQ(describe({twice.begin(), twice.begin() + static_cast<long>(once)}),
              describe({twice.begin() + static_cast<long>(once), twice.end()}));
    EXPECT_EQ(describe({twice.begin(), twice.begin() + static_cast<long>(once)}),
              "(0 0 1 0 s)(1 0 3 0 s)(3 0 2.5 -1 d)(2.5 -1 1.5 -1 d)(1.5 -1 1 0 d)");
    node->Scale(20, Point(0, 0));
    std::vector<Record> scaled;
    node->Draw(Point(0, 0), scaled);
    EXPECT_EQ(describe(scaled), "(0 0 2 0 s)(2 0 6 0 s)(6 0 5 -2 d)(5 -2 3 -2 d)(3 -2 2 0 d)");
}

TEST(FunctionNodeLines, LineNumbersAreFoundByNodeColumn)
{
    FunctionNode node("func", 0, 1, 0, nullptr, nullptr, 10, Point(2, 10), "filename");
    IntList numbers(true);
    for (int n : {12, 15, 20, 15})
        numbers.Add(n);
    // AddLineNumbers reports false for these four numbers.
    EXPECT_FALSE(node.AddLineNumbers(numbers));
    struct Hit {
        int x;
        int line;
    };
    // x from -9 to 9 gives 12, from 10 to 19 gives 15, and from 20 to 29 gives 20. -10 and 30 fall
    // outside every column and give 0.
    for (Hit const hit : {Hit{-10, 0}, Hit{-9, 12}, Hit{0, 12}, Hit{9, 12}, Hit{10, 15},
                          Hit{19, 15}, Hit{20, 20}, Hit{29, 20}, Hit{30, 0}}) {
        SCOPED_TRACE(hit.x);
        EXPECT_EQ(node.GetHitNodeLineNumber(hit.x), hit.line);
    }
}

TEST(FunctionNodeLines, KeepsNameAndFileUpToTheirFirstNul)
{
    // "f\0x" keeps "f" and "a.c\0b" keeps "a.c". SetDimensions(5, 6) leaves the height and width
    // reported as 0.
    FunctionNode node(std::string("f\0x", 3), 0, 1, 0, nullptr, nullptr, 10, Point(2, 10),
                      std::string("a.c\0b", 5));
    EXPECT_EQ(node.GetName(), "f");
    EXPECT_EQ(node.GetFilename(), "a.c");
    node.SetDimensions(5, 6);
    EXPECT_EQ(node.Height(), 0);
    EXPECT_EQ(node.Width(), 0);
}

namespace {

// The diagram the function window draws for a chain of nodes 0 to length with, when given, a
// jump of seven nodes from every seventh one.
std::vector<Record> chainDiagram(int length, bool jumpEverySeventh)
{
    // The jumps are n->n+1 for n from 1 to length - 1, and n->n+7 for each multiple of 7 when
    // jumpEverySeventh is set.
    ctlgs graph;
    graph.exits = 1;
    for (int n = 1; n < length; ++n) {
        graph.edgeStarts.push_back(n);
        graph.edgeEnds.push_back(n + 1);
        if (jumpEverySeventh && n % 7 == 0) {
            graph.edgeStarts.push_back(n);
            graph.edgeEnds.push_back(n + 7);
        }
    }
    FunctionWindow window;
    window.setNodes(&graph);
    return window.get_res_list();
}

}  // namespace

TEST(FunctionNodeLimits, LargeFunctionKeepsTheDiagramOfItsFirstNodes)
{
    // Past ten thousand jumps the whole diagram was once given up, though only the jumps from
    // the first 251 nodes are ever drawn.
    std::vector<Record> const large = chainDiagram(8800, true);
    EXPECT_EQ(large.size(), 355u);
    EXPECT_EQ(describe({large.begin(), large.begin() + 2}), "(0.2 1 1.2 1 s)(1.2 1 2.2 1 s)");
    // Both sides of the old limit of jumps draw the same: the jumps past node 250 are not drawn.
    std::vector<Record> const within = chainDiagram(10000, false);
    std::vector<Record> const beyond = chainDiagram(10002, false);
    // 251 records: the jump 0->1 plus one for each chain jump from nodes 1 to 250.
    EXPECT_EQ(within.size(), 251u);
    EXPECT_EQ(describe(beyond), describe(within));
}

TEST(FunctionNodeLimits, JumpsToNodesPastTheDenseNumbersAreDrawn)
{
    // A jump that ends past the old limit of node numbers is drawn like one that ends at it.
    for (int end : {FunctionNode::MaxDenseNode, FunctionNode::MaxDenseNode + 1, 2000000000}) {
        SCOPED_TRACE(end);
        // Node 1 jumps to 2 and to end, and node 2 jumps to end. The first three records are 0->1
        // and the rise from 1 to 2, and the last one reaches x = end + 0.2 for every end tried, up
        // to two billion.
        auto node = nodeOf({{0, 1}, {1, 2}, {1, end}, {2, end}});
        node->AllDataAdded();
        EXPECT_FALSE(node->IsAbandoned());
        std::vector<Record> const records = drawn(*node);
        ASSERT_EQ(records.size(), 6u);
        EXPECT_EQ(describe({records.begin(), records.begin() + 3}),
                  "(0.2 1 1.2 1 s)(1.2 1 1.7 0 s)(1.7 0 2.2 0 s)");
        // x2 is a floating value near two billion, so it is compared with a tolerance.
        EXPECT_NEAR(records.back().x2, static_cast<double>(end) + 0.2, 1e-3);
        // Records past the dense numbers are made for the ends of jumps only.
        EXPECT_LE(node->GetNodes().Count(), FunctionNode::MaxDenseNode + 2);
    }
}

TEST(FunctionNodeLimits, JumpsThatAreNeverDrawnAreNotKept)
{
    // Millions of jumps past node 250 keep the node number and the cut, not an item each.
    ctlgs graph;
    graph.exits = 1;
    for (int n = 1; n < 3000000; ++n) {
        graph.edgeStarts.push_back(n);
        graph.edgeEnds.push_back(n + 1);
    }
    FunctionWindow window;
    // The chain has nearly three million jumps. The node keeps only the 251 jumps that start at
    // nodes up to 250, and is truncated rather than abandoned. The window still reports width
    // 3000000 and draws 251 records.
    window.setNodes(&graph);
    FunctionNode* node = window.GetNodes()->Current();
    EXPECT_FALSE(node->IsAbandoned());
    EXPECT_TRUE(node->IsTruncated());
    EXPECT_EQ(node->GetJumps().Count(), 251);
    EXPECT_EQ(window.GetWidth(), 3000000);
    EXPECT_EQ(window.get_res_list().size(), 251u);
}

TEST(FunctionNodeLines, EndOfMinusOneGivesAStartOfNoRecordItsRecord)
{
    // A negative start has no record; with an end of -1 the node list makes one, once, after
    // the records of the numbers; with another end the jump enters nothing.
    auto node = nodeOf({{0, 1}, {-3, -1}, {1, 2}, {-3, -1}, {-5, 2}, {-4, -1}});
    node->AllDataAdded();
    std::vector<int> const numbers = diagramtest::itemValues<int>(
        node->GetNodes(), [](NodeData& data) { return data.GetFrom(); });
    // Records for 0, 1 and 2 come first. -3 and -4 follow in the order they first appear, and -5
    // gets no record.
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, -3, -4}));
    // Two jumps name -3, yet its record holds no target.
    EXPECT_EQ(node->GetNodes().Find(-3)->GetTo().Count(), 0);
    EXPECT_EQ(describe(drawn(*node)), "(0.2 1 1.2 1 s)(1.2 1 2.2 1 s)");
}
