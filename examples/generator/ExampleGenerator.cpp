// Writes the result files of the bundled example project into a directory, as the analyser would
// leave them after a run with the cross-module base name "example":
//
//     xan_example_generator <examples directory> <output directory> [source...]
//
// The diagnostic files of the sources named after the directories (as "src/list.c") are written
// in the older format.

#include "ExampleResults.h"

#include "foundation/U_BPtr.h"
#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <examples directory> <output directory> [source...]\n",
                     argv[0]);
        return 2;
    }
    try {
        std::string const examples = std::filesystem::canonical(argv[1]).string();
        std::filesystem::create_directories(argv[2]);
        std::string const output = std::filesystem::canonical(argv[2]).string();
        // The writers read the product's configuration through the global command line; the
        // example's own bin directory serves, and no rc file of the user is read.
        setenv("BRIXPPBIN", (examples + "/bin").c_str(), 1);
        U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp", 0, nullptr);
        args->assignToGlobalOptions();
        example::Options options;
        for (int i = 3; i < argc; ++i)
            options.olderFormat.insert(argv[i]);
        example::writeResults(examples + "/project", output, options);
    } catch (std::exception const& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
    return 0;
}
