#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

// Maps each column of the metric matrix onto 0 to 1 between its smallest value and its largest,
// the largest being at least 0.0; a column spread by less than 1e-8 becomes all 1.0. Values read
// from files may be anything: no entry becomes a NaN. A row shorter than the first throws
// std::out_of_range.
void normaliseMetricColumns(std::vector<std::vector<double>>& matrix);

// Scores the entities whose metric rows the matrix holds (row r belongs to labels[r]): each
// entity's score is its value on the first principal component of the normalised columns, and
// enters scores with its label (moved there), equal scores in row order. lowestIsLarger tells
// whether the entity of the lowest score has the larger sum of squared raw metric values than that
// of the highest. Returns false, touching neither scores nor lowestIsLarger, when the matrix has no
// rows. The matrix is left normalised and overwritten by the analysis.
bool scoreMetricRows(std::vector<std::vector<double>>& matrix, std::vector<U_String> labels,
                     std::multimap<double, U_String>& scores, bool& lowestIsLarger);
