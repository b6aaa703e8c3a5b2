#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/C_Options.h"
#include "OptionTestSupport.h"

namespace {

// The configuration file's options, the rc file, the command line and a via file named on it.
class OptionSourcesTest : public testing::Test {
protected:
    OptionSourcesTest()
    {
        xantest::writeFile(environment.bin.file("brixpp.cfg"),
                           "#options\n-only 1\n-debug cfg\n-tabstop 2\n-quiet c.c\n");
        xantest::writeFile(environment.work.file(".brixpprc"),
                           "-only 2\n-debug rc\n-tabstop 3\n-cmaf rc.c\n");
        xantest::writeFile(environment.work.file("v"), "-only 4\n-debug \"via word\"\n-q v.c\n");
        line = optiontest::makeCmdArgs("brixpp", {"-only", "3", "-debug", "cmd", "-via", "v",
                                                  "-o5-6", "-tabstop", "7", "-q=l.c"});
        optiontest::CollectingHandler orphans;
        line->process(orphans);
    }

    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> line;
};

TEST_F(OptionSourcesTest, ListsCollectEveryValueInReadingOrder)
{
    C_Options& options = line->getOptions();
    EXPECT_EQ(std::vector<int>(C_getArgOnlyErrors(options)),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(C_getArgDebug(options).getValueRepresentation(), "cfg, rc, cmd, via word, ");
    C_getArgExpandFilenames(options) = false;
    EXPECT_EQ(C_getArgQuiet(options).getValueRepresentation(*line), "c.c, v.c, l.c, ");
}

TEST_F(OptionSourcesTest, SingleValuesKeepTheLastWordRead)
{
    C_Options& options = line->getOptions();
    EXPECT_EQ(int(C_getArgTabStop(options)), 7);
    EXPECT_EQ(C_getArgCrossModAnlFile(options).str().get(), "rc.c");
    EXPECT_TRUE(C_getArgCrossModAnlFile(options).isSet());
    EXPECT_FALSE(C_getArgMetrics(options).isSet());
}

} // namespace
