#pragma once

#include "reports/coderev/DiagramRecords.h"
#include "reports/coderev/Function_Struc_Diag.h"
#include "reports/coderev/LWList.h"

#include <string>
#include <unordered_map>
#include <vector>

class FunctionWindow;

// The level data of one node number of a structure diagram.
class NodeData : public LWListItem {
public:
    explicit NodeData(int from);
    NodeData(int from, int to);
    ~NodeData() override;

    bool Add(int to) { return m_to.Add(to); }
    // Same node number: a node list keeps one record per number.
    bool IsDuplicate(LWListItem* other) override;
    bool DoIncrementLevel();
    void IncBackLevel();

    int GetFrom() const { return m_from; }
    IntList& GetTo() { return m_to; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    int GetBackLevel() const { return m_backLevel; }
    void SetBackLevel(int level) { m_backLevel = level; }
    bool GetLevelInc() const { return m_levelInc; }
    void SetLevelInc(bool set) { m_levelInc = set; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden() { m_hidden = true; }

private:
    bool m_levelInc = false;
    int m_from;
    IntList m_to{false};
    int m_level = -1;
    int m_backLevel = -1;
    bool m_hidden = false;
};

class NodeDataList : public LWList {
public:
    explicit NodeDataList(bool allowDuplicates) : LWList(allowDuplicates) {}
    ~NodeDataList() override;
    // With to == -1 a new record for from; otherwise a target for the record of from.
    bool Add(int from, int to);
    NodeData* Find(int from);
    // Appends a record for a number the caller knows to be new, without the linear duplicate test.
    NodeData* AddFresh(int from);
    NodeData* Next() { return static_cast<NodeData*>(LWList::Next()); }
    NodeData* Current() { return static_cast<NodeData*>(LWList::Current()); }
    bool Delete(NodeData* item) { return LWList::Delete(item); }
};

// The structure diagram of one function: its jumps, the levels that keep nested jumps apart and
// the line segments drawn from them.
class FunctionNode : public LWListItem {
public:
    // The level code gives up past these, so a graph that would never settle (or would exhaust the
    // stack) ends at once; the function then gets no diagram.
    static constexpr int MaxLevelNesting = 2000;
    static constexpr long MaxLevelCalls = 100000;
    // A call looks at every settled jump: a graph of thousands of jumps kept within the calls
    // above and still took over a minute in a checked build, so the jumps looked at count too.
    static constexpr long MaxLevelWork = 10000000;
    // Only jumps that start at a node up to this one are drawn; of the others the node keeps
    // the largest number and that the drawing is cut.
    static constexpr int MaxDrawnStart = 250;
    // Records are made for every node number up to this one, and above it only for the ends of
    // the jumps kept, so that a number from a damaged file costs no run-away allocation.
    static constexpr int MaxDenseNode = 10000;
    // More kept jumps than this give no diagram: a damaged graph cannot make an item each.
    static constexpr int MaxJumps = 10000;

    FunctionNode(std::string const& name, int from, int to, int, char*, FunctionWindow* window,
                 int step, Point const& position, std::string const& filename);
    ~FunctionNode() override;

    void Add(int from, int to);
    int GenerateLevels(NodeData* from, NodeData* to);
    int WorkOutLevel(NodeData* node);
    int FindLevel(int node, int level);
    void DoLevelValidation(NodeData* from, NodeData* to, bool reset);
    bool DoIncrementLevel(NodeData* node, bool reset);
    bool NewLine(NodeData* from, NodeData* to);

    void AllDataAdded();
    void Scale(int step, Point const& position);
    void GenerateLines(NodeData* start, NodeData* target);
    void Draw(Point const& origin, std::vector<Function_Struc_Diag::ResultRecord>& out);
    void DisplayM(Point const& origin, std::vector<Function_Struc_Diag::ResultRecord>& out);
    int GetHitNodeLineNumber(int x);
    bool AddLineNumbers(IntList& numbers);

    std::string& GetName() { return m_name; }
    std::string& GetDisplayName() { return m_displayName; }
    std::string& GetFilename() { return m_filename; }
    Point& GetPosition() { return m_position; }
    int Height() const { return m_height; }
    int Width() const { return m_width; }
    bool IsSimple() const { return m_simple; }
    bool IsDisplay() const { return m_display; }
    void SetDisplay(bool display) { m_display = display; }
    void SetDimensions(int, int) {}

    // True when the graph was past the limits above: no levels, no lines, nothing drawn.
    bool IsAbandoned() const { return m_abandoned; }
    IntPairList& GetJumps() { return m_jumps; }
    NodeDataList& GetNodes() { return m_nodes; }
    PointPairList& GetLines() { return m_lines; }
    IntList& GetLineNumbers() { return m_lineNumbers; }
    bool IsTruncated() const { return m_truncated; }

private:
    class LevelCall;

    NodeData* NodeOf(int number) const;
    // Appends a record outside the dense numbers to nodes and to the lookup by number.
    NodeData* AddSparseRecord(int number);
    void MakeRecords();
    // Enters one jump as the node list would: an end of -1 asks for a record of the start.
    void EnterJump(int start, int end);
    // The level read from the node, or when it has none yet, the one worked out and given it: 0
    // and hidden for a node that no jump from a smaller number reaches.
    int SettleLevel(NodeData* node, int level);
    int LevelOfStep(NodeData* from, NodeData* to) const;
    NodeData* HigherNode(NodeData* from, NodeData* to) const;
    // Counts one settled jump looked at; true once the node has given up.
    bool LookedAt();
    void IndexPredecessors();

    // A node of smaller number that jumps to a node, and the place of that jump among its own.
    struct Predecessor {
        NodeData* record;
        int position;
    };

    IntPairList m_jumps{true};
    int m_maxNode = 0;
    IntList m_lineNumbers{false};
    bool m_truncated = false;
    int m_step;
    bool m_simple = false;
    bool m_display = true;
    Point m_position;
    int m_height = 0;
    int m_width = 0;
    PointPairList m_lines{true};
    std::string m_name;
    NodeDataList m_nodes{false};
    StepDataList m_steps{true};
    std::string m_displayName;
    std::string m_filename;
    FunctionWindow* m_window;

    // The records by node number, the same records as nodes found without a walk: those from 0
    // up to maxNode or MaxDenseNode by index, the others by number.
    std::vector<NodeData*> m_byNumber;
    std::unordered_map<int, NodeData*> m_sparse;
    // By node number: the nodes of smaller numbers that jump to it, in node order.
    std::unordered_map<int, std::vector<Predecessor>> m_predecessors;
    bool m_predecessorsIndexed = false;
    // The records raised since the flags were last cleared.
    std::vector<NodeData*> m_raised;
    bool m_completed = false;
    bool m_abandoned = false;
    int m_nesting = 0;
    long m_levelCalls = 0;
    long m_levelWork = 0;
};
