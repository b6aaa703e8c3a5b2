/*
 * Checks how a table of metric values, one row per entity and one column per metric, becomes
 * quality scores. normaliseMetricColumns rescales each column in place. scoreMetricRows fills a
 * multimap from score to label and sets a bool out-parameter, which the cases expect to be true
 * only when the squares of the lowest-scored row exceed those of the highest-scored one. The
 * helpers flatten a multimap in its iteration order and pull one column out, so a whole result
 * compares in a single EXPECT_EQ, which for doubles is exact.
 */
#include "reports/quality/QualityScoring.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::vector<double>>;
using Scores = std::multimap<double, U_String>;
using Entries = std::vector<std::pair<double, U_String>>;

// Multimap order is ascending score, with equal scores in insertion order, which the tie cases
// rely on.
Entries entries(Scores const& scores)
{
    return Entries(scores.begin(), scores.end());
}

// at() makes a row too short for column j throw std::out_of_range instead of reading past its end.
std::vector<double> column(Table const& table, std::size_t j)
{
    std::vector<double> values;
    for (auto const& row : table)
        values.push_back(row.at(j));
    return values;
}

// The cases map each column linearly from its minimum to 0 and its maximum to 1, so 4 in {2, 4,
// 10} gives (4 - 2) / (10 - 2) = 0.25. An all-negative column tops out at 0.0, so -2 in {-4, -2}
// gives 2 / 4 = 0.5. A spread under 1e-8, or a single row, gives all 1.0.
TEST(Normalise, MapsEachColumnBetweenItsEnds)
{
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const big = std::numeric_limits<double>::max();
    struct Case {
        char const* name;
        std::vector<double> values;
        std::vector<double> expected;
    };
    Case const cases[] = {
        {"spread", {2, 4, 10}, {0.0, 0.25, 1.0}},
        {"all negative, against 0.0", {-4, -2}, {0.0, 0.5}},
        {"constant", {3, 3, 3}, {1.0, 1.0, 1.0}},
        {"zeros", {0, 0}, {1.0, 1.0}},
        {"spread below 1e-8", {5, 5 + 5e-9}, {1.0, 1.0}},
        {"one row", {7}, {1.0}},
        {"range overflows", {-big, 0, big}, {0.0, 0.5, 1.0}},
        {"infinity", {1, inf}, {0.0, 1.0}},
        {"NaN", {nan, 2, 4}, {0.0, 0.0, 1.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        for (double v : c.values)
            table.push_back({v, 1.0 * table.size()});
        normaliseMetricColumns(table);
        EXPECT_EQ(column(table, 0), c.expected);
    }
}

TEST(Normalise, ARowShorterThanTheFirstIsOutOfRange)
{
    // Row {3} has no column 1, which the first row has, so normalising that column reaches past
    // its end.
    Table table{{1, 2}, {3}};
    EXPECT_THROW(normaliseMetricColumns(table), std::out_of_range);
}

TEST(Scoring, NoRowsGiveNoScores)
{
    Table table;
    Scores scores;
    bool flag = true;
    // With no rows the call returns false, adds no scores and leaves the flag unwritten.
    EXPECT_FALSE(scoreMetricRows(table, {}, scores, flag));
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(flag);
}

TEST(Scoring, OneEntityScoresOne)
{
    Table table{{3, 0, 12}};
    Scores scores;
    bool flag = true;
    EXPECT_TRUE(scoreMetricRows(table, {"f [a.c]"}, scores, flag));
    EXPECT_EQ(entries(scores), (Entries{{1.0, "f [a.c]"}}));
    EXPECT_FALSE(flag);
}

// The labels of every function of a project move into the scores rather than being copied.
TEST(Scoring, MovesTheLabelsIntoTheScores)
{
    Table table{{1}, {2}};
    std::vector<U_String> labels = {U_String(100, 'a'), U_String(100, 'b')};
    // The pointers are taken before the move, so finding the same buffers in the multimap
    // afterwards shows the strings were moved rather than copied.
    char const* const texts[] = {labels[0].data(), labels[1].data()};
    Scores scores;
    bool flag = false;
    EXPECT_TRUE(scoreMetricRows(table, std::move(labels), scores, flag));
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores.begin()->second.data(), texts[0]);
    EXPECT_EQ(scores.rbegin()->second.data(), texts[1]);
}

TEST(Scoring, ConstantColumnsKeepEntityOrderAndCompareFirstAndLast)
{
    for (bool firstLarger : {false, true}) {
        SCOPED_TRACE(firstLarger);
        // The raw rows differ though every column is constant after scaling: only the first and
        // the last row's squares count.
        Table table{{4, 4}, {4, 4}, {4, 4}};
        // A change of 5e-9 stays under the 1e-8 spread, so every column still scales to 1.0 and
        // all three rows score 1.0 in entity order. The changed row's squares are the smaller, so
        // the first row's exceed the last's only when row 2 is the changed one. The flag starts
        // opposite to its expected value, so the call must write it.
        table[firstLarger ? 2 : 0] = {4, 4 - 5e-9};
        Scores scores;
        bool flag = !firstLarger;
        EXPECT_TRUE(scoreMetricRows(table, {"a", "b", "c"}, scores, flag));
        EXPECT_EQ(entries(scores), (Entries{{1.0, "a"}, {1.0, "b"}, {1.0, "c"}}));
        EXPECT_EQ(flag, firstLarger);
    }
}

TEST(Scoring, OneMetricOrdersByItsValues)
{
    Table table{{6}, {1}, {2}};
    Scores scores;
    bool flag = true;
    EXPECT_TRUE(scoreMetricRows(table, {"six", "one", "two"}, scores, flag));
    // Normalised 1, 0, 0.2, centred on 0.4.
    Entries const got = entries(scores);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].second, "one");
    EXPECT_EQ(got[1].second, "two");
    EXPECT_EQ(got[2].second, "six");
    // The tolerance is there because differences such as 0.2 - 0.4 need not be exact in binary.
    EXPECT_NEAR(got[0].first, -0.4, 1e-15);
    EXPECT_NEAR(got[1].first, -0.2, 1e-15);
    EXPECT_NEAR(got[2].first, 0.6, 1e-15);
    EXPECT_FALSE(flag);
}

