/*
 * Checks MessageCount's statistics. The cases cover how compareOnOffMess turns on and total counts
 * into state names, and how function density behaves with and without a recorded range. They also
 * cover which levels getNonZeroLevels reports, and how getTotals, getWorstFiles and getWorstGroups
 * add and rank counts that reach or pass 32 bits. The tables are process-wide and reached through
 * MessageCount's getters, so most cases filter out keys they did not add, or erase or restore
 * their own entries at the end.
 */
#include "reports/standard/MessageCount.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One row of the state table: the on count, whether the key is in the on counts at all, the total,
// and the state expected.
struct StateCase {
    unsigned on;
    bool onPresent;
    unsigned total;
    char const* state;
};

}  // namespace

TEST(CompareOnOffMess, TurnsOnAndTotalCountsIntoStates)
{
    // Worked through: a total of 0 gives Empty whatever the on count; with a total of 4, an on
    // count of 0 or none gives Off, 1 gives Partial, 4 gives On and 5 gives Count mismatch.
    StateCase const cases[] = {
        {0, false, 0, "Empty"},         {3, true, 0, "Empty"},
        {0, false, 4, "Off"},           {0, true, 4, "Off"},
        {1, true, 4, "Partial"},        {4, true, 4, "On"},
        {5, true, 4, "Count mismatch"},
    };
    for (StateCase const& c : cases) {
        SCOPED_TRACE(c.state);
        // "3 Old" is not in the totals and must come through unchanged; "1 G" must be overwritten
        // with the new state.
        std::map<U_String, U_String> states{{"3 Old", "kept"}, {"1 G", "replaced"}};
        std::map<U_String, unsigned> on;
        if (c.onPresent)
            on["1 G"] = c.on;
        // A key that is only in the on counts gets no state, as the expected map below shows.
        on["2 OnlyOn"] = 1;
        std::map<U_String, unsigned> const all{{"1 G", c.total}};
        MessageCount::compareOnOffMess(states, on, all);
        EXPECT_EQ(states, (std::map<U_String, U_String>{{"1 G", c.state}, {"3 Old", "kept"}}));
        // An absent key of the totals is entered in the on counts with 0.
        EXPECT_EQ(on.count("1 G"), 1u);
    }
}

TEST(MessageStatistics, AnUndefinedDensityIsZero)
{
    // A define without a recorded range divides by nothing.
    P_Define* const define = reinterpret_cast<P_Define*>(0x10);
    // Three messages and no location: the density comes out as 0.0.
    MessageCount::getFunctionMessages()[define] = 3;
    EXPECT_EQ(MessageCount::getFuncMessDensity(define), 0.0);
    // With the range {5, 10} the density is 3 / 10 = 0.3, so the division is by the second member
    // of the pair.
    MessageCount::getFunctionLocation()[define] = {5, 10};
    EXPECT_DOUBLE_EQ(MessageCount::getFuncMessDensity(define), 0.3);
    EXPECT_DOUBLE_EQ(MessageCount::getFuncMessTotal(define), 3.0);
    // Removes this define from both shared tables so later tests do not see it.
    MessageCount::getFunctionMessages().erase(define);
    MessageCount::getFunctionLocation().erase(define);
}

TEST(MessageStatistics, NonZeroLevelsIgnoreLevelsAboveTen)
{
    // Static arrays give the file keys addresses that last for the whole process.
    static char const fileA[] = "/p/a.c";
    static char const fileB[] = "/p/b.c";
    MessageCount::getFileToLevNum()[fileA][7] = 1;
    MessageCount::getFileToLevNum()[fileA][99] = 1;
    MessageCount::getFileToLevNum()[fileB][static_cast<unsigned>(-1)] = 1;
    MessageCount::getFileToLevNum()[fileB][10] = 2;
    MessageCount::getFileToLevNum()[fileB][3] = 2;
    // The 42 already in the vector stays at the front: levels are appended in ascending order, 99
    // and the wrapped -1 are dropped, and 10 is kept.
    std::vector<unsigned> levels{42};
    MessageCount::getNonZeroLevels(levels);
    EXPECT_EQ(levels, (std::vector<unsigned>{42, 3, 7, 10}));
}

