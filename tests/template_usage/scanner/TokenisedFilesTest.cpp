/*
 * Tests how Zdata turns source lines into tokens. get_pre_processor_statement gathers one
 * directive across continuation backslashes and comments. get_tokenised_file builds a FileTokens
 * record of code tokens plus one token list per #define, each token paired with its 0-based line.
 * gather calls the statement reader on a given line list and reports where reading resumes, and
 * tokensOf writes each content to a new file because records are cached by path. The last tests
 * check that record copies are independent and how Compare_File_Lineno_T orders file-and-line
 * keys.
 */
#include "ScannerSetup.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/Zdata.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;
using Tokens = std::vector<std::string>;
using Numbers = std::vector<int>;

struct Statement {
    Tokens tokens;
    Numbers lines;
    int next;
};

Statement gather(Lines const& lines, int first)
{
    scannertest::ensureLexTable();
    // Starts from stale values, so each test shows that tokens, lines and next are replaced rather
    // than added to.
    Statement result{{"stale"}, {99}, -7};
    Zdata::get_pre_processor_statement(&result.tokens, &result.lines, &result.next,
                                       lines[static_cast<std::size_t>(first)], first, lines);
    return result;
}

TEST(PreProcessorStatement, GathersOneLine)
{
    Statement const s = gather({"int a;", "#define X 1", "int b;"}, 1);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "X", "1"}));
    EXPECT_EQ(s.lines, (Numbers{1, 1, 1, 1}));
    EXPECT_EQ(s.next, 2);
}

TEST(PreProcessorStatement, FollowsBackslashesAndDropsThem)
{
    Statement const s = gather({"#define F(a) \\ \t", "  (a + \\", "   1)", "x"}, 0);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "F", "(", "a", ")", "(", "a", "+", "1", ")"}));
    // Each token keeps the line it came from, and the backslashes, even one followed by a space
    // and a tab, are dropped rather than turned into tokens.
    EXPECT_EQ(s.lines, (Numbers{0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(s.next, 3);
}

TEST(PreProcessorStatement, EndsOnABlankLineAfterABackslash)
{
    Statement const s = gather({"#define X \\", "  ", "y"}, 0);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "X"}));
    // The blank line is taken and ends the statement, so reading resumes at y.
    EXPECT_EQ(s.next, 2);
}

TEST(PreProcessorStatement, EndsOnTheLastLineWhenABackslashContinuesPastIt)
{
    Statement const s = gather({"int a;", "#define X 1 \\"}, 1);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "X", "1"}));
    EXPECT_EQ(s.lines, (Numbers{1, 1, 1, 1}));
    // A backslash on the last line ends the statement there, and next is the number of lines.
    EXPECT_EQ(s.next, 2);
    Statement const blank = gather({"#if A \\", "   \\"}, 0);
    EXPECT_EQ(blank.tokens, (Tokens{"#", "if", "A"}));
    EXPECT_EQ(blank.next, 2);
}

TEST(PreProcessorStatement, FollowsACommentThatTheDirectiveOpens)
{
    // Comment-blanked lines, as the tokeniser passes them.
    Statement const s = gather({"#define X /*", "      ", "   */ 2", "y"}, 0);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "X", "2"}));
    EXPECT_EQ(s.lines, (Numbers{0, 0, 0, 2}));
    EXPECT_EQ(s.next, 3);
    Statement const unclosed = gather({"#define X /*", "   ", ""}, 0);
    EXPECT_EQ(unclosed.tokens, (Tokens{"#", "define", "X"}));
    // An unclosed comment takes all the remaining lines, so next is past the end.
    EXPECT_EQ(unclosed.next, 3);
    // A tab is no part of a blanked comment line.
    Statement const tab = gather({"#define X /*", "\t", "y"}, 0);
    // The tab line is taken but ends the statement, so reading resumes at y.
    EXPECT_EQ(tab.next, 2);
}

