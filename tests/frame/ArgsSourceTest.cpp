/*
 * Checks how command-line words are read. A C_ArgvSource hands out its words and then empty
 * strings. A C_CmdArgParser reads a stack of sources, the last one pushed first, each read to its
 * end before the one below. A C_CmdArgStreamBuffer turns the parser's words into a stream of one
 * word per line, keeps putback, and refuses via files nested deeper than maxViaDepth.
 */
#include <gtest/gtest.h>

#include <istream>
#include <string>
#include <vector>

#include "frame/C_ArgsSource.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_CmdArgStreamBuffer.h"
#include "support/TestFiles.h"

namespace {

U_BPtr<C_ArgsSource> words(std::vector<U_String> const& list)
{
    return U_BPtr<C_ArgsSource>(new C_ArgvSource(list));
}

std::vector<std::string> drain(C_CmdArgParser& parser)
{
    std::vector<std::string> result;
    U_String word;
    while (parser.getWord(word))
        result.push_back(word);
    // Once its sources run out, getWord returns false with the word emptied. Only a parser that
    // never had a source leaves the word as it was, as a later test shows.
    EXPECT_EQ(word, "");
    return result;
}

TEST(ArgsSourceTest, ArgvSourceHandsOutItsWordsThenEmpty)
{
    char const* const argv[] = {"a", "b"};
    C_ArgvSource source(2, argv);
    EXPECT_EQ(source.getWord(true), "a");
    EXPECT_EQ(source.getWord(false), "b");
    // Handing out the last word does not yet exhaust the source; only the read that comes back
    // empty marks it.
    EXPECT_FALSE(source.isExhausted());
    EXPECT_EQ(source.getWord(true), "");
    EXPECT_TRUE(source.isExhausted());
    EXPECT_EQ(C_ArgvSource(0, argv).getWord(true), "");
    // A count of zero or below gives no words at all.
    EXPECT_EQ(C_ArgvSource(-3, argv).getWord(true), "");
    EXPECT_EQ(C_ArgvSource(std::vector<U_String>{}).getWord(true), "");
}

TEST(ArgsSourceTest, LastPushedSourceIsReadFirst)
{
    C_CmdArgParser parser(true);
    parser.push(words({"argv1", "argv2"}));
    parser.push(words({"rc1"}));
    parser.push(words({"cfg1", "cfg2"}));
    // Each push goes on top, so the sources come out in reverse push order, each read whole.
    EXPECT_EQ(drain(parser), (std::vector<std::string>{"cfg1", "cfg2", "rc1", "argv1", "argv2"}));
}

// An empty word is handed on, also as the last word of its source, so that an option waiting
// for its value gets it; the words after it are still read.
TEST(ArgsSourceTest, EmptyWordIsHandedOnAndReadingGoesOn)
{
    C_CmdArgParser parser(true);
    parser.push(words({"b", ""}));
    parser.push(words({"", "a", "", ""}));
    // The second source is read first: "", "a", "", "", then the first source: "b", "". Empty
    // words, trailing ones too, are passed on and do not end their source.
    EXPECT_EQ(drain(parser), (std::vector<std::string>{"", "a", "", "", "b", ""}));
}

TEST(ArgsSourceTest, EmptyParserLeavesTheWordAlone)
{
    C_CmdArgParser parser(true);
    U_String word = "kept";
    EXPECT_FALSE(parser.getWord(word));
    EXPECT_EQ(word, "kept");
}

TEST(ArgsSourceTest, SourcePushedWhileReadingIsReadToItsEndFirst)
{
    C_CmdArgParser parser(true);
    parser.push(words({"a", "b"}));
    U_String word;
    ASSERT_TRUE(parser.getWord(word));
    parser.push(words({"x", "y"}));
    // After "a" is read, the new source goes on top of what is left of the first, so "x" and "y"
    // come before "b".
    EXPECT_EQ(drain(parser), (std::vector<std::string>{"x", "y", "b"}));
}

std::vector<std::string> lines(std::vector<U_String> const& list)
{
    C_CmdArgParser parser(true);
    parser.push(words(list));
    C_CmdArgStreamBuffer buffer(&parser, eceNone, KX_String());
    std::istream in(&buffer);
    std::vector<std::string> result;
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

TEST(ArgsSourceTest, StreamBufferHandsOutOneWordPerLine)
{
    std::string const longWord(100, 'x');
    EXPECT_EQ(lines({"-tabstop", "4", longWord}),
              (std::vector<std::string>{"-tabstop", "4", longWord}));
    // A newline inside a word splits it into two lines, and a word ending in a newline adds an
    // empty line: "c\n" yields "c" and then "".
    EXPECT_EQ(lines({"a\nb", "c\n"}), (std::vector<std::string>{"a", "b", "c", ""}));
    // High bytes pass through unchanged.
    EXPECT_EQ(lines({"\xff\xfe"}), (std::vector<std::string>{"\xff\xfe"}));
    EXPECT_EQ(lines({}), (std::vector<std::string>{}));
}

TEST(ArgsSourceTest, StreamBufferKeepsPutback)
{
    C_CmdArgParser parser(true);
    parser.push(words({"abcdefgh"}));
    C_CmdArgStreamBuffer buffer(&parser, eceNone, KX_String());
    std::istream in(&buffer);
    char text[8] = {};
    in.read(text, 7);
    // After "abcdefg" has been read, four ungets step back over g, f, e and d in turn. peek sees
    // each of them, so at least four characters of putback are kept.
    for (char c : {'g', 'f', 'e', 'd'}) {
        ASSERT_TRUE(in.unget()) << c;
        EXPECT_EQ(in.peek(), c);
    }
}

TEST(ArgsSourceTest, ViaFilesNestAtMost64Deep)
{
    xantest::TempDir directory;
    C_CmdArgParser parser(true);
    parser.push(words({"a"}));
    C_CmdArgStreamBuffer buffer(&parser, eceNone, KX_String());
    // maxViaDepth + 1 files are written. The first maxViaDepth are opened nested, and the one more
    // must throw.
    for (std::size_t i = 0; i <= C_CmdArgStreamBuffer::maxViaDepth; ++i)
        xantest::writeFile(directory.file("via" + std::to_string(i)), "word\n");
    for (std::size_t i = 0; i < C_CmdArgStreamBuffer::maxViaDepth; ++i)
        buffer.openViaFile(directory.file("via" + std::to_string(i)));
    std::string const last =
        directory.file("via" + std::to_string(C_CmdArgStreamBuffer::maxViaDepth));
    try {
        buffer.openViaFile(last);
        FAIL() << "no exception";
    } catch (C_InvalidViaException const& e) {
        // The error message names the file that was refused.
        EXPECT_EQ(e.what(), "\nERROR: Unable to open " + last + "\n\n");
    }
}

}  // namespace
