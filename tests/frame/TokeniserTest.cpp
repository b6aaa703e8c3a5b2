/*
 * Tests the configuration-file word reader C_ConfigFileReader and the free functions translateData
 * and readLine by feeding them text through real C streams. TextFile gives a temporary stream
 * holding a text, and FailingFile gives one that hands out its text and then fails with EIO.
 * wordsOf drives getNextFileToken until the reader reports its end, collecting every word on the
 * way. The fixture sets the XAN_TOK_* environment variables before each test and clears them
 * after, and the "$" substitution reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame/C_ConfigFileReader.h"
#include "support/UnreadableFile.h"

namespace {

// A file holding the text, positioned at its start; closed when the object goes.
class TextFile {
public:
    explicit TextFile(std::string const& text) : m_file(std::tmpfile())
    {
        std::fwrite(text.data(), 1, text.size(), m_file);
        // The write leaves the position at the end, so without the rewind the reader would meet
        // end of file at once.
        std::rewind(m_file);
    }
    ~TextFile() { std::fclose(m_file); }
    FILE* get() const { return m_file; }

private:
    FILE* m_file;
};

// A stream that gives the text, then fails its next read with EIO, as a file does whose disk fails
// part way.
class FailingFile {
public:
    explicit FailingFile(std::string text) : m_text(std::move(text))
    {
        // Only the read hook is given, so the stream can only be read. The cookie is this object's
        // address, which is also why copies are refused.
        m_file = fopencookie(this, "r", {&FailingFile::read, nullptr, nullptr, nullptr});
    }
    FailingFile(FailingFile const&) = delete;
    FailingFile& operator=(FailingFile const&) = delete;
    ~FailingFile() { std::fclose(m_file); }
    FILE* get() const { return m_file; }

private:
    // Each call copies as many of the bytes not yet given as fit. Once all are given it returns -1
    // with errno set to EIO, which the stream takes as a read error, not as end of file. For
    // "first\nsec" and a 4096-byte buffer, the first call gives 9 bytes and the second fails.
    // m_given never passes m_text.size(), so the subtraction cannot wrap.
    static ssize_t read(void* cookie, char* bytes, std::size_t size)
    {
        auto* const self = static_cast<FailingFile*>(cookie);
        std::size_t const count = std::min(size, self->m_text.size() - self->m_given);
        if (count == 0) {
            errno = EIO;
            return -1;
        }
        std::memcpy(bytes, self->m_text.data() + self->m_given, count);
        self->m_given += count;
        return static_cast<ssize_t>(count);
    }

    std::string m_text;
    std::size_t m_given = 0;
    FILE* m_file;
};

// An empty word alone does not end the loop, because "" in the text is a word of its own. Only an
// empty word read at end of file ends it.
std::vector<std::string> wordsOf(std::string const& text, bool substitute = true)
{
    TextFile file(text);
    C_ConfigFileReader reader("words");
    std::vector<std::string> words;
    for (;;) {
        std::string word = reader.getNextFileToken(file.get(), substitute);
        if (word.empty() && reader.atEndOfFile())
            return words;
        words.push_back(word);
    }
}

class TokeniserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XAN_TOK_V", "val", 1);
        setenv("XAN_TOK_SPACED", "1 2", 1);
        setenv("XAN_TOK_EMPTY", "", 1);
        // Unset explicitly so that an inherited value cannot make the "unset" cases pass or fail
        // by chance.
        unsetenv("XAN_TOK_UNSET");
    }
    void TearDown() override
    {
        unsetenv("XAN_TOK_V");
        unsetenv("XAN_TOK_SPACED");
        unsetenv("XAN_TOK_EMPTY");
    }
};

TEST_F(TokeniserTest, SplitsWordsAsTheFileLayersSay)
{
    using Words = std::vector<std::string>;
    struct Case {
        char const* name;
        char const* text;
        Words words;
    };
    Case const cases[] = {
        {"white space and blank lines", "a b\n  c\n\n\td\n", {"a", "b", "c", "d"}},
        {"no final line end", "a b", {"a", "b"}},
        {"comment lines only at line start", "* comment\nx *y\n#z\n", {"x", "*y", "#z"}},
        {"continuation joins without separator", "ab\\\ncd\n", {"abcd"}},
        {"continued comment hides next line", "* c \\\nhidden\nshown\n", {"shown"}},
        {"quotes group white space", "'a b' \"c'd\"\n", {"a b", "c'd"}},
        {"pieces touch", "x'a b'\"c\"y\n", {"xa bcy"}},
        {"unclosed quote ends at line end", "'open\nnext\n", {"opennext"}},
        {"unclosed quote before white space", "'open\n next\n", {"open", "next"}},
        {"unclosed quote at end of file", "'open", {"open"}},
        {"two backslashes escape a blank", "a\\\\ b\n", {"a b"}},
        {"one backslash is removed first", "a\\ b\n", {"a", "b"}},
        {"backslash t gives white space", "x\\ty\n", {"x", "y"}},
        {"backslash n gives white space", "x\\ny\n", {"x", "y"}},
        {"backslash at end of file", "a\\\\", {"a"}},
        {"variable", "$XAN_TOK_V\n", {"val"}},
        {"braced variable", "${XAN_TOK_V}x\n", {"valx"}},
        {"variable name runs over underscores", "$XAN_TOK_V_x\n", {}},
        {"variable with blanks splits", "$XAN_TOK_SPACED\n", {"1", "2"}},
        {"quotes do not protect from variables", "'$XAN_TOK_SPACED'\n", {"1 2"}},
        {"doubled dollar", "$$XAN_TOK_V\n", {"$XAN_TOK_V"}},
        {"escaped dollar", "\\$XAN_TOK_V\n", {"$XAN_TOK_V"}},
        {"unset and empty variables", "a$XAN_TOK_UNSET${XAN_TOK_EMPTY}b\n", {"ab"}},
        {"empty braces", "a${}b\n", {"ab"}},
        {"last line translated to nothing", "a\n$XAN_TOK_UNSET", {"a"}},
        {"comment as last line", "a\n* c", {"a"}},
        {"dollar without name", "a$ b\n", {"a", "b"}},
        {"empty quotes are an empty word", "\"\" x\n", {"", "x"}},
        {"carriage return outside quotes", "a\r\nb\r\n", {"a", "b"}},
        {"carriage return inside open quote", "'a\r\nb\n", {"a\rb"}},
        {"high bytes", "\xff\xa4\xa2 z\n", {"\xff\xa4\xa2", "z"}},
    };
    for (Case const& c : cases) {
        // Names the failing case in the test's output, since one loop checks them all.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordsOf(c.text), c.words);
    }
}

TEST_F(TokeniserTest, DollarIsOrdinaryWithoutSubstitution)
{
    EXPECT_EQ(wordsOf("$XAN_TOK_V ${XAN_TOK_V}\n", false),
              (std::vector<std::string>{"$XAN_TOK_V", "${XAN_TOK_V}"}));
}

TEST_F(TokeniserTest, ReportsBadlyFormedVariableAndDropsRestOfLine)
{
    // The error report goes to standard output, so it is captured both to keep the run's output
    // quiet and to check it.
    testing::internal::CaptureStdout();
    // After the unclosed "${", the rest of its line after "a" is dropped, while the next line is
    // read as usual.
    std::vector<std::string> const words = wordsOf("a${XAN_TOK_V b\nc\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nERROR: Badly formed variable substitution:\n\ta${XAN_TOK_V b\n\n");
    EXPECT_EQ(words, (std::vector<std::string>{"a", "c"}));
}

TEST_F(TokeniserTest, ReadsLongLinesAndLongValuesWhole)
{
    std::string const longWord(5000, 'w');
    std::string const longValue(20000, 'v');
    setenv("XAN_TOK_LONG", longValue.c_str(), 1);
    EXPECT_EQ(wordsOf(longWord + " $XAN_TOK_LONG\n"),
              (std::vector<std::string>{longWord, longValue}));
    unsetenv("XAN_TOK_LONG");
}

TEST_F(TokeniserTest, ReplacesEveryBracedVariableOfALongLine)
{
    // Each variable once looked for the line end from its own place on, which took minutes
    // for a line of a few megabytes.
    int const count = 300000;
    std::string line;
    std::string value;
    // 300000 pieces of 12 bytes make a line of 3,600,000 bytes, whose one word is 900,000 bytes of
    // "val".
    for (int i = 0; i < count; ++i) {
        line += "${XAN_TOK_V}";
        value += "val";
    }
    EXPECT_EQ(wordsOf(line + "\n"), std::vector<std::string>{value});
}

TEST_F(TokeniserTest, NulByteEndsTheTextOfItsLine)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // Text after a NUL byte is lost up to its line end, even inside quotes; the following line is
    // read again.
    Case const cases[] = {
        {"ab\0cd ef\ngh\n"s, {"ab", "gh"}},
        {"\0x\ny\n"s, {"y"}},
        {"a\0\"c d\" e\nf\n"s, {"a", "f"}},
        {"last\0word"s, {"last"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wordsOf(c.text), c.words);
    }
}

TEST_F(TokeniserTest, EndOfFileIsReportedAgain)
{
    TextFile file("x\n");
    C_ConfigFileReader reader("words");
    EXPECT_EQ(reader.getNextFileToken(file.get(), true), "x");
    EXPECT_EQ(reader.getNextFileToken(file.get(), true), "");
    EXPECT_TRUE(reader.atEndOfFile());
    // Once at end of file, further reads keep giving -1 and do not block or fail.
    EXPECT_EQ(reader.getChar(file.get(), true), -1);
}

TEST_F(TokeniserTest, SkipWhiteAndCopyToChar)
{
    TextFile file("   key=value rest\nnext\n");
    C_ConfigFileReader reader("words");
    // skipWhite consumes the character it returns, so the test seeds the word with 'k' itself.
    EXPECT_EQ(reader.skipWhite(file.get(), true), 'k');
    std::string word = "k";
    reader.copyToChar(file.get(), '=', word, true);
    EXPECT_EQ(word, "key");
    std::string value;
    // '#' never appears, so copying stops at the line end, and the blank inside the value is kept.
    // The '=' was consumed by the previous call and not copied.
    reader.copyToChar(file.get(), '#', value, true);
    EXPECT_EQ(value, "value rest");
    EXPECT_EQ(reader.skipWhite(file.get(), true), 'n');
}

TEST_F(TokeniserTest, TranslatesLines)
{
    struct Case {
        char const* text;
        bool stop;
        bool substitute;
        bool escapes;
        char const* result;
    };
    // The flags are: stop at the first line end, substitute "$" variables, and resolve backslash
    // sequences. An unknown sequence such as \q loses only its backslash. A badly formed "${"
    // drops the text up to its line end; with stop off, the text after that line end is kept.
    Case const cases[] = {
        {"a\\tb\\nc\\\\d\\qe\n", true, true, true, "a\tb\nc\\dqe"},
        {"a\\tb\n", true, true, false, "a\\tb"},
        {"line\nmore", false, false, false, "line\nmore"},
        {"line\nmore", true, false, false, "line"},
        {"end\\", false, false, true, "end"},
        {"end\\\n", true, false, true, "end"},
        {"$XAN_TOK_V/${XAN_TOK_V}/$$/$\n", true, true, true, "val/val/$/"},
        {"$XAN_TOK_V", true, false, true, "$XAN_TOK_V"},
        {"x${XAN_TOK_V\ny", false, true, true, "x\ny"},
        {"a${XAN_TOK_V\n}b", true, true, true, "a"},
        {"a${XAN_TOK_V", false, true, true, "a"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // Swallows the error reports of the badly formed cases, which are not the subject here.
        testing::internal::CaptureStdout();
        translateData(text, c.stop, c.substitute, c.escapes);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(text, c.result);
    }
}

TEST_F(TokeniserTest, ReadLineJoinsContinuedLines)
{
    // A backslash before a line end joins the next line. The last line's continuation meets end of
    // file, so it stays in the text as written, and a third call finds nothing.
    TextFile file("one\\\ntwo\\\nthree\nfour\\\n");
    std::string line;
    ASSERT_TRUE(readLine(line, file.get(), "lines"));
    EXPECT_EQ(line, "onetwothree\n");
    ASSERT_TRUE(readLine(line, file.get(), "lines"));
    EXPECT_EQ(line, "four\\\n");
    EXPECT_FALSE(readLine(line, file.get(), "lines"));
}

// A failed read is no end of the file: the words after it, sources of a list among them, would
// be left out without a word. It ends the run under the name the reader was given.
TEST_F(TokeniserTest, AReadThatFailsPartWayEndsTheRunUnderTheFilesName)
{
    FailingFile words("first\nsec");
    C_ConfigFileReader reader("list");
    EXPECT_EQ(reader.getNextFileToken(words.get(), true), "first");
    // The bytes "sec" were handed out before the failure, yet the second read must still fail and
    // not give them as a word.
    xantest::expectReadFailure([&] { reader.getNextFileToken(words.get(), true); }, "list");

    FailingFile lines("one\\\ntwo");
    std::string line;
    // The failure comes while readLine is still joining the continued line, and it is reported
    // under readLine's own name argument.
    xantest::expectReadFailure([&] { readLine(line, lines.get(), "lines"); }, "lines");
}

}  // namespace
