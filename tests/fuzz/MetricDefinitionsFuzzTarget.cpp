// Entry of a coverage-guided fuzzer of the reader of the product's metric definition file (the
// descriptions and kinds of the metric codes): the input is the content of that file, read into
// the lists of every kind, whose descriptions are then looked up as the Quality report does.
//
// The seeds are the bundled example's definition file and one definition of each kind with each
// field empty, missing, unterminated, negative and at the integer limits.
#include "FuzzSupport.h"

#include "reports/standard/Metrics.h"

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> seeds()
{
    std::string const content = fuzzing::readWhole(fuzzing::exampleFile("bin/brixppmet.txt"));
    std::vector<std::string> const lines = fuzzing::linesOf(content);
    std::vector<std::string> texts = {content};
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string const kind = lines[i].substr(lines[i].rfind(' ') + 1);
        if (lines[i].rfind("<S>", 0) == 0 && seen.emplace(kind, true).second) {
            for (std::string& variant : fuzzing::recordVariants(lines, i))
                texts.push_back(std::move(variant));
        }
    }
    return texts;
}

void forgetDefinitions()
{
    for (std::vector<U_String>* names : {&Metrics::projMetNames(), &Metrics::classMetNames(),
                                         &Metrics::funcMetNames(), &Metrics::fileMetNames()})
        names->clear();
    Metrics::metricDescription().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::installExampleEnvironment();
    fuzzing::writeSeedsIfAsked(seeds());
    // A bad description is reported on the standard error stream, at every input.
    std::cerr.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::istringstream in{std::string(fuzzing::bytesOf(data, size))};
    Metrics::readMetricDefinitions(in, true, true, true, true);
    for (std::vector<U_String>* names : {&Metrics::projMetNames(), &Metrics::classMetNames(),
                                         &Metrics::funcMetNames(), &Metrics::fileMetNames()}) {
        for (U_String const& name : *names)
            static_cast<void>(Metrics::metricDescription()[name].size());
    }
    forgetDefinitions();
    return 0;
}
