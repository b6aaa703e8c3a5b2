/*
 * Checks identifier interning. U_getIdentifier and U_IdentifierTable::getIdentifier keep one
 * stored copy per distinct text, so equal texts give the same pointer and an unset identifier is
 * told apart with isSet. Keys are told apart by their first differing bit, as U_Key::getDiffBit
 * reports. A key can also be built piece by piece with pushString and pushChar, then taken with
 * getIdentifier() or dropped with discard. Several tests look into
 * getKeyTable().getStorage().getBlocks() to see where keys were stored.
 */
#include "foundation/U_Identifier.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(IdentifierTest, EqualTextsGiveTheSamePointer)
{
    U_Identifier const first = U_getIdentifier("MACRO_NAME");
    U_Identifier const second = U_getIdentifier("MACRO_NAME");
    EXPECT_EQ(first.c_str(), second.c_str());
    EXPECT_STREQ(first.c_str(), "MACRO_NAME");
    EXPECT_TRUE(first.isSet());
    EXPECT_FALSE(U_Identifier().isSet());
    EXPECT_FALSE(U_getIdentifier(nullptr).isSet());
}

TEST(IdentifierTest, EmptyTextIsTheSentinelsKey)
{
    U_IdentifierTable table;
    // The empty text is a set identifier with one stored copy, like any other text.
    U_Identifier const empty = table.getIdentifier("");
    EXPECT_TRUE(empty.isSet());
    EXPECT_EQ(table.getIdentifier("").c_str(), empty.c_str());
    EXPECT_STREQ(empty.c_str(), "");
}

TEST(IdentifierTest, FoundKeyCommitsNothing)
{
    U_IdentifierTable table;
    U_Identifier const a = table.getIdentifier("a");
    int pendingBefore = 0;
    // The last block's position and the count getBeg reports must be unchanged after finding an
    // existing key, so a found key stores nothing.
    char const* const endBefore =
        table.getKeyTable().getStorage().getBlocks().back()->getBeg(pendingBefore);
    EXPECT_EQ(table.getIdentifier("a").c_str(), a.c_str());
    int pendingAfter = 0;
    EXPECT_EQ(table.getKeyTable().getStorage().getBlocks().back()->getBeg(pendingAfter), endBefore);
    EXPECT_EQ(pendingAfter, 0);
}

TEST(IdentifierTest, KeysThatDifferInLengthOrLowBitsAreDifferent)
{
    U_IdentifierTable table;
    // "A" differs from "a" only in bit 5 and "`" only in bit 0, and "a", "ab" and "abc" share
    // prefixes. Each must still get its own copy.
    char const* const texts[] = {"a", "ab", "abc", "b", "c", "A", "`"};
    std::map<std::string, char const*> stored;
    for (char const* text : texts) {
        stored[text] = table.getIdentifier(text).c_str();
    }
    for (char const* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_STREQ(stored[text], text);
        EXPECT_EQ(table.getIdentifier(text).c_str(), stored[text]);
    }
}

// Bits are counted from the lowest bit of the first byte upward, eight per byte, and each key's
// length includes its terminating NUL. So 'a' and 'b' (0x61, 0x62) differ first in bit 0, "xa" and
// "xb" in bit 8, and "ab" against "a" in bit 9, where 'b' meets the NUL.
TEST(IdentifierTest, KeysReportTheirFirstDifferingBit)
{
    struct Case {
        char const* a;
        char const* b;
        int bit;
    } const cases[] = {
        {"a", "b", 0}, {"a", "c", 1}, {"a", "A", 5}, {"ab", "a", 9}, {"xa", "xb", 8},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        U_Key<char> const a(c.a, static_cast<int>(std::char_traits<char>::length(c.a)) + 1);
        U_Key<char> const b(c.b, static_cast<int>(std::char_traits<char>::length(c.b)) + 1);
        EXPECT_EQ(a.getDiffBit(b), c.bit);
        EXPECT_EQ(b.getDiffBit(a), c.bit);
        EXPECT_NE(a.isBitSet(c.bit), b.isBitSet(c.bit));
    }
}

TEST(IdentifierTest, LongKeysMoveIntoNewBlocksWhole)
{
    U_IdentifierTable table;
    std::string const key(40, 'k');
    U_Identifier const id = table.getIdentifier(key.c_str());
    EXPECT_EQ(id.c_str(), key);

    // After the 40-character key, storage holds blocks of 30, 30 and 45 characters. The key is
    // still found at its first pointer.
    auto const& blocks = table.getKeyTable().getStorage().getBlocks();
    ASSERT_EQ(blocks.size(), 3U);
    EXPECT_EQ(blocks[0]->getCapacity(), 30);
    EXPECT_EQ(blocks[1]->getCapacity(), 30);
    EXPECT_EQ(blocks[2]->getCapacity(), 45);
    EXPECT_EQ(table.getIdentifier(key.c_str()).c_str(), id.c_str());
}

TEST(IdentifierTest, ManyKeysInAnyOrderKeepTheirFirstPointers)
{
    U_IdentifierTable table;
    std::map<std::string, char const*> first;
    for (int i = 0; i < 2000; ++i) {
        // (i * 7919) % 500 visits the numbers in a scattered order, and i % 7 appends up to six
        // 'x's. The texts share prefixes and differ in length, and each must keep its first
        // pointer when looked up again.
        std::string const text = "id" + std::to_string((i * 7919) % 500) + std::string(i % 7, 'x');
        char const* stored = table.getIdentifier(text.c_str()).c_str();
        EXPECT_EQ(first.emplace(text, stored).first->second, stored) << text;
    }
    for (auto const& [text, stored] : first) {
        EXPECT_EQ(table.getIdentifier(text.c_str()).c_str(), stored) << text;
        EXPECT_EQ(text, stored);
    }
}

TEST(IdentifierTest, DiscardDropsThePendingKey)
{
    U_IdentifierTable table;
    // discard drops the text pushed so far, so the next getIdentifier() takes only the characters
    // pushed after it.
    table.pushString("abandoned");
    table.discard();
    table.pushChar('o');
    table.pushChar('k');
    EXPECT_STREQ(table.getIdentifier().c_str(), "ok");
}

}  // namespace