TEST(PreProcessorStatement, ACommentClosedOnItsLineContinuesNothing)
{
    Statement const s = gather({"#define X /* */ 1", "y"}, 0);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "X", "1"}));
    // The comment opens and closes on the first line, so nothing continues and next is 1.
    EXPECT_EQ(s.next, 1);
}

TEST(PreProcessorStatement, AClosingLineThatOpensAnotherCommentGoesOn)
{
    Statement const s = gather({"#define X /*", "  */ 1 /*", "    ", "*/ 2", "z"}, 0);
    EXPECT_EQ(s.tokens, (Tokens{"#", "define", "X", "1", "2"}));
    EXPECT_EQ(s.lines, (Numbers{0, 0, 0, 1, 3}));
    EXPECT_EQ(s.next, 4);
}

TEST(PreProcessorStatement, ABlankFirstLineGivesAnEmptyStatement)
{
    Statement const s = gather({" \t ", "x"}, 0);
    EXPECT_TRUE(s.tokens.empty());
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(s.next, 1);
}

FileTokens const& tokensOf(std::string const& content)
{
    scannertest::ensureLexTable();
    static xantest::TempDir dir;
    static int count = 0;
    // The directory and counter are static, so each call writes a new path; reusing a path would
    // return the record cached for it earlier.
    std::string const path = dir.file("t" + std::to_string(++count) + ".c");
    xantest::writeFile(path, content);
    return Zdata::get_tokenised_file(path);
}

