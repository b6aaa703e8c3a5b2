#include "reports/coderev/FunctionNode.h"

#include <algorithm>

NodeData::NodeData(int from) : m_from(from) {}

NodeData::NodeData(int from, int to) : m_from(from)
{
    m_to.Add(to);
}

NodeData::~NodeData() = default;

bool NodeData::IsDuplicate(LWListItem* other)
{
    auto* node = dynamic_cast<NodeData*>(other);
    return node != nullptr && node->m_from == m_from;
}

bool NodeData::DoIncrementLevel()
{
    if (m_levelInc)
        return false;
    ++m_level;
    m_levelInc = true;
    return true;
}

void NodeData::IncBackLevel()
{
    if (m_backLevel != -1)
        ++m_backLevel;
}

NodeDataList::~NodeDataList()
{
    LWList::DeleteAll(true);
}

bool NodeDataList::Add(int from, int to)
{
    if (to == -1)
        return AddMade<NodeData>(from);
    NodeData* node = Find(from);
    if (node == nullptr)
        return false;
    node->Add(to);
    return true;
}

NodeData* NodeDataList::AddFresh(int from)
{
    auto* node = new NodeData(from);
    Append(node);
    return node;
}

NodeData* NodeDataList::Find(int from)
{
    return FindFirst<NodeData>([from](NodeData* node) { return node->GetFrom() == from; });
}

FunctionNode::FunctionNode(std::string const& name, int from, int to, int, char*,
                           FunctionWindow* window, int step, Point const& position,
                           std::string const& filename)
    : m_step(step),
      m_position(position),
      m_name(name.c_str()),
      m_filename(filename.c_str()),
      m_window(window)
{
    Add(from, to);
}

FunctionNode::~FunctionNode() = default;

void FunctionNode::Add(int from, int to)
{
    if (from > m_maxNode)
        m_maxNode = from;
    if (to > m_maxNode)
        m_maxNode = to;
    // A large function keeps its diagram of the first nodes: the jumps that would never be
    // drawn are not kept, nor counted toward the limit below.
    if (from > MaxDrawnStart) {
        m_truncated = true;
        return;
    }
    // A start without a record enters nothing, unless the end of -1 asks for the record itself.
    if (from < 0 && to != -1)
        return;
    // One jump past the limit already costs the diagram: the rest of a damaged file's graph is
    // not kept, so that its size cannot exhaust memory an item a jump.
    if (m_jumps.Count() > MaxJumps)
        return;
    m_jumps.Add(from, to);
}

namespace {

// Walks a list through its one cursor and puts the cursor back where it was, so that a walk of
// the same list further out goes on undisturbed. The next item is taken before the visit; the
// visit returns true to stop the walk.
template <typename Item, typename List, typename Visit>
void walk(List& list, Visit visit)
{
    LWListItem* const saved = list.Current();
    list.Reset();
    for (Item* item = list.Current(); item != nullptr;) {
        Item* const next = list.Next();
        if (visit(item))
            break;
        item = next;
    }
    list.Goto(saved);
}

}  // namespace

// Counts one call of the level code and its nesting; past either limit the node gives up, and
// every call still running returns at once.
class FunctionNode::LevelCall {
public:
    explicit LevelCall(FunctionNode& node) : m_node(node)
    {
        ++m_node.m_nesting;
        if (++m_node.m_levelCalls > MaxLevelCalls || m_node.m_nesting > MaxLevelNesting)
            m_node.m_abandoned = true;
    }
    ~LevelCall() { --m_node.m_nesting; }
    LevelCall(LevelCall const&) = delete;
    LevelCall& operator=(LevelCall const&) = delete;
    bool stop() const { return m_node.m_abandoned; }

private:
    FunctionNode& m_node;
};

bool FunctionNode::LookedAt()
{
    if (++m_levelWork > MaxLevelWork)
        m_abandoned = true;
    return m_abandoned;
}

NodeData* FunctionNode::NodeOf(int number) const
{
    if (number >= 0 && static_cast<std::size_t>(number) < m_byNumber.size())
        return m_byNumber[static_cast<std::size_t>(number)];
    auto const found = m_sparse.find(number);
    return found == m_sparse.end() ? nullptr : found->second;
}

NodeData* FunctionNode::AddSparseRecord(int number)
{
    NodeData* const record = m_nodes.AddFresh(number);
    m_sparse.emplace(number, record);
    return record;
}

