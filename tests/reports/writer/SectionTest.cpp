/*
 * Checks the life of a section file written by XMLFormat and by TamfSection: a fixed prologue, a
 * closing tag, a file name taken from the title and replacement of an earlier file. It also checks
 * that nothing is written while no section is open and that a failed open throws with status 10.
 * Divider numbering across sections, operations that write only a comment naming themselves, raw
 * writing, and TamfSection with its element helpers used on its own are covered as well.
 */
#include "WriterFixture.h"

#include "foundation/U_Exception.h"
#include "reports/writer/TamfSection.h"

#include <filesystem>

namespace {

using writertest::splitLines;
using writertest::WriterTest;

// The six lines each section begins with. The fixture's writer passes version 1.3, and the
// TamfSection test swaps the third line for its own version.
std::vector<std::string> const prologue = {
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>",
    "",
    "<tamf:section created_by='quorvex' created_by_version='1.3'",
    " xmlns:tamf='http://www.velmora.example/todo'",
    " xmlns:svg='http://www.w3.org/2000/svg'",
    " xmlns:v='urn:schemas-microsoft-com:vml' >",
};

}  // namespace

TEST_F(WriterTest, EmptySectionIsThePrologueAndTheClosingTag)
{
    m_writer->sectionStart("Coding Standard Compliance");
    m_writer->sectionEnd();
    std::vector<std::string> expected = prologue;
    expected.push_back("</tamf:section>");
    // The title is lower-cased and its blanks become underscores to make the file name.
    std::string const document = fileOf("coding_standard_compliance.tamf.xml");
    EXPECT_EQ(splitLines(document), expected);
    EXPECT_EQ(document.back(), '\n');
    EXPECT_EQ(writertest::xmlProblem(document), "");
}

