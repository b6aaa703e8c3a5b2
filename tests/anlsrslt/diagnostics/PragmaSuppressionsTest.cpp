#include <gtest/gtest.h>

#include <climits>
#include "DiagnosticsTestSupport.h"

#include "M_PragmaSuppressions.h"

using namespace diagtest;

namespace {

class PragmaSuppressions : public ::testing::Test {
protected:
    // Entries as text: individual numbers, then ranges, each with its stretches as from-to lines
    // of the innermost level ("-" for an open end).
    std::string describe() const { return describe(reg); }

    static std::string describe(M_PragmaSuppressions const& registry)
    {
        auto stretches = [](M_LocRanges const& ranges) {
            std::string text;
            for (M_LocRange const& r : ranges) {
                text += '[';
                text += std::to_string(r.m_from.front().getLine());
                text += '-';
                if (!r.m_to.empty())
                    text += std::to_string(r.m_to.front().getLine());
                text += ']';
            }
            return text;
        };
        std::string text;
        for (M_MessageOff const& e : registry.data().m_individual)
            text += std::to_string(e.m_number) + stretches(e.m_locRanges) + " ";
        for (M_MessageRangeOff const& e : registry.data().m_ranges)
            text += std::to_string(e.m_from) + ".." + std::to_string(e.m_to) +
                    stretches(e.m_locRanges) + " ";
        // "all" always comes last, even with no stretches, so a register holding nothing reads
        // just "all".
        return text + "all" + stretches(registry.data().m_all);
    }

    GlobalCommandLine global;
    U_Filename const source = makeFilename("/src/main.c");
    U_Filename const header = makeFilename("/src/h.h");
    M_PragmaSuppressions reg;
};

}  // namespace

TEST_F(PragmaSuppressions, EmptyRegisterSuppressesNothing)
{
    EXPECT_FALSE(reg.isMessageSuppressed(5, at(source, 1, 0)));
    EXPECT_FALSE(PragmaSuppressHandler::isSuppressed(at(source, 1, 0), 5));
    EXPECT_FALSE(M_getPragmaSuppressions().data().anySuppressions());
}

TEST_F(PragmaSuppressions, OpenAndClosedStretches)
{
    reg.updateMsgSuppression(5, at(source, 10, 0), true);
    reg.updateMsgSuppression(6, at(source, 10, 0), true);
    reg.updateMsgSuppression(6, at(source, 20, 0), false);
    struct Case {
        char const* name;
        int number;
        U_Location location;
        bool suppressed;
    } const cases[] = {
        {"open, at start", 5, at(source, 10, 7), true},
        {"open, later", 5, at(source, 900, 0), true},
        {"open, before", 5, at(source, 9, 99), false},
        {"header included inside", 5, U_Location(at(source, 12, 0), header, 1, 0), true},
        {"closed, first line", 6, at(source, 10, 0), true},
        {"closed, last line", 6, at(source, 20, 9), true},
        {"closed, after", 6, at(source, 21, 0), false},
        {"other number", 7, at(source, 15, 0), false},
        {"unset location", 5, U_Location(), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reg.isMessageSuppressed(c.number, c.location), c.suppressed);
    }
}

TEST_F(PragmaSuppressions, StretchInsideAHeaderComparesHeaderLines)
{
    U_Location const firstInclusion(at(source, 5, 0), header, 50, 0);
    reg.updateAllSuppression(firstInclusion, true);
    EXPECT_FALSE(reg.isMessageSuppressed(1, U_Location(at(source, 10, 0), header, 20, 0)));
    EXPECT_TRUE(reg.isMessageSuppressed(1, U_Location(at(source, 10, 0), header, 60, 0)));
    // Main-file levels in different files end the comparison at once.
    EXPECT_TRUE(reg.isMessageSuppressed(1, at(makeFilename("/src/other.c"), 1, 0)));
}

TEST_F(PragmaSuppressions, IndividualEntryDecidesAlone)
{
    reg.updateAllSuppression(at(source, 1, 0), true);
    reg.updateMsgSuppression(5, at(source, 3, 0), false);
    EXPECT_FALSE(reg.isMessageSuppressed(5, at(source, 4, 0)));
    EXPECT_TRUE(reg.isMessageSuppressed(5, at(source, 2, 0)));
    EXPECT_TRUE(reg.isMessageSuppressed(6, at(source, 4, 0)));
}

TEST_F(PragmaSuppressions, SwitchingOnAndOff)
{
    reg.updateAllSuppression(at(source, 1, 0), true);
    reg.updateAllSuppression(at(source, 2, 0), true);
    reg.updateAllSuppression(at(source, 3, 0), false);
    reg.updateAllSuppression(at(source, 4, 0), false);
    EXPECT_EQ(describe(), "all[1-3]");
}

