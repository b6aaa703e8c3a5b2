/*
 * Checks XMLFormat, which writes each report section to its own file. Every file starts with the
 * same six-line prologue and ends with a closing section tag. section() checks each document with
 * two XML checkers and then returns the lines between those two parts. printFileLink writes one
 * numbered copy of a source into the output directory and links to it. Copies are recorded in the
 * static copied_source_files, which is cleared whenever a test must start as a new run. When a
 * section or a copy cannot be made, the call throws U_StatusException with status 10.
 */
#include "TemplateTestSupport.h"
#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"
#include "template_usage/SourceCopyFile.h"
#include "template_usage/XMLFormat.h"
#include "template_usage/scanner/ZSourceFileException.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using tessamor::XMLFormat;

namespace {

// These are exactly the first six lines of every section document; section() slices at index 6 on
// this basis.
std::vector<std::string> const prologue = {
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>",
    "",
    "<tamf:section created_by='quorvex' created_by_version='1.0'",
    " xmlns:tamf='http://www.velmora.example/todo'",
    " xmlns:svg='http://www.w3.org/2000/svg'",
    " xmlns:v='urn:schemas-microsoft-com:vml' >",
};

class TessamorWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        tutest::installProduct();
        // copied_source_files outlives each test, so it is emptied here to restart copy numbering.
        XMLFormat::copied_source_files().clear();
        m_writer = std::make_unique<XMLFormat>(m_out.path());
    }

    // The lines of one whole section between its prologue and closing tag, after checking that
    // the document is well-formed.
    std::vector<std::string> section(std::function<void(XMLFormat&)> const& content)
    {
        m_writer->sectionStart("Template Usage Report Settings");
        content(*m_writer);
        m_writer->sectionEnd();
        // The title "Template Usage Report Settings" gives this name: lower case, spaces turned
        // into underscores, and ".tamf.xml" appended.
        std::string const path = m_out.file("template_usage_report_settings.tamf.xml");
        std::string const document = xantest::readFile(path);
        EXPECT_EQ(tutest::xmlProblem(document), "") << document;
        EXPECT_EQ(tutest::xmllintProblem({path}), "") << document;
        std::vector<std::string> lines = tutest::splitLines(document);
        EXPECT_GE(lines.size(), prologue.size() + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), prologue);
        EXPECT_EQ(lines.back(), "</tamf:section>");
        // Drops the prologue and the closing tag, leaving only what content wrote.
        return std::vector<std::string>(lines.begin() + 6, lines.end() - 1);
    }

    // Writes a source file under m_src and returns its path, for printFileLink to copy.
    std::string source(std::string const& name, std::string const& text)
    {
        std::string const path = m_src.file(name);
        xantest::writeFile(path, text);
        return path;
    }

    xantest::TempDir m_out;
    xantest::TempDir m_src;
    std::unique_ptr<XMLFormat> m_writer;
};

TEST_F(TessamorWriterTest, WritesItsOwnElements)
{
    std::vector<std::string> const lines = section([](XMLFormat& w) {
        w.line_separator();
        w.main_heading_h2("Class Template Usage");
        w.sub_heading_h5("A<T> & B");
        // As the expected lines show, "f(int)" comes out as "1 - f".
        w.dividerMarker("f(int)");
        w.nbsp();
        w.new_line();
        w.printPlainBoldText("No primary template classes.");
        // Empty text writes no frame at all; only the next call produces the single table below.
        w.textInFrame("");
        // In element text, < and & become entities while the double quote stays as it is.
        w.textInFrame("1: a < b && \"c\"\n2: x");
        w.verbatimStart();
        w.verbatimLine("-prodoption, &");
        w.verbatimEnd();
        w.writeFileList({});
        // Inside a section, writeEnd leaves only a marker comment.
        w.writeEnd();
    });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "<tamf:separator/>",
                         "<tamf:h2>Class Template Usage</tamf:h2>",
                         "<tamf:h5>A&lt;T&gt; &amp; B</tamf:h5>",
                         "<tamf:divider>1 - f</tamf:divider>",
                         "<tamf:nbsp/><tamf:eoln/>",
                         "<tamf:text bold='1'>No primary template classes.</tamf:text>",
                         "<tamf:table class='box' width='100%' formating='2'>",
                         "<tamf:col_width width='100%'/>",
                         "<tamf:row>",
                         "<tamf:cell heading='1' align='left'>",
                         "<tamf:verbatim>1: a &lt; b &amp;&amp; \"c\"",
                         "2: x</tamf:verbatim>",
                         "</tamf:cell>",
                         "</tamf:row>",
                         "</tamf:table>",
                         "<tamf:verbatim>",
                         "-prodoption, &amp;",
                         "</tamf:verbatim>",
                         "<tamf:file_list>",
                         "</tamf:file_list>",
                         "<!-- writeEnd -->",
                     }));
}

