#include "reports/coderev/FunctionNode.h"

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
    if (to == -1) {
        auto* node = new NodeData(from);
        if (!LWList::Add(node)) {
            delete node;
            return false;
        }
        return true;
    }
    NodeData* node = Find(from);
    if (node == nullptr)
        return false;
    node->Add(to);
    return true;
}

NodeData* NodeDataList::Find(int from)
{
    Reset();
    for (NodeData* node = Current(); node != nullptr;) {
        NodeData* const next = Next();
        if (node->GetFrom() == from)
            return node;
        node = next;
    }
    return nullptr;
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
    RecordJump(from, to);
}

FunctionNode::~FunctionNode() = default;

void FunctionNode::RecordJump(int from, int to)
{
    m_jumps.Add(from, to);
    if (from > m_maxNode)
        m_maxNode = from;
    if (to > m_maxNode)
        m_maxNode = to;
}

void FunctionNode::Add(int from, int to)
{
    RecordJump(from, to);
}

int FunctionNode::GenerateLevels(NodeData*, NodeData*)
{
    return 0;
}

int FunctionNode::WorkOutLevel(NodeData*)
{
    return -1;
}

int FunctionNode::FindLevel(int, int level)
{
    return level;
}

void FunctionNode::DoLevelValidation(NodeData*, NodeData*, bool) {}

bool FunctionNode::DoIncrementLevel(NodeData*, bool)
{
    return false;
}

bool FunctionNode::NewLine(NodeData* from, NodeData* to)
{
    return m_steps.Add(from, to);
}

void FunctionNode::AllDataAdded() {}

void FunctionNode::Scale(int step, Point const& position)
{
    m_step = step;
    m_position = position;
}

void FunctionNode::GenerateLines(NodeData*, NodeData*) {}

void FunctionNode::Draw(Point const&, std::vector<Function_Struc_Diag::ResultRecord>&) {}

void FunctionNode::DisplayM(Point const& origin,
                            std::vector<Function_Struc_Diag::ResultRecord>& out)
{
    Point at = m_position;
    Draw(at + origin, out);
}

int FunctionNode::GetHitNodeLineNumber(int)
{
    return 0;
}

bool FunctionNode::AddLineNumbers(IntList& numbers)
{
    return m_lineNumbers.Add(&numbers);
}

bool FunctionNode::Abandon()
{
    m_abandoned = true;
    return false;
}

bool FunctionNode::EnterLevelCall()
{
    return !m_abandoned;
}
