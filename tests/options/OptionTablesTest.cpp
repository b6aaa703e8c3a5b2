/*
 * Checks the per-product word tables that map option words onto members of C_Options. It compares
 * their sizes with both the compile-time constants and the productTable rows, and checks their
 * sort order and spelling. It checks that the words of an option agree across products, pins the
 * first and last settings rows, and tests the prefix matching done by matchArg. The products array
 * is indexed in parallel with productTable, so each comparison pairs rows by position. A word
 * table may hold several words for one option, while a settings table lists each shown option
 * under its registered name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OptionTestSupport.h"
#include "frame/C_ProcessArguments.h"
#include "frame/productTable.h"
#include "options/C_OptionMapping.h"

namespace {

struct ProductTables {
    char const* product;
    C_OptionMapping* options;
    // optionCount counts table rows (words) and acceptedCount counts the distinct members those
    // words reach; for brixpp, 226 words reach 121 options.
    int optionCount;
    C_OptionMapping* settings;
    int settingCount;
    // The options that the product's words select.
    std::size_t acceptedCount;
};

// Must stay in productTable's order, because the tests below pair products[p] with
// productTable[p].
ProductTables const products[] = {
    {"brixpp", C_optionBrixPPTable, 226, C_optionsToViewBrixPPTable, 82, 121},
    {"brix", C_optionBrixTable, 166, C_optionsToViewBrixTable, 74, 89},
    {"tove", C_optionToveTable, 103, C_optionsToViewToveTable, 41, 55},
    {"sarn", C_optionSarnTable, 107, C_optionsToViewSarnTable, 44, 58},
};

class OptionTablesTest : public testing::Test {
protected:
    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> args = optiontest::makeCmdArgs();
};

// The counts are worked out from the option catalogue; a row added there shows here.
static_assert(C_optionBrixPPTableSize == 226);
static_assert(C_optionBrixTableSize == 166);
static_assert(C_optionToveTableSize == 103);
static_assert(C_optionSarnTableSize == 107);
static_assert(C_optionsToViewBrixPPTableSize == 82);
static_assert(C_optionsToViewBrixTableSize == 74);
static_assert(C_optionsToViewToveTableSize == 41);
static_assert(C_optionsToViewSarnTableSize == 44);

TEST(OptionTableSizesTest, SizeConstantsAndProductRowsAgree)
{
    // Pairs each productTable row with the products entry at the same index, so reordering one
    // list without the other fails on the table pointers.
    for (int row = 0; row < productCount; ++row) {
        SCOPED_TRACE(products[row].product);
        EXPECT_EQ(productTable[row].optionTable, products[row].options);
        EXPECT_EQ(productTable[row].optionTableSize, products[row].optionCount);
        EXPECT_EQ(productTable[row].viewTable, products[row].settings);
        EXPECT_EQ(productTable[row].viewTableSize, products[row].settingCount);
    }
}

// Accepts a word that starts with a lower-case letter and continues with lower-case letters,
// digits or plus signs, so c++03auto and k+r pass while Tabstop, 3d and an empty word fail; each
// byte is cast to unsigned char so that islower and isdigit also get a valid argument for bytes
// above 127.
bool isTableWord(std::string const& word)
{
    if (word.empty() || !std::islower(static_cast<unsigned char>(word[0]))) {
        return false;
    }
    for (char c : word) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (!std::islower(byte) && !std::isdigit(byte) && c != '+') {
            return false;
        }
    }
    return true;
}

TEST_F(OptionTablesTest, TablesAreSortedUniqueLowerCaseWords)
{
    for (ProductTables const& product : products) {
        SCOPED_TRACE(product.product);
        // The word table and the settings table of a product are both checked with the same rules.
        for (auto [table, count] : {std::pair{product.options, product.optionCount},
                                    std::pair{product.settings, product.settingCount}}) {
            for (int row = 0; row < count; ++row) {
                SCOPED_TRACE(table[row].name);
                EXPECT_TRUE(isTableWord(table[row].name));
                EXPECT_NE(table[row].accessor, nullptr);
                if (row > 0) {
                    // strcmp below zero between every pair of neighbours means the names strictly
                    // ascend, which also rules out duplicate words.
                    EXPECT_LT(std::strcmp(table[row - 1].name, table[row].name), 0);
                }
            }
        }
    }
}

// Each option reached by a product's table has its registered name among the product's words,
// the same words in every product, and is listed under its registered name if at all, in every
// product that accepts it or in none.
TEST_F(OptionTablesTest, WordsOfAnOptionAreTheSameInEveryProduct)
{
    C_Options& options = args->getOptions();
    std::map<C_OptionBase*, std::set<std::string>> wordsOf;
    std::map<C_OptionBase*, bool> shownBy;
    for (ProductTables const& product : products) {
        SCOPED_TRACE(product.product);
        // Maps each member reached in this product to the set of words that reach it, so a
        // product's word count can be larger than its member count.
        std::map<C_OptionBase*, std::set<std::string>> words;
        for (int row = 0; row < product.optionCount; ++row) {
            words[&C_getOptionBase(options, product.options[row].accessor)].insert(
                product.options[row].name);
        }
        EXPECT_EQ(words.size(), product.acceptedCount);
        std::set<C_OptionBase*> shown;
        for (int row = 0; row < product.settingCount; ++row) {
            // Each settings row must carry the registered name of the member it reaches, and that
            // member must also be reachable through some word of the same product.
            C_OptionBase* option = &C_getOptionBase(options, product.settings[row].accessor);
            EXPECT_EQ(option->getName(), product.settings[row].name);
            EXPECT_EQ(words.count(option), 1u) << product.settings[row].name;
            shown.insert(option);
        }
        for (auto const& [option, optionWords] : words) {
            SCOPED_TRACE(option->getName());
            EXPECT_EQ(optionWords.count(option->getName()), 1u);
            // emplace keeps the word set of the first product that reaches an option; any later
            // product that reaches it must bring an equal set.
            auto [known, added] = wordsOf.emplace(option, optionWords);
            EXPECT_TRUE(added || known->second == optionWords);
            // The same first-one-wins rule applies to whether the option is shown, so an option is
            // either in the settings of every product that accepts it or in none.
            auto [mark, marked] = shownBy.emplace(option, shown.count(option) == 1);
            EXPECT_TRUE(marked || mark->second == (shown.count(option) == 1));
        }
    }
    // 146 distinct members across all products, which equals the catalogue's member count checked
    // in OptionSetTest, so each option is reachable from at least one product.
    EXPECT_EQ(wordsOf.size(), 146u);
}

TEST_F(OptionTablesTest, SettingsListsBeginAsEachProductShowsThem)
{
    // Rows follow the product order brixpp, brix, tove, sarn.
    std::vector<std::string> const firstAndLast[] = {
        {"align", "warnpragma"},
        {"align", "xnamelength"},
        {"crossmoduleanalysisfile", "via"},
        {"classpath", "via"},
    };
    for (int p = 0; p < productCount; ++p) {
        SCOPED_TRACE(products[p].product);
        EXPECT_EQ(products[p].settings[0].name, firstAndLast[p][0]);
        EXPECT_EQ(products[p].settings[products[p].settingCount - 1].name, firstAndLast[p][1]);
    }
}

struct MatchCase {
    char const* word;
    // The option matched in BrixPP, Brix, Tove and Sarn ("" for none) and the table word's length.
    char const* matched[4];
    // Zero where nothing matches; otherwise the length of the table word that matched, so a length
    // of 3 for tabs4 means it matched tab rather than t.
    int length[4];
};

// The cases show the rules: the longest table word that begins the option word wins (tabs4 takes
// tab over t), case is ignored (TABSTOP, Ko), trailing text after the table word is allowed
// (cmaf=x.c, no5), and an empty word or one starting with a dash matches nothing; in BrixPP, style
// only reaches standard through a two-letter word, while Brix has a style word of its own.
MatchCase const matchCases[] = {
    {"tx", {"tabstop", "tabstop", "tabstop", "tabstop"}, {1, 1, 1, 1}},
    {"tabs4", {"tabstop", "tabstop", "tabstop", "tabstop"}, {3, 3, 3, 3}},
    {"TABSTOP", {"tabstop", "tabstop", "tabstop", "tabstop"}, {7, 7, 7, 7}},
    {"style", {"standard", "style", "standard", "standard"}, {2, 5, 2, 2}},
    {"sty", {"standard", "style", "standard", "standard"}, {2, 3, 2, 2}},
    {"il", {"i", "indentlevel", "", ""}, {1, 2, 0, 0}},
    {"verbose", {"version", "version", "version", "version"}, {3, 3, 3, 3}},
    {"li", {"line", "line", "line", "line"}, {1, 1, 1, 1}},
    {"list", {"list", "list", "list", "list"}, {4, 4, 4, 4}},
    {"no5", {"nomsg", "nomsg", "nomsg", "nomsg"}, {2, 2, 2, 2}},
    {"q", {"quiet", "quiet", "", ""}, {1, 1, 0, 0}},
    {"saec", {"noseparateargexpandedcomma", "size", "", ""}, {4, 1, 0, 0}},
    {"cmaf=x.c",
     {"crossmoduleanalysisfile", "crossmoduleanalysisfile", "crossmoduleanalysisfile",
      "crossmoduleanalysisfile"},
     {4, 4, 4, 4}},
    {"po", {"prodoption", "prodoption", "prodoption", "prodoption"}, {2, 2, 2, 2}},
    {"Ko", {"prodoption", "prodoption", "prodoption", "prodoption"}, {2, 2, 2, 2}},
    {"c++03auto", {"c++03auto", "", "", ""}, {9, 0, 0, 0}},
    {"k+r", {"", "k+r", "", ""}, {0, 3, 0, 0}},
    {"rec", {"", "", "", "syntaxreccmds"}, {0, 0, 0, 3}},
    {"pluginpath", {"", "", "pluginpath", ""}, {0, 0, 10, 0}},
    {"zzz", {"", "", "", ""}, {0, 0, 0, 0}},
    {"", {"", "", "", ""}, {0, 0, 0, 0}},
    {"-tabstop", {"", "", "", ""}, {0, 0, 0, 0}},
};

TEST_F(OptionTablesTest, LongestTableWordThatBeginsTheOptionWordWins)
{
    char const* const productNames[] = {"brixpp", "brix", "tove", "sarn"};
    for (int p = 0; p < productCount; ++p) {
        // Points this product's own bin variable at the test's bin directory, since
        // ProductEnvironment sets only the BRIXPP one.
        xantest::ScopedEnv bin(productTable[p].binEnvVariable, environment.bin.path());
        U_BPtr<C_CmdArgs> product = optiontest::makeCmdArgs(productNames[p]);
        for (MatchCase const& c : matchCases) {
            SCOPED_TRACE(std::string(productNames[p]) + " -" + c.word);
            // Starting at -1 shows that matchArg writes the length even when nothing matches,
            // where 0 is expected.
            int length = -1;
            C_OptionBase* option = matchArg(*product, c.word, length, productTable[p].optionTable,
                                            productTable[p].optionTableSize);
            EXPECT_EQ(option == nullptr ? "" : option->getName(), c.matched[p]);
            EXPECT_EQ(length, c.length[p]);
        }
    }
}

}  // namespace