void FunctionNode::MakeRecords()
{
    int const dense = std::min(m_maxNode, MaxDenseNode);
    m_byNumber.reserve(static_cast<std::size_t>(dense) + 1);
    for (int n = 0; n <= dense; ++n)
        m_byNumber.push_back(m_nodes.AddFresh(n));
    // Above the dense numbers only the ends of kept jumps take part in levels or lines; a record
    // that no kept jump touches gets no level and no segment.
    std::vector<int> ends;
    walk<IntPair>(m_jumps, [&](IntPair* jump) {
        if (jump->GetInt2() > dense)
            ends.push_back(jump->GetInt2());
        return false;
    });
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (int end : ends)
        AddSparseRecord(end);
}

void FunctionNode::EnterJump(int start, int end)
{
    NodeData* const record = NodeOf(start);
    // The node list makes a record for a start of no record, a negative one, when the end is -1,
    // and refuses the call for a start that has one.
    if (end == -1) {
        if (record == nullptr)
            AddSparseRecord(start);
        return;
    }
    if (record != nullptr)
        record->Add(end);
}

int FunctionNode::LevelOfStep(NodeData* from, NodeData* to) const
{
    if (from->GetFrom() > to->GetFrom())
        return from->GetBackLevel();
    return std::max(from->GetLevel(), to->GetLevel());
}

NodeData* FunctionNode::HigherNode(NodeData* from, NodeData* to) const
{
    return to->GetLevel() > from->GetLevel() ? to : from;
}

int FunctionNode::SettleLevel(NodeData* node, int level)
{
    if (level != -1)
        return level;
    level = WorkOutLevel(node);
    if (level == -1) {
        level = 0;
        node->SetHidden();
    }
    node->SetLevel(level);
    return level;
}

int FunctionNode::GenerateLevels(NodeData* from, NodeData* to)
{
    // Both read before either is settled: a jump to itself works its level out twice.
    int const toBefore = to->GetLevel();
    int const fromLevel = SettleLevel(from, from->GetLevel());
    int const toLevel = SettleLevel(to, toBefore);
    if (from->GetFrom() > to->GetFrom())
        from->SetBackLevel(fromLevel + 1);
    NewLine(from, to);
    return std::max(fromLevel, toLevel);
}

bool FunctionNode::NewLine(NodeData* from, NodeData* to)
{
    if (from->GetFrom() > to->GetFrom() || from->GetLevel() < to->GetLevel())
        DoLevelValidation(from, to, true);
    return m_steps.Add(from, to);
}

void FunctionNode::IndexPredecessors()
{
    m_predecessorsIndexed = true;
    walk<NodeData>(m_nodes, [&](NodeData* record) {
        int position = 0;
        walk<IntListItem>(record->GetTo(), [&](IntListItem* target) {
            ++position;
            int const number = target->GetValue();
            if (number > record->GetFrom())
                m_predecessors[number].push_back({record, position});
            return false;
        });
        return false;
    });
}

int FunctionNode::WorkOutLevel(NodeData* node)
{
    int const n = node->GetFrom();
    if (n == 0 || n == m_maxNode)
        return 0;
    if (m_nodes.Count() == 0)
        return -1;
    // Every target is in before the first level is worked out, and none is added after: one
    // index serves every node, where a scan of all smaller nodes for each made a graph of
    // thousands of jumps take seconds.
    if (!m_predecessorsIndexed)
        IndexPredecessors();
    auto const found = m_predecessors.find(n);
    if (found == m_predecessors.end())
        return -1;
    std::vector<Predecessor> const& predecessors = found->second;
    NodeData* const first = predecessors.front().record;
    NodeData* const last = predecessors.back().record;
    int const position = predecessors.front().position;
    int result;
    int const targets = first->GetTo().Count();
    if (first == last || targets > 1)
        result = first->GetLevel() - position + targets;
    else if (last->GetLevel() != -1)
        result = last->GetLevel();
    else
        result = FindLevel(n, 0);
    return std::max(result, 0);
}

