#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "frame/C_CmdArgs.h"
#include "postanalysis/ReaderClients.h"

namespace {

// File names in these tests are plain bytes, and the readers ask a global command line.
class ReaderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Kept for the whole process, never destroyed.
        [[maybe_unused]] static readertest::RunEnvironment* const environment =
            new readertest::RunEnvironment;
        readertest::installCommandLine();
        C_CmdArgs::getLocalEncoding() = eceNone;
    }
};

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ReaderEnvironment);

// The readers keep the clients report code registers, and the symbols they file, for the whole
// run: each test starts with none, whatever the tests before it registered or read, so that
// they pass in any order and repeated. A suite that registers its clients once for all its
// tests does so in SetUp, not in SetUpTestSuite.
class ForgetReaderClients : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(::testing::TestInfo const&) override
    {
        P_resetReaderClients();
        P_getSymbolTable()->clear();
    }
};

bool const listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetReaderClients);
    return true;
}();

}  // namespace
