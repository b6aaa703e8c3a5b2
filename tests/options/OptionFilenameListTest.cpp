/*
 * Tests C_OptionFilenameList, an option that collects file names. Each value word adds exactly one
 * entry, with no splitting and no dropping of duplicates. The list shows as names each followed by
 * ", ", printed as resolved absolute paths when the command line's filename expansion is on. It
 * also hands out a null-terminated char array that stays the same until the list changes.
 * Assignment and swap move values only, reset empties the list, and a missing value raises an
 * error. The fixture gives each test a product environment and a fresh command line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/KX_String.h"
#include "options/C_OptionFilenameList.h"
#include "options/C_Options.h"

using optiontest::giveAttached;
using optiontest::giveFollowing;
using optiontest::texts;

namespace {

class OptionFilenameListTest : public testing::Test {
protected:
    // realpath with a null buffer allocates its result, which the unique_ptr releases with free. A
    // path that does not resolve, such as a missing file, yields an empty string.
    static std::string realPath(std::string const& path)
    {
        std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
        return resolved ? std::string(resolved.get()) : std::string();
    }

    // Reads the normalised name of each entry in list order.
    std::vector<std::string> givenNames(C_OptionFilenameList const& option)
    {
        std::vector<std::string> names;
        for (KX_Filename const& file : option) {
            names.push_back(file.getNormalisedName().str());
        }
        return names;
    }

    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> args = optiontest::makeCmdArgs();
};

TEST_F(OptionFilenameListTest, EveryWordAppendsOneFileEvenARepeatedOne)
{
    C_OptionFilenameList option("quiet");
    giveFollowing(option, {"a.c"});
    giveFollowing(option, {"a.c"});
    giveAttached(option, "b.c");
    // An attached "=" is dropped, so "=c.c" stores "c.c". A following word is kept as written,
    // even when it starts with "-" or holds a comma.
    giveAttached(option, "=c.c");
    giveFollowing(option, {"-x"});
    giveFollowing(option, {"d.c,e.c"});
    EXPECT_EQ(givenNames(option),
              (std::vector<std::string>{"a.c", "a.c", "b.c", "c.c", "-x", "d.c,e.c"}));
    EXPECT_TRUE(option.isSet());
    std::vector<std::string> reversed;
    for (auto file = option.rbegin(); file != option.rend(); ++file) {
        reversed.push_back(file->getNormalisedName().str());
    }
    EXPECT_EQ(reversed, (std::vector<std::string>{"d.c,e.c", "-x", "c.c", "b.c", "a.c", "a.c"}));
}

TEST_F(OptionFilenameListTest, ShowsDisplayPathsAsTheOptionsOfTheCommandLineAsk)
{
    // The files must exist for realpath to resolve the expected paths.
    xantest::writeFile(environment.work.file("a.c"), "");
    xantest::writeFile(environment.work.file("b.c"), "");
    C_OptionFilenameList option("quiet");
    EXPECT_EQ(option.getValueRepresentation(*args), "");
    giveFollowing(option, {"a.c"});
    giveFollowing(option, {"b.c"});

    EXPECT_EQ(option.getValueRepresentation(*args), realPath(environment.work.file("a.c")) + ", " +
                                                        realPath(environment.work.file("b.c")) +
                                                        ", ");
    // With expansion off, the names are shown exactly as given.
    C_getArgExpandFilenames(args->getOptions()) = false;
    EXPECT_EQ(option.getValueRepresentation(*args), "a.c, b.c, ");

    // The form without a command line follows the global one.
    xantest::ScopedGlobalState::install(*args);
    EXPECT_EQ(option.getValueRepresentation(), "a.c, b.c, ");
}

TEST_F(OptionFilenameListTest, TextArrayHoldsTheGivenNamesUntilTheListChanges)
{
    xantest::writeFile(environment.work.file("a.c"), "");
    C_OptionFilenameList option("pph");
    // No array exists while the list is empty.
    EXPECT_EQ(option.ppc_str(), nullptr);
    giveFollowing(option, {"a.c"});
    giveFollowing(option, {"b.c"});
    char** array = option.ppc_str();
    EXPECT_EQ(texts(array), (std::vector<std::string>{"a.c", "b.c"}));
    EXPECT_EQ(array[2], nullptr);
    // Asking again without a change returns the same pointer.
    EXPECT_EQ(option.ppc_str(), array);

    // The copy builds its own array instead of sharing the original's.
    C_OptionFilenameList copy(option);
    char** copied = copy.ppc_str();
    EXPECT_NE(copied, array);
    EXPECT_EQ(texts(copied), (std::vector<std::string>{"a.c", "b.c"}));

    // Changing an entry in place is reflected the next time the array is asked for.
    option.setValue(option.begin(), "z.c");
    EXPECT_EQ(texts(option.ppc_str()), (std::vector<std::string>{"z.c", "b.c"}));
}

TEST_F(OptionFilenameListTest, AssignmentsReplaceTheListAndKeepNameAndSetFlag)
{
    C_OptionFilenameList option("i");
    giveFollowing(option, {"old.h"});
    char const* const names[] = {"x.h", "y.h", nullptr};
    // Assigning from an array takes the entries up to the first null pointer. The set flag stays
    // true from the earlier word.
    option = names;
    EXPECT_EQ(givenNames(option), (std::vector<std::string>{"x.h", "y.h"}));
    EXPECT_TRUE(option.isSet());
    option = static_cast<char const* const*>(nullptr);
    EXPECT_TRUE(option.empty());

    C_OptionFilenameList other("systeminclude");
    giveFollowing(other, {"s.h"});
    // The array is built on other before the assignment, which copies the list but leaves this
    // option's name as "i".
    other.ppc_str();
    option = other;
    EXPECT_EQ(option.getName(), "i");
    EXPECT_EQ(givenNames(option), std::vector<std::string>{"s.h"});
    option = std::vector<KX_Filename>{};
    EXPECT_TRUE(option.empty());

    // Swap exchanges the lists only; each option keeps its own name.
    C_OptionFilenameList::swap(option, other);
    EXPECT_EQ(givenNames(option), std::vector<std::string>{"s.h"});
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(option.getName(), "i");
}

TEST_F(OptionFilenameListTest, ResetEmptiesTheListAndClearsTheSetFlag)
{
    C_OptionFilenameList option("forceinclude");
    giveFollowing(option, {"a.h"});
    // Building the array first shows that reset discards it along with the entries.
    option.ppc_str();
    option.resetOption();
    EXPECT_TRUE(option.empty());
    EXPECT_FALSE(option.isSet());
    EXPECT_EQ(option.ppc_str(), nullptr);
}

TEST_F(OptionFilenameListTest, MissingValueKeepsTheList)
{
    C_OptionFilenameList option("quiet");
    giveFollowing(option, {"a.c"});
    try {
        giveFollowing(option, {});
        FAIL() << "no exception";
    } catch (C_ValueExpectedException const& error) {
        // The message names the option, and the list given so far is left untouched.
        EXPECT_STREQ(error.what(), "\nERROR: Argument expected after quiet\n\n");
    }
    EXPECT_EQ(givenNames(option), std::vector<std::string>{"a.c"});
}

}  // namespace
