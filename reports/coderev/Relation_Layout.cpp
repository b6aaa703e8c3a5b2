/*
 * Turns the names gathered by addRel into boxes around a centre box. calcLayout first fills the
 * lower row, then the upper row, then the two columns, all in name order, and only afterwards
 * gives the boxes coordinates, because setVertPos sets the row heights that spaceRelHoriz reads.
 * The placements stay in the object's vectors, while the records handed back are rebuilt each time
 * with the centre first.
 */
#include "reports/coderev/Relation_Layout.h"

#include "reports/writer/XmlText.h"

#include <algorithm>
#include <cstddef>

namespace Relation_Layout {

namespace {

// The room a box takes in a row: the box and the gap before the next one, measured on the text
// it shows.
double layoutWidth(U_String const& label)
{
    // A 10-character name takes 1.5 + 2.5 = 4.0, and any name longer than 24 characters takes 7.5.
    return 1.5 + 0.25 * static_cast<double>(std::min<std::size_t>(label.size(), 24));
}

relPos placed(U_String const& name)
{
    return relPos{name, 0.0, 0.0};
}

}  // namespace

relLayout::relLayout() = default;

relLayout::~relLayout() = default;

void relLayout::addRel(U_String const& name)
{
    m_rels.push_back(sectionText(name));
}

void relLayout::calcLayout(U_String const& centre, std::vector<ResultRecord>& records)
{
    m_rightColumnX = m_width;

    enum class Stage { LowerRow, UpperRow, Columns };
    Stage stage = Stage::LowerRow;
    std::size_t p = 0;
    double running = 0.0;
    double widest = 0.0;
    bool leftTurn = true;
    int leftCount = 0;
    std::size_t const n = m_rels.size();
    for (std::size_t i = 0; i < n; ++i) {
        bool const last = i + 1 == n;
        if (stage != Stage::Columns) {
            double const w = layoutWidth(m_rels[i]);
            running += w;
            widest = std::max(widest, w);
            // At width 15.8 with 10-character names (4.0 each), the sum reaches 12 at the third
            // name, which passes 15.8 - 4 = 11.8, so the first two names make the row.
            if (running >= m_width - widest || last) {
                std::vector<relPos>& row = stage == Stage::LowerRow ? m_lowerRow : m_upperRow;
                // The name at i is not placed here unless it is the last: p stays on it, so the
                // next stage places it first.
                for (; p < i; ++p)
                    row.push_back(placed(m_rels[p]));
                if (last)
                    row.push_back(placed(m_rels[i]));
                // The name that closed the row opens the next stage without counting in the
                // width of the upper row.
                running = 0.0;
                widest = 0.0;
                stage = stage == Stage::LowerRow ? Stage::UpperRow : Stage::Columns;
            }
            continue;
        }
        // Each step places the name held at p and then holds the current one; left and right take
        // turns, starting with left.
        if (leftTurn) {
            m_leftColumn.push_back(placed(m_rels[p]));
            p = i;
            // At the seventh left-hand name, "More..." ends the right column, and both the name
            // just held and every later name are dropped.
            if (++leftCount == m_columnLimit) {
                m_rightColumn.push_back(placed("More..."));
                break;
            }
            if (last)
                m_leftColumn.push_back(placed(m_rels[i]));
        } else {
            m_rightColumn.push_back(placed(m_rels[p]));
            p = i;
            if (last)
                m_rightColumn.push_back(placed(m_rels[i]));
        }
        leftTurn = !leftTurn;
    }

    records.clear();
    records.push_back(ResultRecord{sectionText(centre), m_width * 0.5, 0.0, 'c'});
    // Each call resets the row heights from its own column, so the left column, passed second,
    // decides them.
    setVertPos(m_rightColumn, m_rightColumnX);
    setVertPos(m_leftColumn, 0.0);
    spaceRelHoriz(m_upperRow, m_upperRowY);
    spaceRelHoriz(m_lowerRow, m_lowerRowY);
    concatenate_and_add_justification(records, m_upperRow, 'c');
    concatenate_and_add_justification(records, m_lowerRow, 'c');
    concatenate_and_add_justification(records, m_leftColumn, 'r');
    concatenate_and_add_justification(records, m_rightColumn, 'l');
}

void relLayout::spaceRelHoriz(std::vector<relPos>& row, double y) const
{
    if (row.empty())
        return;
    double total = 0.0;
    for (relPos& box : row) {
        box.y = y;
        total += layoutWidth(box.name);
    }
    double const last = layoutWidth(row.back().name);
    // Two 4.0-wide boxes at width 15.8 start at (15.8 - 4 - 8) / 2 = 1.9, so their x values are
    // 1.9 and 5.9.
    double x = std::max(0.0, (m_width - last - total) * 0.5);
    for (relPos& box : row) {
        box.x = x;
        x += layoutWidth(box.name);
    }
}

void relLayout::setVertPos(std::vector<relPos>& column, double x)
{
    if (column.empty()) {
        m_upperRowY = 1.5;
        m_lowerRowY = -1.5;
        m_top = -2.0;
        m_bottom = m_upperRow.empty() ? 1.0 : 2.5;
        return;
    }
    // Three boxes give y = 1.5, 0.5 and -0.5, which puts the upper row at 4.0 and the lower row at
    // -3.0.
    double const half = static_cast<double>(column.size()) * 0.5;
    double y = half;
    for (relPos& box : column) {
        box.x = x;
        box.y = y;
        y -= 1.0;
    }
    m_upperRowY = half + 2.5;
    m_lowerRowY = -half - 1.5;
    m_top = m_lowerRowY - 0.5;
    m_bottom = m_upperRowY + 0.5;
}

void relLayout::concatenate_and_add_justification(std::vector<ResultRecord>& records,
                                                  std::vector<relPos> const& placedBoxes,
                                                  char justification)
{
    for (relPos const& box : placedBoxes)
        records.push_back(ResultRecord{box.name, box.x, box.y, justification});
}

}  // namespace Relation_Layout
