/*
 * Checks P_createUniqueStr, which stores each distinct text once and returns the same pointer for
 * equal text. The tests also cover the ranks that record storing order and the stream reader that
 * stores one word at a time. Edge cases include empty text, views with an embedded NUL, and very
 * large or very many texts.
 */
#include "P_UniqueStr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(UniqueStrTest, EqualTextsShareOnePointerAndDifferentTextsDoNot)
{
    std::string const first = "ns::f\x8E int\x8F";
    std::string const second = first;
    char const* a = P_createUniqueStr(first.c_str());
    char const* b = P_createUniqueStr(second.c_str());
    EXPECT_EQ(a, b);
    // The returned pointer is the store's own copy with equal content, not the caller's buffer.
    EXPECT_NE(a, first.c_str());
    EXPECT_STREQ(a, first.c_str());
    // A trailing space, one changed letter or a changed case each give a different pointer.
    EXPECT_NE(P_createUniqueStr("ns::f\x8E int\x8F "), a);
    EXPECT_NE(P_createUniqueStr("ns::g\x8E int\x8F"), a);
    EXPECT_NE(P_createUniqueStr("Ns::f\x8E int\x8F"), a);
}

TEST(UniqueStrTest, EmptyTextIsStoredLikeAnyOther)
{
    char const* empty = P_createUniqueStr("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(*empty, '\0');
    // A default string_view maps to the same stored empty text.
    EXPECT_EQ(P_createUniqueStr(std::string_view()), empty);
    EXPECT_NE(P_createUniqueStr(" "), empty);
}

TEST(UniqueStrTest, ViewsEndAtTheirFirstNul)
{
    std::string_view const withNul("abc\0def", 7);
    EXPECT_EQ(P_createUniqueStr(withNul), P_createUniqueStr("abc"));
    // A view's length is respected too: three bytes of "abcdef" store "abc".
    EXPECT_EQ(P_createUniqueStr(std::string_view("abcdef", 3)), P_createUniqueStr("abc"));
}

TEST(UniqueStrTest, RanksFollowTheOrderOfFirstStoring)
{
    char const* later = P_createUniqueStr("rank-test-b");
    char const* earlier = P_createUniqueStr("rank-test-a");
    // "rank-test-b" is stored first, so it ranks lower even though it sorts after "rank-test-a".
    // P_UniqueStrLess follows the ranks and is false for equal pointers.
    EXPECT_LT(P_getUniqueStrRank(later), P_getUniqueStrRank(earlier));
    EXPECT_TRUE(P_UniqueStrLess()(later, earlier));
    EXPECT_FALSE(P_UniqueStrLess()(earlier, later));
    EXPECT_FALSE(P_UniqueStrLess()(later, later));
    EXPECT_EQ(P_getUniqueStrRank(P_createUniqueStr("rank-test-b")), P_getUniqueStrRank(later));
}

TEST(UniqueStrTest, LongTextsSurviveManyOthers)
{
    std::string const big(600 * 1024, 'x');
    char const* stored = P_createUniqueStr(big.c_str());
    for (int i = 0; i < 20000; ++i) {
        P_createUniqueStr(("filler-" + std::to_string(i)).c_str());
    }
    // The 600 KiB text stays whole and can be found again after 20000 other texts are stored.
    EXPECT_EQ(std::strlen(stored), big.size());
    EXPECT_EQ(P_createUniqueStr(big.c_str()), stored);
    EXPECT_EQ(P_createUniqueStr("filler-123"), P_createUniqueStr("filler-123"));
}

// A huge text takes a block of its own between texts that share one: the texts stored before
// and after it stay found and whole.
TEST(UniqueStrTest, TextsAroundAHugeOneKeepTheirPlaces)
{
    std::string const huge(400 * 1024, 'h');
    std::vector<std::string> texts;
    std::vector<char const*> stored;
    for (int i = 0; i < 6; ++i) {
        // Index 3 holds the 400 KiB text, with five short texts around it.
        texts.push_back(i == 3 ? huge : "around-huge-" + std::to_string(i));
        stored.push_back(P_createUniqueStr(texts.back().c_str()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(stored[i], P_createUniqueStr(texts[i].c_str())) << i;
        EXPECT_EQ(std::string(stored[i]), texts[i]) << i;
    }
}

// Enough texts for the index to grow many times over, most of them one or a few bytes long:
// each is found again at the pointer it was first given, with its rank.
TEST(UniqueStrTest, EveryTextIsFoundAgainAfterTheIndexGrows)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 300000; ++i) {
        texts.push_back("grow-" + std::to_string(i));
    }
    // Bytes 1 to 255 start two-byte texts; 0 is left out because a NUL would end the text.
    for (int c = 1; c < 256; ++c) {
        texts.push_back(std::string(1, static_cast<char>(c)) + "\x8F");
    }
    std::vector<char const*> stored;
    for (std::string const& text : texts) {
        stored.push_back(P_createUniqueStr(text.c_str()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(P_createUniqueStr(std::string_view(texts[i])), stored[i]) << i;
        ASSERT_EQ(std::string(stored[i]), texts[i]) << i;
        if (i > 0) {
            // Ranks rise strictly in the order the texts were first stored.
            ASSERT_LT(P_getUniqueStrRank(stored[i - 1]), P_getUniqueStrRank(stored[i])) << i;
        }
    }
}

TEST(UniqueStrTest, WordReaderStoresOneWordAndTheEmptyTextAtTheEnd)
{
    std::istringstream in("  alpha\tbeta");
    char const* word = nullptr;
    in >> word;
    EXPECT_EQ(word, P_createUniqueStr("alpha"));
    in >> word;
    EXPECT_EQ(word, P_createUniqueStr("beta"));
    in >> word;
    // Once the stream is exhausted, the reader yields the empty text and sets failbit.
    EXPECT_EQ(word, P_createUniqueStr(""));
    EXPECT_TRUE(in.fail());
}

}  // namespace
