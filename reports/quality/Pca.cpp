#include "reports/quality/Pca.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

// This file is compiled without floating-point contraction: the scores are truncated to whole
// percentages, and a fused multiply-add moves last bits far enough to shift an entity across a
// quality band. The operation order of the reduction and the iteration is kept as written.

PcaError::PcaError(U_String message) : m_message(std::move(message)) {}

PcaError::~PcaError() = default;

char const* PcaError::what() const noexcept
{
    return m_message.c_str();
}

namespace {

// A work matrix addressed from 1 in both dimensions, in one block of doubles, so that a table of
// millions of rows costs one allocation, not one per row.
class WorkMatrix {
public:
    WorkMatrix(std::size_t rows, std::size_t cols) : m_cols(cols)
    {
        if (cols != 0 && rows > std::numeric_limits<std::size_t>::max() / sizeof(double) / cols) {
            throw PcaError("Allocation failure 1 in matrix().");
        }
        try {
            m_block.resize(rows * cols);
        } catch (std::bad_alloc const&) {
            throw PcaError("Allocation failure 2 in matrix().");
        } catch (std::length_error const&) {
            throw PcaError("Allocation failure 2 in matrix().");
        }
    }

    double& operator()(std::size_t i, std::size_t j) { return m_block[(i - 1) * m_cols + (j - 1)]; }

private:
    std::size_t m_cols;
    std::vector<double> m_block;
};

// A work vector addressed from 1.
class WorkVector {
public:
    explicit WorkVector(std::size_t size)
    {
        try {
            m_data.resize(size + 1);
        } catch (std::bad_alloc const&) {
            throw PcaError("Allocation failure in vector().");
        } catch (std::length_error const&) {
            throw PcaError("Allocation failure in vector().");
        }
    }

    double& operator[](std::size_t i) { return m_data[i]; }

private:
    std::vector<double> m_data;
};

void columnMeans(std::size_t n, std::size_t m, WorkMatrix& data, WorkVector& mean)
{
    for (std::size_t j = 1; j <= m; ++j) {
        mean[j] = 0.0;
        for (std::size_t i = 1; i <= n; ++i) {
            mean[j] += data(i, j);
        }
        mean[j] /= static_cast<double>(n);
    }
}

void correlationMatrix(std::size_t n, std::size_t m, WorkMatrix& data, WorkMatrix& symmat)
{
    WorkVector mean(m);
    WorkVector stddev(m);
    double const eps = 0.005;

    columnMeans(n, m, data, mean);
    for (std::size_t j = 1; j <= m; ++j) {
        stddev[j] = 0.0;
        for (std::size_t i = 1; i <= n; ++i) {
            stddev[j] += (data(i, j) - mean[j]) * (data(i, j) - mean[j]);
        }
        stddev[j] /= static_cast<double>(n);
        stddev[j] = std::sqrt(stddev[j]);
        // A constant column would divide by zero; it is left unscaled and so centres to zeros.
        if (stddev[j] <= eps) {
            stddev[j] = 1.0;
        }
    }
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            data(i, j) -= mean[j];
            data(i, j) /= std::sqrt(static_cast<double>(n)) * stddev[j];
        }
    }
    for (std::size_t j1 = 1; j1 <= m; ++j1) {
        symmat(j1, j1) = 1.0;
        for (std::size_t j2 = j1 + 1; j2 <= m; ++j2) {
            symmat(j1, j2) = 0.0;
            for (std::size_t i = 1; i <= n; ++i) {
                symmat(j1, j2) += data(i, j1) * data(i, j2);
            }
            symmat(j2, j1) = symmat(j1, j2);
        }
    }
}

void crossProducts(std::size_t n, std::size_t m, WorkMatrix& data, WorkMatrix& symmat)
{
    for (std::size_t j1 = 1; j1 <= m; ++j1) {
        for (std::size_t j2 = j1; j2 <= m; ++j2) {
            symmat(j1, j2) = 0.0;
            for (std::size_t i = 1; i <= n; ++i) {
                symmat(j1, j2) += data(i, j1) * data(i, j2);
            }
            symmat(j2, j1) = symmat(j1, j2);
        }
    }
}

