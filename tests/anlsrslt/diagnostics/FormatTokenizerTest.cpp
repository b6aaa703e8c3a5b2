/*
 * Tests the format tokenizer, which reads a format string from an iterator position, appends one
 * token per directive or stretch of text, and moves the position to where it stopped. On bad input
 * it throws FM_ParseException, whose text is the rest of the format from the point of failure, or
 * a named reason such as "Unexpected end". Tokens read before the failure stay in the vector. A
 * helper renders the tokens as a compact string so each case is one line.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "FM_LexToken.h"

using namespace diagtest;

namespace {

// Directives by kind number, texts quoted, numbers after '#'; a failure as "error: " and its text.
std::string tokens(std::string const& format)
{
    FM_TokenVector vector;
    U_String::const_iterator position = format.cbegin();
    try {
        FM_tokenizeFormatStr(position, format.cend(), vector);
    } catch (FM_ParseException const& error) {
        std::ostringstream text;
        error.print(text);
        // This strips the "Error in format string at :" prefix that print writes, so that for
        // example "%L" renders as "error: L".
        return "error: " + text.str().substr(std::string("Error in format string at :").size());
    }
    std::string text;
    for (auto const& token : vector) {
        if (!text.empty())
            text += " ";
        if (token->getKind() == fmAlpha) {
            text += '\'';
            text += static_cast<FM_LexAlphaToken const&>(*token).getValue();
            text += '\'';
        } else if (token->getKind() == fmNumber) {
            text += '#';
            text += std::to_string(static_cast<FM_LexNumToken const&>(*token).getValue());
        } else {
            text += std::to_string(token->getKind());
        }
    }
    return text;
}

}  // namespace

TEST(FormatTokenizer, TokensOfFormatStrings)
{
    GlobalCommandLine const global;
    // An unknown letter after % is kept as text, as in "%z x". Blanks between % and its letter are
    // skipped, but "%  " fails. A single = or ! in a comparison fails. %w takes its number bare or
    // in brackets, and digits that follow a number in the bracketless form become text. %i takes
    // its continuation in brackets or as one character.
    struct Case {
        char const* format;
        char const* tokens;
    } const cases[] = {
        {":%l:%c: %?u==0%(%?h%(Err%:Msg%)%:-->%) (%g;%N) %R(%u,  )%t",
         "':' 11 ':' 13 ': ' 0 21 33 '0' 2 0 20 35 2 'Err' 1 'Msg' 3 1 '-->' 3 ' (' 4 ';' 6 ') ' "
         "28 21 '  ' 17"},
        {"%g %l", "4 ' ' 11"},
        {"", ""},
        {"plain text", "'plain text'"},
        {"%%", "'%'"},
        {"ab%", "'ab' '%'"},
        {"100%%s", "'100' '%' 's'"},
        {"% n", "5"},
        {"%  ", "error:   "},
        {"%z x%n", "'%z x' 5"},
        {"%n%N%f%F%B%l%c%C%^%t%v%h%u%q%Q", "5 6 7 8 9 11 13 14 16 17 19 20 21 26 27"},
        {"%?h%(Err%:Msg%)", "0 20 35 2 'Err' 1 'Msg' 3"},
        {"%?u==0%(", "0 21 33 '0' 2"},
        {"%? F != C%(", "0 10 34 15 2"},
        {"%?u %(", "0 21 35 2"},
        {"%?L<=v%(", "0 12 29 18 2"},
        {"%?g>=5 %(", "0 4 31 '5 ' 2"},
        {"%?1<2%(", "0 '1' 30 '2' 2"},
        {"%?w>s%(", "0 22 32 24 2"},
        {"%?-1==x%(", "0 '-1' 33 'x' 2"},
        {"%?u=0%(", "error: 0%("},
        {"%?u!0%(", "error: 0%("},
        {"%?u==", "error: "},
        {"%?u== ", "error:  "},
        {"%?", "error: Unexpected end"},
        {"%?u", "error: Unexpected end"},
        {"%?u?%(", "error: ?%("},
        {"%?u<%t%(", "error: %t%("},
        {"%L", "error: L"},
        {"%?q%(", "error: q%("},
        {"%?Q%(", "error: Q%("},
        {"%?R%(", "error: R%("},
        {"%w72", "22 #72"},
        {"%w 72x", "22 #72 'x'"},
        {"%w(72)", "22 #72"},
        {"%W(7x)", "23 #7"},
        {"%s3", "24 #3"},
        {"%wx", "error: x"},
        {"%w()a", "error: a"},
        {"%w(x)", "error: "},
        {"%w(5", "error: (5"},
        {"%w", "error: Unexpected end"},
        {"%i(   )x", "25 '   ' 'x'"},
        {"%i x", "25 ' ' 'x'"},
        {"%i()", "25 ''"},
        {"%i(ab", "error: (ab"},
        {"%i", "error: Unexpected end"},
        {"%R(%u,  )", "28 21 '  '"},
        {"%R(3,ab)c", "28 #3 'ab' 'c'"},
        {"%R(5 ,x)", "error:  ,x)"},
        {"%R(5,x", "error: ,x"},
        {"%Rx", "error: x"},
        {"%R", "error: Unexpected end"},
        {"%R(", "error: Unexpected end"},
        {"%R(5", "error: Unexpected end"},
        {"%%%", "'%' '%'"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(tokens(c.format), c.tokens);
    }
}

TEST(FormatTokenizer, RepetitionCountsNestOnlySoDeep)
{
    GlobalCommandLine const global;
    auto nested = [](int repeats) {
        std::string format;
        for (int i = 0; i < repeats; ++i)
            format += "%R(";
        format += "1";
        for (int i = 0; i < repeats; ++i)
            format += ",x)";
        return format;
    };
    // Each %R( takes another %R as its count, so the depth of nesting is the depth of counts.
    EXPECT_EQ(tokens(nested(2)), "28 28 #1 'x' 'x'");
    EXPECT_EQ(tokens(nested(65)).substr(0, 6), "28 28 ");
    // 65 levels still tokenize and 66 fail. Even 100000 levels end with the same message.
    EXPECT_EQ(tokens(nested(66)), "error: Repetitions nested deeper than 64");
    EXPECT_EQ(tokens(nested(100000)), "error: Repetitions nested deeper than 64");
    // Repeating the two-level case after the failures shows that a failed call leaves no depth
    // count behind.
    EXPECT_EQ(tokens(nested(2)), "28 28 #1 'x' 'x'");
}

TEST(FormatTokenizer, TokensShownAsFormatText)
{
    GlobalCommandLine const global;
    std::string const format = "%g %l%%%w72%?u!=x%(";
    FM_TokenVector vector;
    U_String::const_iterator position = format.cbegin();
    FM_tokenizeFormatStr(position, format.cend(), vector);
    // After a successful run the position sits at the end of the format.
    EXPECT_TRUE(position == format.cend());
    // Tokens are joined by blanks, and empty text tokens still add their separators. An empty
    // range gives an empty string.
    EXPECT_EQ(FM_getTokensAsStr(vector.begin(), vector.end()), "%g   %l %% %w 72 %? u != x %(");
    EXPECT_EQ(FM_getTokensAsStr(vector.begin(), vector.begin()), "");
}

TEST(FormatTokenizer, ParseExceptionTexts)
{
    FM_ParseException const error("bad");
    // what() quotes the message, while print writes the "at :" form that the helper above strips.
    EXPECT_STREQ(error.what(), "Error in format string 'bad'");
    std::ostringstream out;
    error.print(out);
    EXPECT_EQ(out.str(), "Error in format string at :bad");
}

TEST(FormatTokenizer, TokensBeforeAFailureStay)
{
    GlobalCommandLine const global;
    std::string const format = "ab%n%L";
    FM_TokenVector vector;
    U_String::const_iterator position = format.cbegin();
    EXPECT_THROW(FM_tokenizeFormatStr(position, format.cend(), vector), FM_ParseException);
    // "ab" and %n stay in the vector when %L throws.
    EXPECT_EQ(vector.size(), 2u);
}
