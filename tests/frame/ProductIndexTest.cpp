/*
 * Checks C_getProductIndex, which maps a product name to its productTable row or -1, and
 * validateProduct, which also stores that result in the global productIndex.
 */
#include <gtest/gtest.h>

#include "frame/C_CmdArgs.h"
#include "frame/C_getProductIndex.h"

namespace {

TEST(ProductIndexTest, FindsProductsByName)
{
    struct Case {
        char const* name;
        int index;
    };
    // Matching ignores case and needs the whole name. In the last two positions of the first name
    // a '+' matches 'p'. "BRIX+" is too short, and a trailing extra character fails.
    Case const cases[] = {
        {"BRIXPP", 0},        {"brixpp", 0},    {"BrixPP", 0}, {"bRiXpP", 0},    {"BRIX++", 0},
        {"brix+P", 0},        {"brixp+", 0},    {"BRIX+", -1}, {"BRIX", 1},      {"brix", 1},
        {"TOVE", 2},          {"tove", 2},      {"SARN", 3},   {"Sarn", 3},      {"BRIXPPX", -1},
        {"BRIXPP1", -1},      {"BRI", -1},      {"", -1},      {"-version", -1}, {"NOP", -1},
        {"brixppbrixpp", -1}, {"tove\xff", -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(C_getProductIndex(c.name), c.index);
    }
}

TEST(ProductIndexTest, ValidateProductStoresTheIndex)
{
    // productIndex is global, so it is saved here and restored at the end for later tests.
    int const saved = productIndex;
    EXPECT_TRUE(validateProduct("sarn"));
    EXPECT_EQ(productIndex, 3);
    EXPECT_FALSE(validateProduct("nosuch"));
    EXPECT_EQ(productIndex, -1);
    productIndex = saved;
}

}  // namespace
