/*
 * Checks that argDisplaySettings writes one line per option of the current product, in name order,
 * and that cfgDisplayHelp copies the help lines to standard error. Each line is "-", the name
 * padded to 23 characters, a blank, and then the option's shown value. Booleans show as "+ (on)"
 * or "- (off)", integers in decimal, and unset lists show nothing after the padding. The fixture's
 * listing installs a command line as the global one and reads back everything written to a
 * temporary file. lineOf then picks one option's line out of that text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "OptionTestSupport.h"
#include "frame/C_ReadConfiguration.h"
#include "options/C_OptionDisplay.h"
#include "options/C_Options.h"

using optiontest::readWords;

namespace {

class OptionDisplayTest : public testing::Test {
protected:
    // The listing of the global command line, installed from the given one.
    static std::string listing(C_CmdArgs& line)
    {
        xantest::ScopedGlobalState::install(line);
        std::FILE* file = std::tmpfile();
        argDisplaySettings(file);
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        std::fclose(file);
        return text;
    }

    // Matching on "-name " with a trailing blank keeps "line" from matching "-list" and similar
    // names that share a start. The returned line keeps its newline, and the result is empty when
    // no line starts that way.
    static std::string lineOf(std::string const& listing, std::string const& name)
    {
        std::string const start = "-" + name + " ";
        for (std::size_t at = 0; at < listing.size();) {
            std::size_t end = listing.find('\n', at);
            // The length end - at + 1 takes the newline too, so callers compare against texts
            // ending in "\n".
            std::string line = listing.substr(at, end - at + 1);
            if (line.compare(0, start.size(), start) == 0) {
                return line;
            }
            at = end + 1;
        }
        return "";
    }

    optiontest::ProductEnvironment environment{"TOVE"};
};

TEST_F(OptionDisplayTest, FreshToveSettingsAreListedInNameOrder)
{
    U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs("tove");
    // The name is padded to 23 characters, so "-echo" is followed by 20 blanks.
    // "crossmoduleanalysisfile" is exactly 23 characters and "expandmultihomedmessages" is 24, so
    // both get a single blank before their empty value.
    std::string const expected =
        "-crossmoduleanalysisfile \n"
        "-echo                    \n"
        "-encoding                \n"
        "-expandmultihomedmessages \n"
        "-file                    \n"
        "-forgetall               \n"
        "-format                  \n"
        "-hdrsuppress             - (off)\n"
        "-help                    - (off)\n"
        "-hiddenmessage           - (off)\n"
        "-hiddenwarnings          - (off)\n"
        "-html                    - (off)\n"
        "-line                    - (off)\n"
        "-list                    \n"
        "-maxcount                0\n"
        "-maxerrors               0\n"
        "-messagesonly            - (off)\n"
        "-metrics                 + (on)\n"
        "-namerulefile            \n"
        "-nomsg                   \n"
        "-nosort                  - (off)\n"
        "-onelineonly             - (off)\n"
        "-only                    \n"
        "-outputpath              \n"
        "-pluginpath              \n"
        "-prodoption              \n"
        "-references              - (off)\n"
        "-remark                  \n"
        "-settings                - (off)\n"
        "-standard                - (off)\n"
        "-summary                 - (off)\n"
        "-suppresslvl             \n"
        "-tablesummary            - (off)\n"
        "-tabstop                 8\n"
        "-textonly                - (off)\n"
        "-threshold               \n"
        "-total                   - (off)\n"
        "-usrfile                 \n"
        "-usrpath                 \n"
        "-version                 - (off)\n"
        "-via                     \n";
    EXPECT_EQ(listing(*line), expected);
}

TEST_F(OptionDisplayTest, EachLineIsTheNamePaddedToTwentyThreeAndTheValue)
{
    optiontest::ProductEnvironment brixpp;
    U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs("brixpp");
    // The listing below shows where each word landed. "-h" turned help on, "-cmaf" filled
    // crossmoduleanalysisfile, "-metrics-" turned metrics off, and "-3" was taken as tabstop's
    // value rather than as an option.
    readWords(*line, {"-remark", "a", "-remark", "b", "-only", "1-3,5,7,8", "-metrics-", "-h",
                      "-tabstop", "-3", "-cmaf", "x y.c"});
    std::string const text = listing(*line);
    // Worked example: "-tabstop" is 8 characters and "tabstop" needs 16 pad blanks to reach 23.
    // Adding the separator gives 17 blanks, then the value.
    EXPECT_EQ(lineOf(text, "tabstop"), "-tabstop" + std::string(17, ' ') + "-3\n");
    // A name longer than 23 characters is not cut. It gets one blank and then the value.
    EXPECT_EQ(lineOf(text, "maxrecursivetemplatenestingdepth"),
              "-maxrecursivetemplatenestingdepth 200\n");
    EXPECT_EQ(lineOf(text, "echo"), "-echo" + std::string(20, ' ') + "\n");
    // Text lists end every entry with ", ", including the last one.
    EXPECT_EQ(lineOf(text, "remark"), "-remark                  a, b, \n");
    // The numbers 1,2,3,5,7,8 are shown with consecutive runs folded back into ranges.
    EXPECT_EQ(lineOf(text, "only"), "-only                    1-3 5 7-8\n");
    EXPECT_EQ(lineOf(text, "metrics"), "-metrics                 - (off)\n");
    EXPECT_EQ(lineOf(text, "help"), "-help                    + (on)\n");
    EXPECT_EQ(lineOf(text, "crossmoduleanalysisfile"), "-crossmoduleanalysisfile x y.c\n");
    // Options left out of the product's listing are not shown whatever their value.
    EXPECT_EQ(lineOf(text, "debug"), "");
    // The line count equals the number of options listed for brixpp; the tove listing above has
    // 41.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 82);
}

TEST_F(OptionDisplayTest, WritesNothingBeforeAGlobalCommandLineNamesAProduct)
{
    int const saved = productIndex;
    // A productIndex of -1 stands for no product named. It is restored at the end, which still
    // runs after a failed EXPECT because EXPECT does not return.
    productIndex = -1;
    std::FILE* file = std::tmpfile();
    argDisplaySettings(file);
    // A position of 0 after the call means not a byte was written.
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
    productIndex = saved;
}

TEST(ConfigurationHelpTest, WritesEachHelpLineOnStandardError)
{
    char first[] = "usage: first";
    // An empty entry still prints as a blank line, so it does not end the list.
    char second[] = "";
    char third[] = "after";
    cfgHelp[0] = first;
    cfgHelp[1] = second;
    cfgHelp[2] = third;
    testing::internal::CaptureStderr();
    cfgDisplayHelp();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "usage: first\n\nafter\n");

    // With a null first entry nothing is printed, so output stops at the first null entry.
    cfgHelp[0] = nullptr;
    testing::internal::CaptureStderr();
    cfgDisplayHelp();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The other entries point at this test's local arrays, so they are cleared before those arrays
    // go out of scope.
    cfgHelp[1] = nullptr;
    cfgHelp[2] = nullptr;
}

}  // namespace