int FunctionNode::FindLevel(int node, int level)
{
    // Each further level needs a forward step of exactly the level tried, so this ends.
    for (bool blocked = true; blocked && !m_abandoned;) {
        blocked = false;
        walk<StepData>(m_steps, [&](StepData* step) {
            if (LookedAt())
                return true;
            int const f = step->GetFromValue();
            int const t = step->GetToValue();
            blocked = std::max(step->GetFromLevel(), step->GetToLevel()) == level && f < node &&
                      t > node && f < t;
            return blocked;
        });
        if (blocked)
            ++level;
    }
    return level;
}

void FunctionNode::DoLevelValidation(NodeData* nodeA, NodeData* nodeB, bool reset)
{
    LevelCall const call(*this);
    if (call.stop())
        return;
    // Only the level code raises records, and it notes each one: clearing those is clearing
    // them all, without a walk of every node on every validation of a large graph.
    if (reset) {
        for (NodeData* record : m_raised)
            record->SetLevelInc(false);
        m_raised.clear();
    }
    int const a = nodeA->GetFrom();
    int const b = nodeB->GetFrom();
    bool const backward = a > b;
    int const level = LevelOfStep(nodeA, nodeB);
    NodeData* const higher = HigherNode(nodeA, nodeB);
    int const higherNumber = higher->GetFrom();

    walk<StepData>(m_steps, [&](StepData* step) {
        if (LookedAt())
            return true;
        NodeData* const nodeF = step->GetFromNode();
        NodeData* const nodeT = step->GetToNode();
        int const f = nodeF->GetFrom();
        int const t = nodeT->GetFrom();
        if (f == a && t == b)
            return false;
        if (t == higherNumber)
            return false;
        if (LevelOfStep(nodeF, nodeT) != level)
            return false;
        if ((a > f && b > t && a > t) || (a < f && b < t && b < f))
            return false;
        bool const existingBackward = f > t;
        if (backward && existingBackward) {
            if (a <= f) {
                nodeF->IncBackLevel();
                DoLevelValidation(nodeF, nodeT, reset);
            } else {
                nodeA->IncBackLevel();
                DoLevelValidation(nodeA, nodeB, reset);
            }
        } else if (backward) {
            if (b > f && a < t)
                DoIncrementLevel(HigherNode(nodeF, nodeT), reset);
            else if (b == t)
                return false;
            else {
                nodeA->IncBackLevel();
                DoLevelValidation(nodeA, nodeB, reset);
            }
        } else if (existingBackward) {
            if (a < t && b > f)
                DoIncrementLevel(higher, reset);
            else if (b == t)
                return false;
            else {
                nodeF->IncBackLevel();
                DoLevelValidation(nodeF, nodeT, reset);
            }
        } else {
            if (b == f || a == t)
                return false;
            if (a >= f || b <= t)
                DoIncrementLevel(HigherNode(nodeF, nodeT), reset);
            else
                DoIncrementLevel(higher, reset);
        }
        return true;
    });
}

bool FunctionNode::DoIncrementLevel(NodeData* node, bool reset)
{
    LevelCall const call(*this);
    if (call.stop())
        return false;
    if (node->GetLevelInc())
        return false;
    int const before = node->GetLevel();
    node->SetLevel(before + 1);
    node->SetLevelInc(true);
    m_raised.push_back(node);
    int const n = node->GetFrom();
    walk<StepData>(m_steps, [&](StepData* step) {
        if (LookedAt())
            return true;
        NodeData* const nodeF = step->GetFromNode();
        NodeData* const nodeT = step->GetToNode();
        if (nodeF->GetFrom() >= nodeT->GetFrom())
            return false;
        if (n == nodeT->GetFrom() && nodeF->GetLevel() >= before)
            DoIncrementLevel(nodeF, false);
        else if (n == nodeF->GetFrom() && nodeT->GetLevel() >= before)
            DoIncrementLevel(nodeT, false);
        return call.stop();
    });
    walk<StepData>(m_steps, [&](StepData* step) {
        if (LookedAt())
            return true;
        NodeData* const nodeF = step->GetFromNode();
        NodeData* const nodeT = step->GetToNode();
        if (nodeF->GetFrom() >= nodeT->GetFrom())
            return false;
        if (n == nodeT->GetFrom() && nodeF->GetLevel() < nodeT->GetLevel())
            DoLevelValidation(nodeF, nodeT, reset);
        else if (n == nodeF->GetFrom() && nodeF->GetLevel() > nodeT->GetLevel())
            DoLevelValidation(nodeF, nodeT, reset);
        return call.stop();
    });
    return true;
}

