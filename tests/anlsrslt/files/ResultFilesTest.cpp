/*
 * Tests four things: how the .err and .met result file names of a source are formed, which output
 * kinds the -debug keywords choose, the stored parser-output flag, and the table of format ids.
 * Names go in and come out as KX_String in the EUC encoding, and the helpers below convert to and
 * from the raw bytes that the expectations compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "M_ResultFiles.h"
#include "MetricTestSupport.h"

namespace {

// Returns the string's bytes in the EUC encoding, the form the expected names are written in.
std::string internal(KX_String const& text)
{
    return text.get(eceEUC);
}

KX_String text(std::string const& bytes)
{
    return KX_String::create(bytes, eceEUC);
}

TEST(ResultFilesTest, NamesTheResultFilesOfASourceInTheOutputDirectory)
{
    struct Case {
        char const* directory;
        char const* source;
        char const* errFile;
        char const* metFile;
    };
    // Only the source's last path part is kept, with the suffix added to it. An empty, "." or "./"
    // directory adds no prefix, and a trailing slash is not doubled. A trailing slash on the
    // source is dropped ("dir/" gives dir.err), and a trailing dot is not doubled ("a." gives
    // a.err).
    Case const cases[] = {
        {"/out", "src/a.c", "/out/a.c.err", "/out/a.c.met"},
        {"", "a.c", "a.c.err", "a.c.met"},
        {".", "dir/x.cpp", "x.cpp.err", "x.cpp.met"},
        {"./", "x.cpp", "x.cpp.err", "x.cpp.met"},
        {"out/", "b.h", "out/b.h.err", "out/b.h.met"},
        {"/out", "dir/", "/out/dir.err", "/out/dir.met"},
        {"/out", "a.", "/out/a.err", "/out/a.met"},
        {"/out", "-", "/out/-.err", "/out/-.met"},
        {"/my dir", "/abs/path/b c.h", "/my dir/b c.h.err", "/my dir/b c.h.met"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.directory) + " + " + c.source);
        EXPECT_EQ(internal(M_formErrFilename(text(c.directory), text(c.source))), c.errFile);
        EXPECT_EQ(internal(M_formMetFilename(text(c.directory), text(c.source))), c.metFile);
    }
}

TEST(ResultFilesTest, KeepsTheInternalBytesOfJapaneseNames)
{
    // EUC-JP bytes of a two-character name: no byte of them is "/" or ".".
    std::string const name = "\xC6\xFC\xCB\xDC.c";
    // The "src/" part is dropped, and the name's bytes come through unchanged.
    EXPECT_EQ(internal(M_formMetFilename(text("/out"), text("src/" + name))),
              "/out/" + name + ".met");
}

TEST(ResultFilesTest, ChoosesTheOutputKindsFromTheDebugKeywords)
{
    struct Case {
        std::vector<std::string> keywords;
        M_IOFormat::Type errorKind;
        M_Metric::M_Format metricKind;
    };
    // With no keyword the kinds are ferrin2 and brix. Keywords match case-sensitively, and unknown
    // ones change nothing. When two keywords conflict the later one wins; for example, textoutput
    // then simpleoutput gives simple. null_metric_output changes only the metric kind, and
    // brixoutput selects ferrin, not ferrin2.
    Case const cases[] = {
        {{}, M_IOFormat::ferrin2, M_Metric::brixFormat},
        {{"simpleoutput"}, M_IOFormat::simple, M_Metric::simpleFormat},
        {{"textoutput"}, M_IOFormat::format, M_Metric::textFormat},
        {{"formatoutput"}, M_IOFormat::format, M_Metric::textFormat},
        {{"brixoutput"}, M_IOFormat::ferrin, M_Metric::brixFormat},
        {{"ferrin2output"}, M_IOFormat::ferrin2, M_Metric::brixFormat},
        {{"null_metric_output"}, M_IOFormat::ferrin2, M_Metric::nullFormat},
        {{"textoutput", "simpleoutput"}, M_IOFormat::simple, M_Metric::simpleFormat},
        {{"simpleoutput", "null_metric_output"}, M_IOFormat::simple, M_Metric::nullFormat},
        {{"brixoutput", "formatoutput"}, M_IOFormat::format, M_Metric::textFormat},
        {{"ferrin2output", "brixoutput"}, M_IOFormat::ferrin, M_Metric::brixFormat},
        {{"SimpleOutput"}, M_IOFormat::ferrin2, M_Metric::brixFormat},
        {{"always-flush"}, M_IOFormat::ferrin2, M_Metric::brixFormat},
    };
    for (Case const& c : cases) {
        std::vector<std::string> words;
        std::string trace;
        for (std::string const& keyword : c.keywords) {
            // Each keyword needs its own -debug in front of it.
            words.push_back("-debug");
            words.push_back(keyword);
            trace += keyword + " ";
        }
        SCOPED_TRACE(trace);
        metrictest::CommandLine line(words);
        EXPECT_EQ(M_getErrorOutputFormat(line.args), c.errorKind);
        EXPECT_EQ(M_getMetricOutputFormat(line.args), c.metricKind);
    }
}

TEST(ResultFilesTest, TheParserOutputFlagStartsFalseAndKeepsWhatIsStored)
{
    // The flag must read false at the start, so the test leaves it false again at the end for any
    // later test in the same process.
    EXPECT_FALSE(parserOutputFormat());
    parserOutputFormat() = true;
    EXPECT_TRUE(parserOutputFormat());
    parserOutputFormat() = false;
    EXPECT_FALSE(parserOutputFormat());
}

TEST(ResultFilesTest, GivesTheFormatIdOfEachDiagnosticOutputKind)
{
    // Takes the first seven entries of the tag table as ints, to compare them with one vector.
    std::vector<int> const tags(M_IOFormatTag, M_IOFormatTag + 7);
    EXPECT_EQ(tags, (std::vector<int>{0, 0, 0x7900, 0x9300, 0, 0, 0x8100}));
}

}  // namespace
