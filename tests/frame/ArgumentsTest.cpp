/*
 * Checks how C_CmdArgs::process matches option words given one per line. A word matches an option
 * by a prefix of its name in any case, and the value may be joined on, follow "=", or come as the
 * next word. Unknown words are reported on standard error and reading goes on, while a missing
 * value ends reading. After -eicv or -eica, errors are thrown instead. matchArg returns the option
 * matched and the length of the word that matched it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_ProcessArguments.h"
#include "frame/productTable.h"
#include "options/C_OptionMapping.h"
#include "options/C_Options.h"

namespace {

using cmdargstest::CollectingHandler;
using cmdargstest::ProductEnvironment;
using Words = std::vector<std::string>;

struct Reading {
    int tabStop;
    std::string outputPath;
    Words orphans;
    std::string err;
};

// Reads the words into a fresh command line while capturing standard error. Returns the resulting
// tab stop, output path, orphan words and error text.
Reading readArguments(Words const& words)
{
    U_BPtr<C_CmdArgs> const args = cmdargstest::makeCmdArgs();
    CollectingHandler orphan;
    testing::internal::CaptureStderr();
    cmdargstest::readWords(*args, words, orphan);
    std::string const err = testing::internal::GetCapturedStderr();
    C_Options& options = args->getOptions();
    return {C_getArgTabStop(options), C_getArgOutPath(options).str().get(eceEUC), orphan.words,
            err};
}

TEST(ArgumentsTest, MatchesOptionsByLongestPrefixAnyCase)
{
    ProductEnvironment environment;
    struct Case {
        Words words;
        int tabStop;
    };
    // "-t4 -t7" shows the last setting wins. "-tabs4" matches tabstop over "tab" only (see the
    // matchArg cases), leaving "s4" as the value, which reads as 0 without an error. "-forget
    // tabstop" and "-ftab" undo the earlier "-t4" and give back 8.
    Case const cases[] = {
        {{"-t4"}, 4},
        {{"-tab4"}, 4},
        {{"-tabstop4"}, 4},
        {{"-TabStop4"}, 4},
        {{"-TAB5"}, 5},
        {{"-tabstop=4"}, 4},
        {{"-tabstop", "=4"}, 4},
        {{"-tabstop", "4"}, 4},
        {{"-tab", "6"}, 6},
        {{"-tabs4"}, 0},
        {{"-t4", "-t7"}, 7},
        {{"-t4", "-forget", "tabstop"}, 8},
        {{"-t4", "-ftab"}, 8},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.words.front() + (c.words.size() > 1 ? " " + c.words.back() : ""));
        Reading const reading = readArguments(c.words);
        EXPECT_EQ(reading.tabStop, c.tabStop);
        EXPECT_EQ(reading.err, "");
        EXPECT_TRUE(reading.orphans.empty());
    }
}

TEST(ArgumentsTest, ReportsUnknownOptionWordsAndReadsOn)
{
    ProductEnvironment environment;
    // Each unknown word, including a lone dash and a double-dash spelling, is reported. "a.c"
    // still reaches the handler, and "-t3" still applies.
    for (std::string const word : {"-", "-1", "-?", "--tabstop=4", "-zzz"}) {
        SCOPED_TRACE(word);
        Reading const reading = readArguments({word, "a.c", "-t3"});
        EXPECT_EQ(reading.err, "\nERROR: Unknown argument: " + word + "\n\n");
        EXPECT_EQ(reading.orphans, Words{"a.c"});
        EXPECT_EQ(reading.tabStop, 3);
    }
}

TEST(ArgumentsTest, ValueWordIsTakenWhateverItIs)
{
    ProductEnvironment environment;
    // "-outputpath" takes "-x" as its value although it looks like an option, and the later
    // "-op=o" replaces it. "-metrics" takes no value here, so "f1.c" and the empty word are
    // orphans.
    Reading const reading = readArguments({"-outputpath", "-x", "-metrics", "f1.c", "", "-op=o"});
    EXPECT_EQ(reading.outputPath, "o");
    EXPECT_EQ(reading.orphans, (Words{"f1.c", ""}));
    EXPECT_EQ(readArguments({"-outputpath", "-x"}).outputPath, "-x");
    EXPECT_EQ(reading.err, "");
}

TEST(ArgumentsTest, MissingValueEndsReading)
{
    ProductEnvironment environment;
    // "-tab" is the last word, so its value is missing. The error names the option by its full
    // name, and the words before it were already handed on.
    Reading const reading = readArguments({"a.c", "-tab"});
    EXPECT_EQ(reading.err, "\nERROR: Argument expected after tabstop\n\n");
    EXPECT_EQ(reading.orphans, Words{"a.c"});
}

TEST(ArgumentsTest, ErrorOptionsCountFromTheirWordOn)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = cmdargstest::makeCmdArgs();
    CollectingHandler orphan;
    // Three cases throw: after "-eicv" a bad value, after "-eica" an unknown word, and a via file
    // that cannot be opened.
    EXPECT_THROW(cmdargstest::readWords(*args, {"-eicv", "-metrics?"}, orphan),
                 C_InvalidArgValueException);
    U_BPtr<C_CmdArgs> const other = cmdargstest::makeCmdArgs();
    EXPECT_THROW(cmdargstest::readWords(*other, {"-eica", "-zzz"}, orphan), C_InvalidArgException);
    U_BPtr<C_CmdArgs> const third = cmdargstest::makeCmdArgs();
    EXPECT_THROW(cmdargstest::readWords(*third, {"-eicv", "-via", "/nonexistent.via"}, orphan),
                 C_InvalidViaException);
}

TEST(ArgumentsTest, MatchArgGivesTheMatchedLength)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = cmdargstest::makeCmdArgs();
    sProductDef const& product = productTable[args->getProductIndex()];
    struct Case {
        char const* word;
        char const* option;
        int length;
    };
    // "vialist" matches "via" over three letters and leaves the rest for the value. Empty words,
    // words starting with a digit, and words starting with a second dash match nothing and give
    // length 0.
    Case const cases[] = {
        {"tabs4", "tabstop", 3}, {"TABSTOP", "tabstop", 7}, {"t", "tabstop", 1},
        {"ver", "version", 3},   {"vialist", "via", 3},     {"", nullptr, 0},
        {"1x", nullptr, 0},      {"-x", nullptr, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.word);
        // The length starts at -1, so a case where matchArg left it unset would fail.
        int length = -1;
        C_OptionBase* const option =
            matchArg(*args, c.word, length, product.optionTable, product.optionTableSize);
        EXPECT_EQ(length, c.length);
        if (c.option == nullptr) {
            EXPECT_EQ(option, nullptr);
        } else {
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->getName(), c.option);
        }
    }
}

}  // namespace
