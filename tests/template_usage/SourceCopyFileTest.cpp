/*
 * Checks how a numbered source copy reaches its place. The copy is written to a temporary file in
 * the output directory and takes its final name only once complete. A failed place or write leaves
 * no temporary behind, and constructing an XMLFormat for a directory sweeps abandoned temporaries
 * from it. The placing hook is held by SourceCopyFile itself, so TearDown clears it after every
 * test.
 */
#include "TemplateTestSupport.h"
#include "foundation/U_Exception.h"
#include "support/CauseText.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "template_usage/SourceCopyFile.h"
#include "template_usage/XMLFormat.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

using tessamor::SourceCopyFile;
using tessamor::XMLFormat;

namespace fs = std::filesystem;

namespace {

// Lists only the bare names of the directory's direct entries, so a test can compare the whole
// content of a directory as one set.
std::set<std::string> namesIn(std::string const& directory)
{
    std::set<std::string> names;
    for (fs::directory_entry const& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// What the copy's place and its temporary held when the copy was about to take its name.
struct AtPlacing {
    std::string temporaryPath;
    std::string temporary;
    std::string copy;
};
// recordPlacing receives only the temporary's path, so the target path comes in through
// placingCopyPath and the snapshot goes out through atPlacing; placingCopyPath must be set before
// the hook is installed.
AtPlacing atPlacing;
std::string placingCopyPath;

// Reads both files at the moment the hook runs, before the temporary takes the copy's name.
void recordPlacing(U_String const& temporaryPath)
{
    atPlacing = {temporaryPath, xantest::readFile(temporaryPath),
                 xantest::readFile(placingCopyPath)};
}

class SourceCopyFileTest : public testing::Test {
protected:
    void SetUp() override { tutest::installProduct(); }
    void TearDown() override { SourceCopyFile::setPlacingHook(nullptr); }

    xantest::TempDir m_out;
    xantest::TempDir m_src;
};

TEST_F(SourceCopyFileTest, ACopyTakesItsNameOnlyOnceComplete)
{
    std::string const source = m_src.file("a.h");
    xantest::writeFile(source, "int a;\nint b;\n");
    placingCopyPath = m_out.file("a.h.txt");
    // An earlier copy already holds the name, to show that it stays whole until the new copy is
    // complete.
    xantest::writeFile(placingCopyPath, "an earlier copy\n");
    SourceCopyFile::setPlacingHook(&recordPlacing);
    tessamor::writeNumberedSourceCopy(source, placingCopyPath);

    // The expected copy is the path indented by one space, a line of stars as long as the path, an
    // empty line, and then each line numbered with width one, e.g. "1: int a;".
    std::string const complete =
        " " + source + "\n " + std::string(source.size(), '*') + "\n\n1: int a;\n2: int b;\n";
    EXPECT_EQ(atPlacing.copy, "an earlier copy\n");
    EXPECT_EQ(atPlacing.temporary, complete);
    std::string const name = fs::path(atPlacing.temporaryPath).filename().string();
    EXPECT_EQ(fs::path(atPlacing.temporaryPath).parent_path(), fs::path(m_out.path()));
    EXPECT_EQ(name.rfind(".tessamor-copy-", 0), 0u) << name;
    // The name is the 15-character prefix followed by six more characters.
    EXPECT_EQ(name.size(), 21u) << name;
    EXPECT_EQ(xantest::readFile(placingCopyPath), complete);
    // Only the final name is left, so no temporary survives placing.
    EXPECT_EQ(namesIn(m_out.path()), std::set<std::string>{"a.h.txt"});
}

TEST_F(SourceCopyFileTest, ACopyThatCannotTakeItsNameLeavesNoTemporary)
{
    std::string const copyPath = m_out.file("a.h.txt");
    // A directory at the copy's name makes placing fail.
    fs::create_directory(copyPath);
    {
        // The inner scope destroys the copy before the directory is listed, so the check also
        // covers whatever its destruction removes.
        SourceCopyFile copy(copyPath, 0644);
        copy.write("text\n");
        try {
            copy.place();
            FAIL() << "no exception";
        } catch (U_StatusException const& e) {
            EXPECT_EQ(e.getStatus(), 10);
            EXPECT_STREQ(e.what(), ("cannot open file " + copyPath).c_str());
        }
    }
    EXPECT_EQ(namesIn(m_out.path()), std::set<std::string>{"a.h.txt"});
}

// A copy that the file-size limit cuts short fails with the reason, and leaves no temporary.
TEST_F(SourceCopyFileTest, ACopyThatCannotBeWrittenSaysWhyAndLeavesNoTemporary)
{
    std::string const copyPath = m_out.file("a.h.txt");
    {
        SourceCopyFile copy(copyPath, 0644);
        // The limit is 4096 bytes, so writing 8192 fails with EFBIG, whose text ends the message.
        xantest::FileSizeLimit const limit(4096);
        try {
            copy.write(std::string(8192, 'x'));
            FAIL() << "no exception";
        } catch (U_StatusException const& e) {
            EXPECT_EQ(e.getStatus(), 10);
            EXPECT_EQ(e.what(), "cannot write file " + copyPath + ": " + xantest::causeText(EFBIG));
        }
    }
    // place was never reached, so not even the copy's name exists.
    EXPECT_TRUE(namesIn(m_out.path()).empty());
}

// A run killed while copying leaves its temporary; the next writer of the directory removes it,
// but neither the temporary of a run still copying (it holds its lock) nor anything else.
TEST_F(SourceCopyFileTest, TheNextWriterRemovesAbandonedTemporariesOnly)
{
    // These survive the sweep: a locked temporary, suffixes of five or seven characters or with an
    // underscore, a symbolic link, a directory, and names without the exact dotted prefix; only
    // ".tessamor-copy-AbC123" and ".tessamor-copy-000000" go.
    std::set<std::string> const kept = {
        ".tessamor-copy-Held01",  ".tessamor-copy-AbC12",
        ".tessamor-copy-AbC1234", ".tessamor-copy-AbC12_",
        ".tessamor-copy-Link01",  ".tessamor-copy-Dir001",
        ".x.h.txt.AbC123",        "x.h.txt",
        "tessamor-copy-AbC123",
    };
    for (char const* name :
         {".tessamor-copy-AbC123", ".tessamor-copy-000000", ".tessamor-copy-Held01",
          ".tessamor-copy-AbC12", ".tessamor-copy-AbC1234", ".tessamor-copy-AbC12_",
          ".x.h.txt.AbC123", "x.h.txt", "tessamor-copy-AbC123"})
        xantest::writeFile(m_out.file(name), "part of a copy\n");
    std::string const victim = m_src.file("victim");
    xantest::writeFile(victim, "keep\n");
    ASSERT_EQ(::symlink(victim.c_str(), m_out.file(".tessamor-copy-Link01").c_str()), 0);
    fs::create_directory(m_out.file(".tessamor-copy-Dir001"));
    // A separate descriptor holds an exclusive flock, as a running copy would, until the writer
    // has been constructed.
    int const held = ::open(m_out.file(".tessamor-copy-Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    XMLFormat const writer(m_out.path());
    ::close(held);
    EXPECT_EQ(namesIn(m_out.path()), kept);
    EXPECT_EQ(xantest::readFile(victim), "keep\n");
}

TEST_F(SourceCopyFileTest, AWriterOfTheCurrentDirectorySweepsIt)
{
    xantest::writeFile(m_out.file(".tessamor-copy-AbC123"), "");
    xantest::ScopedCwd cwd(m_out.path());
    // All three spellings mean the current directory, and each must sweep it.
    for (char const* directory : {"", ".", "./"}) {
        XMLFormat const writer(directory);
        EXPECT_EQ(namesIn(m_out.path()), std::set<std::string>{}) << directory;
        // Recreates the temporary so that the next spelling has something to sweep.
        xantest::writeFile(m_out.file(".tessamor-copy-AbC123"), "");
    }
}

}  // namespace
