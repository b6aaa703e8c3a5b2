/*
 * Checks how Zdata's scanner finds comments. For each source path it lists every complete comment
 * with its first and last line number, and commentsOf turns these into (text, start, end) tuples
 * for comparison. The table covers literals, line continuations, unclosed comments and one comment
 * kind inside the other. Results are kept per path, so commentsOf gives every call a new file
 * name.
 */
#include "i18n/ExtendedCharEncoding.h"
#include "support/GlobalState.h"
#include "support/Numbered.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/Zdata.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <tuple>

namespace {

using Comment = std::tuple<std::string, int, int>;
using Comments = std::vector<Comment>;

// The static directory and counter give each call a new file "c<n>.c", since a name already
// scanned would return its earlier result.
Comments commentsOf(std::string const& content)
{
    static xantest::TempDir dir;
    static int count = 0;
    std::string const path = dir.file(xantest::numbered("c", ++count) + ".c");
    xantest::writeFile(path, content);
    Comments result;
    for (CommentToken const& c : Zdata::get_file_comments(path))
        result.emplace_back(c.text, c.start_lineno, c.end_lineno);
    return result;
}

TEST(SourceComments, ListsEveryCompleteCommentWithItsLines)
{
    // The table shows these rules. A comment still open at end of file is left out. A backslash
    // ends a line comment's line even with spaces after it, and the continuation keeps the
    // newline. Literals can run past a line end, and a backslash there still escapes the next
    // line's first byte.
    struct Case {
        char const* name;
        std::string content;
        Comments comments;
    } const cases[] = {
        {"empty file", "", {}},
        {"no comment", "int a;\n", {}},
        {"unclosed block", "// a\nx /* b\n// c\n", {{"// a", 1, 1}}},
        {"continued on the last line", "// a \\", {}},
        {"delimiters in literals", "s = \"/* x */\"; c = '//';\n", {}},
        {"literal left open over lines", "#error don't\n/* a */\n'\n/* b */", {{"/* b */", 4, 4}}},
        {"escape flag over the line end",
         "s = \"a\\\n\" /* no */ \"\n/* yes */",
         {{"/* yes */", 3, 3}}},
        {"line comment in block", "/* a // b */", {{"/* a // b */", 1, 1}}},
        {"block in line comment", "// a /* b\nc */", {{"// a /* b", 1, 1}}},
        {"closing delimiter in code", "a */ b\n", {}},
        {"two blocks on a line", "/* a */ x /* b */", {{"/* a */", 1, 1}, {"/* b */", 1, 1}}},
        {"block then line comment", "/* a */ x // b  ", {{"/* a */", 1, 1}, {"// b  ", 1, 1}}},
        {"empty block", "/**/", {{"/**/", 1, 1}}},
        {"opening star closes nothing", "/*/ x */", {{"/*/ x */", 1, 1}}},
        {"block over lines",
         "a\nb\nc\nx /* one\ntwo */ y /* z */",
         {{"/* one\ntwo */", 4, 5}, {"/* z */", 5, 5}}},
        {"empty line inside a block", "/* a\n\nb */", {{"/* a\n\nb */", 1, 3}}},
        {"slash and star across lines", "a /\n* b */", {}},
        {"continued line comment",
         "x\ny\nz\nw\nv\nu\n// a \\  \ncode /* q\nr",
         {{"// a \\  \ncode /* q", 7, 8}}},
        {"backslash then other byte", "// a \\x\n/* b */", {{"// a \\x", 1, 1}, {"/* b */", 2, 2}}},
        {"continued onto an empty line", "// a \\\n\nb", {{"// a \\\n", 1, 2}}},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(commentsOf(row.content), row.comments);
    }
}

// A Shift_JIS trail 0x5C (表, ソ, 能) escapes no quote and continues no line comment.
TEST(SourceComments, ACharacterWhoseShiftJisTrailIsABackslashsByteEscapesNothing)
{
    xantest::ScopedRunLocale const run("ja_JP.PCK", eceSJIS);
    // The expected list shows the second line's comment ending at its newline, not continuing onto
    // "y".
    EXPECT_EQ(commentsOf("s = \"\x95\x5c\"; c = '\x94\x5c'; /* a */\n// \x83\x5c\ny // b\n"),
              (Comments{{"/* a */", 1, 1}, {"// \x83\x5c", 2, 2}, {"// b", 3, 3}}));
}

TEST(SourceComments, AreScannedOncePerNameAndAppendedByTheScan)
{
    xantest::TempDir dir;
    std::string const path = dir.file("d.c");
    xantest::writeFile(path, "/* a */\n");
    std::vector<CommentToken>& first = Zdata::get_file_comments(path);
    ASSERT_EQ(first.size(), 1u);
    // The file is gone, yet the same vector comes back, so the second call did not scan again.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(&Zdata::get_file_comments(path), &first);

    std::vector<CommentToken> twice;
    Zdata::get_comments_from_raw_source(path, twice);
    // Each call appends to the vector it is given, so two calls leave two entries.
    Zdata::get_comments_from_raw_source(path, twice);
    EXPECT_EQ(twice.size(), 2u);
}

}  // namespace
