/*
 * Checks how option values combine when they come from four sources: the configuration file in the
 * bin directory, the rc file in the working directory, the command line, and a via file named on
 * the command line. The fixture writes all three files before it builds and processes the command
 * line. The expected lists show the reading order: configuration file, rc file, command-line words
 * before -via, the via file, then the rest of the command line. A separate test feeds single bad
 * words to fresh command lines and checks the error text, first as printed to standard error and
 * then, after -eicv, as the message of a thrown C_ConfigurationException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "options/C_Options.h"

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
        // -o5-6 contributes the values 5 and 6 in one word, and -q=l.c attaches its value with an
        // equals sign instead of taking the following word.
        line = optiontest::makeCmdArgs("brixpp", {"-only", "3", "-debug", "cmd", "-via", "v",
                                                  "-o5-6", "-tabstop", "7", "-q=l.c"});
        // Any word that is not an option would be collected here; the handler's contents are not
        // checked.
        optiontest::CollectingHandler orphans;
        line->process(orphans);
    }

    // Members are initialised before the constructor body runs, so the files are written into this
    // test's own bin and working directories.
    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> line;
};

TEST_F(OptionSourcesTest, ListsCollectEveryValueInReadingOrder)
{
    C_Options& options = line->getOptions();
    EXPECT_EQ(std::vector<int>(C_getArgOnlyErrors(options)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(C_getArgDebug(options).getValueRepresentation(), "cfg, rc, cmd, via word, ");
    // Filename expansion is switched off before reading quiet, so the expected text compares the
    // file names as they were written in each source.
    C_getArgExpandFilenames(options) = false;
    EXPECT_EQ(C_getArgQuiet(options).getValueRepresentation(*line), "c.c, v.c, l.c, ");
}

TEST_F(OptionSourcesTest, SingleValuesKeepTheLastWordRead)
{
    C_Options& options = line->getOptions();
    EXPECT_EQ(int(C_getArgTabStop(options)), 7);
    // crossmoduleanalysisfile is given only in the rc file, so rc.c stands; tab stop is given by
    // three sources, and the command line's 7 is the last one read.
    EXPECT_EQ(C_getArgCrossModAnlFile(options).str().get(), "rc.c");
    EXPECT_TRUE(C_getArgCrossModAnlFile(options).isSet());
    EXPECT_FALSE(C_getArgMetrics(options).isSet());
}

// A bad or missing value names the option by its registered name, whichever word selected it.
TEST(OptionErrorsTest, BadValuesNameTheOptionByItsRegisteredName)
{
    struct Case {
        std::initializer_list<std::string> words;
        std::string error;
    };
    // Each case pairs the words given with the message expected; for example -t must report the
    // name tabstop and -ko the name prodoption.
    Case const cases[] = {
        {{"-ef?"}, "\nERROR: ? is not a valid argument for option: expandfilenames\n\n"},
        {{"-metrics="}, "\nERROR: = is not a valid argument for option: metrics\n\n"},
        {{"-t"}, "\nERROR: Argument expected after tabstop\n\n"},
        {{"-cmaf"}, "\nERROR: Argument expected after crossmoduleanalysisfile\n\n"},
        {{"-ko"}, "\nERROR: Argument expected after prodoption\n\n"},
        {{"-n"}, "\nERROR: Argument expected after nomsg\n\n"},
        {{"-e"}, "\nERROR: Argument expected after echo\n\n"},
        {{"-f"}, "\nERROR: Argument expected after forgetall\n\n"},
        {{"-list"}, "\nERROR: Argument expected after list\n\n"},
    };
    optiontest::ProductEnvironment environment;
    for (Case const& c : cases) {
        SCOPED_TRACE(*c.words.begin());
        U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs();
        testing::internal::CaptureStderr();
        optiontest::readWords(*line, c.words);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);

        // After -eicv, the same bad word must throw a C_ConfigurationException carrying the
        // identical message instead of only printing it.
        U_BPtr<C_CmdArgs> strict = optiontest::makeCmdArgs();
        optiontest::readWords(*strict, {"-eicv"});
        try {
            optiontest::readWords(*strict, c.words);
            ADD_FAILURE() << "no exception";
        } catch (C_ConfigurationException const& error) {
            EXPECT_EQ(error.what(), c.error);
        }
    }
}

}  // namespace
