/*
 * Tests two text helpers. ConvertToHTML turns tabs and line feeds into HTML text. GetBreakPoints
 * gives the byte offsets where a line may break, in plain, EUC, Shift_JIS and seven-bit JIS text.
 */
#include "i18n/HtmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetBreakPoints returns an owning array and sets count to its length, so the vector copies
// exactly that many offsets and a test can compare them whole.
std::vector<int> breaks(char const* text, ExtendedCharEncoding encoding)
{
    int count = -1;
    auto const points = GetBreakPoints(text, encoding, count);
    return std::vector<int>(points.get(), points.get() + count);
}

}  // namespace

TEST(HtmlTextTest, TurnsLineFeedsAndTabsIntoHtml)
{
    // The expected text shows the tab after 'a' written as spaces and a line feed, and the line
    // feed after 'b' written as <BR> plus a line feed. The '<' stays as it is.
    EXPECT_STREQ(ConvertToHTML("a\tb\nc<", eceNone).get(), "a     \nb<BR>\nc<");
    EXPECT_STREQ(ConvertToHTML("", eceEUC).get(), "");
}

TEST(HtmlTextTest, BreaksBetweenWordsAndAroundJapanesePunctuation)
{
    // Offsets count bytes, escape bytes included. Under eceNone the start, 0, is a break, but EUC
    // text that opens with ASCII has none there. Two-byte characters break between each other but
    // not next to the punctuation cases, and one-byte characters above ASCII break after every
    // byte.
    struct Case {
        char const* text;
        ExtendedCharEncoding encoding;
        std::vector<int> expected;
    } const cases[] = {
        {"ab cd", eceNone, {0, 3, 5}},
        {"a , b", eceNone, {0, 4, 5}},
        {"", eceNone, {0}},
        {"ab cd", eceEUC, {3, 5}},
        {"\xA4\xA2\xA4\xA4", eceEUC, {0, 2, 4}},
        {"\xA4\xA2\xA1\xA3", eceEUC, {0, 4}},
        {"\xA1\xD6\xA4\xA2", eceEUC, {0, 4}},
        {"\x82\xA0\x81\x42", eceSJIS, {0, 4}},
        {"\x81\x75\x82\xA0", eceSJIS, {0, 4}},
        {"\xB1\xB2", eceSJIS, {0, 1, 2}},
        {"\x1B$B\x24\x22\x24\x24\x1B(B a", eceNewJIS, {3, 5, 11, 12}},
        {"\x1BK\x24\x22\x21\x23\x1BH", eceNECJIS, {2, 8}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(breaks(c.text, c.encoding), c.expected);
    }
}

TEST(HtmlTextTest, ReportsAnUnknownEscapeAndGoesOn)
{
    // An escape followed by a byte it does not know is reported on stderr and skipped. Reading
    // goes on to the end, offset 3.
    testing::internal::CaptureStderr();
    EXPECT_EQ(breaks("\x1Bxa", eceOldJIS), std::vector<int>{3});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid esc sequence\n");
}

TEST(HtmlTextTest, GivesNothingForANullText)
{
    // count starts at 7 so that the test sees a null text reset it to 0 along with the null
    // result.
    int count = 7;
    EXPECT_EQ(GetBreakPoints(nullptr, eceEUC, count), nullptr);
    EXPECT_EQ(count, 0);
}
