#include "WriterFixture.h"

#include "foundation/U_Exception.h"
#include "frame/KX_Driver.h"
#include "reports/standard/SectionSeedFiles.h"
#include "reports/writer/SectionFile.h"
#include "reports/writer/TamfSection.h"
#include "reports/writer/Xutil.h"
#include "support/CauseText.h"
#include "support/FileSizeLimit.h"
#include "support/FullFileSystem.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>

namespace {

using writertest::splitLines;
using writertest::WriterTest;

std::set<std::string> namesIn(std::string const& directory)
{
    std::set<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

ino_t inodeOf(std::string const& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// The exit status of a child process that runs the body; -1 when a signal ended it.
int statusOfChild(std::function<void()> const& body)
{
    pid_t const child = ::fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The text of what closing a section of many lines at the path throws, with status 10; empty
// when nothing is thrown.
std::string failureOfLongSection(TamfSection& out, std::string const& path)
{
    out.open(path, "1.3");
    for (int i = 0; i < 1000; ++i)
        out.line("<tamf:text>x</tamf:text>");
    try {
        out.close();
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        return e.what();
    }
    return "";
}

std::string numberedText(int i)
{
    return "line " + std::to_string(i) + " of a section cut short";
}

}  // namespace

TEST_F(WriterTest, ASectionOfManyBuffersIsWrittenIntoTheFileOfItsName)
{
    std::string const path = m_dir.file("test_section.tamf.xml");
    xantest::writeFile(path, "earlier\n");
    ino_t const file = inodeOf(path);
    m_writer->sectionStart("Test section");
    for (int i = 0; i < 5000; ++i)
        m_writer->printPlainText("a line long enough to fill more than one buffer of the file");
    m_writer->sectionEnd();
    std::vector<std::string> const lines = splitLines(xantest::readFile(path));
    ASSERT_EQ(lines.size(), 5007u);
    EXPECT_EQ(lines.back(), "</tamf:section>");
    EXPECT_EQ(inodeOf(path), file);
    EXPECT_EQ(namesIn(m_dir.path()), std::set<std::string>{"test_section.tamf.xml"});
}

TEST_F(WriterTest, ALinkPlantedAtASectionsNameIsRefusedAndItsTargetLeftAlone)
{
    xantest::TempDir elsewhere;
    std::string const victim = elsewhere.file("victim");
    xantest::writeFile(victim, "keep\n");
    struct Case {
        char const* title;
        std::string target;
    };
    Case const cases[] = {
        {"Linked", victim},
        {"Dangling", elsewhere.file("created")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        std::string const path = m_dir.file(Xutil::link_target(c.title) + ".tamf.xml");
        ASSERT_EQ(::symlink(c.target.c_str(), path.c_str()), 0);
        try {
            m_writer->sectionStart(c.title);
            ADD_FAILURE() << "the section was written through a link";
        } catch (U_StatusException const& e) {
            EXPECT_EQ(e.getStatus(), 10);
            EXPECT_STREQ(e.what(), ("cannot open file " + path).c_str());
        }
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    }
    EXPECT_EQ(xantest::readFile(victim), "keep\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("created")));
}

TEST(SectionSeedFilesTest, ALinkPlantedAtASeedsNameIsRefusedAndItsTargetLeftAlone)
{
    xantest::TempDir out;
    xantest::TempDir elsewhere;
    std::string const victim = elsewhere.file("victim");
    xantest::writeFile(victim, "keep\n");
    std::string const link = out.file("other.tamf.xml");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    try {
        SectionSeedFiles::write(out.path(), {"Quorvex Info", "Other", "Last"}, "seed\n");
        ADD_FAILURE() << "the seed was written through a link";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_STREQ(e.what(), ("cannot open file " + link).c_str());
    }
    EXPECT_EQ(xantest::readFile(victim), "keep\n");
    EXPECT_EQ(xantest::readFile(out.file("quorvex_info.tamf.xml")), "seed\n");
    EXPECT_EQ(namesIn(out.path()),
              (std::set<std::string>{"quorvex_info.tamf.xml", "other.tamf.xml"}));
}

TEST_F(WriterTest, ASectionThatDoesNotReachTheDiskIsReported)
{
    std::string const path = m_dir.file("test_section.tamf.xml");
    xantest::writeFile(path, "earlier\n");
    TamfSection out;
    {
        xantest::FileSizeLimit const limit(4096);
        EXPECT_EQ(failureOfLongSection(out, path),
                  "cannot write file " + path + ": " + xantest::causeText(EFBIG));
    }
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(namesIn(m_dir.path()), std::set<std::string>{"test_section.tamf.xml"});
    // The line that the limit cut goes; every whole line before it stays.
    std::string const kept = xantest::readFile(path);
    std::string const line = "<tamf:text>x</tamf:text>\n";
    EXPECT_TRUE(kept.ends_with(line));
    EXPECT_GT(kept.size() + line.size(), 4096u);
}

// A full disk takes nothing of a section or of a seed, whose files could be made: the failure
// says that the file could not be written, and why.
TEST_F(WriterTest, ASectionOrSeedOnAFullDiskIsReportedWithItsCause)
{
    xantest::FullFileSystem const full;
    if (!full.unavailable().empty()) {
        GTEST_SKIP() << full.unavailable();
    }
    std::string const path = full.file("test_section.tamf.xml");
    TamfSection out;
    EXPECT_EQ(failureOfLongSection(out, path),
              "cannot write file " + path + ": " + xantest::causeText(ENOSPC));
    EXPECT_EQ(xantest::readFile(path), "");
    try {
        SectionSeedFiles::write(full.path(), {"Quorvex Info"}, "seed\n");
        ADD_FAILURE() << "a seed that did not reach the disk was taken for written";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_EQ(e.what(), "cannot write file " + full.file("quorvex_info.tamf.xml") + ": " +
                                xantest::causeText(ENOSPC));
    }
}

// A run ended by SIGTERM in the middle of a section, in a child process with the program's own
// handler: the section holds every line written before the signal, each once, in the file of its
// name, and no other file is left. The signal comes at a fixed point of the writing, both while
// the first buffer of the file is filling and after several were written out.
TEST_F(WriterTest, AFatalSignalInTheMiddleOfASectionLeavesEveryLineWrittenInPlace)
{
    for (int const count : {3, 20000}) {
        SCOPED_TRACE(count);
        xantest::TempDir out;
        std::string const path = out.file("cut_short.tamf.xml");
        xantest::writeFile(path, "seed\n");
        ino_t const file = inodeOf(path);
        EXPECT_EQ(statusOfChild([&] {
                      installHandlers(handleFatalSignal);
                      XMLFormat writer(out.path());
                      writer.sectionStart("Cut Short");
                      for (int i = 0; i < count; ++i)
                          writer.printPlainText(numberedText(i));
                      // A line begun but not ended stays out: the file takes whole lines only.
                      writer.nbsp();
                      std::raise(SIGTERM);
                  }),
                  19);
        std::vector<std::string> const lines = splitLines(xantest::readFile(path));
        ASSERT_EQ(lines.size(), 6u + static_cast<std::size_t>(count));
        EXPECT_EQ(lines[0], "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>");
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(lines[6 + static_cast<std::size_t>(i)],
                      "<tamf:text>" + numberedText(i) + "</tamf:text>");
        EXPECT_EQ(inodeOf(path), file);
        EXPECT_EQ(namesIn(out.path()), std::set<std::string>{"cut_short.tamf.xml"});
    }
}

// The signal comes while a line longer than the file's buffer is written: the size limit stops
// the write after a part of the line has reached the file and raises SIGXFSZ, which the program
// ignores but this test hands to the fatal-signal handler, so that a signal arrives in the middle
// of a write. The part of the line goes; the lines before it stay.
TEST_F(WriterTest, AFatalSignalWhileALineIsWrittenLeavesNoPartOfIt)
{
    xantest::TempDir out;
    std::string const path = out.file("cut_short.tamf.xml");
    EXPECT_EQ(statusOfChild([&] {
                  installHandlers(handleFatalSignal);
                  xantest::FileSizeLimit const limit(1000);
                  std::signal(SIGXFSZ, handleFatalSignal);
                  XMLFormat writer(out.path());
                  writer.sectionStart("Cut Short");
                  writer.printPlainText(std::string(std::size_t{1} << 22, 'x'));
              }),
              19);
    std::string const section = xantest::readFile(path);
    EXPECT_EQ(splitLines(section).size(), 6u);
    EXPECT_TRUE(section.ends_with(" >\n")) << section;
}

// The signal comes while the section's last lines wait in its buffer, and the file-size limit
// (with SIGXFSZ ignored, as the program has it) stops the handler's own write of them inside a
// line: that line goes, the lines before it stay.
TEST_F(WriterTest, AFatalSignalWhoseWriteOutTheFileSizeLimitCutsShortLeavesWholeLines)
{
    for (int const signal : {SIGTERM, SIGXCPU}) {
        SCOPED_TRACE(signal);
        xantest::TempDir out;
        std::string const path = out.file("cut_short.tamf.xml");
        EXPECT_EQ(statusOfChild([&] {
                      installHandlers(handleFatalSignal);
                      xantest::FileSizeLimit const limit(1000);
                      XMLFormat writer(out.path());
                      writer.sectionStart("Cut Short");
                      for (int i = 0; i < 100; ++i)
                          writer.printPlainText(numberedText(i));
                      std::raise(signal);
                  }),
                  19);
        std::string const section = xantest::readFile(path);
        EXPECT_LE(section.size(), 1000u);
        EXPECT_GT(section.size(), 900u);
        EXPECT_TRUE(section.ends_with("</tamf:text>\n")) << section;
    }
}
