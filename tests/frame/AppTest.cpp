/*
 * Checks the base application through a subclass that runs nothing and collects orphan words.
 * setCmdArgs holds a counted reference to the command line it is given and drops the previous one,
 * even when given the same line again. usage writes nothing, the product name is "NOP", and
 * isEqual compares version texts exactly.
 */
#include <gtest/gtest.h>

#include "CmdArgsFixture.h"
#include "frame/KX_App.h"

namespace {

class PlainApp final : public KX_App {
public:
    explicit PlainApp(char const* version) : KX_App(version) {}
    int exec() override { return 0; }
    C_OrphanHandler& getOrphanHandler() override { return m_orphans; }

private:
    cmdargstest::CollectingHandler m_orphans;
};

TEST(AppTest, HoldsTheCommandLineGivenLast)
{
    cmdargstest::ProductEnvironment environment;
    PlainApp app("v1");
    EXPECT_FALSE(app.getCmdArgs().isSet());

    U_BPtr<C_CmdArgs> args = cmdargstest::makeCmdArgs();
    C_CmdArgs* const held = args.pointer();
    app.setCmdArgs(args);
    args = nullptr;
    // Only the application's reference remains once the local one is cleared, so the count is 1.
    EXPECT_EQ(held->getRefCount(), 1);
    // Setting the held command line again must not release it on the way.
    app.setCmdArgs(app.getCmdArgs());
    EXPECT_EQ(app.getCmdArgs().pointer(), held);
    // Had the old reference been dropped before the new one was taken, the count would have
    // reached 0 and the line would have been deleted.
    EXPECT_EQ(held->getRefCount(), 1);

    app.setCmdArgs(U_BPtr<C_CmdArgs>());
    EXPECT_FALSE(app.getCmdArgs().isSet());
}

TEST(AppTest, PlainApplicationWritesNoUsage)
{
    PlainApp const app("banner\n");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    app.usage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(app.getProduct(), "NOP");
}

TEST(AppTest, EqualVersionsMeanEqualApplications)
{
    EXPECT_TRUE(PlainApp("v1").isEqual(PlainApp("v1")));
    // "v1" and "v12" share a prefix but are unequal in both directions, so the comparison is not a
    // prefix match.
    EXPECT_FALSE(PlainApp("v1").isEqual(PlainApp("v12")));
    EXPECT_FALSE(PlainApp("v12").isEqual(PlainApp("v1")));
}

}  // namespace
