/*
 * Checks numStrCmp, which compares runs of digits by value and other bytes one by one, through
 * both cmpNumLex and its call operator, and through a GroupMap keyed by it. The other tests use
 * CodingStandard's tables, which addMessage fills and resetReportData empties and which all tests
 * in the run share. So each test uses message numbers of its own and looks only at them.
 */
#include "reports/standard/CodingStandard.h"
#include "reports/standard/Setup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct OrderCase {
    char const* a;
    char const* b;
    bool less;
};

}  // namespace

TEST(NumStrCmp, OrdersDigitRunsByValueAndTheRestByBytes)
{
    // R01 and R1 order neither way, so they count as equal. 0x80 orders after a, so bytes compare
    // as unsigned. G0000000000000000000001 orders before G2 because its run is worth 1.
    OrderCase const cases[] = {
        {"Rule 9", "Rule 10", true},
        {"Rule 10", "Rule 9", false},
        {"Rule 9", "Rule 9a", true},
        {"Rule 9a", "Rule 10", true},
        {"R1.9", "R1.10", true},
        {"R1.10", "R1.9", false},
        {"R01", "R1", false},
        {"R1", "R01", false},
        {"A10", "AB5", true},
        {"AB5", "A10", false},
        {"B1", "a1", true},
        {"abc", "abd", true},
        {"abd", "abc", false},
        {"", "a", true},
        {"a", "", false},
        {"", "", false},
        {"x1", "x", false},
        {"x", "x1", true},
        // Runs longer than any integer still compare by value, not by their overflow.
        {"G99999999999999999999", "G100000000000000000000", true},
        {"G100000000000000000000", "G99999999999999999999", false},
        {"G0000000000000000000001", "G2", true},
        {"Rule 2 b", "Rule 2 a", false},
        {"\x80", "a", false},
    };
    for (OrderCase const& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_EQ(CodingStandard::numStrCmp::cmpNumLex(c.a, c.b), c.less);
        EXPECT_EQ(CodingStandard::numStrCmp()(c.a, c.b), c.less);
    }
}

TEST(NumStrCmp, ComparesDescriptionsOfAnyNumberOfDigitRuns)
{
    std::string a;
    for (int i = 0; i < 100000; ++i)
        a += "1a";
    // b and c extend a by a last run of 2 and of 10; by bytes b would follow c, so b < c holds
    // only if that run is compared by value.
    std::string const b = a + "2";
    std::string const c = a + "10";
    EXPECT_FALSE(CodingStandard::numStrCmp::cmpNumLex(a, a));
    EXPECT_TRUE(CodingStandard::numStrCmp::cmpNumLex(a, b));
    EXPECT_TRUE(CodingStandard::numStrCmp::cmpNumLex(b, c));
    EXPECT_FALSE(CodingStandard::numStrCmp::cmpNumLex(c, b));
}

TEST(NumStrCmp, HoldsGroupsOfOneLevelInNumericOrder)
{
    CodingStandard::GroupMap groups;
    for (char const* g : {"Rule 10", "Rule 9a", "Rule 9", "R01"})
        groups[g];
    // R1 compares equal to R01, so operator[] finds the existing entry instead of adding a key,
    // and 1 goes into R01's list.
    groups["R1"].first.push_back(1);
    std::vector<std::string> keys;
    for (auto const& entry : groups)
        keys.push_back(entry.first);
    // R1 is equivalent to R01, which was entered first and keeps the key.
    EXPECT_EQ(keys, (std::vector<std::string>{"R01", "Rule 9", "Rule 9a", "Rule 10"}));
    EXPECT_EQ(groups["R01"].first, std::vector<int>{1});
}

TEST(CodingStandardModel, AddMessageFilesANumberOnceWhateverItIsGivenLater)
{
    // The last argument picks the list: true files the number in first, false in second.
    CodingStandard::addMessage(12, "High", 900001, true);
    // 900001 is already filed, so this level, group and list are not taken.
    CodingStandard::addMessage(99, "Other", 900001, false);
    CodingStandard::addMessage(12, "High", 900002, false);
    auto& model = CodingStandard::getCodeStd();
    // Other tests may file messages of their own under level 99; this one's number is not there.
    auto const level99 = model.find(99);
    // find, unlike operator[], creates no level 99 entry; when there is none, the loop runs over
    // an empty map.
    for (auto const& [group, numbers] :
         level99 == model.end() ? decltype(level99->second){} : level99->second) {
        SCOPED_TRACE(group);
        EXPECT_EQ(std::count(numbers.first.begin(), numbers.first.end(), 900001), 0);
        EXPECT_EQ(std::count(numbers.second.begin(), numbers.second.end(), 900001), 0);
    }
    EXPECT_EQ(model[12]["High"].first, std::vector<int>{900001});
    EXPECT_EQ(model[12]["High"].second, std::vector<int>{900002});
    EXPECT_EQ(CodingStandard::getMessGroup()[900001], "High");
    EXPECT_EQ(CodingStandard::getMessGroup()[900002], "High");
}

TEST(CodingStandardModel, ARunAfterAResetFilesItsMessagesAnew)
{
    CodingStandard::addMessage(12, "Earlier", 900101, true);
    resetReportData();
    EXPECT_TRUE(CodingStandard::getCodeStd().empty());
    EXPECT_TRUE(CodingStandard::getMessGroup().empty());
    // After the reset the same number is filed anew, under the new level and group.
    CodingStandard::addMessage(13, "Later", 900101, false);
    EXPECT_EQ(CodingStandard::getCodeStd()[13]["Later"].second, std::vector<int>{900101});
    EXPECT_EQ(CodingStandard::getMessGroup()[900101], "Later");
}
