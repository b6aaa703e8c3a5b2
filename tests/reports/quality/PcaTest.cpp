/*
 * Checks doPca, which takes an option letter, a table of rows by metric columns and an eigenvalue
 * vector. On success it returns 1, appends the positive eigenvalues largest first and overwrites
 * the table's leading columns with each row's coordinates on the matching components. 'v' or 'V'
 * centres each column on its mean, 's' uses the raw values, and 'r' or 'R' divides each centred
 * column by the root of its sum of squares. The matrix holds sums of products and is not divided
 * by the row count. An unknown letter prints four lines and returns 0, a short row throws
 * std::out_of_range and a failed iteration throws PcaError; in each of these cases the eigenvalues
 * are left as they were.
 */
#include "reports/quality/Pca.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Table = std::vector<std::vector<double>>;

// Builds the exact text doPca prints for an unknown option: "Option: " and the letter as typed,
// then three fixed lines, four lines in all.
std::string const badOptionLines(char option)
{
    // Appended: g++ 12 takes the sum of a temporary and a literal for an out-of-bounds copy.
    std::string lines = "Option: ";
    lines += option;
    return lines.append(
        "\nFor option, please type R, V, or S\n(upper or lower case).\nExiting to system.\n");
}

// Compares two tables cell by cell within 1e-12. A failed ASSERT on sizes returns only from this
// helper, so the calling test goes on, but no cell past a short row is read.
void expectTableNear(Table const& actual, Table const& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "row " << i;
        for (std::size_t j = 0; j < actual[i].size(); ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], 1e-12) << "row " << i << " column " << j;
    }
}

TEST(Pca, UncorrelatedColumnsGiveTheLargerVarianceFirst)
{
    // Covariance diag(16, 4): the iteration leaves 16 before 4, and the component of 16 must come
    // first all the same.
    Table table{{2, 1}, {-2, 1}, {2, -1}, {-2, -1}};
    // The 7.5 already in the vector stays in front, which shows doPca appends to the vector rather
    // than replacing it.
    std::vector<double> eigenvalues{7.5};
    EXPECT_EQ(doPca('v', table, eigenvalues), 1);
    // The means are 0 and the two components are the column axes themselves, so the coordinates
    // equal the input.
    EXPECT_EQ(table, (Table{{2, 1}, {-2, 1}, {2, -1}, {-2, -1}}));
    EXPECT_EQ(eigenvalues, (std::vector<double>{7.5, 16, 4}));
}

TEST(Pca, ColumnsInAscendingVarianceMoveTheirEigenvectorsAlong)
{
    // The same axes with the columns swapped. Column 2 has sum of squares 16 and column 1 has 4,
    // so column 2's coordinates move to the first column; for example, row (1, 2) becomes (2, 1).
    Table table{{1, 2}, {-1, 2}, {1, -2}, {-1, -2}};
    std::vector<double> eigenvalues;
    EXPECT_EQ(doPca('V', table, eigenvalues), 1);
    EXPECT_EQ(table, (Table{{2, 1}, {2, -1}, {-2, 1}, {-2, -1}}));
    EXPECT_EQ(eigenvalues, (std::vector<double>{16, 4}));
}

TEST(Pca, PositiveComponentsAreCountedEvenBehindAZeroOne)
{
    // Column 2 is constant: its eigenvalue 0 comes last from the iteration, which once hid the
    // positive one before it.
    Table table{{1, 5}, {3, 5}};
    std::vector<double> eigenvalues;
    EXPECT_EQ(doPca('v', table, eigenvalues), 1);
    // Column 1 has mean 2 and becomes -1, 1, with eigenvalue 1 + 1 = 2. Only one eigenvalue is
    // positive, so only one column is overwritten, and column 2 keeps its raw, uncentred 5.
    EXPECT_EQ(table, (Table{{-1, 5}, {1, 5}}));
    EXPECT_EQ(eigenvalues, (std::vector<double>{2}));
}

TEST(Pca, OneMetricIsCentredOnItsMean)
{
    // The mean 3 gives deviations -2, -1 and 3, whose squares sum to 4 + 1 + 9 = 14: a plain sum,
    // not divided by the three rows.
    Table table{{1}, {2}, {6}};
    std::vector<double> eigenvalues;
    EXPECT_EQ(doPca('v', table, eigenvalues), 1);
    EXPECT_EQ(table, (Table{{-2}, {-1}, {3}}));
    EXPECT_EQ(eigenvalues, (std::vector<double>{14}));
}

