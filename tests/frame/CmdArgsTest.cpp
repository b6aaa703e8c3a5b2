/*
 * Checks how a C_CmdArgs command line keeps its words, product name, options and validity,
 * building lines with the fixture helpers makeCmdArgs and readWords. It also checks how a line
 * works with process-wide state: the installed global command line, the productIndex variable and
 * the cached local encoding. Tests that change that state hold a ProductEnvironment or
 * ScopedGlobalState for their whole body. Checks that depend on the first use of a process-wide
 * value run in death-test child processes. A line reads as valid once its words are read for a
 * known product, and appending words leaves it not valid again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_hasDebug.h"
#include "options/C_Options.h"

using namespace cmdargstest;

namespace {
using Words = std::vector<std::string>;

// Turns the line's words into std::string so whole lists can be compared with EXPECT_EQ.
Words wordsOf(C_CmdArgs const& args)
{
    return Words(args.getArguments().begin(), args.getArguments().end());
}
}  // namespace

TEST(CmdArgs, UnknownProductKeepsNeitherOptionsNorWords)
{
    // Nor does it touch the local encoding, which only a known product works out.
    xantest::ScopedGlobalState const state(eceNECJIS);
    // Two words are given, yet an unknown product keeps none of them.
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"a.c", "-op"}, "nosuchproduct");
    EXPECT_EQ(C_CmdArgs::getLocalEncoding(), eceNECJIS);
    EXPECT_FALSE(args->isValidProduct());
    // -1 is the index an unknown product name is given.
    EXPECT_EQ(args->getProductIndex(), -1);
    EXPECT_TRUE(args->getArguments().empty());
    // The name is still reported exactly as it was passed.
    EXPECT_STREQ(args->getProductName(), "nosuchproduct");
    EXPECT_FALSE(args->isValid());
}

TEST(CmdArgs, OptionsOfAnUnknownProductAreAConsistencyError)
{
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({}, "nosuchproduct");
    testing::internal::CaptureStderr();
    // The failed assertion both throws U_AssertException and writes its text to standard error, so
    // the captured stderr confirms which check failed.
    EXPECT_THROW(args->getOptions(), U_AssertException);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  ": Assertion 'the command line is for a known product' failed."),
              std::string::npos);
}

// Before the first installation there is no global command line; the check runs in a process of
// its own, since other tests install one.
TEST(CmdArgsDeathTest, GlobalCommandLineBeforeInstallationIsAConsistencyError)
{
    // The threadsafe style runs this test again in a freshly started copy of the binary, so no
    // global installed earlier in this process is visible to the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            try {
                // Exit status 0 means the assertion exception was thrown; returning normally falls
                // through to exit status 1.
                C_CmdArgs::getGlobal();
            } catch (U_AssertException const&) {
                std::exit(0);
            }
            std::exit(1);
        },
        testing::ExitedWithCode(0), "Assertion 'a global command line is installed' failed.");
}

TEST(CmdArgs, NoProductNameIsNoProduct)
{
    // A null name gives a line with no product, and the same null pointer comes back as its name.
    C_CmdArgs const args(nullptr);
    EXPECT_FALSE(args.isValidProduct());
    EXPECT_EQ(args.getProductName(), nullptr);
}

TEST(CmdArgs, KeepsEveryWordAsGiven)
{
    ProductEnvironment environment;
    // Includes an empty word and one with a blank in it: neither is dropped or split when the line
    // is built.
    Words const words = {"-trace", "-ver", "", "f 1.c", "-op"};
    U_BPtr<C_CmdArgs> const args = makeCmdArgs(words);
    EXPECT_EQ(wordsOf(*args), words);
    // The U_BPtr returned by makeCmdArgs is the only holder, so the count is 1.
    EXPECT_EQ(args->getRefCount(), 1);
}

TEST(CmdArgs, AppendingWordsMakesTheLineUnread)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"a"});
    CollectingHandler orphan;
    // Reading with no extra words is enough for the line to report valid.
    readWords(*args, {}, orphan);
    EXPECT_TRUE(args->isValid());

    char const* const more[] = {"b", "c"};
    // Appending any word makes the line report not valid until it is read again.
    args->appendArgs(2, more);
    EXPECT_FALSE(args->isValid());
    // Counts of zero and below append nothing, as the final word list shows.
    args->appendArgs(0, more);
    args->appendArgs(-1, more);
    // The single-string and vector overloads append at the end, in order.
    args->appendArgs(U_String("d"));
    std::vector<U_String> last = {"e", "f"};
    args->appendArgs(last);
    EXPECT_EQ(wordsOf(*args), (Words{"a", "b", "c", "d", "e", "f"}));

    readWords(*args, {}, orphan);
    // The product named 'tove' has index 2; after setting it the line is not valid, even though it
    // was read just before.
    args->setProductIndex("tove");
    EXPECT_EQ(args->getProductIndex(), 2);
    EXPECT_FALSE(args->isValid());
}

TEST(CmdArgs, CopyHasOptionsOfItsOwn)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"w"});
    CollectingHandler orphan;
    readWords(*args, {"-debug", "one"}, orphan);
    // The copy is a separate object with its own reference count of 0, but keeps the words,
    // product index 0 and validity.
    C_CmdArgs const copy(*args);
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_EQ(wordsOf(copy), Words{"w"});
    EXPECT_EQ(copy.getProductIndex(), 0);
    EXPECT_TRUE(copy.isValid());
    EXPECT_NE(&copy.getOptions(), &args->getOptions());

    // Reading again changes only the original's debug value; the copy still has 'one' and not
    // 'two', so it holds its own options object.
    readWords(*args, {"-debug", "two"}, orphan);
    EXPECT_TRUE(C_hasDebug(args->getOptions(), "two"));
    EXPECT_TRUE(C_hasDebug(copy.getOptions(), "one"));
    EXPECT_FALSE(C_hasDebug(copy.getOptions(), "two"));
}

TEST(CmdArgs, GlobalCommandLineIsASnapshot)
{
    ProductEnvironment environment;
    // Points the tove product at the fixture's bin directory.
    xantest::ScopedEnv toveBin("TOVEBIN", environment.bin.path());
    U_BPtr<C_CmdArgs> const tove = makeCmdArgs({"w"}, "tove");
    CollectingHandler orphan;
    readWords(*tove, {"-debug", "before"}, orphan);
    // Installing the line as global also sets the process-wide productIndex to its product, 2 for
    // tove.
    tove->assignToGlobalOptions();
    EXPECT_EQ(productIndex, 2);
    // Both changes come after installation, so neither must show in the global line.
    readWords(*tove, {"-debug", "after"}, orphan);
    tove->appendArgs(U_String("later"));

    C_CmdArgs& global = C_CmdArgs::getGlobal();
    // The global line is a separate object, taken as a copy when assignToGlobalOptions ran.
    EXPECT_NE(&global, tove.pointer());
    EXPECT_EQ(global.getProductIndex(), 2);
    EXPECT_EQ(wordsOf(global), Words{"w"});
    EXPECT_TRUE(C_hasDebug(global.getOptions(), "before"));
    EXPECT_FALSE(C_hasDebug(global.getOptions(), "after"));
}

TEST(CmdArgs, DisplaysInstallTheCommandLineFirst)
{
    ProductEnvironment environment;
    xantest::ScopedEnv toveBin("TOVEBIN", environment.bin.path());
    // tove.cfg gets a #help section whose two lines become the process-wide help text.
    xantest::writeFile(environment.bin.file("tove.cfg"), "#help\nfirst help\nsecond\n");
    U_BPtr<C_CmdArgs> const tove = makeCmdArgs({}, "tove");
    CollectingHandler orphan;
    // Processing the tove line reads tove.cfg, which fills the help lines.
    tove->process(orphan);

    testing::internal::CaptureStdout();
    // displaySettings installs this line as the global one before printing, which is why
    // productIndex becomes 2 and the global line has an options object of its own.
    tove->displaySettings();
    std::string const settings = testing::internal::GetCapturedStdout();
    EXPECT_EQ(productIndex, 2);
    EXPECT_NE(&C_CmdArgs::getGlobal().getOptions(), &tove->getOptions());
    // The printed settings begin with a dash, the first option word.
    EXPECT_EQ(settings.rfind("-", 0), 0u);

    U_BPtr<C_CmdArgs> const brixpp = makeCmdArgs();
    testing::internal::CaptureStderr();
    // displayHelp installs the brixpp line, so productIndex and the global line go back to 0,
    // while the help text is still the one filled from tove.cfg.
    brixpp->displayHelp();
    // The help lines are those read last, from the Tove configuration file.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("first help\nsecond\n", 0), 0u);
    EXPECT_EQ(productIndex, 0);
    EXPECT_EQ(C_CmdArgs::getGlobal().getProductIndex(), 0);
}

TEST(CmdArgs, ReadingHoldsItsOwnProductIndexAndGivesTheOldOneBack)
{
    ProductEnvironment environment;
    xantest::ScopedEnv sarnBin("SARNBIN", environment.bin.path());
    U_BPtr<C_CmdArgs> const sarn = makeCmdArgs({}, "sarn");
    // Kept to check that reading gives this value back afterwards.
    int const before = productIndex;

    // Records productIndex at the moment each orphan word is handled.
    struct IndexRecorder final : C_OrphanHandler {
        void handleArg(C_CmdArgs&, U_String const&) override { seen.push_back(productIndex); }
        bool empty() const override { return seen.empty(); }
        std::vector<int> seen;
    } recorder;
    readWords(*sarn, {"x.c"}, recorder);
    // While sarn's words are read, productIndex is 3, sarn's index; once reading ends it is
    // restored to what it was before.
    EXPECT_EQ(recorder.seen, std::vector<int>{3});
    EXPECT_EQ(productIndex, before);
}

namespace {

// Installs a command line read with the given debug value as the global one, overwrites the
// stored local encoding and tells whether the next call worked it out again.
bool overwrittenLocalEncodingIsWorkedOutAgain(std::string const& debug)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    CollectingHandler orphan;
    readWords(*args, {"-debug", debug}, orphan);
    args->assignToGlobalOptions();
    ExtendedCharEncoding const computed = C_CmdArgs::getLocalEncoding();
    // Picks an encoding different from the computed one, so working the value out again is
    // visible.
    ExtendedCharEncoding const other = computed == eceSJIS ? eceEUC : eceSJIS;
    // getLocalEncoding returns a reference, so this assignment overwrites the stored value.
    C_CmdArgs::getLocalEncoding() = other;
    // The next call returns the computed value only if it worked the encoding out again instead of
    // returning the stored one.
    return C_CmdArgs::getLocalEncoding() == computed;
}

}  // namespace

// Whether "always-first" is given is looked at once per process, so each case runs in a process
// of its own.
TEST(CmdArgsDeathTest, LocalEncodingIsWorkedOutAgainOnlyWithAlwaysFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the first child the encoding is eceInvalid before any use, and two calls in a row with
    // always-first both work it out again, so this happens on every call, not just once.
    EXPECT_EXIT(
        {
            bool const unsetAtFirst = C_CmdArgs::getLocalEncoding() == eceInvalid;
            bool const again = overwrittenLocalEncodingIsWorkedOutAgain("always-first") &&
                               overwrittenLocalEncodingIsWorkedOutAgain("always-first");
            std::exit(unsetAtFirst && again ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // With any other debug value the overwritten encoding is kept, so the helper returns false and
    // the child exits with 0.
    EXPECT_EXIT(std::exit(overwrittenLocalEncodingIsWorkedOutAgain("other") ? 1 : 0),
                testing::ExitedWithCode(0), "");
}
