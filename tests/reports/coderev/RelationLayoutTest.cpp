/*
 * Drives Relation_Layout::relLayout directly: names are added with addRel, calcLayout places a
 * centre name and them into a record vector, and getTop, getBottom and getWidth give the extent
 * afterwards. The worked cases show the centre at half the width 15.8, a row below for a few short
 * names, a second row above when that fills, side columns when the names are wide, and "More..."
 * in the last slot when even those are full.
 */
#include "reports/coderev/Relation_Layout.h"
#include "support/Numbered.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Records = std::vector<Relation_Layout::ResultRecord>;

struct Laid {
    Records records;
    double top;
    double bottom;
    double width;
};

Laid layOut(std::vector<std::string> const& names)
{
    Relation_Layout::relLayout layout;
    for (std::string const& name : names)
        layout.addRel(name);
    Laid laid;
    // A stale record: every expected list starts with the centre, so calcLayout replaces the
    // vector's contents.
    laid.records.push_back({"stale", 1, 1, 'x'});
    layout.calcLayout("centre", laid.records);
    laid.top = layout.getTop();
    laid.bottom = layout.getBottom();
    laid.width = layout.getWidth();
    return laid;
}

// Names of the given length told apart by their number: "n0.....".
std::vector<std::string> numbered(int count, std::size_t length)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name = xantest::numbered("n", i);
        // Pads with dots up to length, or cuts the name there.
        name.resize(length, '.');
        names.push_back(name);
    }
    return names;
}

std::string describe(Records const& records, std::size_t length)
{
    std::ostringstream out;
    for (auto const& r : records) {
        std::string name = r.name;
        // Reduces a padded name such as "n12..." to its number "12"; other lengths, like
        // "More...", print whole.
        if (length > 0 && name.size() == length)
            name = name.substr(1, name.find('.') - 1);
        out << name << "@" << r.x << "," << r.y << r.justification << " ";
    }
    return out.str();
}

struct LayoutCase {
    char const* name;
    std::vector<std::string> names;
    std::size_t length;
    char const* records;
    double top;
    double bottom;
};

}  // namespace

// Twelve three-letter names put 0 to 5 below at y -1.5 and 6 to 11 above at 1.5, which moves
// bottom from 1 to 2.5. Wide names leave one below and two above, then alternate right-justified
// at x 0 and left-justified at 15.8; at seventeen the last slot shows More... instead of name 16.
TEST(RelationLayout, PlacesTheWorkedDiagrams)
{
    std::vector<LayoutCase> const cases = {
        {"no names", {}, 0, "centre@7.9,0c ", -2.0, 1.0},
        {"one short name", {"abc"}, 0, "centre@7.9,0c abc@5.65,-1.5c ", -2.0, 1.0},
        {"two empty names", {"", ""}, 0, "centre@7.9,0c @5.65,-1.5c @7.15,-1.5c ", -2.0, 1.0},
        {"twelve short names", numbered(12, 3), 3,
         "centre@7.9,0c 6@0.025,1.5c 7@2.275,1.5c 8@4.525,1.5c 9@6.775,1.5c 10@9.025,1.5c "
         "11@11.275,1.5c 0@0.025,-1.5c 1@2.275,-1.5c 2@4.525,-1.5c 3@6.775,-1.5c "
         "4@9.025,-1.5c 5@11.275,-1.5c ",
         -2.0, 2.5},
        {"four long names", numbered(4, 30), 30,
         "centre@7.9,0c 1@0,1.5c 2@7.5,1.5c 3@15,1.5c 0@0.4,-1.5c ", -2.0, 2.5},
        {"seven wide names", numbered(7, 22), 22,
         "centre@7.9,0c 1@0,4c 2@7,4c 0@0.9,-3c 3@0,1.5r 5@0,0.5r 6@0,-0.5r 4@15.8,0.5l ", -3.5,
         4.5},
        {"sixteen wide names", numbered(16, 22), 22,
         "centre@7.9,0c 1@0,5.5c 2@7,5.5c 0@0.9,-4.5c 3@0,3r 5@0,2r 7@0,1r 9@0,0r 11@0,-1r "
         "13@0,-2r 4@15.8,3.5l 6@15.8,2.5l 8@15.8,1.5l 10@15.8,0.5l 12@15.8,-0.5l "
         "14@15.8,-1.5l 15@15.8,-2.5l ",
         -5.0, 6.0},
        {"seventeen wide names", numbered(17, 22), 22,
         "centre@7.9,0c 1@0,6c 2@7,6c 0@0.9,-5c 3@0,3.5r 5@0,2.5r 7@0,1.5r 9@0,0.5r "
         "11@0,-0.5r 13@0,-1.5r 15@0,-2.5r 4@15.8,3.5l 6@15.8,2.5l 8@15.8,1.5l 10@15.8,0.5l "
         "12@15.8,-0.5l 14@15.8,-1.5l More...@15.8,-2.5l ",
         -5.5, 6.5},
    };
    for (LayoutCase const& c : cases) {
        SCOPED_TRACE(c.name);
        Laid const laid = layOut(c.names);
        EXPECT_EQ(describe(laid.records, c.length), c.records);
        EXPECT_DOUBLE_EQ(laid.top, c.top);
        EXPECT_DOUBLE_EQ(laid.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(laid.width, 15.8);
    }
}

TEST(RelationLayout, KeepsDuplicatesAndTheSetWidth)
{
    Relation_Layout::relLayout layout;
    layout.setWidth(20.0);
    layout.addRel("a");
    layout.addRel("a");
    Records records;
    layout.calcLayout("c", records);
    // Duplicates are kept: the centre and both "a".
    ASSERT_EQ(records.size(), 3u);
    EXPECT_DOUBLE_EQ(records[0].x, 10.0);
    // (20 - 1.75 - 3.5) x 0.5 = 7.375.
    EXPECT_DOUBLE_EQ(records[1].x, (20.0 - 1.75 - 3.5) * 0.5);
    EXPECT_DOUBLE_EQ(layout.getWidth(), 20.0);
}