TEST(MessageStatistics, WorstFilesKeepFirstSeenOrderForEqualTotals)
{
    // Addresses chosen so that address order is the reverse of first-seen order.
    static char const names[] = "/z/second\0/z/first";
    // "/z/second" is nine characters plus its terminator, so first starts at offset 10 in the same
    // array.
    char const* const second = names;
    char const* const first = names + 10;
    auto& byGroup = MessageCount::getFileToGrpNum();
    // first is entered before second, and each ends with a total of 2.
    byGroup[first]["(1) G"] = 2;
    byGroup[second]["(1) G"] = 1;
    byGroup[second]["(2) H"] = 1;
    std::multimap<unsigned, char const*> worst;
    MessageCount::getWorstFiles(worst);
    std::vector<char const*> order;
    // Only these two files count here: other tests may have left files in the shared table.
    for (auto const& entry : worst)
        if (entry.second == first || entry.second == second)
            order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<char const*>{first, second}));
}

TEST(MessageStatistics, TotalsAddMessageCountsWithoutWrapping)
{
    auto& totals = MessageCount::getGroupTotal();
    // Saved here and put back at the end, since getTotals reads this shared table.
    auto const saved = totals;
    struct Case {
        std::vector<int> counts;
        unsigned messages;
    } const cases[] = {
        {{2, 3}, 5u},
        {{2147483647, 2147483647}, 4294967294u},
        // Past what 32 bits hold: the most they can say.
        {{2147483647, 2147483647, 2}, 4294967295u},
        {{2147483647, 2147483647, 2147483647}, 4294967295u},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.messages);
        totals.clear();
        // Each count goes into its own group index, so the group count equals the number of
        // counts.
        for (std::size_t i = 0; i < c.counts.size(); ++i)
            totals[static_cast<int>(i)]["G"] = c.counts[i];
        // Preset to 9, so the checks show that getTotals overwrites its outputs rather than adding
        // to them.
        unsigned groups = 9;
        unsigned messages = 9;
        unsigned numbers = 9;
        MessageCount::getTotals(groups, messages, numbers);
        EXPECT_EQ(groups, c.counts.size());
        EXPECT_EQ(messages, c.messages);
    }
    totals = saved;
}

TEST(MessageStatistics, WorstListsRankTotalsPastThirtyTwoBitsAtTheTop)
{
    // Offsets follow the terminators: "/w/huge" ends at 8 and "/w/small" at 17.
    static char const names[] = "/w/huge\0/w/small\0/w/most";
    char const* const huge = names;
    char const* const small = names + 8;
    char const* const most = names + 17;
    auto& byGroup = MessageCount::getFileToGrpNum();
    // huge comes to 4294967295 + 2, past 32 bits; most comes to 4294967294 + 1, exactly the 32-bit
    // maximum.
    byGroup[huge]["(1) G"] = 4294967295u;
    byGroup[huge]["(2) H"] = 2;
    byGroup[small]["(1) G"] = 3;
    byGroup[most]["(1) G"] = 4294967294u;
    byGroup[most]["(2) H"] = 1;
    std::multimap<unsigned, char const*> files;
    MessageCount::getWorstFiles(files);
    std::vector<std::pair<unsigned, char const*>> ranked;
    for (auto const& entry : files)
        if (entry.second == huge || entry.second == small || entry.second == most)
            ranked.push_back(entry);
    // Past 32 bits a file ranks with the most a count says, before the files met after it.
    EXPECT_EQ(ranked, (std::vector<std::pair<unsigned, char const*>>{
                          {3u, small}, {4294967295u, huge}, {4294967295u, most}}));
    for (char const* file : {huge, small, most})
        byGroup.erase(file);

    auto& byLabel = MessageCount::getGrpToFileNum();
    // "(7) W huge" sums two maximums and 3, which is capped at 4294967295; "(7) W small" holds 7.
    byLabel["(7) W huge"][huge] = 4294967295u;
    byLabel["(7) W huge"][small] = 4294967295u;
    byLabel["(7) W huge"][most] = 3;
    byLabel["(7) W small"][small] = 7;
    // The entry already present stays, so results are added to the multimap and do not replace it.
    std::multimap<unsigned, U_String> groups{{5u, "kept"}};
    MessageCount::getWorstGroups(groups);
    std::vector<std::pair<unsigned, U_String>> rankedGroups;
    for (auto const& entry : groups)
        if (entry.second == "kept" || entry.second.rfind("(7) W ", 0) == 0)
            rankedGroups.push_back(entry);
    EXPECT_EQ(rankedGroups, (std::vector<std::pair<unsigned, U_String>>{
                                {5u, "kept"}, {7u, "(7) W small"}, {4294967295u, "(7) W huge"}}));
    byLabel.erase("(7) W huge");
    byLabel.erase("(7) W small");
}