TEST_F(WriterTest, NamesTheFileFromTheTitleInTheOutputDirectory)
{
    struct Case {
        std::string directory;
        std::string title;
        std::string path;
    };
    std::string const dir = m_dir.path();
    // A trailing slash on the directory adds no second slash, dots in a title stay, and two blanks
    // become two underscores rather than one.
    Case const cases[] = {
        {dir, "Coding Standard Compliance", dir + "/coding_standard_compliance.tamf.xml"},
        {dir + "/", "Comply Appendix B.2 Analysis Options",
         dir + "/comply_appendix_b.2_analysis_options.tamf.xml"},
        {dir, "Two  Blanks", dir + "/two__blanks.tamf.xml"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        XMLFormat writer(c.directory);
        writer.sectionStart(c.title);
        writer.sectionEnd();
        EXPECT_TRUE(std::filesystem::exists(c.path));
    }
    // An empty directory, . and ./ all name the current directory, which ScopedCwd sets to a fresh
    // one for each case.
    for (char const* current : {".", "./", ""}) {
        SCOPED_TRACE(current);
        xantest::TempDir here;
        xantest::ScopedCwd cwd(here.path());
        XMLFormat writer(current);
        writer.sectionStart("Coding Standard Compliance");
        writer.sectionEnd();
        EXPECT_TRUE(std::filesystem::exists(here.file("coding_standard_compliance.tamf.xml")));
    }
}

TEST_F(WriterTest, ASectionReplacesTheFileOfAnEarlierOneOfTheSameName)
{
    // The seed is longer than the section, so a file that was overwritten but not cut would keep
    // its tail.
    xantest::writeFile(m_dir.file("test_section.tamf.xml"),
                       "seed\nwith more lines than a section\n");
    m_writer->sectionStart("Test section");
    m_writer->printPlainText("first");
    m_writer->sectionEnd();
    // The title differs only in case, so it maps to the same file, whose content the second
    // section replaces.
    m_writer->sectionStart("test Section");
    m_writer->printPlainText("second");
    m_writer->sectionEnd();
    std::vector<std::string> expected = prologue;
    expected.push_back("<tamf:text>second</tamf:text>");
    expected.push_back("</tamf:section>");
    EXPECT_EQ(splitLines(fileOf("test_section.tamf.xml")), expected);
}

TEST_F(WriterTest, ASectionStartedWhileAnotherIsOpenLeavesTheEarlierFileWithoutItsEnd)
{
    m_writer->sectionStart("First");
    m_writer->printPlainText("one");
    // Starting the second section writes no closing tag into the first file, which keeps the lines
    // already written.
    m_writer->sectionStart("Second");
    m_writer->sectionEnd();
    std::vector<std::string> expected = prologue;
    expected.push_back("<tamf:text>one</tamf:text>");
    EXPECT_EQ(splitLines(fileOf("first.tamf.xml")), expected);
}

TEST_F(WriterTest, WritesNothingWhileNoSectionIsOpen)
{
    // Before the first section and after sectionEnd, these calls write nothing and make no file;
    // only after.tamf.xml appears.
    m_writer->writeEnd();
    m_writer->printPlainText("lost");
    m_writer->nbsp();
    m_writer->violHeader(1, "g", 0, false);
    m_writer->sectionStart("After");
    m_writer->sectionEnd();
    m_writer->writeEnd();
    m_writer->main_heading_h2("also lost");
    std::vector<std::string> expected = prologue;
    expected.push_back("</tamf:section>");
    EXPECT_EQ(splitLines(fileOf("after.tamf.xml")), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(WriterTest, ASectionFileThatCannotBeOpenedEndsTheRunWithStatus10)
{
    struct Case {
        std::string title;
        std::string path;
    };
    Case const cases[] = {
        // The blank rule keeps a "/" in a title, so the file lands in a missing subdirectory.
        {"missing/sub", m_dir.path() + "/missing/sub.tamf.xml"},
    };
    for (Case const& c : cases) {
        try {
            m_writer->sectionStart(c.title);
            FAIL() << "no exception";
        } catch (U_StatusException const& e) {
            EXPECT_EQ(e.getStatus(), 10);
            EXPECT_STREQ(e.what(), ("cannot open file " + c.path).c_str());
        }
    }
    // The writer goes on with the next section.
    m_writer->sectionStart("Next");
    m_writer->sectionEnd();
    // Six prologue lines and the closing tag make seven, so the failed open left the writer able
    // to write a whole section.
    EXPECT_EQ(splitLines(fileOf("next.tamf.xml")).size(), 7u);
}

TEST_F(WriterTest, NumbersDividerMarkersAndCutsTheirTextAtTheFirstParenthesis)
{
    auto const lines = section([](XMLFormat& w) {
        w.initialiseDividerMarkerCounter();
        // Numbers count from the reset. The text is cut before its first parenthesis and then
        // escaped, so a<b(x) gives a&lt;b, a trailing blank stays, and a text starting with (
        // leaves only the number.
        w.dividerMarker("a<b(x)");
        w.dividerMarker("Account::open(int, char*)");
        w.dividerMarker("plain ");
        w.dividerMarker("(all cut");
        w.initialiseDividerMarkerCounter();
        w.dividerMarker("again");
    });
    std::vector<std::string> const expected = {
        "<tamf:divider>1 - a&lt;b</tamf:divider>", "<tamf:divider>2 - Account::open</tamf:divider>",
        "<tamf:divider>3 - plain </tamf:divider>", "<tamf:divider>4 - </tamf:divider>",
        "<tamf:divider>1 - again</tamf:divider>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, DividerCounterRunsOnAcrossSectionsUntilReset)
{
    section([](XMLFormat& w) {
        w.dividerMarker("a");
        w.dividerMarker("b");
        w.dividerMarker("c");
    });
    // sectionStart does not reset the counter, so after dividers 1 to 3 in the first section the
    // next one is 4.
    EXPECT_EQ(section([](XMLFormat& w) { w.dividerMarker("plain"); }),
              std::vector<std::string>{"<tamf:divider>4 - plain</tamf:divider>"});
}

TEST_F(WriterTest, OperationsWithoutOutputOfTheirOwnWriteTheirComment)
{
    auto const lines = section([](XMLFormat& w) {
        std::vector<U_String> words = {"x<"};
        // The arguments never appear in the output. writeStart and writeStandardNote add no line,
        // so these 17 calls give 15 comments.
        w.writeSummary(1, 2, 3, 4, 5, 6, "a", "b", "c", "d", "e", 7, 8, 9, 10, "f", true);
        w.startAppendix(words);
        w.writeAnalysisOptions();
        w.writeMessGroupOn();
        w.writeMessGroupOff();
        w.writeMessSummary();
        w.writePersonOptions(words);
        w.messSetHeader();
        w.messSetFirstEntry("a", 1, "b", 2);
        w.messSetNextEntry(1, "b");
        w.messSumSetHeader();
        w.messSumSetFirstEntry(1, "a", "b", 2);
        w.messSumSetNextEntry("a", "b");
        w.writeStart();
        w.writeLinesOfText(words);
        w.writeStandardNote();
        w.writeEnd();
    });
    std::vector<std::string> const expected = {
        "<!-- writeSummary -->",
        "<!-- startAppendix -->",
        "<!-- writeAnalysisOptions -->",
        "<!-- writeMessGroupOn -->",
        "<!-- writeMessGroupOff -->",
        "<!-- writeMessSummary -->",
        "<!-- writePersonOptions -->",
        "<!-- messSetHeader -->",
        "<!-- messSetFirstEntry -->",
        "<!-- messSetNextEntry -->",
        "<!-- messSumSetHeader -->",
        "<!-- messSumSetFirstEntry -->",
        "<!-- messSumSetNextEntry -->",
        "<!-- writeLinesOfText -->",
        "<!-- writeEnd -->",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, WriteAddsTheTextUnchangedWithoutALineEnd)
{
    EXPECT_EQ(section([](XMLFormat& w) {
                  // write appends the text without escaping, and new_line adds the eoln element
                  // and ends the line.
                  w.write("<tamf:text>a");
                  w.write("</tamf:text>");
                  w.new_line();
              }),
              std::vector<std::string>{"<tamf:text>a</tamf:text><tamf:eoln/>"});
}

TEST(TamfSectionTest, ServesAWriterOfItsOwnWithItsOwnVersion)
{
    xantest::ScopedGlobalState const state;
    // Even with brixpp installed as the product, created_by reads quorvex; only the version
    // follows the argument to open.
    writertest::installProduct("brixpp");
    xantest::TempDir dir;
    std::string const path = dir.file("own.tamf.xml");
    {
        TamfSection out;
        out.open(path, "1.0");
        // heading writes an element of the given level with escaped text. plainText with true adds
        // bold='1' and converts the two bytes to UTF-8, and divider cuts its text at the
        // parenthesis.
        TamfElements::heading(out, 3, "a&b");
        TamfElements::plainText(out, "\xC6\xFC", true);
        TamfElements::divider(out, 2, "f(int)");
        TamfElements::fileList(out, {"x"});
        TamfElements::comment(out, "writeEnd");
        out.raw("<tamf:separator/>").endLine();
        // close adds no closing tag of its own, so the section's end is written here as an
        // ordinary line.
        out.line("</tamf:section>");
        out.close();
    }
    std::string const document = xantest::readFile(path);
    EXPECT_EQ(writertest::xmlProblem(document), "");
    std::vector<std::string> expected = prologue;
    expected[2] = "<tamf:section created_by='quorvex' created_by_version='1.0'";
    for (char const* line :
         {"<tamf:h3>a&amp;b</tamf:h3>", "<tamf:text bold='1'>\xE6\x97\xA5</tamf:text>",
          "<tamf:divider>2 - f</tamf:divider>", "<tamf:file_list>",
          "<tamf:filename>x</tamf:filename>", "</tamf:file_list>", "<!-- writeEnd -->",
          "<tamf:separator/>", "</tamf:section>"})
        expected.push_back(line);
    EXPECT_EQ(splitLines(document), expected);
}
