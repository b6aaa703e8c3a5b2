#pragma once

#include "foundation/U_Exception.h"
#include "foundation/U_String.h"

#include <vector>

// The principal component analysis could not finish: its work storage could not be had, or the
// eigenvalue iteration did not converge. The run ends with status 1 once its outputs are closed;
// the driver prints "Run-time error:", what() and "Exiting to system." on standard error.
class PcaError : public U_Exception {
public:
    explicit PcaError(U_String message);
    ~PcaError() override;

    char const* what() const noexcept override;

private:
    U_String m_message;
};

// Principal component analysis of a table whose rows are entities and whose columns are metrics.
// option: 'R'/'r' correlation, 'V'/'v' covariance, 'S'/'s' sums of squares and cross-products.
// Replaces entries 0..k-1 of every row with the row's coordinates on the k components of positive
// eigenvalue, largest first, and appends those eigenvalues to eigenvalues in the same order.
// Returns 1, or 0 (after four lines on standard output) for any other option letter. A row shorter
// than the first throws std::out_of_range before anything changes; failure throws PcaError.
int doPca(char option, std::vector<std::vector<double>>& table, std::vector<double>& eigenvalues);