TEST(TokenisedFile, SplitsCodeLinesAndKeepsDefinesApart)
{
    FileTokens const& t = tokensOf(
        "int a = 1; // set a\n"
        "\n"
        "#include <x.h>\n"
        "#  define SQ(x) \\\n"
        "    ((x) * (x))\n"
        "f(a); /* start\n"
        "   middle\n"
        "   end */ g();\n"
        "\t#define E\n"
        "#DEFINE Y 2\n"
        "#if A \\\n"
        "  && B\n"
        "x = y \\\n"
        "z;\n");
    // Directive lines give no code tokens, including #include, #if with its continuation, and the
    // uppercase #DEFINE. A backslash in a code line stays as a token, and z is counted on the next
    // line.
    EXPECT_EQ(t.code_tokens, (Tokens{"int", "a", "=", "1", ";", "f", "(", "a",  ")", ";",
                                     "g",   "(", ")", ";", "x", "=", "y", "\\", "z", ";"}));
    EXPECT_EQ(t.code_token_lines,
              (Numbers{0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 7, 7, 7, 7, 12, 12, 12, 12, 13, 13}));
    // Only a lowercase define counts, with spaces allowed after # and whitespace before it, and
    // its continued lines join the statement.
    ASSERT_EQ(t.define_tokens.size(), 2u);
    EXPECT_EQ(t.define_tokens[0], (Tokens{"#", "define", "SQ", "(", "x", ")", "(", "(", "x", ")",
                                          "*", "(", "x", ")", ")"}));
    EXPECT_EQ(t.define_token_lines[0], (Numbers{3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(t.define_tokens[1], (Tokens{"#", "define", "E"}));
    EXPECT_EQ(t.define_token_lines[1], (Numbers{8, 8, 8}));
}

TEST(TokenisedFile, LiteralsReachTheTokensAsTheirQuotes)
{
    FileTokens const& t = tokensOf("s = \"a // b\";\n#error don't\nint c;\n'\nd;\n");
    // The string's contents are blanked before lexing, so it reaches the tokens as quotes around
    // spaces. The apostrophe in the #error line opens a literal that blanks int c; up to the lone
    // quote, which remains as a token.
    EXPECT_EQ(t.code_tokens, (Tokens{"s", "=", "\"      \"", ";", "'", "d", ";"}));
    EXPECT_EQ(t.code_token_lines, (Numbers{0, 0, 0, 0, 3, 4, 4}));
    EXPECT_TRUE(t.define_tokens.empty());
}

TEST(TokenisedFile, ADirectiveAfterAClosingCommentIsCode)
{
    FileTokens const& t = tokensOf("/* a\n*/ #define X\n#define\n");
    EXPECT_EQ(t.code_tokens, (Tokens{"#", "define", "X"}));
    EXPECT_EQ(t.code_token_lines, (Numbers{1, 1, 1}));
    ASSERT_EQ(t.define_tokens.size(), 1u);
    EXPECT_EQ(t.define_tokens[0], (Tokens{"#", "define"}));
}

TEST(TokenisedFile, AnEmptyOrBlankFileGivesAnEmptyRecordThatIsCached)
{
    xantest::TempDir dir;
    std::string const path = dir.file("blank.c");
    xantest::writeFile(path, "  \n\t\n");
    FileTokens& first = Zdata::get_tokenised_file(path);
    EXPECT_TRUE(first.code_tokens.empty());
    EXPECT_TRUE(first.code_token_lines.empty());
    EXPECT_TRUE(first.define_tokens.empty());
    EXPECT_TRUE(first.define_token_lines.empty());
    // The file is gone, yet the same record is returned, so it came from the cache.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(&Zdata::get_tokenised_file(path), &first);
}

TEST(TokenisedFile, TokeniseFileEmptiesTheRecordFirst)
{
    xantest::TempDir dir;
    std::string const path = dir.file("one.c");
    xantest::writeFile(path, "a;\n");
    FileTokens record;
    record.code_tokens = {"old"};
    record.code_token_lines = {5};
    record.define_tokens = {{"#", "define"}};
    record.define_token_lines = {{0, 0}};
    // tokenise_file empties all four lists before filling them.
    Zdata::tokenise_file(&record, path);
    EXPECT_EQ(record.code_tokens, (Tokens{"a", ";"}));
    EXPECT_EQ(record.code_token_lines, (Numbers{0, 0}));
    EXPECT_TRUE(record.define_tokens.empty());
    EXPECT_TRUE(record.define_token_lines.empty());
}

TEST(TokenRecords, CopiesAreIndependent)
{
    FileTokens original;
    original.code_tokens = {"a"};
    original.code_token_lines = {0};
    original.define_tokens = {{"#", "define", "X"}, {"#", "define"}};
    original.define_token_lines = {{1, 1, 1}, {2, 2}};
    // Copies are deep: changing the copy's lists, nested ones included, leaves the original
    // unchanged.
    FileTokens copy(original);
    EXPECT_EQ(copy.define_tokens[0].size(), 3u);
    EXPECT_EQ(copy.define_tokens[1].size(), 2u);
    copy.code_tokens[0] = "b";
    copy.define_tokens[1].push_back("Y");
    EXPECT_EQ(original.code_tokens[0], "a");
    EXPECT_EQ(original.define_tokens[1].size(), 2u);

    PPFileTokens pp;
    pp.source_file_names = {"x.h", "a.c"};
    pp.source_file_indices = {{"x.h", 0}, {"a.c", 1}};
    PPFileTokens const ppCopy(pp);
    EXPECT_EQ(ppCopy.source_file_indices, pp.source_file_indices);
    FileTokens const empty;
    FileTokens const emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.code_tokens.empty());
    EXPECT_TRUE(emptyCopy.define_tokens.empty());
}

TEST(TokenRecords, LineKeysOrderByFileThenLineAsSignedNumbers)
{
    Compare_File_Lineno_T const less;
    // Keys compare by file first and then by line, both as signed ints, so -1 sorts before 0.
    EXPECT_TRUE(less({0, 9}, {1, 1}));
    EXPECT_FALSE(less({1, 1}, {0, 9}));
    EXPECT_TRUE(less({2, 3}, {2, 4}));
    EXPECT_FALSE(less({2, 4}, {2, 4}));
    EXPECT_TRUE(less({-1, 5}, {0, 0}));
    EXPECT_TRUE(less({0, -1}, {0, 0}));
}

}  // namespace
