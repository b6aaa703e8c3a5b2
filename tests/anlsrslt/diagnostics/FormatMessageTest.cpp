/*
 * Tests the message formatter, which turns a format string and a diagnostic into one line of text,
 * together with its helpers: the word wrapper, the per-call facts object FM_ParseInfo, and the
 * expansion of %s parameters into message texts. M_formatMessage tokenizes the format and
 * evaluates the tokens against the diagnostic. Any format error comes back as the result text
 * instead of being thrown. The formatter remembers a previous location from one call to the next,
 * and M_resetMessageFormatter forgets it, so the order of calls within a test matters. The fixture
 * writes the message file and rebuilds the text table before each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "DiagnosticsTestSupport.h"
#include "FM_ParseInfo.h"
#include "M_MessageTextTable.h"
#include "M_formatAndAddParameter.h"
#include "M_formatMessage.h"

using namespace diagtest;

namespace {

// The fixture's message file puts every number in fmGroup, which is defined as level 3, so %g
// renders 3. Number 7 has a verbose text, 8 has none, and 12345 is five digits long to check %N
// padding.
class FormatMessage : public ::testing::Test {
protected:
    FormatMessage()
    {
        xantest::ScopedGlobalState::setLocalEncoding(eceNone);
        xantest::writeFile(global.bin.file("brixpp.msg"),
                           "#define fmGroup 3\n"
                           "7 fmGroup Text of %s@@Verbose %2s\n"
                           "8 fmGroup No verbose\n"
                           "12345 fmGroup Long\n");
        // The table has to be rebuilt after the file is written, or the texts above would not be
        // found. The reset that follows starts each test with no previous location.
        M_updateMessageTextTable(false);
        M_resetMessageFormatter();
    }

    // Parameters A and B become slots 1 and 2, so "Text of %s" renders as "Text of A" and "Verbose
    // %2s" as "Verbose B".
    U_BPtr<M_Diagnostic> make(int number, U_Location const& location) const
    {
        U_BPtr<M_Diagnostic> d = diagnostic(number, location);
        d->addParameter(U_String("A"));
        d->addParameter(U_String("B"));
        return d;
    }

    GlobalCommandLine global;
    // %f shows the relative name, %F the absolute one and %B the base name, here dir/main.c,
    // /real/dir/main.c and main.c.
    U_Filename const file = makeFilename("/real/dir/main.c", "dir/main.c");
    U_BPtr<M_Diagnostic> const seven = make(7, at(file, 12, 5));
};

// Builds depth always-true conditionals around an x, so nested(2) is "%?1%(%?1%(x%)%)". The tests
// use it to probe the nesting limit of 64.
std::string nested(int depth)
{
    std::string format;
    for (int i = 0; i < depth; ++i)
        format += "%?1%(";
    format += "x";
    for (int i = 0; i < depth; ++i)
        format += "%)";
    return format;
}

}  // namespace

TEST_F(FormatMessage, RendersFormatsAndErrors)
{
    U_BPtr<M_Diagnostic> const eight = make(8, at(file, 3, 1));
    // Column 0 gives %C = -1 and an empty caret. The hard flag makes the default line choose Err
    // over Msg.
    U_BPtr<M_Diagnostic> const hard = make(8, at(file, 3, 0));
    hard->m_hardError = true;
    U_BPtr<M_Diagnostic> const big = make(12345, at(file, 3, 0));
    U_BPtr<M_Diagnostic> const unknown = make(99, at(file, 3, 0));
    // At sub-level 0 the line shows Err or Msg depending on the hard flag, and at deeper levels it
    // shows "-->". %R(%u,  ) indents two blanks per sub-level, so sub-level 2 gives four blanks
    // before the text.
    std::string const line = ":%l:%c: %?u==0%(%?h%(Err%:Msg%)%:-->%) (%g;%N) %R(%u,  )%t";
    // Conditional operands are taken from their leading digits, so "5abc" counts 5, "-7" counts -7
    // and a letter counts -1. %C is the column less one. The second %: in a branch ends the else
    // part early, so "%?1%(a%:b%:c%)d" keeps a and c and drops the rest.
    struct Case {
        char const* name;
        std::string format;
        U_BPtr<M_Diagnostic> d;
        int subLevel;
        char const* text;
    } const cases[] = {
        {"level and line", "%g %l", seven, 0, "3 12"},
        {"numbers", "%n %N", seven, 0, "7 0007"},
        {"five digits in full", "%N", big, 0, "12345"},
        {"files", "%f|%F|%B", seven, 0, "dir/main.c|/real/dir/main.c|main.c"},
        {"columns", "%c %C", seven, 0, "5 4"},
        {"column 0 less one", "%C", hard, 0, "-1"},
        {"texts with parameters", "%t|%v", seven, 0, "Text of A|Verbose B"},
        {"unknown number", "%t|%v|%g", unknown, 0, "Unknown error||99"},
        {"default line", line, seven, 0, ":12:5: Msg (3;0007) Text of A"},
        {"default line hard error", line, hard, 0, ":3:0: Err (3;0008) No verbose"},
        {"default line sub-level", line, seven, 2, ":12:5: --> (3;0007)     Text of A"},
        {"verbose test", "%?v%(yes%:no%)", seven, 0, "yes"},
        {"no verbose", "%?v%(yes%:no%)", eight, 0, "no"},
        {"no else", "%?v%(yes%)", eight, 0, ""},
        {"caret at 5", "%^", seven, 0, "    ^\n"},
        {"caret at 1", "%^", eight, 0, "^\n"},
        {"caret at 0", "%^", hard, 0, ""},
        {"caret of a sub-message without previous", "%^", seven, 1, ""},
        {"leading digits count", "%?5abc==5%(y%:n%)", seven, 0, "y"},
        {"minus sign counts -1", "%?-7<0%(y%:n%)", seven, 0, "y"},
        {"letters count -1", "%?x==-1%(y%:n%)", seven, 0, "y"},
        {"comparisons", "%?c>4%(a%)%?c>=5%(b%)%?c<5%(c%)%?c<=5%(d%)%?c==5%(e%)%?c!=5%(f%)", seven,
         0, "abde"},
        {"location differs without previous", "%?F%(F%)%?L%(L%)%?C%(C%)", seven, 0, "FLC"},
        {"letters as items", "%?1%(%R(1,F)%)", seven, 0, "F"},
        {"wrap kind test sees earlier setting", "%w50%?w%(w%)%?W%(W%)", seven, 0, "w"},
        {"setting in untaken branch is dropped", "%?0%(%w2%)abcdef", seven, 0, "abcdef"},
        {"setting in taken branch counts", "%?1%(%w2%)abcd", seven, 0, "ab\ncd"},
        {"later wrap replaces earlier", "%w2%W3abcdef", seven, 0, "abc\ndef"},
        {"wrap text item", "%i(*)%i(-)%w3abcdef", seven, 0, "abc\n-de\n-f"},
        {"repeat negative count", "%R(%C,x)", hard, 0, ""},
        {"repeat sub-level", "%R(%u,  )|", seven, 2, "    |"},
        {"stray close ends the text", "a%)b%?t%(", seven, 0, "a"},
        {"stray else ends the text", "a%:b", seven, 0, "a"},
        {"second else closes", "%?1%(a%:b%:c%)d", seven, 0, "ac"},
        {"doubled percent", "100%%", seven, 0, "100%"},
        {"escapes", "a\\tb\\n\\\\\\q", seven, 0, "a\tb\n\\\\q"},
        {"empty", "", seven, 0, ""},
        {"unexpected end", "x%?", seven, 0, "Error in format string 'Unexpected end'"},
        {"open bracket as item", "a%(b", seven, 0, "Error in format string '%( b'"},
        {"error in untaken branch", "%?1%(a%:%(b%)", seven, 0, "Error in format string '%( b %)'"},
        {"hard-error flag is no item", "%h", seven, 0, "Error in format string '%h'"},
        {"no operand", "%?t%(x%)", seven, 0, "Error in format string '%t  %( x %)'"},
        {"no bracket after condition", "%?1%)", seven, 0, "Error in format string '1  %)'"},
        {"directive after condition", "%?1%n", seven, 0, "Error in format string '1  %n'"},
        {"unclosed branch", "%?1%(a", seven, 0, "Error in format string 'Unexpected end'"},
        {"unclosed else", "%?1%(a%:b", seven, 0, "Error in format string 'Unexpected end'"},
        {"deepest nesting", nested(64), seven, 0, "x"},
        {"nesting too deep", nested(65), seven, 0,
         "Error in format string 'Conditionals nested deeper than 64'"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A caret at sub-level 0 stores the previous location, so without this reset it would leak
        // into the "location differs" and sub-message caret cases that follow.
        M_resetMessageFormatter();
        EXPECT_EQ(M_formatMessage(c.format, c.d, c.subLevel), c.text);
    }
}

TEST_F(FormatMessage, RepeatedTextStopsAtItsLimit)
{
    // A caret at column INT_MAX would need INT_MAX - 1 blanks, which is far past the limit of
    // 16777216 characters. The format ends in the error text instead.
    U_BPtr<M_Diagnostic> const far = make(7, at(file, INT_MAX, INT_MAX));
    std::string const tooLong =
        "Error in format string 'Repeated text longer than 16777216 characters'";
    std::string const sixtyFour(64, 'x');
    // 262144 repetitions of 64 characters make exactly 16777216 characters. Any further repeated
    // character, including a caret, goes over the limit.
    std::string const atLimit = "%R(262144," + sixtyFour + ")";
    struct Case {
        char const* name;
        std::string format;
        U_BPtr<M_Diagnostic> d;
        char const* text;
    } const cases[] = {
        {"caret at the largest column", "%^", far, tooLong.c_str()},
        {"count from the largest line", "%R(%l,ab)", far, tooLong.c_str()},
        {"largest count of one character", "%R(2147483647,a)", seven, tooLong.c_str()},
        {"repetitions add up", atLimit + "%R(1,a)", seven, tooLong.c_str()},
        {"caret adds to the repetitions", atLimit + "%^", seven, tooLong.c_str()},
        {"untaken branch counts too", "%?0%(%^%)", far, tooLong.c_str()},
        {"continuations of a narrow wrap", "%i(" + sixtyFour + ")%w65%R(262144,ab)", seven,
         tooLong.c_str()},
        {"empty item repeated the largest count", "%R(2147483647,)|", seven, "|"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike the first test there is no reset between cases. These formats only fail or repeat
        // text, and none of them stores a previous location.
        EXPECT_EQ(M_formatMessage(c.format, c.d, 0), c.text);
    }
    EXPECT_EQ(M_formatMessage(atLimit, seven, 0).size(), 16777216u);
    // Past its first 65 characters every character of this text starts a line of its own after
    // a line feed and the 64 characters of the continuation.
    std::string const narrow = "%i(" + sixtyFour + ")%w65";
    // The first line holds 65 a's. Each of the other 258111 a's adds a line feed and the
    // 64-character continuation, which is 65 × 258111 = 16777215 extra characters, one under the
    // limit. A 258177th a adds another 65 and the format fails.
    EXPECT_EQ(M_formatMessage(narrow + "%R(258176,a)", seven, 0).size(), 258176u + 65u * 258111u);
    EXPECT_TRUE(M_formatMessage(narrow + "%R(258177,a)", seven, 0) == tooLong);
}

TEST(FormatWrap, NarrowWidthOverALongTextEnds)
{
    std::string const wrapped =
        M_wrapText(std::string(1 << 20, 'a'), FM_ParseInfo::wkWord, 2, ">", 8);
    // With width 2 and a one-character continuation, the first line holds "aa" and every further
    // character gets its own line. Each of the 2^20 - 2 remaining characters adds a line feed and
    // ">", which is 2 more characters apiece.
    EXPECT_EQ(wrapped.size(), (1u << 20) + 2 * ((1u << 20) - 2));
    EXPECT_EQ(wrapped.substr(0, 9), "aa\n>a\n>a\n");
}

TEST_F(FormatMessage, LineDirectiveChangesFileAndLineOnly)
{
    // A line mapping replaces the file name and line number but leaves the column at 5.
    U_Location const hashed = at(file, 12, 5).addHashLine(makeFilename("/gen/x.y", "x.y"), 99);
    EXPECT_EQ(M_formatMessage("%f %l:%c", make(7, hashed), 0), "x.y 99:5");
}

TEST_F(FormatMessage, PreviousLocationIsRememberedAndForgotten)
{
    std::string const compare = "%?F%(F%)%?L%(L%)%?C%(C%)";
    // %q stores seven's location 12:5 as the previous one. Each comparison after it measures
    // against 12:5, since compare itself stores nothing: 12:6 differs only in column, and 13:5
    // differs in line and therefore in location too.
    EXPECT_EQ(M_formatMessage("%q", seven, 0), "");
    EXPECT_EQ(M_formatMessage(compare, make(1, at(file, 12, 5)), 0), "");
    EXPECT_EQ(M_formatMessage(compare, make(1, at(file, 12, 6)), 0), "C");
    EXPECT_EQ(M_formatMessage(compare, make(1, at(file, 13, 5)), 0), "LC");
    EXPECT_EQ(M_formatMessage(compare, make(1, at(makeFilename("/other.c"), 12, 5)), 0), "FLC");
    // A sub-message caret at column 2 renders one blank, because a previous location is now known.
    EXPECT_EQ(M_formatMessage("%^", make(1, at(file, 12, 2)), 1), " ^\n");

    // %Q forgets the previous location, so everything differs again and a sub-message caret
    // renders nothing. A caret at sub-level 0 stores the location, and the next comparison comes
    // out empty.
    EXPECT_EQ(M_formatMessage("%q%Q", seven, 0), "");
    EXPECT_EQ(M_formatMessage(compare, seven, 0), "FLC");
    EXPECT_EQ(M_formatMessage("%^", seven, 1), "");
    EXPECT_EQ(M_formatMessage(compare, seven, 0), "FLC");
    EXPECT_EQ(M_formatMessage("%^", seven, 0), "    ^\n");
    EXPECT_EQ(M_formatMessage(compare, seven, 0), "");
    EXPECT_EQ(M_formatMessage("%q%?", seven, 0), "Error in format string 'Unexpected end'");
    M_resetMessageFormatter();
    EXPECT_EQ(M_formatMessage(compare, seven, 0), "FLC");
}

TEST_F(FormatMessage, ErrorsDoNotStick)
{
    // A failed format leaves no state behind, so the next format renders normally. %L is valid
    // only as a conditional operand, which makes a bare %L an error.
    EXPECT_EQ(M_formatMessage("%?", seven, 0), "Error in format string 'Unexpected end'");
    EXPECT_EQ(M_formatMessage("%n", seven, 0), "7");
    EXPECT_EQ(M_formatMessage("%L", seven, 0), "Error in format string 'L'");
}

TEST_F(FormatMessage, FactsOfADiagnosticWithoutLocation)
{
    // Without a location, the file items are empty, line and column are 0 and %C is -1. The
    // location still counts as different.
    EXPECT_EQ(M_formatMessage("[%f|%F|%B|%l|%c|%C]%?C%(C%)", make(7, U_Location()), 0),
              "[|||0|0|-1]C");
}

TEST(FormatMessageDebug, ShowFormatListsTokensAndResult)
{
    // With show-format, each tokenized format prints its token list and then its result. "%n%L"
    // fails while tokenizing and prints nothing. "%n%?1%(" prints its tokens but fails during
    // evaluation, so no result line follows.
    GlobalCommandLine const global({"-debug", "show-format"});
    U_BPtr<M_Diagnostic> const d = diagnostic(7);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(M_formatMessage("n=%n", d, 0), "n=7");
    EXPECT_EQ(M_formatMessage("%n%L", d, 0), "Error in format string 'L'");
    EXPECT_EQ(M_formatMessage("%n%?1%(", d, 0), "Error in format string 'Unexpected end'");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "n= %n\nn=7\n%n %? 1  %(\n");
}

TEST(FormatParseInfo, ComparisonsWithThePreviousLocation)
{
    GlobalCommandLine const global;
    U_Filename const file = makeFilename("/a.c");
    U_Location const hashed = at(file, 10, 3).addHashLine(makeFilename("/b.c"), 500);
    struct Case {
        char const* name;
        U_Location previous;
        bool different, fileDifferent, fileOrLineDifferent;
    } const cases[] = {
        {"none", U_Location(), true, true, true},
        {"same place", at(file, 10, 3), false, false, false},
        {"other column", at(file, 10, 4), true, false, false},
        {"other line", at(file, 11, 3), true, false, true},
        {"other file", at(makeFilename("/b.c"), 500, 3), true, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FM_ParseInfo const info(0, diagnostic(1, hashed), c.previous);
        EXPECT_EQ(info.isLocationDifferent(), c.different);
        EXPECT_EQ(info.isLocationFileDifferent(), c.fileDifferent);
        EXPECT_EQ(info.isLocationFileAndLineDifferent(), c.fileOrLineDifferent);
        EXPECT_EQ(info.getLine(), 500);
        EXPECT_EQ(info.getAbsFile(), "/b.c");
    }
}

TEST_F(FormatMessage, NumbersIgnoreTheGlobalLocale)
{
    // A grouping global locale would put separators into 12345. Every number item stays as plain
    // digits anyway.
    GroupingGlobalLocale const grouping;
    EXPECT_EQ(M_formatMessage("%N %n %l:%c", make(12345, at(file, 1234, 5678)), 0),
              "12345 12345 1234:5678");
}

TEST(FormatParseInfo, ColumnLessOneWrapsAtTheSmallestColumn)
{
    GlobalCommandLine const global;
    FM_ParseInfo const info(0, diagnostic(1, at(makeFilename("/a.c"), 1, INT_MIN)), U_Location());
    // The column less one computed from INT_MIN comes back wrapped round as INT_MAX.
    EXPECT_EQ(info.getZCol(), INT_MAX);
}

TEST(FormatParseInfo, CopiesKeepTheirOwnSettings)
{
    GlobalCommandLine const global;
    FM_ParseInfo info(0, diagnostic(1), U_Location());
    // Settings made on the copy must not reach the original, which keeps no wrap kind, width 0 and
    // an empty continuation.
    FM_ParseInfo copy(info);
    copy.setWrapKind(FM_ParseInfo::wkCut);
    copy.setWrapSize(4);
    copy.setWrapText("x");
    EXPECT_EQ(info.getWrapKind(), FM_ParseInfo::wkNone);
    EXPECT_EQ(info.getWrapSize(), 0);
    EXPECT_EQ(info.getWrapText(), "");
}

TEST(FormatParameters, SlotsAndEscapes)
{
    GlobalCommandLine const global;
    U_BPtr<M_Diagnostic> const two = diagnostic(1);
    two->addParameter(U_String("A"));
    two->addParameter(U_String("B"));
    U_BPtr<M_Diagnostic> const listed = diagnostic(1);
    listed->addParameter(std::vector<U_String>{"a", "b"});
    struct Case {
        char const* text;
        U_BPtr<M_Diagnostic> d;
        char const* expanded;
    } const cases[] = {
        {"", two, ""},
        {"plain text", two, "plain text"},
        {"%s", diagnostic(1), "{parameter 1 not available}"},
        {"%3s", two, "{parameter 3 not available}"},
        {"%0s%1s%s", two, "AAA"},
        {"%2s then %1s and %2s", two, "B then A and B"},
        {"%99999999999s", two, "{parameter 2147483647 not available}"},
        {"%d %12d %007d %0d %S", two, "%d %12d %7d %d %S"},
        {"%%", two, "%%"},
        {"%%s", two, "%%s"},
        {"\\n\\t\\q\\\\\\%s", two, "\n\tq\\%s"},
        {"100%", two, "100"},
        {"x%12", two, "x"},
        {"x\\", two, "x"},
        {"%s", listed, "List={a,b}"},
        {"\xa4\xa2%s", two,
         "\xa4\xa2"
         "A"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(M_formatAndAddParameter(c.text, c.d), c.expanded);
    }
}

TEST(FormatWrap, WrapsCutsAndAlwaysEnds)
{
    using WK = FM_ParseInfo::WrapKind;
    // With a continuation the later lines hold width minus its length, so "  " at width 5 leaves
    // three characters per line. A tab advances to the next tab stop, and a line feed starts the
    // count again. Width 0 never breaks, while a cut at width 0 keeps nothing.
    struct Case {
        char const* name;
        WK kind;
        int width;
        char const* continuation;
        int tabStop;
        char const* text;
        char const* wrapped;
    } const cases[] = {
        {"hard", FM_ParseInfo::wkHard, 5, "", 8, "abcdefghij", "abcde\nfghij"},
        {"hard with continuation", FM_ParseInfo::wkHard, 5, "  ", 8, "abcdefghij",
         "abcde\n  fgh\n  ij"},
        {"words", FM_ParseInfo::wkWord, 5, "", 8, "abc def ghi", "abc\ndef\nghi"},
        {"long word broken hard", FM_ParseInfo::wkWord, 5, "", 8, "abcdefgh ij", "abcde\nfgh\nij"},
        {"line feed restarts", FM_ParseInfo::wkHard, 5, "", 8, "abc\ndefg", "abc\ndefg"},
        {"cut", FM_ParseInfo::wkCut, 3, "", 8, "abcdef", "abc"},
        {"cut wider than text", FM_ParseInfo::wkCut, 30, "", 8, "abcdef", "abcdef"},
        {"cut to nothing", FM_ParseInfo::wkCut, 0, "", 8, "abcdef", ""},
        {"no wrap", FM_ParseInfo::wkNone, 1, "", 8, "abcdef", "abcdef"},
        {"width 0 never breaks", FM_ParseInfo::wkHard, 0, "", 8, "abcdef", "abcdef"},
        {"tab stop 4", FM_ParseInfo::wkHard, 5, "", 4, "a\tbc", "a\tb\nc"},
        {"tab stop 1", FM_ParseInfo::wkHard, 5, "", 1, "a\tbcd", "a\tbcd"},
        {"continuation as long as the width", FM_ParseInfo::wkHard, 3, "    ", 8, "abcdefgh\nijklm",
         "abc\n    defgh\nijk\n    lm"},
        {"width 1 with continuation", FM_ParseInfo::wkWord, 1, "x", 8, "a bcd", "a\nx bcd"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(M_wrapText(c.text, c.kind, c.width, c.continuation, c.tabStop), c.wrapped);
    }
}

TEST(FormatWrap, LinesStayWithinTheWidthForEveryContinuation)
{
    std::string const text =
        "the quick brown fox\tjumps over  the lazy dog and\nruns far away again";
    for (auto kind : {FM_ParseInfo::wkHard, FM_ParseInfo::wkWord}) {
        // Widths from -1 to 30 cover the cases where no break is possible. The line bound is
        // checked only when the continuation is shorter than the width. Lines with tabs are
        // skipped because their length in characters differs from their width on screen.
        for (int width = -1; width <= 30; ++width) {
            for (std::string continuation : {"", " ", ">> ", "          "}) {
                for (int tabStop : {1, 4, 8}) {
                    SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(width) + "/'" +
                                 continuation + "'/" + std::to_string(tabStop));
                    std::string const wrapped =
                        M_wrapText(text, kind, width, continuation, tabStop);
                    // The 20-fold cap on the size catches a wrap that keeps adding continuations
                    // without ending.
                    ASSERT_LT(wrapped.size(), 20 * text.size());
                    bool const bounded =
                        width >= 1 && static_cast<int>(continuation.size()) < width;
                    std::istringstream lines(wrapped);
                    for (std::string one; std::getline(lines, one);) {
                        if (bounded && one.find('\t') == std::string::npos) {
                            EXPECT_LE(static_cast<int>(one.size()), width) << one;
                        }
                    }
                }
            }
        }
    }
}

TEST(FormatWrap, TabStopIsTakenAtTheFirstTab)
{
    // The tab stop is read once, at the first tab the process meets, so a later -tabstop 0 changes
    // nothing. Each check needs a fresh process for that reason. With tab stop 0, "a\tbcd" stays
    // on one line, just as with tab stop 1.
    expectInFreshProcess([] {
        GlobalCommandLine const global({"-tabstop", "4"});
        U_BPtr<M_Diagnostic> const d = diagnostic(1);
        bool const four = M_formatMessage("%w5a\\tbc", d, 0) == "a\tb\nc";
        GlobalCommandLine const other({"-tabstop", "0"});
        return four && M_formatMessage("%w5a\\tbc", d, 0) == "a\tb\nc";
    });
    expectInFreshProcess([] {
        GlobalCommandLine const global({"-tabstop", "0"});
        return M_formatMessage("%w5a\\tbcd", diagnostic(1), 0) == "a\tbcd";
    });
}

TEST_F(FormatMessage, AnyFormatEndsWithTextOrAnError)
{
    // Formats made of the language's own characters, so that most of them reach deep into the
    // tokenizer and the evaluator; none may crash or run away.
    std::string const alphabet = "%?():!=<>wWsiqQRnNfFBlLcCvtuhg^0123 ,x\\";
    unsigned int seed = 12345;
    // The generator has a fixed seed, so every run draws the same 3000 formats of 0 to 23
    // characters and the same sub-levels of 0 to 2.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string format;
        for (unsigned int length = next() % 24; length > 0; --length)
            format += alphabet[next() % alphabet.size()];
        SCOPED_TRACE(format);
        std::string const text = M_formatMessage(format, seven, static_cast<int>(next() % 3));
        // Every result, whether text or error, has to stay under 4096 characters. That bounds both
        // the repeat and the wrap output of any random format.
        EXPECT_LT(text.size(), 4096u);
    }
}

// The evaluator copies the facts for every conditional; a long continuation text copied with
// them made a format of many conditionals quadratic.
TEST(FormatParseInfo, CopiesShareTheWrapTextUntilOneSetsItsOwn)
{
    GlobalCommandLine const global;
    FM_ParseInfo info(0, diagnostic(1), U_Location());
    info.setWrapText(std::string(1000, '-'));
    FM_ParseInfo copy(info);
    // Equal addresses show that the copy shares the 1000-character text instead of holding its
    // own.
    EXPECT_EQ(&copy.getWrapText(), &info.getWrapText());
    copy.setWrapText("x");
    EXPECT_EQ(copy.getWrapText(), "x");
    EXPECT_EQ(info.getWrapText(), std::string(1000, '-'));
}