void covarianceMatrix(std::size_t n, std::size_t m, WorkMatrix& data, WorkMatrix& symmat)
{
    WorkVector mean(m);
    columnMeans(n, m, data, mean);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            data(i, j) -= mean[j];
        }
    }
    // Not divided by n: the components and their order do not change, only the eigenvalues' scale.
    crossProducts(n, m, data, symmat);
}

// Householder reduction of the symmetric matrix a to tridiagonal form: d the diagonal, e the
// sub-diagonal in e[2..n], a the accumulated orthogonal transformation.
void tridiagonalise(WorkMatrix& a, std::size_t n, WorkVector& d, WorkVector& e)
{
    for (std::size_t i = n; i >= 2; --i) {
        std::size_t const l = i - 1;
        double h = 0.0;
        double scale = 0.0;
        if (l > 1) {
            for (std::size_t k = 1; k <= l; ++k) {
                scale += std::fabs(a(i, k));
            }
            if (scale == 0.0) {
                e[i] = a(i, l);
            } else {
                for (std::size_t k = 1; k <= l; ++k) {
                    a(i, k) /= scale;
                    h += a(i, k) * a(i, k);
                }
                double f = a(i, l);
                double g = f > 0 ? -std::sqrt(h) : std::sqrt(h);
                e[i] = scale * g;
                h -= f * g;
                a(i, l) = f - g;
                f = 0.0;
                for (std::size_t j = 1; j <= l; ++j) {
                    a(j, i) = a(i, j) / h;
                    g = 0.0;
                    for (std::size_t k = 1; k <= j; ++k) {
                        g += a(j, k) * a(i, k);
                    }
                    for (std::size_t k = j + 1; k <= l; ++k) {
                        g += a(k, j) * a(i, k);
                    }
                    e[j] = g / h;
                    f += e[j] * a(i, j);
                }
                double const hh = f / (h + h);
                for (std::size_t j = 1; j <= l; ++j) {
                    f = a(i, j);
                    e[j] = g = e[j] - hh * f;
                    for (std::size_t k = 1; k <= j; ++k) {
                        a(j, k) -= (f * e[k] + g * a(i, k));
                    }
                }
            }
        } else {
            e[i] = a(i, l);
        }
        d[i] = h;
    }
    d[1] = 0.0;
    e[1] = 0.0;
    for (std::size_t i = 1; i <= n; ++i) {
        std::size_t const l = i - 1;
        if (d[i] != 0.0) {
            for (std::size_t j = 1; j <= l; ++j) {
                double g = 0.0;
                for (std::size_t k = 1; k <= l; ++k) {
                    g += a(i, k) * a(k, j);
                }
                for (std::size_t k = 1; k <= l; ++k) {
                    a(k, j) -= g * a(k, i);
                }
            }
        }
        d[i] = a(i, i);
        a(i, i) = 1.0;
        for (std::size_t j = 1; j <= l; ++j) {
            a(j, i) = a(i, j) = 0.0;
        }
    }
}

// Implicitly shifted QL iteration on the tridiagonal matrix (d, e), accumulating the rotations in
// z: d ends as the eigenvalues, column j of z as the eigenvector of d[j], in no particular order.
void tridiagonalEigen(WorkVector& d, WorkVector& e, std::size_t n, WorkMatrix& z)
{
    for (std::size_t i = 2; i <= n; ++i) {
        e[i - 1] = e[i];
    }
    e[n] = 0.0;
    for (std::size_t l = 1; l <= n; ++l) {
        int iter = 0;
        std::size_t m;
        do {
            for (m = l; m <= n - 1; ++m) {
                double const dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) + dd == dd) {
                    break;
                }
            }
            if (m != l) {
                if (++iter == 31) {
                    throw PcaError("No convergence in TLQI.");
                }
                double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
                double r = std::sqrt((g * g) + 1.0);
                g = d[m] - d[l] + e[l] / (g + (g < 0.0 ? -std::fabs(r) : std::fabs(r)));
                double s = 1.0;
                double c = 1.0;
                double p = 0.0;
                for (std::size_t i = m - 1; i >= l; --i) {
                    double f = s * e[i];
                    double const b = c * e[i];
                    if (std::fabs(f) >= std::fabs(g)) {
                        c = g / f;
                        r = std::sqrt((c * c) + 1.0);
                        e[i + 1] = f * r;
                        s = 1.0 / r;
                        c *= s;
                    } else {
                        s = f / g;
                        r = std::sqrt((s * s) + 1.0);
                        e[i + 1] = g * r;
                        c = 1.0 / r;
                        s *= c;
                    }
                    g = d[i + 1] - p;
                    r = (d[i] - g) * s + 2.0 * c * b;
                    p = s * r;
                    d[i + 1] = g + p;
                    g = c * r - b;
                    for (std::size_t k = 1; k <= n; ++k) {
                        f = z(k, i + 1);
                        z(k, i + 1) = s * z(k, i) + c * f;
                        z(k, i) = c * z(k, i) - s * f;
                    }
                }
                d[l] = d[l] - p;
                e[l] = g;
                e[m] = 0.0;
            }
        } while (m != l);
    }
}

