#pragma once

#include "foundation/U_String.h"

#include <vector>

namespace Relation_Layout {

// One laid-out box of a relation diagram; the subject of the diagram comes first.
struct ResultRecord {
    // As the section shows it (UTF-8), converted once for the layout and both drawings;
    // "More..." for the box of the entities that did not fit.
    U_String name;
    double x = 0.0;  // left edge, in centimetres
    double y = 0.0;  // upper edge, in centimetres, larger values higher up
    char justification = 'c';
};

// One placement while the layout is worked out.
struct relPos {
    U_String name;  // as the section shows it
    double x = 0.0;
    double y = 0.0;
};

// Places the boxes of one relation diagram: a row below the centre box, a row above it, then
// alternately a left-hand and a right-hand column, the right-hand one ending in "More..." when
// the names do not fit.
class relLayout {
public:
    relLayout();
    ~relLayout();
    relLayout(relLayout const&) = delete;
    relLayout& operator=(relLayout const&) = delete;

    // Names in the internal encoding.
    void addRel(U_String const& name);
    // Once per layout: the placements are not emptied first.
    void calcLayout(U_String const& centre, std::vector<ResultRecord>& records);
    double getTop() const { return m_top; }
    double getBottom() const { return m_bottom; }
    double getWidth() const { return m_width; }
    void setWidth(double width) { m_width = width; }

    void spaceRelHoriz(std::vector<relPos>& row, double y) const;
    void setVertPos(std::vector<relPos>& column, double x);
    void concatenate_and_add_justification(std::vector<ResultRecord>& records,
                                           std::vector<relPos> const& placed, char justification);

private:
    int m_columnLimit = 7;
    double m_width = 15.8;
    double m_upperRowY = 0.0;
    double m_lowerRowY = 0.0;
    double m_rightColumnX = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    std::vector<U_String> m_rels;
    std::vector<relPos> m_upperRow;
    std::vector<relPos> m_lowerRow;
    std::vector<relPos> m_leftColumn;
    std::vector<relPos> m_rightColumn;
};

}  // namespace Relation_Layout
