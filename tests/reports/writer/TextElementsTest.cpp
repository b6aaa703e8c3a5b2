/*
 * Tests the text handling beneath the XML writer and the simplest elements it writes. The free
 * functions are checked directly: escaping of mark-up characters, cutting long labels to a byte
 * width at a character boundary, and appending text converted from the run's internal encoding to
 * UTF-8 under three escaping modes. The fixture tests then write headings, plain text,
 * non-breaking spaces, verbatim blocks and file lists into a section and compare its lines.
 */
#include "WriterFixture.h"

#include "frame/KX_String.h"
#include "i18n/KX_International.h"
#include "reports/writer/XmlText.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"

#include <string>
#include <vector>

namespace {

using writertest::WriterTest;

}  // namespace

TEST(XmlEscapeTest, EscapesMarkupCharactersAmpersandFirstAndLeavesQuotes)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    // "&lt;" becoming "&amp;lt;" shows that an existing entity is escaped again rather than kept.
    // Bytes above 0x7F and empty text pass through unchanged.
    Case const cases[] = {
        {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
        {"&lt;", "&amp;lt;"},
        {"<<&>>", "&lt;&lt;&amp;&gt;&gt;"},
        {"it's \"so\"", "it's \"so\""},
        {"", ""},
        {"\xC6\xFC plain", "\xC6\xFC plain"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(xmlEscape(c.text), c.escaped);
    }
}

// Labels are cut in the text the section holds, UTF-8 whatever the run keeps inside: three-byte
// characters, the euro sign among them, and a four-byte one.
TEST(TruncateTextTest, CutsLongLabelsAtACharacterBoundaryOfTheSectionText)
{
    // With a width of 24, a 26-byte text is kept whole, while a 27-byte one becomes its first 24
    // bytes plus "...". Each of the three strings below is 28 bytes: one ASCII byte and nine
    // three-byte characters, or seven four-byte characters.
    std::string const kanji = "a\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8\u30C3\u30C0";
    std::string const euros = "x\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC";
    std::string const faces =
        "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600";
    struct Case {
        std::string text;
        std::string result;
    } const cases[] = {
        {"", ""},
        {std::string(26, 'a'), std::string(26, 'a')},
        {std::string(27, 'b'), std::string(24, 'b') + "..."},
        {kanji.substr(0, 25), kanji.substr(0, 25)},
        {kanji, kanji.substr(0, 22) + "..."},
        {euros, euros.substr(0, 22) + "..."},
        {faces, faces.substr(0, 24) + "..."},
        {"yy" + faces, "yy" + faces.substr(0, 20) + "..."},
    };
    // Cutting 28 bytes at 24 would split a three-byte character that spans bytes 22 to 24, so the
    // kanji and euro texts keep 22 bytes. Seven four-byte characters end one character exactly at
    // byte 24, so 24 are kept. With "yy" in front, the sixth four-byte character spans bytes 22 to
    // 25, so only 22 are kept.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(truncateText(c.text, 24), c.result);
    }
}

// A label's text is the section's, so a run that keeps its texts in EUC-JP (a character it lacks
// carried) shows and cuts it as a run that keeps them in UTF-8 does.
TEST(TruncateTextTest, ALabelIsCutAlikeWhateverTheRunKeepsInside)
{
    // The label is 30 bytes and its first 24 end right after "Sock", so both runs must cut there
    // and add "...".
    std::string const label = "::p\u301C\u301C\u301C::m001::Sock\u20AC\u65E5";
    std::string const expected = "::p\u301C\u301C\u301C::m001::Sock...";
    for (bool const utf8Inside : {false, true}) {
        SCOPED_TRACE(utf8Inside ? "UTF-8 inside" : "EUC-JP inside");
        // Each pass sets the global state, LANG, the product and the intermediate-encoding flag
        // together before converting. The label is then taken into the run's internal form, and
        // sectionText brings it back before the cut.
        xantest::ScopedGlobalState const state(utf8Inside ? eceNone : eceUTF);
        xantest::ScopedEnv const lang("LANG", utf8Inside ? "C.UTF-8" : "ja_JP.UTF-8");
        writertest::installProduct("brixpp");
        KX_International::UTF8_Intermediate(utf8Inside);
        U_String const inside = KX_String::create(label).get(eceEUC);
        EXPECT_EQ(truncateText(sectionText(inside), 24), expected);
    }
}

