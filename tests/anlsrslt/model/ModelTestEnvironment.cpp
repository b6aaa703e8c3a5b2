#include "frame/C_CmdArgs.h"

#include <gtest/gtest.h>

namespace {

// File names in these tests are plain bytes: no locale guessing, no conversion notices.
class PlainEncodingEnvironment : public ::testing::Environment {
public:
    void SetUp() override { C_CmdArgs::getLocalEncoding() = eceNone; }
};

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PlainEncodingEnvironment);

}  // namespace
