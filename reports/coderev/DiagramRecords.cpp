/*
 * Gives the out-of-line parts of the diagram records: the rectangle's edge arithmetic, a step's
 * level and value lookups through its two nodes, and typed lists that build each item with AddMade
 * and empty themselves through DeleteAll when destroyed.
 */
#include "reports/coderev/DiagramRecords.h"

#include "reports/coderev/FunctionNode.h"

Point Point::operator+(Point const& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

// Stores edges rather than size: Rectangle(2, 3, 10, 4) gives right 12 and bottom 7, so Width and
// Height return 10 and 4.
Rectangle::Rectangle(long left, long top, long width, long height)
    : top(top), left(left), bottom(top + height), right(left + width)
{
}

IntPair::~IntPair() = default;
PointPair::~PointPair() = default;
StepData::~StepData() = default;

// A step's levels and values are read from its nodes on each call rather than stored, so they
// follow any later change to the nodes.
int StepData::GetFromLevel() const
{
    return m_from->GetLevel();
}

int StepData::GetToLevel() const
{
    return m_to->GetLevel();
}

int StepData::GetFromValue() const
{
    return m_from->GetFrom();
}

int StepData::GetToValue() const
{
    return m_to->GetFrom();
}

IntPairList::~IntPairList()
{
    DeleteAll(true);
}

// The list makes the IntPair itself from the two values, and the return value is AddMade's result.
bool IntPairList::Add(int first, int second)
{
    return AddMade<IntPair>(first, second);
}

StepDataList::~StepDataList()
{
    DeleteAll(true);
}

bool StepDataList::Add(NodeData* from, NodeData* to)
{
    return AddMade<StepData>(from, to);
}

PointPairList::~PointPairList()
{
    DeleteAll(true);
}

bool PointPairList::Add(Point const& first, Point const& second, LineTypes style)
{
    return AddMade<PointPair>(first, second, style);
}
