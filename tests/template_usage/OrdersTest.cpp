/*
 * Checks the orderings used to sort report entries. Split_Mixed_Type cuts a name into alternating
 * runs of digits and other bytes, and Mixed_Type_Gt compares such runs, reading each digit run as
 * a number of any length. The three Less comparators of Template_Usage_Generate each order
 * DefineSortKeys records by their own sequence of keys.
 */
#include "template_usage/Template_Usage_Generate.h"

#include <gtest/gtest.h>

#include <algorithm>

using tessamor::DefineSortKeys;
using tessamor::Mixed_Type_Gt;
using tessamor::Split_Mixed_Type;
using tessamor::Template_Usage_Generate;

namespace {

TEST(MixedOrderTest, SplitsIntoDigitAndOtherRuns)
{
    // An empty name has no runs at all. Leading zeros stay inside their digit run, as "007" shows.
    EXPECT_EQ(Split_Mixed_Type(""), std::vector<U_String>{});
    EXPECT_EQ(Split_Mixed_Type("x"), std::vector<U_String>{"x"});
    EXPECT_EQ(Split_Mixed_Type("a1b22"), (std::vector<U_String>{"a", "1", "b", "22"}));
    EXPECT_EQ(Split_Mixed_Type("abc12de345"), (std::vector<U_String>{"abc", "12", "de", "345"}));
    EXPECT_EQ(Split_Mixed_Type("007"), std::vector<U_String>{"007"});
    // Bytes outside ASCII are not digits, so they form one run that stops at the digit.
    EXPECT_EQ(Split_Mixed_Type("\xC6\xFC"
                               "1"),
              (std::vector<U_String>{"\xC6\xFC", "1"}));
}

TEST(MixedOrderTest, ComparesDigitRunsAsNumbersOfAnyLength)
{
    struct Case {
        char const* a;
        char const* b;
        bool greater;
    };
    // These numbers have twenty-six digits, beyond any built-in integer. A 1 followed by 25 zeros
    // must still count as greater than 25 nines.
    std::string const big = "/src/lib" + std::string(25, '9') + "/x.h";
    std::string const bigger = "/src/lib1" + std::string(25, '0') + "/x.h";
    // "a7" and "a007" hold equal numbers, so neither is greater. A name with one more run is
    // greater than its prefix. Where a digit run meets another run, the bytes decide: "1x" is
    // greater than "-x" but not than "_x".
    Case const cases[] = {
        {"file10.h", "file9.h", true},
        {"file9.h", "file10.h", false},
        {"file2.h", "file10.h", false},
        {"a7", "a007", false},
        {"a007", "a7", false},
        {"ab1", "ab", true},
        {"ab", "ab1", false},
        {"a.h", "a1.h", true},
        {"a", "", true},
        {"same1", "same1", false},
        {"1x", "-x", true},
        {"1x", "_x", false},
        {bigger.c_str(), big.c_str(), true},
        {big.c_str(), bigger.c_str(), false},
        {"x99999999999999999999999991", "x99999999999999999999999990", true},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Mixed_Type_Gt(c.a, c.b), c.greater) << c.a << " / " << c.b;
}

DefineSortKeys keys(char const* rendered, char const* qualified, char const* file, int line)
{
    return DefineSortKeys{rendered, qualified, file, line};
}

TEST(DefineOrdersTest, PrimaryOrderSortsFilesByNumberThenLine)
{
    using Less = Template_Usage_Generate::Compare_Less_Define_Han;
    std::vector<DefineSortKeys> defines = {
        keys("B", "B<T>", "/a.h", 1),           keys("A", "A<T>", "/src/lib10/x.h", 3),
        keys("A", "A<T>", "/src/lib2/x.h", 9),  keys("A", "A<T>", "/src/lib2/x.h", 4),
        keys("A", "A<T>", "/src/lib07/x.h", 1), keys("A", "A<T>", "/src/lib7/x.h", 1),
    };
    std::sort(defines.begin(), defines.end(), Less::less);
    std::vector<std::string> order;
    for (auto const& d : defines)
        order.push_back(d.rendered + d.file + ":" + std::to_string(d.line));
    EXPECT_EQ(order,
              (std::vector<std::string>{"A/src/lib2/x.h:4", "A/src/lib2/x.h:9", "A/src/lib07/x.h:1",
                                        "A/src/lib7/x.h:1", "A/src/lib10/x.h:3", "B/a.h:1"}));
    // Files equivalent in the mixed order are still two files, never one element.
    EXPECT_TRUE(Less::less(keys("A", "", "/lib07.h", 5), keys("A", "", "/lib7.h", 1)));
    EXPECT_FALSE(Less::less(keys("A", "", "/lib7.h", 1), keys("A", "", "/lib07.h", 5)));
}

TEST(DefineOrdersTest, FunctionOrdersCompareTheirKeysInTheirOwnOrder)
{
    using Func = Template_Usage_Generate::Compare_Less_Define_Han_Func;
    using Func2 = Template_Usage_Generate::Compare_Less_Define_Han_Func_2;
    // Func compares the qualified name first, so a (f) precedes b (g) despite its later file.
    // Func2 compares the file first, so a in /z.h does not precede b. c precedes b only by its
    // name.
    DefineSortKeys const a = keys("", "f<T>", "/z.h", 5);
    DefineSortKeys const b = keys("", "g<T>", "/a.h", 9);
    DefineSortKeys const c = keys("", "a<T>", "/a.h", 9);
    EXPECT_TRUE(Func::less(a, b));
    EXPECT_FALSE(Func2::less(a, b));
    EXPECT_TRUE(Func2::less(c, b));
    // In Func2 the line comes before the qualified name, and files compare by bytes, not numbers:
    // "/file10.h" precedes "/file2.h".
    EXPECT_TRUE(Func2::less(keys("", "z", "/a.h", 2), keys("", "a", "/a.h", 10)));
    EXPECT_TRUE(Func2::less(keys("", "z", "/file10.h", 2), keys("", "a", "/file2.h", 1)));
    // Equal keys are one element whatever the rendered name says.
    EXPECT_FALSE(Func::less(keys("x", "f", "/a.h", 1), keys("y", "f", "/a.h", 1)));
    EXPECT_FALSE(Func2::less(keys("x", "f", "/a.h", 1), keys("y", "f", "/a.h", 1)));
}

}  // namespace
