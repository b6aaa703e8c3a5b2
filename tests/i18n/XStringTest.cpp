/*
 * Tests xstring's copy-on-write sharing of one block between copies, and the capacity it gives new
 * and growing blocks. It also covers its hash, which is kept in step with the text after every
 * change, comparison by hash, length and bytes, and reading and writing through streams.
 */
#include "i18n/xstring.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

TEST(XStringTest, SharesOneBlockUntilACopyChanges)
{
    xstring a("text");
    xstring b(a);
    EXPECT_TRUE(a.sharesBlockWith(b));
    EXPECT_EQ(a.compare(b), 0);
    b += '!';
    EXPECT_FALSE(a.sharesBlockWith(b));
    EXPECT_STREQ(a.c_str(), "text");
    EXPECT_STREQ(b.c_str(), "text!");
    EXPECT_LT(a.compare(b), 0);
}

TEST(XStringTest, SizesNewBlocksInStepsOfSixteenAboveTheText)
{
    struct Case {
        std::size_t length;
        std::uint32_t capacity;
    } const cases[] = {{0, 16}, {1, 16}, {14, 16}, {15, 32}, {30, 32}, {31, 48}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.length);
        xstring const s(std::string(c.length, 'x').c_str());
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(s.length(), c.length);
    }
    EXPECT_EQ(xstring().capacity(), 16u);
    EXPECT_EQ(xstring('a').capacity(), 16u);
}

TEST(XStringTest, GrowsWhenTheAppendedTextReachesTheCapacity)
{
    xstring s(std::string(14, 'x').c_str());
    s += 'y';
    EXPECT_EQ(s.capacity(), 16u);
    // The sixteenth character no longer fits the block of 16, so this append moves the text to a
    // larger block.
    s += 'z';
    EXPECT_EQ(s.capacity(), 32u);
    EXPECT_EQ(s.length(), 16u);
    s += std::string(40, 'w').c_str();
    EXPECT_EQ(s.capacity(), 80u);
    EXPECT_EQ(s.length(), 56u);
    EXPECT_EQ(s.hash(), hashText(s.c_str()));
}

TEST(XStringTest, AppendingByteByByteReallocatesOnlyNowAndThen)
{
    xstring s;
    int growths = 0;
    for (int i = 0; i < 100000; ++i) {
        std::uint32_t const before = s.capacity();
        s += 'x';
        growths += s.capacity() != before ? 1 : 0;
    }
    EXPECT_EQ(s.length(), 100000u);
    // At most 20 reallocations over 100000 single-byte appends, so growth cannot proceed in steps
    // of sixteen.
    EXPECT_LE(growths, 20);
    EXPECT_EQ(s.capacity() % 16, 0u);
    // An extension that would overflow the 32-bit capacity throws length_error and leaves the text
    // as it was.
    EXPECT_THROW(s.extend(0xFFFFFFF0u), std::length_error);
    EXPECT_EQ(s.length(), 100000u);
}

TEST(XStringTest, AssignsIntoItsOwnBlockOrAFreshOne)
{
    xstring s("abc");
    s = std::string(20, 'q').c_str();
    EXPECT_EQ(s.capacity(), 48u);
    EXPECT_EQ(s.hash(), hashText(s.c_str()));
    xstring shared(s);
    shared = "z";
    EXPECT_STREQ(s.c_str(), std::string(20, 'q').c_str());
    EXPECT_STREQ(shared.c_str(), "z");
    // The source points into s's own buffer, ten bytes in, and the result must still be the last
    // ten q's.
    s = s.c_str() + 10;
    EXPECT_STREQ(s.c_str(), std::string(10, 'q').c_str());
}

TEST(XStringTest, HashesBytesAsSignedChars)
{
    EXPECT_EQ(hashText(""), 0u);
    EXPECT_EQ(hashText("abc"), 0x6743u);
    // The byte 0xA4 is taken as the signed char -92, which sign-extends to 0xFFFFFFA4.
    EXPECT_EQ(hashText("\xA4"), 0xFFFFFFA4u);
    EXPECT_EQ(extendHashByText(hashText("ab"), nullptr, "c"), 0x6743u);
    // Hash(0x100) gives 0x43, which is 0x6743 modulo 0x100.
    EXPECT_EQ(xstring("abc").Hash(0x100), 0x43u);
}

TEST(XStringTest, ComparesByHashLengthAndBytes)
{
    EXPECT_TRUE(xstring("abc") == xstring("abc"));
    EXPECT_FALSE(xstring("abc") != xstring("abc"));
    // "\x01\x01" and "\x11" share a hash but differ in length.
    EXPECT_EQ(hashText("\x01\x01"), hashText("\x11"));
    EXPECT_FALSE(xstring("\x01\x01") == xstring("\x11"));
    EXPECT_TRUE(xstring("abc") == "abc");
    EXPECT_TRUE(xstring("abc") != "abd");
}

TEST(XStringTest, AppendsAStringToItself)
{
    xstring s("abcdefghij");
    // The argument is the string itself, so its text must still be read correctly while its own
    // block grows.
    s.append(s);
    EXPECT_STREQ(s.c_str(), "abcdefghijabcdefghij");
    EXPECT_EQ(s.hash(), hashText(s.c_str()));
}

TEST(XStringTest, ReadsWordsOfAnyLength)
{
    std::istringstream in("first second\n");
    xstring word;
    in >> word;
    EXPECT_STREQ(word.c_str(), "first");
    in >> word;
    EXPECT_STREQ(word.c_str(), "second");
    EXPECT_TRUE(in.good());

    std::string const long_word(5000, 'k');
    std::istringstream longIn(long_word);
    longIn >> word;
    EXPECT_EQ(word.length(), 5000u);
    EXPECT_FALSE(longIn.fail());
    EXPECT_TRUE(longIn.eof());
    // A second read at end of input fails and leaves the word empty.
    longIn >> word;
    EXPECT_TRUE(longIn.fail());
    EXPECT_STREQ(word.c_str(), "");
}

TEST(XStringTest, WritesItsText)
{
    std::ostringstream out;
    out << xstring("a b");
    EXPECT_EQ(out.str(), "a b");
}