void FunctionNode::AllDataAdded()
{
    // The window completes a node once; a second call would enter every jump again.
    if (m_completed)
        return;
    m_completed = true;
    if (m_jumps.Count() > MaxJumps) {
        m_abandoned = true;
        return;
    }
    MakeRecords();
    walk<IntPair>(m_jumps, [&](IntPair* jump) {
        EnterJump(jump->GetInt1(), jump->GetInt2());
        return false;
    });
    int top = 0;
    walk<NodeData>(m_nodes, [&](NodeData* start) {
        walk<IntListItem>(start->GetTo(), [&](IntListItem* target) {
            if (NodeData* const end = NodeOf(target->GetValue()))
                top = std::max(top, GenerateLevels(start, end));
            return m_abandoned;
        });
        return m_abandoned;
    });
    if (m_abandoned)
        return;
    if (top == 0)
        m_simple = true;
    Scale(m_step, m_position);
}

void FunctionNode::Scale(int step, Point const& position)
{
    m_step = step;
    m_position = position;
    m_lines.DeleteAll(true);
    if (m_abandoned)
        return;
    walk<NodeData>(m_nodes, [&](NodeData* start) {
        walk<IntListItem>(start->GetTo(), [&](IntListItem* target) {
            if (NodeData* const end = NodeOf(target->GetValue()))
                GenerateLines(start, end);
            return false;
        });
        if (start->IsHidden())
            GenerateLines(start, nullptr);
        return false;
    });
}

void FunctionNode::GenerateLines(NodeData* start, NodeData* target)
{
    long const step = m_step;
    long const h = step / 2;
    Point const p1(step * start->GetFrom(), -step * start->GetLevel());
    if (target == nullptr) {
        m_lines.Add(Point(p1.x, -(h / 2)), Point(p1.x - 2 * h, -(h / 2)), ltHidden);
        return;
    }
    Point const p2(step * target->GetFrom(), -step * target->GetLevel());
    if (start->GetFrom() <= target->GetFrom()) {
        if (start->GetLevel() == target->GetLevel()) {
            m_lines.Add(p1, p2, ltSolid);
        } else {
            Point const bend = start->GetLevel() < target->GetLevel() ? Point(p1.x + h, p2.y)
                                                                      : Point(p2.x - h, p1.y);
            m_lines.Add(p1, bend, ltSolid);
            m_lines.Add(bend, p2, ltSolid);
        }
        return;
    }
    long const y = -step * start->GetBackLevel();
    Point const b1(p1.x - h, y);
    Point const b2(p2.x + h, y);
    m_lines.Add(p1, b1, ltDashed);
    m_lines.Add(b1, b2, ltDashed);
    m_lines.Add(b2, p2, ltDashed);
}

void FunctionNode::Draw(Point const& origin, std::vector<Function_Struc_Diag::ResultRecord>& out)
{
    walk<PointPair>(m_lines, [&](PointPair* line) {
        if (line->GetLineStyle() == ltHidden)
            return false;
        Point const& p1 = line->GetPoint1();
        Point const& p2 = line->GetPoint2();
        Function_Struc_Diag::ResultRecord record;
        record.x1 = static_cast<double>(p1.x + origin.x) / 10.0;
        record.y1 = static_cast<double>(p1.y + m_height + origin.y) / 10.0;
        record.x2 = static_cast<double>(p2.x + origin.x) / 10.0;
        record.y2 = static_cast<double>(p2.y + m_height + origin.y) / 10.0;
        record.style = line->GetLineStyle() == ltDashed ? 'd' : 's';
        out.push_back(record);
        return false;
    });
}

void FunctionNode::DisplayM(Point const& origin,
                            std::vector<Function_Struc_Diag::ResultRecord>& out)
{
    Draw(Point(m_position.x + origin.x, m_position.y + origin.y), out);
}

int FunctionNode::GetHitNodeLineNumber(int x)
{
    int const k = x / m_step;
    if (k < 0)
        return 0;
    int at = 0;
    int found = 0;
    m_lineNumbers.Reset();
    for (IntListItem* item = m_lineNumbers.Current(); item != nullptr;
         item = m_lineNumbers.Next(), ++at)
        if (at == k) {
            found = item->GetValue();
            break;
        }
    return found;
}

bool FunctionNode::AddLineNumbers(IntList& numbers)
{
    return m_lineNumbers.Add(&numbers);
}