TEST_F(PragmaSuppressions, MessageInsideARangeSplitsIt)
{
    struct Case {
        int from, to, number;
        char const* entries;
    } const cases[] = {
        {100, 200, 150, "150[1-2] 100..149[1-] 151..200[1-] all"},
        {100, 200, 100, "100[1-2] 101..200[1-] all"},
        {100, 101, 100, "100[1-2] 101[1-] all"},
        {INT_MIN, INT_MIN + 1, INT_MIN, "-2147483648[1-2] -2147483647[1-] all"},
        {INT_MAX - 1, INT_MAX, INT_MAX, "2147483646[1-] 2147483647[1-2] all"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.entries);
        M_PragmaSuppressions fresh;
        fresh.updateRangeSuppression(c.from, c.to, at(source, 1, 0), true);
        fresh.updateMsgSuppression(c.number, at(source, 2, 0), false);
        EXPECT_EQ(describe(fresh), c.entries);
    }
}

TEST_F(PragmaSuppressions, NewMessageEntryStartsFromTheAllStretches)
{
    reg.updateAllSuppression(at(source, 1, 0), true);
    reg.updateMsgSuppression(7, at(source, 5, 0), false);
    EXPECT_EQ(describe(), "7[1-5] all[1-]");
}

TEST_F(PragmaSuppressions, RangeUpdateSplitsAndFillsGaps)
{
    reg.updateMsgSuppression(15, at(source, 1, 0), true);
    reg.updateRangeSuppression(18, 30, at(source, 2, 0), true);
    reg.updateRangeSuppression(10, 20, at(source, 3, 0), false);
    EXPECT_EQ(describe(), "15[1-3] 10..14 16..17 18..20[2-3] 21..30[2-] all");
}

TEST_F(PragmaSuppressions, RangeUpdateAroundAnIndividualEntry)
{
    reg.updateMsgSuppression(19, at(source, 1, 0), true);
    reg.updateRangeSuppression(10, 20, at(source, 2, 0), true);
    EXPECT_EQ(describe(), "19[1-] 20[2-] 10..18[2-] all");
}

TEST_F(PragmaSuppressions, AddRangeKeepsTheInvariants)
{
    M_PragmaSuppressions::Data data;
    // A reversed range is refused and stores nothing. A one-number range also returns false but is
    // stored as an individual entry. Ranges stay sorted by m_from, so 1..3 goes in front of
    // 10..12, and 4, which lies between them, is found in no range.
    EXPECT_FALSE(data.addRange(M_MessageRangeOff{5, 4, {}}));
    EXPECT_FALSE(data.anySuppressions());
    EXPECT_FALSE(data.addRange(M_MessageRangeOff{5, 5, {}}));
    EXPECT_TRUE(data.findIndividual(5) != data.m_individual.end());
    EXPECT_TRUE(data.addRange(M_MessageRangeOff{10, 12, {}}));
    EXPECT_TRUE(data.addRange(M_MessageRangeOff{1, 3, {}}));
    EXPECT_EQ(data.m_ranges.front().m_from, 1);
    EXPECT_TRUE(data.findInRange(11) != data.m_ranges.end());
    EXPECT_TRUE(data.findInRange(4) == data.m_ranges.end());
}

TEST_F(PragmaSuppressions, RangeUpdateAtTheEndsOfTheIntRange)
{
    reg.updateMsgSuppression(INT_MIN, at(source, 1, 0), true);
    reg.updateMsgSuppression(INT_MAX, at(source, 1, 0), true);
    reg.updateRangeSuppression(INT_MIN, INT_MAX, at(source, 2, 0), true);
    EXPECT_TRUE(reg.isMessageSuppressed(0, at(source, 3, 0)));
    EXPECT_FALSE(reg.isMessageSuppressed(0, at(source, 1, 0)));
    EXPECT_TRUE(reg.isMessageSuppressed(INT_MIN, at(source, 1, 0)));
}

// A reversed range once split the entries it "overlapped" into overlapping pieces, after which
// numbers of one former range answered differently.
TEST_F(PragmaSuppressions, ReversedRangeChangesNothing)
{
    reg.updateRangeSuppression(1, 20, at(source, 4, 0), true);
    std::string const before = describe();
    reg.updateRangeSuppression(20, 1, at(source, 5, 0), false);
    EXPECT_EQ(describe(), before);
    reg.updateMsgSuppression(1, at(source, 6, 0), false);
    reg.updateRangeSuppression(10, 20, at(header, 1, 0), false);
    EXPECT_EQ(describe(), "1[4-6] 2..9[4-] 10..20[4-1] all");
    EXPECT_TRUE(reg.isMessageSuppressed(19, at(source, 10, 0)));
    EXPECT_TRUE(reg.isMessageSuppressed(20, at(source, 10, 0)));

    M_PragmaSuppressions empty;
    empty.updateRangeSuppression(7, 3, at(source, 1, 0), true);
    EXPECT_FALSE(empty.data().anySuppressions());
    EXPECT_FALSE(empty.isMessageSuppressed(5, at(source, 2, 0)));
}
