/*
 * Tests Zdata's two per-path caches of source text and the comment blanking behind the second one.
 * get_raw_file returns a file's lines, kept in all_files_source. get_clean_raw_file returns the
 * same lines with comment and literal contents turned into spaces, kept in all_files_clean_source,
 * and each clean line is as long as its raw line. Both caches key on the path text as given, and
 * both throw ZSourceFileException and add no entry when the file cannot be read. The blanking
 * functions are also called directly on line lists, where comment and literal state carries from
 * one line to the next.
 */
#include "frame/CmdArgsFixture.h"
#include "i18n/ExtendedCharEncoding.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zdata.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

// Returns the message of the ZSourceFileException the request throws, after checking that it
// carries status 10, or an empty string when nothing is thrown; any other exception passes
// through.
std::string failureOf(std::function<void()> const& request)
{
    try {
        request();
    } catch (ZSourceFileException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        return e.what();
    }
    return "";
}

TEST(RawSourceCache, ReadsAFileOnceAndHandsOutOneListPerName)
{
    xantest::TempDir dir;
    std::string const path = dir.file("a.c");
    xantest::writeFile(path, "int a;\r\n\tb  \n");
    Lines& first = Zdata::get_raw_file(path);
    // Both "\r\n" and "\n" end a line and are removed, while the tab and the trailing spaces stay.
    EXPECT_EQ(first, (Lines{"int a;", "\tb  "}));
    // Served from the cache after the file has gone.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(&Zdata::get_raw_file(path), &first);
    EXPECT_EQ(&Zdata::all_files_source.at(path), &first);
}

TEST(RawSourceCache, TwoSpellingsOfOneFileAreTwoEntries)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("b.c"), "x\n");
    xantest::ScopedCwd cwd(dir.path());
    Lines& plain = Zdata::get_raw_file("b.c");
    Lines& dotted = Zdata::get_raw_file("./b.c");
    // The cache keys on the text of the path, not on the file it names, so each spelling reads and
    // stores its own copy.
    EXPECT_NE(&plain, &dotted);
    EXPECT_EQ(plain, dotted);
}

TEST(RawSourceCache, AnEmptyFileIsCachedLikeAnyOther)
{
    xantest::TempDir dir;
    std::string const path = dir.file("empty.c");
    xantest::writeFile(path, "");
    Lines& lines = Zdata::get_raw_file(path);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(&Zdata::get_raw_file(path), &lines);
}

TEST(RawSourceCache, AMissingOrUnreadableSourceEndsTheRunAndMakesNoEntry)
{
    xantest::TempDir dir;
    std::string const missing = dir.file("gone.c");
    EXPECT_EQ(failureOf([&] { Zdata::get_raw_file(missing); }), missing + " does not exist.");
    EXPECT_EQ(failureOf([&] { Zdata::get_clean_raw_file(missing); }), missing + " does not exist.");
    EXPECT_EQ(Zdata::all_files_source.count(missing), 0u);
    EXPECT_EQ(Zdata::all_files_clean_source.count(missing), 0u);
    // A directory exists but cannot be opened as a file, so it gets the other message.
    EXPECT_EQ(failureOf([&] { Zdata::get_raw_file(dir.path()); }),
              "cannot open file " + dir.path());
    EXPECT_EQ(Zdata::all_files_source.count(dir.path()), 0u);
}

TEST(RawSourceCache, NamesAMissingFileInTheLocalEncoding)
{
    xantest::ScopedGlobalState const local(eceSJIS);
    xantest::TempDir dir;
    // The name is built in the run's encoding, and the message shows it converted to the local
    // encoding set by ScopedGlobalState, so the bytes differ.
    EXPECT_EQ(failureOf([&] { Zdata::get_raw_file(dir.file("\xa4\xa2.c")); }),
              dir.file("\x82\xa0.c") + " does not exist.");
}

