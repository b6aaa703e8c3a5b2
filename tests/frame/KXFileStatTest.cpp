/*
 * Checks KX_FileStat, which resolves real paths and answers file system questions about KX_String
 * paths. The fixture makes a temporary working directory holding sub/a.c, a directory symlink link
 * to sub and a file symlink sub/filelink to a.c, then switches into it. getRealPath resolves only
 * the directory part of a path and returns the path unchanged when that directory is missing. For
 * an absolute directory, it gives the same answer on repeated lookups within a run. The string
 * helpers in the last test are checked on text alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CmdArgsFixture.h"
#include "frame/KX_FileStat.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

KX_String text(std::string const& path)
{
    return KX_String(path);
}

std::string realPath(std::string const& path)
{
    // Results are compared as EUC bytes.
    return KX_FileStat::getRealPath(text(path)).get(eceEUC);
}

class KXFileStatTest : public ::testing::Test {
protected:
    KXFileStatTest()
    {
        fs::create_directories(m_work.file("sub"));
        xantest::writeFile(m_work.file("sub/a.c"), "");
        fs::create_directory_symlink("sub", m_work.file("link"));
        fs::create_symlink("a.c", m_work.file("sub/filelink"));
    }

    std::string cwd() const { return fs::canonical(m_work.path()).string(); }

    xantest::ScopedGlobalState m_state{eceNone};
    xantest::TempDir m_work;
    // Declared after m_work so the directory exists before the switch, and destroyed first so the
    // old working directory is back before m_work goes.
    xantest::ScopedCwd m_cwd{m_work.path()};
};

TEST_F(KXFileStatTest, ResolvesTheDirectoryPartOnly)
{
    std::string const here = cwd();
    std::string const parent = fs::path(here).parent_path().string();
    struct Case {
        std::string path;
        std::string real;
    };
    // The final component is followed only when it is a directory: link gives sub, but
    // sub/filelink stays as it is. A trailing slash is dropped, and when the directory part is
    // missing the path is returned as given, relative or absolute.
    Case const cases[] = {
        {"", here},
        {"name.c", here + "/name.c"},
        {".", here},
        {"..", parent},
        {"sub", here + "/sub"},
        {"sub/", here + "/sub"},
        {"sub/a.c", here + "/sub/a.c"},
        {"sub/../sub/a.c", here + "/sub/a.c"},
        {"link/a.c", here + "/sub/a.c"},
        {"link", here + "/sub"},
        {"sub/filelink", here + "/sub/filelink"},
        {"sub/a.c/", here + "/sub/a.c"},
        {"missing/a.c", "missing/a.c"},
        {"./missing/a.c", "./missing/a.c"},
        {"/nonexistent/dir/x", "/nonexistent/dir/x"},
        {"/", "/"},
        {"/x-not-there.txt", "/x-not-there.txt"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(realPath(c.path), c.real);
    }
}

TEST_F(KXFileStatTest, ResolvesPathsLongerThan1024Bytes)
{
    std::string relative = "sub";
    // Fifteen components of 101 bytes after "sub" give 1518 bytes, beyond 1024; f.c itself need
    // not exist.
    while (relative.size() < 1500)
        relative += "/" + std::string(100, 'd');
    fs::create_directories(m_work.file(relative));
    EXPECT_EQ(realPath("link" + relative.substr(3) + "/f.c"), cwd() + "/" + relative + "/f.c");
}

// An absolute directory is resolved once a run: later files in it, and the directory itself, get
// the same answer; relative ones follow the working directory.
TEST_F(KXFileStatTest, ResolvesAnAbsoluteDirectoryOnceAndARelativeOneAfresh)
{
    std::string const here = cwd();
    std::string const link = m_work.file("link");
    // Two rounds show that repeated lookups through the absolute link directory agree, for a file
    // that exists and one that does not (b.c).
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(realPath(link + "/a.c"), here + "/sub/a.c");
        EXPECT_EQ(realPath(link + "/b.c"), here + "/sub/b.c");
        EXPECT_EQ(realPath(link), here + "/sub");
        EXPECT_EQ(realPath(link + "/"), here + "/sub");
    }
    EXPECT_EQ(realPath("sub/a.c"), here + "/sub/a.c");
    // After moving into sub, relative paths resolve from the new working directory, including
    // ../link.
    xantest::ScopedCwd const inside(m_work.file("sub"));
    EXPECT_EQ(realPath("a.c"), here + "/sub/a.c");
    EXPECT_EQ(realPath("./a.c"), here + "/sub/a.c");
    EXPECT_EQ(realPath("../link/a.c"), here + "/sub/a.c");
}

TEST_F(KXFileStatTest, AsksTheFileSystem)
{
    EXPECT_TRUE(KX_FileStat::exists(text("sub")));
    EXPECT_TRUE(KX_FileStat::exists(text("link/a.c")));
    EXPECT_FALSE(KX_FileStat::exists(text("nothing")));
    EXPECT_TRUE(KX_FileStat::isDirectory(text("link")));
    EXPECT_FALSE(KX_FileStat::isDirectory(text("sub/a.c")));
    // isRegularFile follows the file symlink, while canRead is false for a directory as well as
    // for a missing name.
    EXPECT_TRUE(KX_FileStat::isRegularFile(text("sub/filelink")));
    EXPECT_FALSE(KX_FileStat::isRegularFile(text("sub")));
    EXPECT_TRUE(KX_FileStat::canRead(text("sub/a.c")));
    EXPECT_FALSE(KX_FileStat::canRead(text("sub")));
    EXPECT_FALSE(KX_FileStat::canRead(text("nothing")));
    EXPECT_EQ(KX_FileStat::getCurrentDir().get(eceEUC), cwd());
}

TEST_F(KXFileStatTest, WorksOnTheInternalBytes)
{
    EXPECT_EQ(KX_FileStat::join(text("d"), text("n")).get(eceEUC), "d/n");
    // join drops a leading "./" directory, and getDirectory of an empty path gives ".".
    EXPECT_EQ(KX_FileStat::join(text("./"), text("n")).get(eceEUC), "n");
    EXPECT_EQ(KX_FileStat::getFilename(text("/a/b.c")).get(eceEUC), "b.c");
    EXPECT_EQ(KX_FileStat::getDirectory(text("")).get(eceEUC), ".");
    EXPECT_EQ(KX_FileStat::getBasename(text("/a/b.c")).get(eceEUC), "b");
    // The dot in a.d belongs to the directory, so b has no extension.
    EXPECT_EQ(KX_FileStat::getExt(text("a.d/b")).get(eceEUC), "");
    EXPECT_EQ(KX_FileStat::remExt(text("b.")).get(eceEUC), "b");
    EXPECT_EQ(KX_FileStat::addExt(text("b"), text("cfg")).get(eceEUC), "b.cfg");
    EXPECT_FALSE(KX_FileStat::hasDirectory(text("")));
    EXPECT_FALSE(KX_FileStat::isAbsolute(text("")));
    // getNormalisedFilename leaves dots and doubled slashes as they are.
    EXPECT_EQ(KX_FileStat::getNormalisedFilename(text("./a//b/../")).get(eceEUC), "./a//b/../");
    EXPECT_TRUE(KX_FileStat::beginsWith(text(""), text("x")));
    // beginsWith compares bytes, not path components, and an empty prefix matches any path.
    EXPECT_TRUE(KX_FileStat::beginsWith(text("/opt/inc"), text("/opt/include/b.h")));
    EXPECT_FALSE(KX_FileStat::beginsWith(text("/opt/include"), text("/opt/inc")));
    // zz sorts before aaa, so isLessThan is not plain byte order.
    EXPECT_TRUE(KX_FileStat::isLessThan(text("zz"), text("aaa")));
    EXPECT_FALSE(KX_FileStat::isLessThan(text("ab"), text("ab")));
    EXPECT_TRUE(KX_FileStat::isEqualTo(text("ab"), text("ab")));
    EXPECT_EQ(KX_FileStat::getOSDependentFilename(text("x/y")).get(eceEUC), "x/y");
}

}  // namespace