TEST(XmlTextTest, ConvertsTheInternalEncodingToUtf8AndDropsWhatXmlForbids)
{
    xantest::ScopedGlobalState const state;
    writertest::installProduct("brixpp");
    // Element content leaves quotes alone; an attribute value, delimited by apostrophes, needs
    // both as entities.
    struct Case {
        std::string text;
        std::string content;
        std::string attribute;
        std::string raw;
    };
    // The first text is two internal characters that come out as six UTF-8 bytes in every mode.
    // The second is given its length, 11, because of the NUL, and its literal is split before "c"
    // so the hex escape does not absorb it. NUL, the listed control bytes and DEL are dropped,
    // while tab, line feed and carriage return are kept. Mode none still converts and drops bytes
    // but escapes nothing.
    Case const cases[] = {
        {"\xC6\xFC\xCB\xDC", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC",
         "\xE6\x97\xA5\xE6\x9C\xAC"},
        {std::string("a\0b\x01\x08\x0B\x0C\x0E\x1F\x7F"
                     "c",
                     11),
         "abc", "abc", "abc"},
        {"\t\n\r", "\t\n\r", "\t\n\r", "\t\n\r"},
        {"x<y & 'z' \"q\"", "x&lt;y &amp; 'z' \"q\"", "x&lt;y &amp; &apos;z&apos; &quot;q&quot;",
         "x<y & 'z' \"q\""},
        {"\xC6\xFC<'", "\xE6\x97\xA5&lt;'", "\xE6\x97\xA5&lt;&apos;", "\xE6\x97\xA5<'"},
    };
    // Each mode writes into a fresh string, so one mode's output never feeds another.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string content;
        appendXmlText(content, c.text, XmlEscape::content);
        EXPECT_EQ(content, c.content);
        std::string attribute;
        appendXmlText(attribute, c.text, XmlEscape::attribute);
        EXPECT_EQ(attribute, c.attribute);
        std::string raw;
        appendXmlText(raw, c.text, XmlEscape::none);
        EXPECT_EQ(raw, c.raw);
    }
}

TEST(XmlTextTest, InTheCLocaleTextsAreKeptAsTheirBytes)
{
    // As a run decides it under LANG=C: the local encoding is none and texts stay UTF-8 inside,
    // so a source named in UTF-8 keeps its name in the report and in its links.
    xantest::ScopedGlobalState const state(eceNone);
    writertest::installProduct("brixpp");
    KX_International::UTF8_Intermediate(true);
    struct Case {
        std::string text;
        std::string written;
    };
    // The byte 0xFF starts no UTF-8 character and is written as the three bytes of the Unicode
    // replacement character. Its literal is split before "b" so the hex escape does not take that
    // letter as another digit. Both append functions must give the same bytes here.
    Case const cases[] = {
        {"/src/\xE3\x81\x82.c", "/src/\xE3\x81\x82.c"},
        {"<\xE3\x81\x82>", "&lt;\xE3\x81\x82&gt;"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string internal;
        appendXmlText(internal, c.text, XmlEscape::content);
        EXPECT_EQ(internal, c.written);
        std::string local;
        appendLocalXmlText(local, c.text, XmlEscape::content);
        EXPECT_EQ(local, c.written);
    }
}

TEST_F(WriterTest, WritesHeadingsAndParagraphsOnOneLineEach)
{
    // An empty heading is still written as an element pair. printPlainText and printPlainBoldText
    // escape their text, while printPlainTextRaw passes mark-up through, so its caller must supply
    // well-formed content.
    auto const lines = section([](XMLFormat& w) {
        w.main_heading_h2("");
        w.main_heading_h2("Main & more");
        w.sub_heading_h3("Three");
        w.sub_heading_h4("Four");
        w.sub_heading_h5("Five");
        w.printPlainText("x<y");
        w.printPlainBoldText("bold >");
        w.printPlainTextRaw("x <tamf:italic>y</tamf:italic>");
        w.new_line();
    });
    std::vector<std::string> const expected = {
        "<tamf:h2></tamf:h2>",
        "<tamf:h2>Main &amp; more</tamf:h2>",
        "<tamf:h3>Three</tamf:h3>",
        "<tamf:h4>Four</tamf:h4>",
        "<tamf:h5>Five</tamf:h5>",
        "<tamf:text>x&lt;y</tamf:text>",
        "<tamf:text bold='1'>bold &gt;</tamf:text>",
        "<tamf:text>x <tamf:italic>y</tamf:italic></tamf:text>",
        "<tamf:eoln/>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, NbspSharesTheLineOfWhatFollows)
{
    // A non-breaking space ends no line by itself. It is written on the line of the element that
    // follows it, two in a row included.
    auto const lines = section([](XMLFormat& w) {
        w.nbsp();
        w.new_line();
        w.nbsp();
        w.nbsp();
        w.printPlainText("indented");
    });
    std::vector<std::string> const expected = {
        "<tamf:nbsp/><tamf:eoln/>",
        "<tamf:nbsp/><tamf:nbsp/><tamf:text>indented</tamf:text>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, WritesVerbatimBlocksAndFileLists)
{
    // An empty verbatim line stays an empty line, verbatim text is escaped, and an empty file list
    // still writes its opening and closing tags.
    auto const lines = section([](XMLFormat& w) {
        w.verbatimStart();
        w.verbatimLine("");
        w.verbatimLine("a > b");
        w.verbatimEnd();
        w.writeFileList({});
        w.writeFileList({"b.c", "a&.h"});
    });
    std::vector<std::string> const expected = {
        "<tamf:verbatim>",
        "",
        "a &gt; b",
        "</tamf:verbatim>",
        "<tamf:file_list>",
        "</tamf:file_list>",
        "<tamf:file_list>",
        "<tamf:filename>b.c</tamf:filename>",
        "<tamf:filename>a&amp;.h</tamf:filename>",
        "</tamf:file_list>",
    };
    EXPECT_EQ(lines, expected);
}
