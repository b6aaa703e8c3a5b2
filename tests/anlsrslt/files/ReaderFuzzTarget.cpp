// Entry of a coverage-guided fuzzer of the diagnostic-file reader, built only on request
// (XAN_FUZZ with clang). Start it with the files of a corpus directory, for instance files
// written by the mutation test, and keep what it finds as cases of the damaged-file table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ErrFilesTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static diagtest::GlobalCommandLine const global;
    static xantest::TempDir const dir;
    U_BPtr<M_InputFerrin> const input =
        errtest::readBytes(dir, std::string(reinterpret_cast<char const*>(data), size), "/s/a.c");
    if (input.isSet()) {
        for (auto d = input->getDiagBegin(); d != input->getDiagEnd(); ++d) {
            (*d)->getRepresentation();
        }
    }
    return 0;
}
