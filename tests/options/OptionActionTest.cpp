/*
 * Tests the action options of the command line: echo prints its value, forget returns a named
 * option to its fresh state, and via and list read further words from a file where they are named.
 * Each test reads words into a C_CmdArgs from optiontest::makeCmdArgs inside a ProductEnvironment.
 * The fixture captures standard output or error around that reading, and process runs every option
 * source of a whole command line, collecting the words that are no options.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "options/C_Options.h"

using optiontest::CollectingHandler;
using optiontest::readWords;

namespace {

class OptionActionTest : public testing::Test {
protected:
    // Members are initialized before this body runs, so environment's bin folder exists when the
    // configuration file is written.
    OptionActionTest()
    {
        // A configuration file without options keeps its complaint out of the captured output.
        xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n");
    }

    std::string stdoutOf(std::initializer_list<std::string> words)
    {
        testing::internal::CaptureStdout();
        readWords(*args, words);
        return testing::internal::GetCapturedStdout();
    }

    std::string stderrOf(std::initializer_list<std::string> words)
    {
        testing::internal::CaptureStderr();
        readWords(*args, words);
        return testing::internal::GetCapturedStderr();
    }

    // Runs every option source of a command line with the given words; returns the words that
    // were no options.
    std::vector<std::string> process(std::vector<std::string> const& words)
    {
        // Replaced on each call, so a test reads the options of its latest run through processed.
        processed = optiontest::makeCmdArgs("brixpp", words);
        CollectingHandler orphans;
        // Complaints are captured into errors rather than printed, so cases that expect one can
        // compare its text.
        testing::internal::CaptureStderr();
        processed->process(orphans);
        errors = testing::internal::GetCapturedStderr();
        return orphans.words;
    }

    // Members initialize in declaration order, so the environment is set up before args is
    // created.
    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> args = optiontest::makeCmdArgs();
    U_BPtr<C_CmdArgs> processed;
    std::string errors;
};

TEST_F(OptionActionTest, EchoWritesItsValueWordOnStandardOutput)
{
    struct Case {
        std::initializer_list<std::string> words;
        std::string out;
    };
    // The value may be the next word, attached to the name or to its short form, or follow '='.
    // The next word is taken even when it starts with '-'.
    Case const cases[] = {
        {{"-echo", "hello"}, "hello\n"}, {{"-ehello"}, "hello\n"},
        {{"-echo=hello"}, "hello\n"},    {{"-echo="}, "\n"},
        {{"-e", "-x"}, "-x\n"},          {{"-echo", "a b", "-e", "c"}, "a b\nc\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(*c.words.begin());
        EXPECT_EQ(stdoutOf(c.words), c.out);
    }
    // Echo is marked set, yet its value representation stays empty, so the echoed text is not kept
    // as a value.
    EXPECT_TRUE(C_getDummyEcho(args->getOptions()).isSet());
    EXPECT_EQ(C_getDummyEcho(args->getOptions()).getValueRepresentation(), "");
}

TEST_F(OptionActionTest, EchoAsTheLastWordWantsAValue)
{
    // With no word left after it, echo reports the missing argument on standard error.
    EXPECT_EQ(stderrOf({"-echo"}), "\nERROR: Argument expected after echo\n\n");
}

TEST_F(OptionActionTest, ForgetReturnsTheNamedOptionToItsDefault)
{
    // Each form must reach tabstop: the short -f, a name attached to -f, a name after '=' in any
    // letter case, the shortened "tabs" and "t", and the longer "tabstops".
    std::initializer_list<std::string> const forgets[] = {
        {"-forget", "tabstop"}, {"-f", "tabstop"},         {"-ftabstop"},
        {"-forget=TabStop"},    {"-forget", "tabs"},       {"-forget", "tabstops"},
        {"-forgetall", "t"},    {"-forgetall", "TABSTOP"},
    };
    for (auto const& words : forgets) {
        SCOPED_TRACE(*words.begin() + std::string(" ") + *(words.end() - 1));
        U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs();
        readWords(*line, {"-tabstop", "4"});
        readWords(*line, words);
        // Once forgotten, tabstop reads 8 again and is no longer set, while forgetall itself is
        // marked set.
        EXPECT_EQ(int(C_getArgTabStop(line->getOptions())), 8);
        EXPECT_FALSE(C_getArgTabStop(line->getOptions()).isSet());
        EXPECT_TRUE(C_getDummyForgetall(line->getOptions()).isSet());
    }
}

// Each kind returns to what a fresh set holds: its default, an empty text or an empty list.
TEST_F(OptionActionTest, ForgetReturnsEveryKindToItsDefault)
{
    struct Case {
        std::initializer_list<std::string> words;
        char const* forget;
        C_OptionBase& (C_Options::*accessor)();
        std::string given;
        std::string fresh;
    };
    // given is the representation after reading the words and fresh the one after forgetting. The
    // remark and forceinclude lists show each entry followed by ", ", and a switch shows its sign
    // with (on) or (off).
    Case const cases[] = {
        {{"-metrics-"}, "met", &C_Options::getAsBaseArgMetrics, "- (off)", "+ (on)"},
        {{"-maxerr", "9"}, "maxerrors", &C_Options::getAsBaseArgMaxHardErrors, "9", "0"},
        {{"-only", "1-3", "-o", "5"}, "o", &C_Options::getAsBaseArgOnlyErrors, "1-3 5", ""},
        {{"-remark", "a"}, "rem", &C_Options::getAsBaseArgRemarkStrings, "a, ", ""},
        {{"-op", "/tmp/out"}, "op", &C_Options::getAsBaseArgOutPath, "/tmp/out", ""},
        {{"-format", "%f"}, "format", &C_Options::getAsBaseArgFormat, "%f", ""},
        {{"-encoding", "utf8"}, "en", &C_Options::getAsBaseArgEncoding, "utf8", ""},
        {{"-fi", "a.h"}, "forceinclude", &C_Options::getAsBaseArgForceInclude, "a.h, ", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.forget);
        U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs();
        // A file-name list is shown as the global command line says: by the names as given.
        C_getArgExpandFilenames(line->getOptions()) = false;
        xantest::ScopedGlobalState::install(*line);
        // The reference is taken once and checked before and after forget, so forget must reset
        // this same option object in place.
        C_OptionBase& option = C_getOptionBase(line->getOptions(), c.accessor);
        readWords(*line, c.words);
        EXPECT_EQ(option.getValueRepresentation(), c.given);
        EXPECT_TRUE(option.isSet());
        readWords(*line, {"-forget", c.forget});
        EXPECT_EQ(option.getValueRepresentation(), c.fresh);
        EXPECT_FALSE(option.isSet());
    }
}

TEST_F(OptionActionTest, ForgetEmptiesListsAndAffectsOnlyWhatCameBefore)
{
    // The debug entries read before forget are cleared; only c, read after it, remains.
    readWords(*args, {"-debug", "a", "-debug", "b", "-forget", "debug", "-debug", "c"});
    EXPECT_EQ(C_getArgDebug(args->getOptions()).getValueRepresentation(), "c, ");
    EXPECT_TRUE(C_getArgDebug(args->getOptions()).isSet());

    readWords(*args, {"-echo", "x", "-forget", "echo"});
    EXPECT_FALSE(C_getDummyEcho(args->getOptions()).isSet());
}

TEST_F(OptionActionTest, ForgetLooksTheNameUpInItsOwnProductsTable)
{
    // Tove does not know "style": the word names "standard" through its alias "st".
    optiontest::ProductEnvironment tove("TOVE");
    U_BPtr<C_CmdArgs> line = optiontest::makeCmdArgs("tove");
    testing::internal::CaptureStderr();
    // In Tove "-style" is read as standard, so style keeps "exdented". forget style then clears
    // standard, which reads false and unset. The complaints of this reading are captured and
    // dropped.
    readWords(*line, {"-standard", "-style", "indented", "-forget", "style"});
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(bool(C_getArgSevere(line->getOptions())));
    EXPECT_FALSE(C_getArgSevere(line->getOptions()).isSet());
    EXPECT_EQ(C_getArgStyle(line->getOptions()).str(), "exdented");
}

TEST_F(OptionActionTest, ForgetOfAnUnknownNameIsABadValue)
{
    // forget takes the next word as its value even when it starts with '-', so "-tabstop" is
    // refused as a name and tabstop keeps 4.
    EXPECT_EQ(stderrOf({"-tabstop", "4", "-forget", "-tabstop", "5"}),
              "\nERROR: -tabstop is not a valid argument for option: forgetall\n\n");
    EXPECT_EQ(int(C_getArgTabStop(args->getOptions())), 4);
    EXPECT_EQ(stderrOf({"-forget", "zzz"}),
              "\nERROR: zzz is not a valid argument for option: forgetall\n\n");
    EXPECT_EQ(stderrOf({"-forget"}), "\nERROR: Argument expected after forgetall\n\n");

    // With -errorinvalidcfgvalue read first, an unknown name throws instead of being reported.
    EXPECT_THROW(readWords(*args, {"-errorinvalidcfgvalue", "-forget", "zzz"}),
                 C_InvalidArgValueException);
}

TEST_F(OptionActionTest, ViaFileIsReadWhereItIsNamed)
{
    // The file's words are spliced in where the via option stood, giving first, inner, after, and
    // its -tabstop 4 is applied to the line.
    xantest::writeFile(environment.work.file("args"), "-tabstop 4\ninner\n");
    for (std::vector<std::string> const& words :
         {std::vector<std::string>{"-via", "args"}, std::vector<std::string>{"-viaargs"}}) {
        SCOPED_TRACE(words[0]);
        std::vector<std::string> line = {"first"};
        line.insert(line.end(), words.begin(), words.end());
        line.push_back("after");
        EXPECT_EQ(process(line), (std::vector<std::string>{"first", "inner", "after"}));
        EXPECT_EQ(errors, "");
        EXPECT_EQ(int(C_getArgTabStop(processed->getOptions())), 4);
    }
}

TEST_F(OptionActionTest, NestedViaNamesAreTakenFromTheCurrentDirectory)
{
    // A name inside sub/args is looked up from the current directory, not beside sub/args, so
    // "more" yields deep and not wrong.
    xantest::writeFile(environment.work.file("sub/args"), "-via more\nsubword\n");
    xantest::writeFile(environment.work.file("more"), "deep\n");
    xantest::writeFile(environment.work.file("sub/more"), "wrong\n");
    EXPECT_EQ(process({"-via", "sub/args", "last"}),
              (std::vector<std::string>{"deep", "subword", "last"}));
    EXPECT_EQ(errors, "");
}

TEST_F(OptionActionTest, ListFileNamesFurtherWords)
{
    xantest::writeFile(environment.work.file("files"), "a.c\nb.c\n");
    // list queues its file as via does, but it marks list as set and leaves via unset.
    EXPECT_EQ(process({"-list", "files", "c.c"}), (std::vector<std::string>{"a.c", "b.c", "c.c"}));
    EXPECT_TRUE(C_getDummyList(processed->getOptions()).isSet());
    EXPECT_FALSE(C_getDummyVia(processed->getOptions()).isSet());
    // Attached, the name is queued as it stands, as for "via".
    EXPECT_EQ(process({"-listfiles", "c.c"}), (std::vector<std::string>{"a.c", "b.c", "c.c"}));
    EXPECT_EQ(errors, "");
}

TEST_F(OptionActionTest, UnreadableViaFileIsReportedAndReadingGoesOn)
{
    xantest::writeFile(environment.work.file("dir/x"), "");
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // Each unreadable name is reported, and the word after it is still collected.
    Case const cases[] = {
        {{"-via", "dir", "after"}, "\nERROR: Unable to open dir\n\n"},
        {{"-via", "missing", "after"}, "\nERROR: Unable to open missing\n\n"},
        // Attached text is the name as it stands, "=" included.
        {{"-via=args", "after"}, "\nERROR: Unable to open =args\n\n"},
        {{"-list", "missing", "after"}, "\nERROR: Unable to open missing\n\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[1]);
        EXPECT_EQ(process(c.words), std::vector<std::string>{"after"});
        EXPECT_EQ(errors, c.error);
    }
    // -via with nothing after it reports the missing argument and yields no words.
    EXPECT_EQ(process({"-via"}), std::vector<std::string>{});
    EXPECT_EQ(errors, "\nERROR: Argument expected after via\n\n");
}

// Only the command line's argument stream can queue a file; any other stream is refused.
TEST_F(OptionActionTest, ViaFileNeedsTheArgumentStream)
{
    xantest::writeFile(environment.work.file("args"), "word\n");
    std::istringstream in("args\n");
    C_OptionVia& via = C_getDummyVia(args->getOptions());
    // An istringstream is not the command line's argument stream, so both the direct open and
    // handleArgument throw.
    EXPECT_THROW(via.openViaFile("args", in), C_InvalidViaException);
    EXPECT_THROW(via.handleArgument(in, U_StrongType<bool, HAS_SUFFIX>(false)),
                 C_InvalidViaException);
}

TEST_F(OptionActionTest, UnreadableViaFileEndsTheRunWhenValuesMustBeValid)
{
    U_BPtr<C_CmdArgs> line =
        optiontest::makeCmdArgs("brixpp", {"-eicv", "-via", "missing", "after"});
    CollectingHandler orphans;
    try {
        line->process(orphans);
        FAIL() << "no exception";
    } catch (C_InvalidViaException const& error) {
        EXPECT_STREQ(error.what(), "\nERROR: Unable to open missing\n\n");
    }
    EXPECT_TRUE(orphans.words.empty());
}

}  // namespace
