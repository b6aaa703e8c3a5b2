/*
 * Builds one function's diagram node from a captured control graph and collects the line segments
 * drawn from it. setNodes adds a node to the list, feeds it every edge and the line numbers, and
 * completes it so that levels and lines are worked out. It then redraws every displayed node into
 * the result list. The node list owns its nodes and deletes them when it is cleared or destroyed.
 */
#include "reports/coderev/FunctionWindow.h"

FunctionNodeList::~FunctionNodeList()
{
    LWList::DeleteAll(true);
}

FunctionNode* FunctionNodeList::Add(std::string const& name, int from, int to, int unused,
                                    char* text, FunctionWindow* window, int step,
                                    Point const& position, std::string const& filename)
{
    auto* node = new FunctionNode(name, from, to, unused, text, window, step, position, filename);
    // The list accepts duplicates, so the node is always appended and becomes the list's cursor.
    LWList::Add(node);
    return node;
}

FunctionNode* FunctionNodeList::Find(std::string const& displayName)
{
    return FindFirst<FunctionNode>(
        [&displayName](FunctionNode* node) { return node->GetDisplayName() == displayName; });
}

FunctionNode* FunctionNodeList::Find(Point const&, int&)
{
    return nullptr;
}

bool FunctionNodeList::AllSimple()
{
    // An empty list counts as all simple.
    Reset();
    for (FunctionNode* node = Current(); node != nullptr; node = Next())
        if (!node->IsSimple())
            return false;
    return true;
}

FunctionWindow::FunctionWindow() = default;

FunctionWindow::~FunctionWindow()
{
    m_nodeList.DeleteAll(true);
}

void FunctionWindow::setNodes(ctlgs const* graph)
{
    // Repeats are dropped by the node's own list, in one pass.
    IntList lineNumbers(true);
    // With the default step of 10 the node sits at (2, 10), a quarter step in and one step down.
    Point const position(m_step / 4, m_step);
    FunctionNode* node =
        m_nodeList.Add("func", 0, graph->exits, 0, nullptr, this, m_step, position, "filename");
    m_width = 0;
    for (std::size_t i = 0; i < graph->edgeStarts.size(); ++i) {
        int const start = graph->edgeStarts[i];
        // at() throws if there are fewer ends than starts.
        int const end = graph->edgeEnds.at(i);
        if (start > m_width)
            m_width = start;
        if (end > m_width)
            m_width = end;
        node->Add(start, end);
    }
    for (int line : graph->lineNumbers)
        lineNumbers.Add(line);
    node->AddLineNumbers(lineNumbers);
    NodeComplete(node);
    // The records are appended after any already held in the result list.
    DoRedraw(Point(0, 0));
}

void FunctionWindow::NodeComplete(FunctionNode* node)
{
    if (node != nullptr)
        node->AllDataAdded();
}

void FunctionWindow::DestroyNodes()
{
    m_nodeList.DeleteAll(true);
}

void FunctionWindow::DoRedraw(Point origin)
{
    m_nodeList.Reset();
    for (FunctionNode* node = m_nodeList.Current(); node != nullptr; node = m_nodeList.Next())
        if (node->IsDisplay())
            node->DisplayM(origin, m_resList);
}