TEST(CleanSourceCache, BlanksAFileOnceAndAgreesLineForLineWithTheRawView)
{
    xantest::TempDir dir;
    std::string const path = dir.file("c.c");
    xantest::writeFile(path, "int a; /* note\n still */ int b; // end\nchar* s = \"/*\\t\";\n");
    Lines& clean = Zdata::get_clean_raw_file(path);
    EXPECT_EQ(clean, (Lines{"int a; /*     ", "       */ int b; //    ", "char* s = \"    \";"}));
    Lines const& raw = Zdata::get_raw_file(path);
    ASSERT_EQ(raw.size(), clean.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        EXPECT_EQ(raw[i].size(), clean[i].size());
    EXPECT_EQ(raw[0], "int a; /* note");
    EXPECT_EQ(&Zdata::get_clean_raw_file(path), &clean);
}

struct BlankCase {
    char const* name;
    Lines lines;
    Lines withLiterals;
    Lines commentsOnly;
};

TEST(CommentBlanking, BlanksCommentsAndLiteralsOverWholeLists)
{
    BlankCase const cases[] = {
        {"empty list", {}, {}, {}},
        {"empty line keeps an open comment",
         {"a /* b", "", "c */ d"},
         {"a /*  ", "", "  */ d"},
         {"a /*  ", "", "  */ d"}},
        {"code, block and line comment",
         {"x /* y */ z // w"},
         {"x /*   */ z //  "},
         {"x /*   */ z //  "}},
        {"block over three lines",
         {"a /* b", "\tccc", "d */ e /* f */"},
         {"a /*  ", "    ", "  */ e /*   */"},
         {"a /*  ", "    ", "  */ e /*   */"}},
        {"line comment inside a block", {"/* // */ x"}, {"/*    */ x"}, {"/*    */ x"}},
        {"block inside a line comment", {"// /* x", "y"}, {"//     ", "y"}, {"//     ", "y"}},
        {"closing delimiter in code", {"a */ b"}, {"a */ b"}, {"a */ b"}},
        {"slash and star across lines", {"a /", "* b */"}, {"a /", "* b */"}, {"a /", "* b */"}},
        {"opening star closes nothing", {"/*/ x */y"}, {"/*    */y"}, {"/*    */y"}},
        {"star before the closing", {"/* **/z"}, {"/*  */z"}, {"/*  */z"}},
        {"unterminated block", {"a /* b", "c", "d"}, {"a /*  ", " ", " "}, {"a /*  ", " ", " "}},
        {"continued line comment",
         {"x // a \\ \t", "y /* \\", "z", "w"},
         {"x //      ", "      ", " ", "w"},
         {"x //      ", "      ", " ", "w"}},
        {"backslash then other byte", {"x // a \\b", "y"}, {"x //     ", "y"}, {"x //     ", "y"}},
        {"backslash before the comment",
         {"x \\ // a", "y"},
         {"x \\ //  ", "y"},
         {"x \\ //  ", "y"}},
        {"empty line ends a continued comment",
         {"// a\\", "", "b"},
         {"//   ", "", "b"},
         {"//   ", "", "b"}},
        {"delimiters in literals",
         {"s = \"/* x\"; c = '//'; d"},
         {"s = \"    \"; c = '  '; d"},
         {"s = \"/*                "}},
        {"escaped quotes",
         {"\"a\\\"b\" x \"c\\\\\" y"},
         {"\"    \" x \"   \" y"},
         {"\"a\\\"b\" x \"c\\\\\" y"}},
        {"other quote inside a literal",
         {"\"it's\" 'a\"' z"},
         {"\"    \" '  ' z"},
         {"\"it's\" 'a\"' z"}},
        {"literal across lines",
         {"#error don't /* x */", "int a; // c", "b'c"},
         {"#error don'         ", "           ", " 'c"},
         {"#error don't /*   */", "int a; //  ", "b'c"}},
        {"escape flag over the line end",
         {"s = \"a\\", "\"b\" c"},
         {"s = \"  ", "  \" c"},
         {"s = \"a\\", "\"b\" c"}},
        {"tabs", {"\tx /*\t*/ \"\t\""}, {"\tx /* */ \" \""}, {"\tx /* */ \"\t\""}},
    };
    for (BlankCase const& row : cases) {
        SCOPED_TRACE(row.name);
        // Each blanker gets a fresh copy of the row, and every blanked byte, a tab included,
        // becomes one space, so the lines of these rows keep their lengths.
        Lines lines = row.lines;
        Zdata::clean_comments(&lines);
        EXPECT_EQ(lines, row.withLiterals);
        lines = row.lines;
        Zdata::clean_comments_not_strings(&lines);
        EXPECT_EQ(lines, row.commentsOnly);
    }
}

// The blanking walks the characters of the local encoding: a Shift_JIS trail 0x5C (表, ソ, 能)
// escapes no quote and continues no line comment, and a character is blanked with all its bytes.
TEST(CommentBlanking, ACharacterWhoseShiftJisTrailIsABackslashsByteEscapesNothing)
{
    xantest::ScopedRunLocale const run("ja_JP.PCK", eceSJIS);
    Lines lines{"s = \"\x95\x5c\"; c = '\x94\x5c'; x", "// \x83\x5c", "y /* \x83\x5c */ z"};
    Zdata::clean_comments(&lines);
    EXPECT_EQ(lines, (Lines{"s = \"  \"; c = '  '; x", "//   ", "y /*    */ z"}));
    lines = {"s = \"\x95\x5c\"; x", "// \x83\x5c", "y"};
    // Here the quote opens no literal, so the string bytes stay, and the trail byte still does not
    // carry the line comment on to y.
    Zdata::clean_comments_not_strings(&lines);
    EXPECT_EQ(lines, (Lines{"s = \"\x95\x5c\"; x", "//   ", "y"}));
}

TEST(CommentBlanking, OneLineIsBlankedWithAFreshState)
{
    EXPECT_EQ(Zdata::clean_comments_from_line("a /* b c"), "a /*    ");
    EXPECT_EQ(Zdata::clean_comments_from_line("a */ b"), "a */ b");
    EXPECT_EQ(Zdata::clean_comments_from_line("s = \"/* x */\";"), "s = \"/*   */\";");
    EXPECT_EQ(Zdata::clean_comments_from_line("x // a \\"), "x //    ");
}

}  // namespace
