#include "reports/quality/QualityScoring.h"

#include "reports/quality/Pca.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

void normaliseMetricColumns(std::vector<std::vector<double>>& matrix)
{
    if (matrix.empty()) {
        return;
    }
    std::size_t const columns = matrix.front().size();
    for (std::size_t j = 0; j < columns; ++j) {
        // The maximum starts at 0.0: a column of negative values is scaled as if 0.0 were its
        // largest, which reports have always done.
        double maximum = 0.0;
        double minimum = std::numeric_limits<double>::max();
        for (std::vector<double> const& row : matrix) {
            double const value = row.at(j);
            if (value > maximum) {
                maximum = value;
            }
            if (value < minimum) {
                minimum = value;
            }
        }
        double const range = maximum - minimum;
        if (range < 1e-8) {
            for (std::vector<double>& row : matrix) {
                row.at(j) = 1.0;
            }
            continue;
        }
        // Far-apart values overflow the range; halved, no finite pair does.
        bool const halve = !std::isfinite(range);
        for (std::vector<double>& row : matrix) {
            double& entry = row.at(j);
            double const value = entry;
            double scaled = halve ? (value / 2 - minimum / 2) / (maximum / 2 - minimum / 2)
                                  : (value - minimum) / range;
            // A NaN or an infinity among the values must not make a NaN score: the score map
            // cannot order one. Such a value goes to the end of the scale it stands at.
            if (std::isnan(scaled)) {
                scaled = value >= maximum ? 1.0 : 0.0;
            }
            entry = scaled;
        }
    }
}

bool scoreMetricRows(std::vector<std::vector<double>>& matrix, std::vector<U_String> labels,
                     std::multimap<double, U_String>& scores, bool& lowestIsLarger)
{
    if (matrix.empty()) {
        return false;
    }
    // Only the two ends of the scale need the raw values, and only their sums of squares: keep
    // those instead of a copy of a matrix that may have millions of rows.
    std::vector<double> rawSquares;
    rawSquares.reserve(matrix.size());
    for (std::vector<double> const& row : matrix) {
        double sum = 0.0;
        for (double const value : row) {
            sum += value * value;
        }
        rawSquares.push_back(sum);
    }

    normaliseMetricColumns(matrix);
    std::vector<double> eigenvalues;
    doPca('v', matrix, eigenvalues);

    // The ends are found by row, not by label: two entities may share a label, and the values of
    // one must not stand for the other. Equal scores keep row order in the map, so its first entry
    // is the first row of the lowest score and its last the last row of the highest.
    std::size_t lowest = 0;
    std::size_t highest = 0;
    for (std::size_t r = 0; r < matrix.size(); ++r) {
        double const score = matrix[r].at(0);
        scores.emplace(score, std::move(labels.at(r)));
        if (score < matrix[lowest].at(0)) {
            lowest = r;
        }
        if (score >= matrix[highest].at(0)) {
            highest = r;
        }
    }
    lowestIsLarger = rawSquares.at(lowest) > rawSquares.at(highest);
    return true;
}