TEST_F(TessamorWriterTest, WriteEndAfterTheLastSectionWritesNothing)
{
    section([](XMLFormat&) {});
    // Once the section has ended, writeEnd neither throws nor adds a line.
    EXPECT_NO_THROW(m_writer->writeEnd());
    std::string const document =
        xantest::readFile(m_out.file("template_usage_report_settings.tamf.xml"));
    EXPECT_EQ(tutest::splitLines(document).back(), "</tamf:section>");
}

TEST_F(TessamorWriterTest, ASectionThatCannotBeCreatedEndsTheRunWithStatus10)
{
    // The writer's directory does not exist, so the failure comes when sectionStart opens the
    // section's file.
    XMLFormat writer(m_out.file("missing"));
    try {
        writer.sectionStart("Tessamor Info");
        FAIL() << "no exception";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_STREQ(e.what(),
                     ("cannot open file " + m_out.file("missing/tessamor_info.tamf.xml")).c_str());
    }
}

TEST_F(TessamorWriterTest, KeepsHostileSourceTextWellFormed)
{
    struct Case {
        ExtendedCharEncoding local;
        char const* character;
    };
    // The local encoding is global state, so it is saved here and restored after the loop.
    ExtendedCharEncoding const saved = C_CmdArgs::getLocalEncoding();
    for (Case const c : {Case{eceEUC, "\xC6\xFC"}, Case{eceUTF, "\xE6\x97\xA5"}}) {
        SCOPED_TRACE(c.character);
        C_CmdArgs::getLocalEncoding() = c.local;
        // Mixes a form feed, a NUL, a stray 0xFF byte, one character in the local encoding, and
        // markup characters.
        std::string const text = std::string("a\fb\0c", 5) + " \xFF" + c.character + " <&>'\"";
        std::vector<std::string> const lines = section([&](XMLFormat& w) { w.textInFrame(text); });
        ASSERT_GT(lines.size(), 4u);
        // Index 4 follows the table, column, row and cell lines. Form feed and NUL are dropped and
        // the stray byte is replaced. Both encodings' characters come out as the same bytes, and
        // only <, & and > become entities.
        EXPECT_EQ(lines[4],
                  "<tamf:verbatim>abc \xEF\xBF\xBD\xE6\x97\xA5 &lt;&amp;&gt;'\""
                  "</tamf:verbatim>");
    }
    C_CmdArgs::getLocalEncoding() = saved;
}

std::string copyOf(std::string const& name, std::vector<std::string> const& lines,
                   std::size_t width)
{
    std::string copy = std::string(width, ' ') + name + "\n" + std::string(width, ' ') +
                       std::string(name.size(), '*') + "\n\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string const number = std::to_string(i + 1);
        copy += std::string(width - number.size(), ' ') + number + ": " + lines[i] + "\n";
    }
    return copy;
}

