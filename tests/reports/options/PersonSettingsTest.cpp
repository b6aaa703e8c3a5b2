/*
 * Checks the listing of personality settings at three levels. writeLine wraps one text near 67
 * characters, breaking only after a blank or comma and indenting each continuation by 25 blanks.
 * writeListingLine splits an option line into its comma-separated values and drops later values of
 * the groups in reportGroups. write lists the whole run's settings through a SettingsLineSink,
 * between "[" and "]". The write tests install a command line first, since the listing reflects
 * it, and check that no file is left behind after success, a throwing sink, a fatal signal or a
 * file-size limit.
 */
#include "OptionsTestSupport.h"
#include "i18n/KX_International.h"
#include "support/FileSizeLimit.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"

#include "foundation/U_Exception.h"
#include "frame/KX_Driver.h"
#include "support/CauseText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

using optionstest::RecordingSink;
using Lines = std::vector<std::string>;

std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

// Repeats the letters a to z with no blank or comma, so a wrap finds no break inside it;
// words(28), for instance, ends in "ab".
std::string words(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

// Groups whose values writeListingLine drops after the first value; "wend" is one of them, so a
// "wend::" value later in a line goes too, as the "-po" case shows.
std::vector<U_String> const reportGroups = {"General Report",     "Code Review Report",
                                            "Compliance Report",  "Quality Report",
                                            "Suppression Report", "wend"};

TEST(PersonSettingsTest, WrapsTextsAtTheLineWidth)
{
    struct Case {
        char const* name;
        std::string text;
        Lines lines;
    };
    std::string const sixtySix = "-" + words(65);
    // Worked widths: the first line holds up to 67 characters, so a 66-character text stays whole;
    // a continuation holds 42 after its 25 blanks, again 67. In "blank then 80 word characters"
    // the only break is the leading blank, and a line of one blank is not taken: the text is cut
    // at 67 and the other 14 letters follow the indent. Likewise 25 leading blanks are not left as
    // a line of indent alone. With "an early break", the break 6 characters into the continuation
    // is passed over for a cut at 42.
    Case const cases[] = {
        {"short", "-echo                    a, b", {"-echo                    a, b"}},
        {"exactly 66", "x" + blanks(64) + "y", {"x" + blanks(64) + "y"}},
        {"no break in reach", words(100), {words(100)}},
        {"blank then 80 word characters",
         " " + words(80),
         {(" " + words(80)).substr(0, 67), blanks(25) + (" " + words(80)).substr(67)}},
        {"break character ends its line",
         words(60) + " " + words(20),
         {words(60) + " ", blanks(25) + words(20)}},
        {"comma ends its line",
         words(30) + "," + words(50),
         {words(30) + ",", blanks(25) + words(50)}},
        {"25 blanks are not a line of their own", blanks(25) + words(70), {blanks(25) + words(70)}},
        {"continuation breaks within 42 characters",
         words(66) + " " + words(30) + " " + words(50),
         {words(66) + " ", blanks(25) + words(30) + " ", blanks(25) + words(50)}},
        {"continuation with an early break takes 42 characters",
         words(66) + " " + words(5) + " " + words(60),
         {words(66) + " ", blanks(25) + (words(5) + " " + words(60)).substr(0, 42),
          blanks(25) + (words(5) + " " + words(60)).substr(42)}},
        {"empty", "", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        PersonSettingsListing::writeLine(sink, c.text);
        EXPECT_EQ(sink.lines, c.lines);
        // A continuation with no break in reach may pass 67, as blanks(25) + words(50) does at 75,
        // but no line is longer than the text plus its 25-blank indent.
        for (std::string const& line : sink.lines)
            EXPECT_LE(line.size(), std::max<std::size_t>(67, c.text.size() + 25));
    }
}

// The listing is in the local encoding: UTF-8 under C.UTF-8 and ja_JP.UTF-8, EUC-JP under
// ja_JP.eucJP. A line never breaks inside one of its characters, whichever byte the width falls
// on.
TEST(PersonSettingsTest, NeverWrapsInsideACharacterOfTheLocalEncoding)
{
    struct Case {
        char const* lang;
        ExtendedCharEncoding local;
        std::string tilde;  // ～ in the local encoding
    } const cases[] = {
        {"C.UTF-8", eceNone, "\uFF5E"},
        {"ja_JP.UTF-8", eceUTF, "\uFF5E"},
        {"ja_JP.eucJP", eceNone, "\xA1\xC1"},
    };
    for (Case const& c : cases) {
        // "-prodoption" plus 14 blanks is 25 bytes, so the value starts at byte 33, 34 or 35 for
        // these heads; each one-byte step moves the place where the width falls within a
        // multi-byte character.
        for (std::string const head : {"Mine::k=", "Mine::kx=", "Mine::kxy="}) {
            SCOPED_TRACE(std::string(c.lang) + " " + head);
            // State, LANG and product are scoped to one case and head, so each pass starts from
            // its own local encoding.
            xantest::ScopedGlobalState const state(c.local);
            xantest::ScopedEnv const lang("LANG", c.lang);
            xantest::installBareProduct("brixpp");
            KX_International::UTF8_Intermediate(c.local == eceNone);
            std::string value;
            for (int i = 0; i < 40; ++i)
                value += c.tilde;
            // The 14 blanks are a break in reach of the width, so, as with a leading blank, the
            // line is cut near the width instead of kept whole, and the cut lands in the run of 40
            // characters.
            std::string const text = "-prodoption" + blanks(14) + head + value;
            RecordingSink sink;
            PersonSettingsListing::writeLine(sink, text);
            ASSERT_GE(sink.lines.size(), 2u);
            std::string joined = sink.lines[0];
            // The first line holds the 25-byte prefix and the head, so what is left of it must be
            // whole characters.
            EXPECT_EQ((sink.lines[0].size() - 25 - head.size()) % c.tilde.size(), 0u);
            for (std::size_t i = 1; i < sink.lines.size(); ++i) {
                EXPECT_EQ(sink.lines[i].substr(0, 25), blanks(25));
                EXPECT_EQ((sink.lines[i].size() - 25) % c.tilde.size(), 0u) << sink.lines[i];
                // Stripping each 25-blank indent and joining must give back the text, so the cut
                // neither drops nor repeats a byte.
                joined += sink.lines[i].substr(25);
            }
            EXPECT_EQ(joined, text);
        }
    }
}

TEST(PersonSettingsTest, SelectsAndJoinsThePiecesOfAListingLine)
{
    struct Case {
        char const* name;
        std::string line;
        Lines texts;
    };
    // Option names padded to 25 columns, where values start; a kept piece after the first goes out
    // as 24 blanks plus the blank that followed its comma.
    std::string const name = "-prodoption              ";
    std::string const list = "-includedir              ";
    // The first value is kept whatever its group; a later value whose group before "::" is in
    // reportGroups is dropped with any bracketed list it carries, as is a bare group name or an
    // empty group, while "Quality Report " with its trailing blank only resembles one and stays.
    // Each kept piece but the last keeps its comma, and the trailing ", " goes. Quotes are removed
    // while hiding the commas inside them, and another group's list is split at its commas.
    // "-includedir" lines are never filtered, and a "-format" line is kept whole.
    Case const cases[] = {
        {"report group dropped, others kept",
         name + "wend::report_type=Quality Report, Code Review Report::no_calls, Other::x=1, ",
         {name + "wend::report_type=Quality Report,", blanks(24) + " Other::x=1"}},
        {"first piece alone when the rest are report groups",
         name + "Other::a, Quality Report::full_name, General Report::qual_mess_file=q, ",
         {name + "Other::a"}},
        {"single value",
         name + "Quality Report::bar_style=bar, ",
         {name + "Quality Report::bar_style=bar"}},
        {"no value", name, {name}},
        {"value without group kept unless it is a key",
         name + "a::b, plain, Compliance Report, ::empty, Quality Report ::x,  wend::y, ",
         {name + "a::b,", blanks(24) + " plain,", blanks(24) + " Quality Report ::x"}},
        {"three kept pieces",
         name + "a::1, b::2, c::3, ",
         {name + "a::1,", blanks(24) + " b::2,", blanks(24) + " c::3"}},
        {"report group lists dropped whole",
         name + "wend::report_type=Code Review Report, Code Review Report::class_metric=['STDIT'," +
             "'STNOP'], Quality Report::file_metrics=['STTPP','STTOT'], Other::x=1, ",
         {name + "wend::report_type=Code Review Report,", blanks(24) + " Other::x=1"}},
        {"double-quoted report list dropped whole, another group's list split",
         name + "wend::t, Quality Report::function_metrics=[\"STCYC\",3], Other::y=[\"a\",\"b\"], ",
         {name + "wend::t,", blanks(24) + " Other::y=[a,", blanks(24) + "b]"}},
        {"brackets and commas inside quotes do not end a list",
         name + "wend::t, Quality Report::m=['a]',\"b,]\",{'c':[1,2]}], z::2, ",
         {name + "wend::t,", blanks(24) + " z::2"}},
        {"an unclosed bracket does not take the values after it",
         name + "wend::t, Other::x=[1, Quality Report::m=['A','B'], z::2, ",
         {name + "wend::t,", blanks(24) + " Other::x=[1,", blanks(24) + " z::2"}},
        {"an unclosed apostrophe does not take the values after it",
         name + "wend::t, Quality Report::m=it's, z::2, ",
         {name + "wend::t,", blanks(24) + " z::2"}},
        {"the first value stays whole whatever its group",
         name + "Quality Report::m=['A','B'], Code Review Report::n=['C','D'], ",
         {name + "Quality Report::m=['A',", blanks(24) + "'B']"}},
        {"other spelling of the option",
         "-po" + blanks(22) + "x::1, wend::t, y::2, ",
         {"-po" + blanks(22) + "x::1,", blanks(24) + " y::2"}},
        {"ordinary list of one", list + "/usr/include, ", {list + "/usr/include"}},
        {"ordinary list of two", list + "/a, /b, ", {list + "/a,", blanks(24) + " /b"}},
        {"ordinary line keeps report groups", list + "wend::x, ", {list + "wend::x"}},
        {"format line whole",
         "-format                  %f(%l,%c): %m, %n",
         {"-format                  %f(%l,%c): %m, %n"}},
        {"empty line", "", {}},
        {"only commas", ",,,", {}},
        {"quotes hide commas", list + "\"a,b\", c, ", {list + "a,b,", blanks(24) + " c"}},
        {"escaped quote shows", list + "a\\\"b, ", {list + "a\"b"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        // An unclosed bracket or apostrophe ends with its own value, so each value after it is
        // still judged on its own group.
        PersonSettingsListing::writeListingLine(sink, c.line, reportGroups);
        EXPECT_EQ(sink.lines, c.texts);
    }
}

// Every write test runs inside the product environment built here for "BRIXPP".
class PersonSettingsWriteTest : public testing::Test {
protected:
    optiontest::ProductEnvironment environment{"BRIXPP"};
};

TEST_F(PersonSettingsWriteTest, ListsTheRunsSettingsAndLeavesNoFile)
{
    // The report type comes first and survives; "Quality Report::full_name" belongs to a report
    // group and must appear nowhere in the listing.
    optionstest::installCommandLine({"-po", "wend::report_type=Quality Report", "-po",
                                     "Quality Report::full_name", "-po", "Mine::x=1"});
    xantest::TempDir out;
    // A link planted under the name the file once had is neither followed nor removed.
    xantest::TempDir elsewhere;
    ASSERT_TRUE(xantest::writeFile(elsewhere.file("target"), "untouched"));
    ASSERT_EQ(
        ::symlink(elsewhere.file("target").c_str(), out.file("xmlreports_setting_tmp").c_str()), 0);

    RecordingSink sink;
    // Nothing may reach stderr, so a successful listing prints no message.
    testing::internal::CaptureStderr();
    PersonSettingsListing::write(sink, out.path(), reportGroups);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ASSERT_GE(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines.front(), "[");
    EXPECT_EQ(sink.lines.back(), "]");
    std::string const name = "-prodoption              ";
    // Mine::x=1 comes right after the report type as a continuation, which also shows that the
    // dropped value left no line between them.
    auto first =
        std::find(sink.lines.begin(), sink.lines.end(), name + "wend::report_type=Quality Report,");
    ASSERT_NE(first, sink.lines.end());
    ASSERT_NE(first + 1, sink.lines.end());
    EXPECT_EQ(*(first + 1), blanks(24) + " Mine::x=1");
    for (std::string const& line : sink.lines)
        EXPECT_EQ(line.find("full_name"), std::string::npos) << line;

    // The planted link is the only entry afterwards and still points where it did: the listing's
    // own file is gone, and the link was left in place.
    EXPECT_EQ(optionstest::entries(out.path()), Lines{"xmlreports_setting_tmp"});
    EXPECT_EQ(xantest::readFile(elsewhere.file("target")), "untouched");
    // One byte is held back so the zeroed buffer still ends the string, since readlink adds no
    // terminator itself.
    char target[4096] = {};
    ASSERT_GT(::readlink(out.file("xmlreports_setting_tmp").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), elsewhere.file("target"));
}

TEST_F(PersonSettingsWriteTest, SinkFailureStillRemovesTheFile)
{
    optionstest::installCommandLine({});
    xantest::TempDir out;
    // A sink that fails on any line: the exception must pass through write unchanged, and the
    // directory must still be empty afterwards.
    struct ThrowingSink final : SettingsLineSink {
        void blockStart() override {}
        void line(U_String const&) override { throw std::runtime_error("writer failed"); }
        void blockEnd() override {}
    } sink;
    EXPECT_THROW(PersonSettingsListing::write(sink, out.path(), reportGroups), std::runtime_error);
    EXPECT_TRUE(optionstest::entries(out.path()).empty());
}

// A fatal signal while the listing is read back ends the run in the handler, before the listing's
// own clean-up: the handler removes the file. In a child process with the program's handlers.
TEST_F(PersonSettingsWriteTest, AFatalSignalWhileTheListingIsReadRemovesItsFile)
{
    optionstest::installCommandLine({});
    xantest::TempDir out;
    struct SignallingSink final : SettingsLineSink {
        // Raises SIGTERM from inside write, at the start of the block.
        void blockStart() override { std::raise(SIGTERM); }
        void line(U_String const&) override {}
        void blockEnd() override {}
    } sink;
    // Buffered output is flushed before fork so the child cannot write it a second time.
    std::fflush(nullptr);
    pid_t const child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only the child installs the program's handlers, so the test process keeps its own.
        installHandlers(handleFatalSignal);
        PersonSettingsListing::write(sink, out.path(), reportGroups);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must end by exiting, not be killed by the signal, with the handler's status 19;
    // reaching _exit(0) would mean the handler returned and give status 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 19);
    EXPECT_EQ(optionstest::entries(out.path()), Lines{});
}

// A listing that does not all reach its file (here past the file-size limit, with SIGXFSZ ignored
// as the program has it) ends the run as a section that cannot be written does, with the cause;
// a section without the listing would pass for a good run.
TEST_F(PersonSettingsWriteTest, AListingPastTheFileSizeLimitEndsTheRunWithItsCause)
{
    // A 200000-letter value makes the listing far larger than the 150000-byte limit, so writing it
    // fails part way.
    optionstest::installCommandLine({"-po", "Mine::x=" + words(200000)});
    xantest::TempDir out;
    RecordingSink sink;
    std::string message;
    int status = 0;
    try {
        // The limit lives only inside the try block, so it is lifted before the checks read the
        // directory.
        xantest::FileSizeLimit const limit(150000);
        PersonSettingsListing::write(sink, out.path(), reportGroups);
    } catch (U_StatusException const& e) {
        message = e.what();
        status = e.getStatus();
    }
    // Status 10 and the EFBIG cause come from the exception; the sink must have received nothing,
    // not even "[", and no file may remain.
    EXPECT_EQ(status, 10);
    EXPECT_EQ(message, "Cannot write the personality settings into a temporary file in '" +
                           out.path() + "' (" + xantest::causeText(EFBIG) + ")");
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(optionstest::entries(out.path()), Lines{});
}

TEST_F(PersonSettingsWriteTest, UnwritableDirectoryGivesTheMessageAndNoBlock)
{
    optionstest::installCommandLine({});
    xantest::TempDir out;
    RecordingSink sink;
    testing::internal::CaptureStderr();
    // The directory named does not exist, so the listing cannot be written: write reports on
    // stderr and returns without throwing and without giving the sink a single line.
    PersonSettingsListing::write(sink, out.file("missing"), reportGroups);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to get personality settings\n");
    EXPECT_TRUE(sink.lines.empty());
}

}  // namespace
