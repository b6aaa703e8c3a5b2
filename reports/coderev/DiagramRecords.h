/*
 * Declares the records the structure diagram is laid out with: points and rectangles in whole
 * drawing units, a line style, and three LWList item kinds. The item kinds are pairs of integers,
 * pairs of points with a style, and steps between two nodes. Each kind has its own list type,
 * whose Add builds the item from its arguments. Next, Current and Delete cast LWList's items back
 * to that kind, which holds because only Add puts items in.
 */
#pragma once

#include "reports/coderev/LWList.h"

class NodeData;

// A point of the structure diagram in integer drawing units.
class Point {
public:
    Point() = default;
    Point(long x, long y) : x(x), y(y) {}
    Point(Point const&) = default;
    Point& operator=(Point const&) = default;
    ~Point() = default;
    // Adds in place as well: callers have always relied on the left operand moving.
    Point operator+(Point const& other);

    long x = 0;
    long y = 0;
};

// Holds its four edges, with right and bottom one past the last unit; a default rectangle is empty
// and sits at the origin.
class Rectangle {
public:
    Rectangle() = default;
    Rectangle(long left, long top, long width, long height);
    Rectangle& operator=(Rectangle const&) = default;
    ~Rectangle() = default;
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }

    long top = 0;
    long left = 0;
    long bottom = 0;
    long right = 0;
};

// The int underlying type fixes the three styles at 0, 1 and 2.
enum LineTypes : int { ltDashed = 0, ltHidden = 1, ltSolid = 2 };

// Both values are fixed when the pair is made; there are no setters.
class IntPair : public LWListItem {
public:
    IntPair(int first, int second) : m_first(first), m_second(second) {}
    ~IntPair() override;
    int GetInt1() const { return m_first; }
    int GetInt2() const { return m_second; }

private:
    int m_first;
    int m_second;
};

class PointPair : public LWListItem {
public:
    PointPair(Point const& first, Point const& second, LineTypes style)
        : m_first(first), m_second(second), m_style(style)
    {
    }
    ~PointPair() override;
    // Returns references, so a caller can move a stored point in place, for example with
    // Point::operator+.
    Point& GetPoint1() { return m_first; }
    Point& GetPoint2() { return m_second; }
    LineTypes GetLineStyle() const { return m_style; }

private:
    Point m_first;
    Point m_second;
    LineTypes m_style;
};

// A jump whose levels are settled; its nodes belong to the function node's node list.
class StepData : public LWListItem {
public:
    StepData(NodeData* from, NodeData* to) : m_from(from), m_to(to) {}
    ~StepData() override;
    NodeData* GetFromNode() const { return m_from; }
    NodeData* GetToNode() const { return m_to; }
    int GetFromLevel() const;
    int GetToLevel() const;
    int GetFromValue() const;
    int GetToValue() const;

private:
    NodeData* m_from;
    NodeData* m_to;
};

// The duplicates flag is handed to LWList unchanged, and explicit keeps a bare bool from
// converting into a list.
class IntPairList : public LWList {
public:
    explicit IntPairList(bool allowDuplicates) : LWList(allowDuplicates) {}
    ~IntPairList() override;
    bool Add(int first, int second);
    // A null item from LWList stays null through static_cast.
    IntPair* Next() { return static_cast<IntPair*>(LWList::Next()); }
    IntPair* Current() { return static_cast<IntPair*>(LWList::Current()); }
    bool Delete(IntPair* item) { return LWList::Delete(item); }
};

class StepDataList : public LWList {
public:
    // Steps hold node pointers only, so destroying this list leaves the nodes themselves alone.
    explicit StepDataList(bool allowDuplicates) : LWList(allowDuplicates) {}
    ~StepDataList() override;
    bool Add(NodeData* from, NodeData* to);
    StepData* Next() { return static_cast<StepData*>(LWList::Next()); }
    StepData* Current() { return static_cast<StepData*>(LWList::Current()); }
    bool Delete(StepData* item) { return LWList::Delete(item); }
};

class PointPairList : public LWList {
public:
    explicit PointPairList(bool allowDuplicates) : LWList(allowDuplicates) {}
    ~PointPairList() override;
    bool Add(Point const& first, Point const& second, LineTypes style);
    PointPair* Next() { return static_cast<PointPair*>(LWList::Next()); }
    PointPair* Current() { return static_cast<PointPair*>(LWList::Current()); }
    bool Delete(PointPair* item) { return LWList::Delete(item); }
};