TEST_F(TessamorWriterTest, LinksWriteOneNumberedCopyPerSource)
{
    struct Case {
        std::size_t lineCount;
        std::size_t width;
    };
    // The width is the digit count of the line count, and at least 1: an empty file gets 1, 9
    // lines get 1, 10 get 2, 100 get 3.
    for (Case const c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{100, 3}}) {
        SCOPED_TRACE(c.lineCount);
        std::vector<std::string> lines;
        std::string text;
        for (std::size_t i = 0; i < c.lineCount; ++i) {
            lines.push_back(i == 1 ? "" : "\tline " + std::to_string(i));
            // Line index 2 ends in "\r\r\n", yet its copy line has no carriage returns, and the
            // tabs are kept.
            text += lines.back() + (i == 2 ? "\r\r\n" : "\n");
        }
        std::string const name = "n" + std::to_string(c.lineCount) + ".h";
        std::string const file = source(name, text);
        std::vector<std::string> const body = section([&](XMLFormat& w) {
            // Three links to one source give three identical links but only one copy.
            for (int i = 0; i < 3; ++i)
                w.printFileLink(file);
        });
        std::string const copyPath = m_out.file(name + ".txt");
        // The link points at the copy and shows the source path.
        std::string const link =
            "<tamf:filelink href='" + copyPath + "'>" + file + "</tamf:filelink>";
        EXPECT_EQ(body, (std::vector<std::string>{link, link, link}));
        EXPECT_EQ(xantest::readFile(copyPath), copyOf(file, lines, c.width));
    }
}

TEST_F(TessamorWriterTest, SourcesWithOneLastComponentGetCopiesOfTheirOwn)
{
    xantest::TempDir other;
    std::string const first = source("a&b.h", "first\n");
    std::string const second = other.file("a&b.h");
    xantest::writeFile(second, "second\n");
    std::string const third = m_src.file("sub/a&b.h");
    // The third source lacks a final newline, yet its copy line still ends in one.
    xantest::writeFile(third, "third");
    std::vector<std::string> const body = section([&](XMLFormat& w) {
        w.printFileLink(first);
        w.printFileLink(second);
        w.printFileLink(third);
        w.printFileLink(first);
    });
    ASSERT_EQ(body.size(), 4u);
    // Offset 21 is just after "<tamf:filelink href='", so the href begins with the escaped copy
    // path.
    EXPECT_EQ(body[0].find(m_out.file("a&amp;b.h.txt")), 21u) << body[0];
    EXPECT_EQ(xantest::readFile(m_out.file("a&b.h.txt")), copyOf(first, {"first"}, 1));
    EXPECT_EQ(xantest::readFile(m_out.file("a&b.h.2.txt")), copyOf(second, {"second"}, 1));
    EXPECT_EQ(xantest::readFile(m_out.file("a&b.h.3.txt")), copyOf(third, {"third"}, 1));
    // Linking the first source again reuses its copy rather than taking a fourth name.
    EXPECT_EQ(body[3], body[0]);
}

TEST_F(TessamorWriterTest, QuotesInAFileNameAreEntitiesInTheLinkTargetOnly)
{
    std::string const file = source("a&b'c\".h", "x\n");
    std::vector<std::string> const body = section([&](XMLFormat& w) { w.printFileLink(file); });
    ASSERT_EQ(body.size(), 1u);
    std::string const shown = m_src.file("a&amp;b'c\".h");
    // The href is apostrophe-quoted, so there both quotes become entities; in the shown text only
    // & is escaped. The copy on disk keeps the raw name.
    EXPECT_EQ(body[0], "<tamf:filelink href='" + m_out.file("a&amp;b&apos;c&quot;.h.txt") + "'>" +
                           shown + "</tamf:filelink>");
    EXPECT_EQ(xantest::readFile(m_out.file("a&b'c\".h.txt")), copyOf(file, {"x"}, 1));
}

