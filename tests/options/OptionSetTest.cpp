/*
 * Checks C_Options as a whole: a fresh set's defaults and unset flags, how many options of each
 * kind it holds and that their names are unique and ascending, that every accessor route reaches
 * one member, how table words map onto members, and how copies and separate command lines keep
 * their values apart. The member list comes from expanding the option catalogue C_Options.def
 * through an OPTION macro, so each test walks every option the catalogue declares. The fixture
 * builds its ProductEnvironment before its command line, because members are constructed in
 * declaration order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "options/C_OptionMapping.h"
#include "options/C_Options.h"

using optiontest::giveFollowing;

namespace {

class OptionSetTest : public testing::Test {
protected:
    // Declared before args so that the temporary directories, environment variables and working
    // directory exist when the command line is built; members are destroyed in reverse order, so
    // args goes first.
    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> args = optiontest::makeCmdArgs();
};

// Pairs an option with the catalogue's kind token, stringised from the macro argument (for example
// Bool or IntList), so tests can group options without naming their concrete types.
struct Member {
    std::string kind;
    C_OptionBase* option;
};

// Expands each OPTION row of the catalogue into one initializer, in catalogue order, taking the
// base accessor generated for the label; the pointers are only valid while options lives.
std::vector<Member> members(C_Options& options)
{
    return {
#define OPTION(kind, name, label, ...) {#kind, &options.getAsBase##label()},
#include "options/C_Options.def"
    };
}

// The values of a fresh set other than off, 0 and empty.
std::map<std::string, std::string> const notOffOrEmpty = {
    {"dontusec99decintlittypes", "+ (on)"},
    {"expandfilenames", "+ (on)"},
    {"metrics", "+ (on)"},
    {"nogen", "+ (on)"},
    {"rvaluerefbind", "+ (on)"},
    {"showalias", "+ (on)"},
    {"strict", "+ (on)"},
    {"strictsignedness", "+ (on)"},
    {"tabstop", "8"},
    {"heap", "512"},
    {"namelength", "31"},
    {"xnamelength", "6"},
    {"maxrecursivetemplatenestingdepth", "200"},
    {"pphversion", "1"},
    {"indentlevel", "0"},
    {"layoutindentwidth", "0"},
    {"maxcount", "0"},
    {"maxerrors", "0"},
    {"maxlinelength", "0"},
    {"style", "exdented"},
};

TEST_F(OptionSetTest, FreshSetHoldsEveryOptionAtItsDefaultAndUnset)
{
    U_BPtr<C_Options> options = new C_Options(args.pointer());
    for (Member const& member : members(*options)) {
        std::string const name = member.option->getName();
        SCOPED_TRACE(name);
        EXPECT_FALSE(member.option->isSet());
        auto found = notOffOrEmpty.find(name);
        // An option listed in notOffOrEmpty must show the listed text, any other Bool must show "-
        // (off)" and every other kind an empty string, so a new option with any other default
        // fails here until it is added to the table.
        std::string expected = found != notOffOrEmpty.end() ? found->second
                               : member.kind == "Bool"      ? "- (off)"
                                                            : "";
        EXPECT_EQ(member.option->getValueRepresentation(), expected);
    }
}

TEST_F(OptionSetTest, HoldsEachKindAsOftenAsTheCatalogueSaysUnderAscendingUniqueNames)
{
    U_BPtr<C_Options> options = new C_Options(args.pointer());
    std::map<std::string, int> kinds;
    std::vector<std::string> names;
    for (Member const& member : members(*options)) {
        ++kinds[member.kind];
        names.push_back(member.option->getName());
    }
    // These counts add up to 146, the same figure as the name count below.
    std::map<std::string, int> const expected = {
        {"Bool", 64},     {"Int", 11},      {"IntList", 4}, {"StringList", 29},
        {"Filename", 16}, {"I8NString", 1}, {"String", 11}, {"FilenameList", 6},
        {"Echo", 1},      {"Forget", 1},    {"Via", 2},
    };
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(names.size(), 146u);
    // adjacent_find with greater_equal stops at the first neighbours where the earlier name is not
    // below the later one, so reaching end proves the names strictly ascend, which also rules out
    // duplicates; with the names a, b, b it would stop at the first b.
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end(), std::greater_equal<>()) ==
                names.end());
}

TEST_F(OptionSetTest, TypedBaseAndFreeAccessorsReachTheSameMember)
{
    C_Options& options = args->getOptions();
// For each catalogue row, three routes must give one address: the typed getter upcast to the base,
// the free C_get function, and C_getOptionBase called with a member pointer to the base accessor.
#define OPTION(kind, name, label, ...)                                                        \
    EXPECT_EQ(static_cast<C_OptionBase*>(&options.get##label()), &options.getAsBase##label()) \
        << name;                                                                              \
    EXPECT_EQ(&C_get##label(options), &options.get##label()) << name;                         \
    EXPECT_EQ(&C_getOptionBase(options, &C_Options::getAsBase##label),                        \
              &options.getAsBase##label())                                                    \
        << name;
#include "options/C_Options.def"
    // Checks that the two Dummy accessors do not alias one member.
    EXPECT_NE(static_cast<C_OptionBase*>(&C_getDummyVia(options)),
              static_cast<C_OptionBase*>(&C_getDummyList(options)));
}

TEST_F(OptionSetTest, EveryWordOfAnOptionReachesItsOneMember)
{
    C_Options& options = args->getOptions();
    std::set<C_OptionBase*> reached;
    // Only the words t, tab and tabstop are collected; because the addresses go into a set, all
    // three must resolve to the tab-stop member, and any word reaching a different member would
    // add a second element.
    for (C_OptionMapping const& row : C_optionBrixPPTable) {
        std::string const word = row.name;
        if (word == "t" || word == "tab" || word == "tabstop") {
            reached.insert(&C_getOptionBase(options, row.accessor));
        }
    }
    EXPECT_EQ(reached, std::set<C_OptionBase*>{&C_getArgTabStop(options)});
}

// Each C_CmdArgs holds its own C_Options, so giving 4 to the fixture's tab stop leaves the other
// line's tab stop at its default of 8 and unset.
TEST_F(OptionSetTest, SetsOfTwoCommandLinesShareNothing)
{
    U_BPtr<C_CmdArgs> other = optiontest::makeCmdArgs();
    giveFollowing(C_getArgTabStop(args->getOptions()), {"4"});
    EXPECT_EQ(int(C_getArgTabStop(other->getOptions())), 8);
    EXPECT_FALSE(C_getArgTabStop(other->getOptions()).isSet());
}

TEST_F(OptionSetTest, CopyCarriesValuesAndSetFlagsButIsBoundToNoCommandLine)
{
    C_Options& options = args->getOptions();
    giveFollowing(C_getArgTabStop(options), {"4"});
    giveFollowing(C_getArgDebug(options), {"log"});
    giveFollowing(C_getArgDebug(options), {"show-format"});

    // The copy must carry values and set flags, including a debug list built from two separate
    // words, but not the binding to a command line that forgetall uses to look words up.
    U_BPtr<C_Options> copy = new C_Options(options);
    EXPECT_EQ(int(C_getArgTabStop(*copy)), 4);
    EXPECT_TRUE(C_getArgTabStop(*copy).isSet());
    // A list value is shown as each element followed by a comma and a blank, which is why the text
    // ends in a separator.
    EXPECT_EQ(C_getArgDebug(*copy).getValueRepresentation(), "log, show-format, ");
    EXPECT_TRUE(C_getArgDebug(*copy).isSet());
    EXPECT_FALSE(C_getArgMetrics(*copy).isSet());
    // metrics is unset yet on, which is its default, so the copy carries defaults as well as given
    // values.
    EXPECT_TRUE(bool(C_getArgMetrics(*copy)));
    EXPECT_EQ(C_getArgStyle(*copy).str(), "exdented");

    // The copy's "forgetall" has no command line to look a word up in: it names nothing.
    EXPECT_THROW(giveFollowing(C_getDummyForgetall(*copy), {"tabstop"}),
                 C_InvalidArgValueException);
    // The rejected forgetall leaves the copy's tab stop untouched.
    EXPECT_EQ(int(C_getArgTabStop(*copy)), 4);
    // The source's is still bound to its command line.
    giveFollowing(C_getDummyForgetall(options), {"tabstop"});
    // forgetall on the source restores the default 8 while the copy still holds 4, so the two sets
    // share no storage.
    EXPECT_EQ(int(C_getArgTabStop(options)), 8);
    EXPECT_EQ(int(C_getArgTabStop(*copy)), 4);
}

TEST_F(OptionSetTest, AccessorsWithoutASetReadTheInstalledCopy)
{
    C_Options& options = args->getOptions();
    giveFollowing(C_getArgTabStop(options), {"4"});
    // Installing snapshots the set into the process-wide state that the argument-less accessors
    // read; the ScopedGlobalState inside ProductEnvironment puts that state back when the test
    // ends.
    xantest::ScopedGlobalState::install(*args);
    EXPECT_EQ(int(C_getArgTabStop()), 4);
    EXPECT_NE(&C_getArgTabStop(), &C_getArgTabStop(options));
    EXPECT_EQ(&C_getGlobalOptionBase(&C_Options::getAsBaseArgTabStop),
              static_cast<C_OptionBase*>(&C_getArgTabStop()));

    giveFollowing(C_getArgTabStop(options), {"5"});
    // The installed member is a separate object holding 4: a later change to the source does not
    // reach it, and assigning 6 to it does not reach back to the source.
    EXPECT_EQ(int(C_getArgTabStop()), 4);
    C_getArgTabStop() = 6;
    EXPECT_EQ(int(C_getArgTabStop(options)), 5);
}

}  // namespace
