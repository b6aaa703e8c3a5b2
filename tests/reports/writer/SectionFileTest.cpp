#include "WriterFixture.h"

#include "foundation/U_Exception.h"
#include "frame/KX_Driver.h"
#include "reports/standard/SectionSeedFiles.h"
#include "reports/writer/SectionFile.h"
#include "reports/writer/TamfSection.h"
#include "reports/writer/Xutil.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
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

bool isRegularFile(std::string const& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string numberedText(int i)
{
    return "line " + std::to_string(i) + " of a section cut short";
}

}  // namespace

TEST_F(WriterTest, AReaderFindsTheEarlierSectionUntilTheNewOneIsComplete)
{
    std::string const path = m_dir.file("test_section.tamf.xml");
    xantest::writeFile(path, "earlier\n");
    m_writer->sectionStart("Test section");
    for (int i = 0; i < 5000; ++i)
        m_writer->printPlainText("a line long enough to fill more than one buffer of the file");
    EXPECT_EQ(xantest::readFile(path), "earlier\n");
    EXPECT_EQ(namesIn(m_dir.path()).size(), 2u);
    m_writer->sectionEnd();
    std::vector<std::string> const lines = splitLines(xantest::readFile(path));
    ASSERT_EQ(lines.size(), 5007u);
    EXPECT_EQ(lines.back(), "</tamf:section>");
    EXPECT_EQ(namesIn(m_dir.path()), std::set<std::string>{"test_section.tamf.xml"});
}

TEST_F(WriterTest, ALinkPlantedAtASectionsNameIsReplacedAndItsTargetLeftAlone)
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
        m_writer->sectionStart(c.title);
        m_writer->printPlainText("written");
        m_writer->sectionEnd();
        EXPECT_TRUE(isRegularFile(path));
        EXPECT_NE(xantest::readFile(path).find("<tamf:text>written</tamf:text>"),
                  std::string::npos);
    }
    EXPECT_EQ(xantest::readFile(victim), "keep\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("created")));
}

TEST(SectionSeedFilesTest, ALinkPlantedAtASeedsNameIsReplacedAndItsTargetLeftAlone)
{
    xantest::TempDir out;
    xantest::TempDir elsewhere;
    std::string const victim = elsewhere.file("victim");
    xantest::writeFile(victim, "keep\n");
    ASSERT_EQ(::symlink(victim.c_str(), out.file("quorvex_info.tamf.xml").c_str()), 0);
    SectionSeedFiles::write(out.path(), {"Quorvex Info", "Other"}, "seed\n");
    EXPECT_EQ(xantest::readFile(victim), "keep\n");
    for (char const* name : {"quorvex_info.tamf.xml", "other.tamf.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isRegularFile(out.file(name)));
        EXPECT_EQ(xantest::readFile(out.file(name)), "seed\n");
    }
    EXPECT_EQ(namesIn(out.path()).size(), 2u);
}

TEST_F(WriterTest, ASectionThatDoesNotReachTheDiskIsReportedAndLeavesTheNameAsItWas)
{
    std::string const path = m_dir.file("test_section.tamf.xml");
    xantest::writeFile(path, "earlier\n");
    // Writes past the file size limit fail with EFBIG instead of ending the process.
    struct rlimit const saved = [] {
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        return limit;
    }();
    auto const savedAction = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TamfSection out;
    out.open(path, "1.3");
    for (int i = 0; i < 1000; ++i)
        out.line("<tamf:text>x</tamf:text>");
    bool reported = false;
    try {
        out.close();
    } catch (U_StatusException const& e) {
        reported = true;
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_STREQ(e.what(), ("cannot open file " + path).c_str());
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedAction);
    EXPECT_TRUE(reported) << "a failed write was taken for a written section";
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(xantest::readFile(path), "earlier\n");
    EXPECT_EQ(namesIn(m_dir.path()), std::set<std::string>{"test_section.tamf.xml"});
}

// A run ended by SIGTERM in the middle of a section, in a child process with the program's own
// handler: the section holds every line written before the signal, each once, in place of its
// name, and no other file is left. The signal comes at a fixed point of the writing, both while
// the first buffer of the file is filling and after several were written out.
TEST_F(WriterTest, AFatalSignalInTheMiddleOfASectionLeavesEveryLineWrittenInPlace)
{
    for (int const count : {3, 20000}) {
        SCOPED_TRACE(count);
        xantest::TempDir out;
        std::string const path = out.file("cut_short.tamf.xml");
        xantest::writeFile(path, "seed\n");
        pid_t const child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installHandlers(handleFatalSignal);
            XMLFormat writer(out.path());
            writer.sectionStart("Cut Short");
            for (int i = 0; i < count; ++i)
                writer.printPlainText(numberedText(i));
            // A line begun but not ended stays out: the file takes whole lines only.
            writer.nbsp();
            std::raise(SIGTERM);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 19);
        std::vector<std::string> const lines = splitLines(xantest::readFile(path));
        ASSERT_EQ(lines.size(), 6u + static_cast<std::size_t>(count));
        EXPECT_EQ(lines[0], "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>");
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(lines[6 + static_cast<std::size_t>(i)],
                      "<tamf:text>" + numberedText(i) + "</tamf:text>");
        EXPECT_EQ(namesIn(out.path()), std::set<std::string>{"cut_short.tamf.xml"});
    }
}
