/*
 * Tests the orderings of U_Location. U_compareLocation sorts by real-path text, then line, then
 * column. U_orderLocationByTopLevelOnly and U_isLocationLessFast also compare line and column, but
 * order files by their handles, consistently though not by text. U_OrderLocationByMem orders by
 * record identity. Include and macro history take part in none of these, and
 * U_getMainSourceLocation follows include locations out to the outermost one.
 */
#include "foundation/U_LocationOrder.h"

#include "support/TestFilenames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class LocationOrderTest : public testing::Test {
protected:
    // Interned in the reverse of text order, so that handle order and text order disagree.
    U_Filename const bC = xantest::makeFilename("/x/order_b.c");
    U_Filename const aC = xantest::makeFilename("/x/order_a.c");
    // "order_a" is a prefix of "order_a.c", to show the shorter text sorting first.
    U_Filename const aShort = xantest::makeFilename("/x/order_a");
};

// Each case is also checked with its operands swapped, so the result must be antisymmetric. Lines
// and columns compare as signed values, and a location whose filename is unset sorts before any
// named file.
TEST_F(LocationOrderTest, ComparesByRealPathTextThenLineThenColumn)
{
    struct Case {
        char const* name;
        U_Location a;
        U_Location b;
        int order;
    } const cases[] = {
        {"file before line", U_Location(aC, 99, 99), U_Location(bC, 1, 1), -1},
        {"prefix text first", U_Location(aShort, 5, 5), U_Location(aC, 1, 1), -1},
        {"line before column", U_Location(aC, 10, 9), U_Location(aC, 12, 1), -1},
        {"column", U_Location(aC, 10, 5), U_Location(aC, 10, 7), -1},
        {"equal", U_Location(aC, 10, 5), U_Location(aC, 10, 5), 0},
        {"signed lines", U_Location(aC, -1, 0), U_Location(aC, 0, 0), -1},
        {"signed columns", U_Location(aC, 0, -5), U_Location(aC, 0, 3), -1},
        {"file never named", U_Location(U_Filename(), 9, 9), U_Location(aC, 1, 1), -1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(U_compareLocation(c.a, c.b), c.order);
        EXPECT_EQ(U_compareLocation(c.b, c.a), -c.order);
    }
}

TEST_F(LocationOrderTest, FastOrderUsesFileHandlesConsistentlyThenLinesAndColumns)
{
    // Here aC orders after bC, against text order, because handle order follows interning order.
    // The loop then shows that the file decides before any line.
    int const fileOrder = U_orderLocationByTopLevelOnly(U_Location(aC, 1, 1), U_Location(bC, 1, 1));
    EXPECT_EQ(fileOrder, 1);
    for (int line : {-5, 0, 1, 1000}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(U_orderLocationByTopLevelOnly(U_Location(aC, line, 0), U_Location(bC, 3, 9)),
                  fileOrder);
        EXPECT_EQ(U_orderLocationByTopLevelOnly(U_Location(bC, 3, 9), U_Location(aC, line, 0)),
                  -fileOrder);
    }
    EXPECT_EQ(U_orderLocationByTopLevelOnly(U_Location(aC, 10, 9), U_Location(aC, 12, 1)), -1);
    EXPECT_EQ(U_orderLocationByTopLevelOnly(U_Location(aC, 10, 7), U_Location(aC, 10, 5)), 1);
    EXPECT_EQ(U_orderLocationByTopLevelOnly(U_Location(aC, 10, 5), U_Location(aC, 10, 5)), 0);
    // bC before aC here, the opposite of what U_compareLocation gives.
    EXPECT_TRUE(U_isLocationLessFast(U_Location(bC, 9, 9), U_Location(aC, 1, 1)));
    EXPECT_FALSE(U_isLocationLessFast(U_Location(aC, 1, 1), U_Location(aC, 1, 1)));
}

TEST_F(LocationOrderTest, HistoryTakesNoPartInComparisons)
{
    U_Location const includer(bC, 3, 3);
    U_BPtr<U_MacroHistory> const macro(new U_MacroHistory(includer, U_getIdentifier("M"), {}));
    // One location carries macro history and the other an include location, yet all three
    // comparisons see only file, line and column.
    U_Location const fromMacro(aC, 10, 5, macro);
    U_Location const included(includer, aC, 10, 5);
    EXPECT_EQ(U_compareLocation(fromMacro, included), 0);
    EXPECT_EQ(U_orderLocationByTopLevelOnly(fromMacro, included), 0);
    EXPECT_TRUE(U_isLocationEqual(fromMacro, included));
    EXPECT_FALSE(U_isLocationEqual(fromMacro, U_Location(aC, 10, 6)));
    EXPECT_TRUE(U_isLocationEqual(U_Location(), U_Location()));
}

TEST_F(LocationOrderTest, MainSourceLocationIsTheOutermostIncludeLocation)
{
    U_Location const inMain(xantest::makeFilename("/x/main.c"), 7, 1);
    U_Location const inH1(inMain, xantest::makeFilename("/x/h1.h"), 3, 1);
    U_Location const inH2(inH1, xantest::makeFilename("/x/h2.h"), 20, 4);
    // The result is the outer location's own record, not a copy. A location without an include
    // location is its own main location.
    EXPECT_TRUE(U_getMainSourceLocation(inH2).isSameMemory(inMain));
    EXPECT_TRUE(U_getMainSourceLocation(inMain).isSameMemory(inMain));
}

TEST_F(LocationOrderTest, OrderByMemoryKeysRecordsNotPositions)
{
    U_Location const first(aC, 1, 1);
    U_Location const second(aC, 1, 1);
    // Two locations at the same position are distinct keys, while copies of first share its record
    // and collapse into one entry.
    std::set<U_Location, U_OrderLocationByMem> const keys{first, second, U_Location(first)};
    EXPECT_EQ(keys.size(), 2U);
    EXPECT_EQ(keys.count(U_Location(second)), 1U);
    // An unset location sorts before any set one.
    EXPECT_TRUE(U_OrderLocationByMem()(U_Location(), first));
    EXPECT_FALSE(U_OrderLocationByMem()(first, U_Location()));
}

}  // namespace