TEST(Pca, NoPositiveEigenvalueLeavesTheTableAlone)
{
    struct Case {
        char const* name;
        char option;
        Table table;
    };
    Case const cases[] = {
        {"constant columns", 'v', {{3, 3, 0}, {3, 3, 0}, {3, 3, 0}}},
        {"one row", 'V', {{5, 7}}},
        {"no columns", 'v', {{}, {}}},
        {"no rows", 'v', {}},
        {"sums of zeros", 's', {{0, 0}, {0, 0}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Table table = c.table;
        // The 1.5 shows that when no eigenvalue is positive the vector is not even cleared, while
        // the result is still 1.
        std::vector<double> eigenvalues{1.5};
        EXPECT_EQ(doPca(c.option, table, eigenvalues), 1);
        EXPECT_EQ(table, c.table);
        EXPECT_EQ(eigenvalues, (std::vector<double>{1.5}));
    }
}

TEST(Pca, SumsOfSquaresUseTheRawValues)
{
    // With raw products the column sums of squares are 1 and 4 and the cross sum is 0. That gives
    // eigenvalues 4 and 1, and row (1, 0) lands at (0, 1) with no centring.
    Table table{{1, 0}, {0, 2}};
    std::vector<double> eigenvalues;
    EXPECT_EQ(doPca('s', table, eigenvalues), 1);
    EXPECT_EQ(table, (Table{{0, 1}, {2, 0}}));
    EXPECT_EQ(eigenvalues, (std::vector<double>{4, 1}));
}

TEST(Pca, CorrelationTakesAConstantColumnAsUnitVariance)
{
    // Column 2 standardises to zeros yet keeps its 1 on the diagonal: two equal eigenvalues 1, in
    // column order, so component 1 is column 2's.
    for (char option : {'r', 'R'}) {
        SCOPED_TRACE(option);
        // Column 1's deviations -1 and 1 are divided by sqrt(2), the root of their sum of squares,
        // so they appear as -x and x in the second output column.
        Table table{{1, 7}, {3, 7}};
        std::vector<double> eigenvalues;
        EXPECT_EQ(doPca(option, table, eigenvalues), 1);
        double const x = 1.0 / std::sqrt(2.0);
        expectTableNear(table, {{0, -x}, {0, x}});
        EXPECT_EQ(eigenvalues, (std::vector<double>{1, 1}));
    }
}

TEST(Pca, CorrelatedColumnsShareOneComponent)
{
    Table table{{1, 2}, {2, 4}, {3, 6}};
    Table upper = table;
    std::vector<double> eigenvalues;
    std::vector<double> upperValues;
    EXPECT_EQ(doPca('r', table, eigenvalues), 1);
    EXPECT_EQ(doPca('R', upper, upperValues), 1);
    // The upper and lower case letters must give identical tables and identical eigenvalues.
    EXPECT_EQ(table, upper);
    EXPECT_EQ(eigenvalues, upperValues);
    ASSERT_FALSE(eigenvalues.empty());
    // Both columns standardise alike, so the correlation matrix is all ones, with eigenvalues 2
    // and 0; only the 2 is reported.
    EXPECT_NEAR(eigenvalues[0], 2.0, 1e-12);
    // Standardised values -1/sqrt(2), 0, 1/sqrt(2) in both columns: on the component (1, 1)/sqrt(2)
    // the rows lie at -+1, 0, +-1.
    EXPECT_NEAR(std::fabs(table[0][0]), 1.0, 1e-12);
    EXPECT_NEAR(table[1][0], 0.0, 1e-12);
    EXPECT_NEAR(table[2][0], -table[0][0], 1e-12);
}

TEST(Pca, ComponentsComeInDescendingOrderOfVariance)
{
    // A table whose components need rotations: each component's sum of squared coordinates is its
    // eigenvalue, the eigenvalues sum to the total variance and come largest first.
    Table const input{{4, 2, 0.6, 1},      {4.2, 2.1, 0.59, 3}, {3.9, 2.0, 0.58, 0},
                      {4.3, 2.1, 0.62, 2}, {4.1, 2.2, 0.63, 7}, {1, 5, 2, 2}};
    Table table = input;
    std::vector<double> eigenvalues;
    EXPECT_EQ(doPca('v', table, eigenvalues), 1);
    // All four eigenvalues are positive here, so every column is overwritten and the trace check
    // below can hold.
    ASSERT_EQ(eigenvalues.size(), 4u);
    // This is the total variance as doPca measures it: for each column, the sum of squared
    // deviations from the mean, not divided by the six rows.
    double trace = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        double mean = 0;
        for (auto const& row : input)
            mean += row[j];
        mean /= input.size();
        for (auto const& row : input)
            trace += (row[j] - mean) * (row[j] - mean);
    }
    double sum = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        if (c > 0) {
            EXPECT_GE(eigenvalues[c - 1], eigenvalues[c]);
        }
        double squares = 0;
        for (auto const& row : table)
            squares += row[c] * row[c];
        // Each component's coordinates square-sum to its eigenvalue.
        EXPECT_NEAR(squares, eigenvalues[c], 1e-9);
        sum += eigenvalues[c];
    }
    EXPECT_NEAR(sum, trace, 1e-9);
}

TEST(Pca, UnknownOptionPrintsFourLinesAndChangesNothing)
{
    // Letters outside r, v and s in either case, here x, T and Q, print the message and return 0.
    for (char option : {'x', 'T', 'Q'}) {
        SCOPED_TRACE(option);
        Table table{{2, 1}, {-2, 1}};
        std::vector<double> eigenvalues{3};
        testing::internal::CaptureStdout();
        int const result = doPca(option, table, eigenvalues);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), badOptionLines(option));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(table, (Table{{2, 1}, {-2, 1}}));
        EXPECT_EQ(eigenvalues, (std::vector<double>{3}));
    }
}

TEST(Pca, ARowShorterThanTheFirstIsOutOfRange)
{
    // Row 2 has one cell where the first row has two. The throw comes before any cell or the
    // eigenvalues change.
    Table table{{1, 2}, {3}};
    std::vector<double> eigenvalues;
    EXPECT_THROW(doPca('v', table, eigenvalues), std::out_of_range);
    EXPECT_EQ(table, (Table{{1, 2}, {3}}));
    EXPECT_TRUE(eigenvalues.empty());
}

TEST(Pca, NoConvergenceIsAnErrorWithItsMessage)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN keeps the eigenvalue iteration from converging, and the error carries the fixed
    // message checked below.
    Table table{{nan, 1}, {2, 3}};
    std::vector<double> eigenvalues;
    try {
        doPca('v', table, eigenvalues);
        FAIL() << "no error";
    } catch (PcaError const& error) {
        EXPECT_STREQ(error.what(), "No convergence in TLQI.");
    }
    EXPECT_TRUE(eigenvalues.empty());
    // Only row 2 is compared, because row 1 holds a NaN, which never compares equal; row 2 must
    // still be the input.
    EXPECT_EQ(table[1], (std::vector<double>{2, 3}));
}

}  // namespace