bool sortsBefore(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && !std::isnan(b);
    }
    return a < b;
}

// The iteration leaves the eigenvalues in no useful order, yet the first component must be the one
// of most variance: sort them ascending, each eigenvector moving with its value, so that the last
// is the largest. Equal values keep their order; a NaN sorts first so that it is never taken.
// Sorted in place by insertion (m is the number of metrics): storage taken here could run out
// beyond the reach of the analysis's own report of allocation failures.
void sortEigenpairs(WorkVector& d, WorkMatrix& z, std::size_t m)
{
    for (std::size_t j = 2; j <= m; ++j) {
        for (std::size_t i = j; i > 1 && sortsBefore(d[i], d[i - 1]); --i) {
            std::swap(d[i], d[i - 1]);
            for (std::size_t k = 1; k <= m; ++k) {
                std::swap(z(k, i), z(k, i - 1));
            }
        }
    }
}

}  // namespace

int doPca(char option, std::vector<std::vector<double>>& table, std::vector<double>& eigenvalues)
{
    std::size_t const n = table.size();
    std::size_t const m = n == 0 ? 0 : table[0].size();

    WorkMatrix data(n, m);
    for (std::size_t i = 1; i <= n; ++i) {
        std::vector<double> const& row = table.at(i - 1);
        for (std::size_t j = 1; j <= m; ++j) {
            data(i, j) = row.at(j - 1);
        }
    }
    WorkMatrix symmat(m, m);

    switch (option) {
        case 'R':
        case 'r':
        case 'V':
        case 'v':
        case 'S':
        case 's':
            break;
        default:
            std::printf("Option: %c\n", option);
            std::printf("For option, please type R, V, or S\n");
            std::printf("(upper or lower case).\n");
            std::printf("Exiting to system.\n");
            std::fflush(stdout);
            return 0;
    }
    if (m == 0) {
        return 1;
    }

    if (option == 'R' || option == 'r') {
        correlationMatrix(n, m, data, symmat);
    } else if (option == 'V' || option == 'v') {
        covarianceMatrix(n, m, data, symmat);
    } else {
        crossProducts(n, m, data, symmat);
    }

    WorkVector evals(m);
    WorkVector interm(m);
    tridiagonalise(symmat, m, evals, interm);
    tridiagonalEigen(evals, interm, m, symmat);
    sortEigenpairs(evals, symmat, m);

    std::size_t k = 0;
    while (k < m && evals[m - k] > 0.0) {
        ++k;
    }
    eigenvalues.reserve(eigenvalues.size() + k);
    for (std::size_t c = 1; c <= k; ++c) {
        eigenvalues.push_back(evals[m - c + 1]);
    }
    for (std::size_t i = 1; i <= n; ++i) {
        std::vector<double>& row = table.at(i - 1);
        for (std::size_t c = 1; c <= k; ++c) {
            double coordinate = 0.0;
            for (std::size_t j = 1; j <= m; ++j) {
                coordinate += data(i, j) * symmat(j, m - c + 1);
            }
            row.at(c - 1) = coordinate;
        }
    }
    return 1;
}
