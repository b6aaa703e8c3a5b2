#include "reports/comply/ComplyTableRows.h"
#include "reports/writer/XMLFormat.h"
#include "support/QuorvexRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ComplyTableRows::RowCounts;
using ComplyTableRows::Totals;

// Two files with four thousand million messages each in one column: the column and the grand
// total pass 32 bits and show the most a cell holds, not what is left after wrapping.
TEST(ComplyRows, TotalsPastThirtyTwoBitsShowTheMostACellHolds)
{
    unsigned const many = 4000000000u;
    unsigned const most = 4294967295u;
    Totals totals(3, 0);
    for (char const* name : {"a.c", "b.c"}) {
        RowCounts row(totals, name, 2);
        row.add(many);
        row.add(0);
        EXPECT_EQ(row.total(), many);
        EXPECT_EQ(row.take(), (std::vector<U_String>{name, "4000000000", "0"}));
    }
    EXPECT_EQ(totals, (Totals{8000000000u, 0, 8000000000u}));
    EXPECT_EQ(ComplyTableRows::shownTotals(totals), (std::vector<unsigned>{most, 0, most}));

    RowCounts both(totals, "c.c", 2);
    both.add(many);
    both.add(many);
    EXPECT_EQ(both.total(), most);

    xantest::TempDir dir;
    {
        XMLFormat writer(dir.path());
        writer.sectionStart("Totals");
        ComplyTableRows::writeTotalRow(&writer, totals);
        writer.sectionEnd();
    }
    xantest::expectInOrder(xantest::readFile(dir.file(xantest::sectionFileName("Totals"))),
                           {">Total<", ">4294967295<", ">4000000000<", ">4294967295<"});
}

}  // namespace