TEST(Scoring, TheFirstComponentIsTheOneOfMostVariance)
{
    // After scaling, column 1 (0 1 0 1 0) varies more than column 2 (0 to 40 in even steps) and
    // the two are uncorrelated: the scores follow column 1, whose eigenvalue the iteration leaves
    // first, not column 2's, which it leaves last.
    Table table{{0, 0}, {1, 10}, {0, 20}, {1, 30}, {0, 40}};
    Scores scores;
    bool flag = true;
    EXPECT_TRUE(scoreMetricRows(table, {"a", "b", "c", "d", "e"}, scores, flag));
    std::vector<U_String> order;
    for (auto const& [score, label] : scores)
        order.push_back(label);
    // Column 1 scales to 0 1 0 1 0 with mean 0.4, so a, c and e score -0.4 and b and d score 0.6,
    // with each tie in entity order.
    EXPECT_EQ(order, (std::vector<U_String>{"a", "c", "e", "b", "d"}));
    EXPECT_DOUBLE_EQ(scores.begin()->first, -0.4);
    EXPECT_DOUBLE_EQ(scores.rbegin()->first, 0.6);
    EXPECT_FALSE(flag);
}

TEST(Scoring, EqualScoresKeepEntityOrder)
{
    // Rows of 1 and 5 scale to 0 and 1 with mean 0.5, so p and s tie at -0.5 and q and r tie at
    // 0.5, each pair in entity order.
    Table table{{1}, {5}, {5}, {1}};
    Scores scores;
    bool flag = true;
    EXPECT_TRUE(scoreMetricRows(table, {"p", "q", "r", "s"}, scores, flag));
    std::vector<U_String> order;
    for (auto const& [score, label] : scores)
        order.push_back(label);
    EXPECT_EQ(order, (std::vector<U_String>{"p", "s", "q", "r"}));
    EXPECT_FALSE(flag);
}

TEST(Scoring, EqualLabelsUseTheirOwnRows)
{
    // Both entities are "x.c". Looked up by label, both ends would be the first row and the
    // flag false; the lowest score is the row -10, whose square is the larger.
    Table table{{-10}, {0}};
    Scores scores;
    bool flag = false;
    EXPECT_TRUE(scoreMetricRows(table, {"x.c", "x.c"}, scores, flag));
    EXPECT_EQ(scores.size(), 2u);
    EXPECT_TRUE(flag);
}

TEST(Scoring, AnEmptyRowHasNoScore)
{
    // Rows with no columns make scoring throw std::out_of_range instead of producing scores.
    Table table{{}, {}};
    Scores scores;
    bool flag = false;
    EXPECT_THROW(scoreMetricRows(table, {"a", "b"}, scores, flag), std::out_of_range);
}

}  // namespace
