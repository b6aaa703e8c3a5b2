/*
 * Checks the per-product lookups of C_ProductConfigs and the productTable rows behind them. A
 * command line made for a product name selects a row by index. Key, config and variable names come
 * from that row. Bin directory, output path, file encoding and rc file come from the environment
 * and options when each call is made. The forms without a C_CmdArgs answer for the command line
 * installed through ScopedGlobalState. An index outside the table fails an assertion with
 * U_AssertException rather than reading past the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CmdArgsFixture.h"
#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ConfigurationException.h"
#include "frame/C_ProductConfigs.h"
#include "frame/productTable.h"

using namespace cmdargstest;

namespace {

// Expected values for one spelling of a product: its row index, its id and the names read from its
// row.
struct ProductNames {
    char const* product;
    int index;
    int id;
    char const* keyName;
    char const* configName;
    char const* binVariable;
};

// Two spellings reach row 0. The id is a separate number from the row index, for example 16 for
// row 2.
ProductNames const productNames[] = {
    {"brixpp", 0, 2, "BRIXPP", "brixpp", "BRIXPPBIN"},
    {"BRIX++", 0, 2, "BRIXPP", "brixpp", "BRIXPPBIN"},
    {"brix", 1, 1, "BRIX", "brix", "BRIXBIN"},
    {"Tove", 2, 16, "TOVE", "tove", "TOVEBIN"},
    {"sarn", 3, 4, "SARN", "sarn", "SARNBIN"},
};

}  // namespace

TEST(ProductConfigs, NamesEachProductFromItsRow)
{
    for (ProductNames const& row : productNames) {
        SCOPED_TRACE(row.product);
        xantest::TempDir bin;
        // Gives the product's bin variable a value, so getBinDirectory can answer.
        xantest::ScopedEnv binVariable(row.binVariable, bin.path());
        U_BPtr<C_CmdArgs> const args = makeCmdArgs({}, row.product);
        // ASSERT ends the whole test here, since later checks mean nothing for an unknown product.
        ASSERT_TRUE(args->isValidProduct());
        EXPECT_EQ(args->getProductIndex(), row.index);
        EXPECT_EQ(args->getProduct(), row.id);
        EXPECT_EQ(C_ProductConfigs::getKeyName(*args), row.keyName);
        EXPECT_EQ(C_ProductConfigs::getConfigName(*args), row.configName);
        EXPECT_EQ(C_ProductConfigs::getBinEnvVariable(*args), row.binVariable);
        EXPECT_EQ(C_ProductConfigs::getBinDirectory(*args), bin.path());
    }
}

TEST(ProductConfigs, TableRowsCarryTheProductVariablesAndOptionTableSizes)
{
    EXPECT_STREQ(productTable[0].helpEnvVariable, "BRIXPPHELPFILES");
    EXPECT_STREQ(productTable[1].outPathEnvVariable, "BRIXOUTPATH");
    EXPECT_STREQ(productTable[2].tempFilesEnvVariable, "TOVETEMPFILES");
    EXPECT_STREQ(productTable[3].rcName, "sarn");
    // Each pair is {optionTableSize, viewTableSize} for rows 0 to 3.
    int const sizes[][2] = {{226, 82}, {166, 74}, {103, 41}, {107, 44}};
    for (int row = 0; row < productCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(productTable[row].optionTableSize, sizes[row][0]);
        EXPECT_EQ(productTable[row].viewTableSize, sizes[row][1]);
        EXPECT_NE(productTable[row].optionTable, nullptr);
        EXPECT_NE(productTable[row].cfgDefs, nullptr);
    }
    // The row after the last product is a terminator with id 0 and a null key name.
    EXPECT_EQ(productTable[productCount].id, 0);
    EXPECT_EQ(productTable[productCount].keyName, nullptr);
}

TEST(ProductConfigs, BinDirectoryIsTheVariableUnchanged)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    {
        xantest::ScopedEnv bin("BRIXPPBIN", "/opt/b/");
        // Unlike the message file join, the value is returned as it stands, trailing slash
        // included, and an empty value stays empty.
        EXPECT_EQ(C_ProductConfigs::getBinDirectory(*args), "/opt/b/");
    }
    {
        xantest::ScopedEnv bin("BRIXPPBIN", "");
        EXPECT_EQ(C_ProductConfigs::getBinDirectory(*args), "");
    }
}

TEST(ProductConfigs, UnsetBinVariableIsAConfigurationError)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    // std::nullopt unsets the variable.
    xantest::ScopedEnv bin("BRIXPPBIN", std::nullopt);
    try {
        C_ProductConfigs::getBinDirectory(*args);
        FAIL() << "no exception";
    } catch (C_ConfigurationException const& error) {
        // The message text is compared whole, and no return code is attached to this error.
        EXPECT_STREQ(error.what(), "\nERROR: BRIXPPBIN environment variable not found\n");
        EXPECT_FALSE(error.isReturnCodeSet());
    }
}

TEST(ProductConfigs, OutputPathPrefersTheOptionThenTheVariableThenHere)
{
    struct Case {
        char const* name;
        std::optional<std::string> option;
        std::optional<std::string> variable;
        std::string expected;
    } const cases[] = {
        {"option wins", "out/dir", "/env/dir", "out/dir"},
        {"empty option counts as none", "", "/env/dir", "/env/dir"},
        {"variable", std::nullopt, "/env/dir", "/env/dir"},
        {"empty variable stays empty", std::nullopt, "", ""},
        {"neither", std::nullopt, std::nullopt, "."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProductEnvironment environment;
        xantest::ScopedEnv outPath("BRIXPPOUTPATH", c.variable);
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        CollectingHandler orphan;
        if (c.option) {
            readWords(*args, {"-outputpath", *c.option}, orphan);
        }
        EXPECT_EQ(C_ProductConfigs::getOutputPath(*args).get(eceEUC), c.expected);
    }
}

TEST(ProductConfigs, FileEncodingFollowsTheOptionAndAUtf8Locale)
{
    struct Case {
        ExtendedCharEncoding local;
        std::optional<std::string> option;
        ExtendedCharEncoding expected;
    } const cases[] = {
        {eceUTF, std::nullopt, eceUTF}, {eceUTF, "EUC", eceEUC},         {eceUTF, "ASC", eceUTF},
        {eceUTF, "what", eceInvalid},   {eceEUC, std::nullopt, eceNone}, {eceEUC, "SJ", eceSJIS},
    };
    ProductEnvironment environment;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.option.value_or("(none)") + " in " + std::to_string(c.local));
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        CollectingHandler orphan;
        if (c.option) {
            readWords(*args, {"-encoding", *c.option}, orphan);
        }
        // Set after the options are read; both lookups read it at call time.
        xantest::ScopedGlobalState::setLocalEncoding(c.local);
        EXPECT_EQ(C_ProductConfigs::getFileEncoding(*args), c.expected);
        EXPECT_EQ(C_ProductConfigs::getLocaleEncoding(*args), c.local);
    }
}

// The forms without a command line answer for the installed one, not for the last one made.
TEST(ProductConfigs, FormsWithoutACommandLineAnswerForTheGlobalOne)
{
    ProductEnvironment environment;
    xantest::TempDir toveBin;
    xantest::ScopedEnv binVariable("TOVEBIN", toveBin.path());
    xantest::ScopedEnv outPath("TOVEOUTPATH", "/tove/out");
    xantest::ScopedEnv helpFiles("TOVEHELPFILES", std::nullopt);
    U_BPtr<C_CmdArgs> const tove = makeCmdArgs({}, "tove");
    CollectingHandler orphan;
    // -usrpath points at the work directory, which matters for the user help path checked below.
    readWords(*tove, {"-encoding", "SJ", "-usrpath", environment.work.path()}, orphan);
    // Installs this command line; the one made next is not installed, so the global forms keep
    // answering for this one.
    xantest::ScopedGlobalState::install(*tove);
    U_BPtr<C_CmdArgs> const brixpp = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceEUC);

    EXPECT_EQ(C_ProductConfigs::getKeyName(), "TOVE");
    EXPECT_EQ(C_ProductConfigs::getConfigName(), "tove");
    EXPECT_EQ(C_ProductConfigs::getBinEnvVariable(), "TOVEBIN");
    EXPECT_EQ(C_ProductConfigs::getHelpEnvVariable(), "TOVEHELPFILES");
    EXPECT_EQ(C_ProductConfigs::getBinDirectory(), toveBin.path());
    EXPECT_EQ(C_ProductConfigs::getOutputPath().get(eceEUC), "/tove/out");
    EXPECT_EQ(C_ProductConfigs::getFileEncoding(), eceSJIS);
    EXPECT_EQ(C_ProductConfigs::getLocaleEncoding(), eceEUC);
    EXPECT_EQ(C_ProductConfigs::getTemporaryDirectory().get(eceEUC),
              C_ProductConfigs::getTemporaryDirectory(*tove).get(eceEUC));
    EXPECT_EQ(C_ProductConfigs::getMessageFilename().get(eceEUC), toveBin.file("tove.msg"));
    EXPECT_EQ(C_ProductConfigs::getUserMessageFilename().get(eceEUC), toveBin.file("tove.usr"));
    // No file with either name exists, so the bin-directory name is returned, as in the user-file
    // search above.
    EXPECT_EQ(C_ProductConfigs::getUserMessageFilename(KX_String::create("s"),
                                                       KX_String::create(environment.work.path()))
                  .get(eceEUC),
              toveBin.file("tove.usr.s"));
    // Empty because the help variable is unset.
    EXPECT_EQ(C_ProductConfigs::getHelpPath().get(eceEUC), "");
    EXPECT_EQ(C_ProductConfigs::getUserHelpPath().get(eceEUC), environment.work.path());
    xantest::ScopedEnv resources("XAN_TEST_RESOURCES", std::nullopt);
    // With the named variable unset, the second argument is returned.
    EXPECT_EQ(C_ProductConfigs::getResourceDir("XAN_TEST_RESOURCES", "/r"), "/r");
}

// Callers test the product first; a lookup for an unknown one is a consistency error, not a read
// past the table.
TEST(ProductConfigs, LookupForAnUnknownProductIsAConsistencyError)
{
    U_BPtr<C_CmdArgs> const unknown = makeCmdArgs({}, "nosuchproduct");
    // Both ends just outside the table: one before row 0, and one at the terminator row.
    for (int const index : {-1, productCount}) {
        SCOPED_TRACE(index);
        testing::internal::CaptureStderr();
        EXPECT_THROW(productRow(index), U_AssertException);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(
                      ": Assertion 'the product index names a product' failed."),
                  std::string::npos);
    }
    testing::internal::CaptureStderr();
    EXPECT_THROW(C_ProductConfigs::getKeyName(*unknown), U_AssertException);
    EXPECT_THROW(C_ProductConfigs::getRCFile(*unknown), U_AssertException);
    EXPECT_THROW(unknown->getProduct(), U_AssertException);
    // Discards the assertion text, which was captured only to keep it out of the output.
    testing::internal::GetCapturedStderr();
    // A valid index returns a reference into productTable itself.
    EXPECT_EQ(&productRow(3), &productTable[3]);
}
