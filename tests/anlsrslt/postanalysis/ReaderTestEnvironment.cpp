#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "frame/C_CmdArgs.h"

namespace {

// File names in these tests are plain bytes, and the readers ask a global command line.
class ReaderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static readertest::RunEnvironment* const environment = new readertest::RunEnvironment;
        readertest::installCommandLine();
        C_CmdArgs::getLocalEncoding() = eceNone;
    }
};

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ReaderEnvironment);

}  // namespace