// The permission bits of a copy: read and write for its owner, and for group and others the
// read bits of its source that the umask leaves, whether the copy is new or replaces one that an
// earlier run left read-only. Unprivileged, since root writes into a read-only copy.
TEST_F(TessamorWriterTest, ACopyIsReadableByOthersOnlyWhereItsSourceIs)
{
    struct Case {
        mode_t mask;
        mode_t source;
        mode_t copy;
    };
    // Example: umask 022 with source 0640 gives 0640, the owner always getting rw and the group
    // its read bit. 0755 gives 0644, since execute bits never pass. Umask 077 leaves 0600, and
    // write-only masks such as 0222 change nothing.
    Case const cases[] = {
        {022, 0600, 0600}, {022, 0400, 0600},  {022, 0640, 0640},  {022, 0604, 0604},
        {022, 0444, 0644}, {022, 0666, 0644},  {022, 0755, 0644},  {077, 0644, 0600},
        {0, 0444, 0644},   {0222, 0444, 0644}, {0277, 0644, 0600},
    };
    // The directories are opened to everyone so that the unprivileged run can create and remove
    // files in them.
    for (std::string const& directory : {m_src.path(), m_out.path()})
        ASSERT_EQ(::chmod(directory.c_str(), 0777), 0);
    xantest::runUnprivileged([&] {
        for (Case const c : cases) {
            SCOPED_TRACE(std::to_string(c.mask) + " " + std::to_string(c.source));
            for (bool const earlier : {false, true}) {
                SCOPED_TRACE(earlier);
                XMLFormat::copied_source_files().clear();
                ::unlink(m_src.file("secret.h").c_str());
                std::string const file = source("secret.h", "s\n");
                ASSERT_EQ(::chmod(file.c_str(), c.source), 0);
                std::string const copyPath = m_out.file("secret.h.txt");
                ::unlink(copyPath.c_str());
                if (earlier) {
                    xantest::writeFile(copyPath, copyOf(file, {"old"}, 1));
                    // A read-only copy from an earlier run must still be replaced, with the case's
                    // bits.
                    ASSERT_EQ(::chmod(copyPath.c_str(), 0444), 0);
                }
                // The case's umask applies only while the section writes the copy.
                mode_t const savedMask = ::umask(c.mask);
                section([&](XMLFormat& w) { w.printFileLink(file); });
                ::umask(savedMask);
                struct stat status {};
                ASSERT_EQ(::stat(copyPath.c_str(), &status), 0);
                EXPECT_EQ(status.st_mode & 07777, c.copy);
                EXPECT_EQ(xantest::readFile(copyPath), copyOf(file, {"s"}, 1));
            }
        }
    });
}

TEST_F(TessamorWriterTest, ASourceThatIsNoRegularFileIsNotCopied)
{
    std::string const fifo = m_src.file("fifo.h");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string const directory = m_src.file("dir.h");
    ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    // A FIFO, a directory and /dev/null each throw, and nothing is left at the copy's name, not
    // even a link.
    for (std::string const& file : {fifo, directory, std::string("/dev/null")}) {
        SCOPED_TRACE(file);
        m_writer->sectionStart("Tessamor Info");
        EXPECT_THROW(m_writer->printFileLink(file), ZSourceFileException);
        std::string const copyPath = m_out.file(file.substr(file.rfind('/') + 1) + ".txt");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(copyPath)));
    }
}

TEST_F(TessamorWriterTest, FindsAFreeCopyNameWithoutWalkingEveryCopyAgain)
{
    // Many small sources of one name in as many directories: each takes the next free number.
    // Trying every lower number against all the copies made so far, and reading every source
    // into a zeroed megabyte, took over a minute here (xan_bench times it).
    int const sources = 1500;
    std::vector<std::string> files;
    // Each source gets its own directory, so all 1500 share the last component x.h.
    for (int i = 0; i < sources; ++i)
        files.push_back(source("d" + std::to_string(i) + "/x.h", std::to_string(i) + "\n"));
    m_writer->sectionStart("Tessamor Info");
    for (std::string const& file : files)
        m_writer->printFileLink(file);
    m_writer->sectionEnd();
    EXPECT_EQ(xantest::readFile(m_out.file("x.h.txt")), copyOf(files.front(), {"0"}, 1));
    // The first copy takes the bare name and the i-th takes ".i", so the last one is x.h.1500.txt.
    EXPECT_EQ(xantest::readFile(m_out.file("x.h.1500.txt")), copyOf(files.back(), {"1499"}, 1));
}

