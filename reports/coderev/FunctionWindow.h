/*
 * Declares the window that owns the diagram nodes of a function and the list they are kept in. The
 * window keeps its nodes in a list that allows duplicates and draws each displayed one into a
 * vector of line records. It cannot be copied, since its destructor deletes the nodes it holds.
 */
#pragma once

#include "reports/coderev/CtlgRecords.h"
#include "reports/coderev/DiagramRecords.h"
#include "reports/coderev/FunctionNode.h"
#include "reports/coderev/Function_Struc_Diag.h"
#include "reports/coderev/LWList.h"

#include <string>
#include <vector>

class FunctionNodeList : public LWList {
public:
    FunctionNodeList() : LWList(true) {}
    ~FunctionNodeList() override;
    FunctionNode* Add(std::string const& name, int from, int to, int unused, char* text,
                      FunctionWindow* window, int step, Point const& position,
                      std::string const& filename);
    FunctionNode* Next() { return static_cast<FunctionNode*>(LWList::Next()); }
    FunctionNode* Current() { return static_cast<FunctionNode*>(LWList::Current()); }
    bool Delete(FunctionNode* node) { return LWList::Delete(node); }
    FunctionNode* Find(std::string const& displayName);
    FunctionNode* Find(Point const& point, int& index);
    bool AllSimple();
};

// Turns the captured control graph of one function into the line records of its diagram.
class FunctionWindow {
public:
    FunctionWindow();
    FunctionWindow(FunctionWindow const&) = delete;
    FunctionWindow& operator=(FunctionWindow const&) = delete;
    virtual ~FunctionWindow();

    void setNodes(ctlgs const* graph);
    std::vector<Function_Struc_Diag::ResultRecord>& get_res_list() { return m_resList; }
    FunctionNodeList* GetNodes() { return &m_nodeList; }
    int GetWidth() const { return m_width; }
    void NodeComplete(FunctionNode* node);
    void DestroyNodes();
    virtual void DoRedraw(Point origin);

private:
    // Grid units per node number: node k is placed at x = 10k, and Draw's division by 10.0 turns
    // that back into k.
    int m_step = 10;
    FunctionNodeList m_nodeList;
    std::vector<Function_Struc_Diag::ResultRecord> m_resList;
    // The largest node number seen among the edges, not a measure in grid units.
    int m_width = 0;
};
