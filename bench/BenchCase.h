#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One timed case: its name and a run that returns a check figure, which must not change with an
// optimisation of the path it times.
struct BenchCase {
    std::string name;
    std::function<std::size_t()> run;
};

// The report paths that once grew with the product of two inputs, each at two sizes so that the
// figures show how the time grows.
std::vector<BenchCase> reportCases();

// Installs a brixpp command line of the given words, one a line, as the run's global one.
void installGlobalCommandLine(std::string const& words);