TEST_F(TessamorWriterTest, ACopyNeverReplacesAFileThatIsNoCopy)
{
    std::string const file = source("x.h", "int x;\n");
    // A file of the copy's name that is no numbered copy, and a link planted at the next name.
    xantest::writeFile(m_out.file("x.h.txt"), "an analysed source\n");
    std::string const victim = m_src.file("victim");
    xantest::writeFile(victim, "keep\n");
    // A link at the next name must be skipped too, so the copy lands on x.h.3.txt.
    ASSERT_EQ(::symlink(victim.c_str(), m_out.file("x.h.2.txt").c_str()), 0);
    section([&](XMLFormat& w) { w.printFileLink(file); });
    EXPECT_EQ(xantest::readFile(m_out.file("x.h.txt")), "an analysed source\n");
    EXPECT_EQ(xantest::readFile(victim), "keep\n");
    EXPECT_EQ(xantest::readFile(m_out.file("x.h.3.txt")), copyOf(file, {"int x;"}, 1));

    // A copy left by an earlier run is replaced.
    XMLFormat::copied_source_files().clear();
    xantest::writeFile(file, "int y;\n");
    section([&](XMLFormat& w) { w.printFileLink(file); });
    // The second run lands on x.h.3.txt again and replaces its content.
    EXPECT_EQ(xantest::readFile(m_out.file("x.h.3.txt")), copyOf(file, {"int y;"}, 1));
}

TEST_F(TessamorWriterTest, ACopyOrSourceThatCannotBeUsedEndsTheRun)
{
    std::string const file = source("y.h", "int y;\n");
    // Writing the copy into a missing directory fails even before any section is started.
    XMLFormat broken(m_out.file("missing"));
    try {
        broken.printFileLink(file);
        FAIL() << "no exception";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_STREQ(e.what(), ("cannot open file " + m_out.file("missing/y.h.txt")).c_str());
    }
    // A source that is not there says so rather than that it cannot be opened.
    m_writer->sectionStart("Tessamor Info");
    std::string const gone = m_src.file("gone.h");
    try {
        m_writer->printFileLink(gone);
        FAIL() << "no exception";
    } catch (ZSourceFileException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_STREQ(e.what(), (gone + " does not exist.").c_str());
    }
    // A missing source leaves no copy behind.
    EXPECT_FALSE(std::filesystem::exists(m_out.file("gone.h.txt")));
}

TEST_F(TessamorWriterTest, AnEmptyOrCurrentDirectoryGivesBareCopyNames)
{
    std::string const file = source("stack.h", "s\n");
    xantest::ScopedCwd cwd(m_out.path());
    for (char const* directory : {"", ".", "./"}) {
        SCOPED_TRACE(directory);
        XMLFormat::copied_source_files().clear();
        ::unlink("stack.h.txt");
        XMLFormat writer(directory);
        writer.sectionStart("Tessamor Info");
        writer.printFileLink(file);
        writer.sectionEnd();
        std::vector<std::string> const lines =
            tutest::splitLines(xantest::readFile("tessamor_info.tamf.xml"));
        // Each of the three spellings gives a bare href with no directory part.
        EXPECT_EQ(lines[6], "<tamf:filelink href='stack.h.txt'>" + file + "</tamf:filelink>");
        EXPECT_EQ(xantest::readFile("stack.h.txt"), copyOf(file, {"s"}, 1));
    }
}

}  // namespace
