/*
 * Pins U_FileStat's path helpers. The pure text ones split and join extensions, file names and
 * directories and compare texts. The others ask the file system about existence, readability and
 * real paths, or search a colon-separated directory list. Text tests are tables of a path and its
 * expected pieces. File-system tests make a TempDir, fill it with writeFile and std::filesystem,
 * and often enter it with ScopedCwd so that relative paths resolve against it.
 */
#include "foundation/U_FileStat.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

namespace {

using xantest::ScopedCwd;
using xantest::TempDir;
using xantest::writeFile;

// The extension comes only from the last component, so a dot in a directory ("a.b/c") gives none.
// A trailing dot gives an empty extension but is still removed. A leading dot counts:
// "dir/.profile" gives "profile" and leaves "dir/".
TEST(FileStatTest, SplitsExtensions)
{
    struct Case {
        char const* path;
        char const* ext;
        char const* without;
    } const cases[] = {
        {"a/b.c", "c", "a/b"},
        {"a.b/c", "", "a.b/c"},
        {"abc", "", "abc"},
        {"a.", "", "a"},
        {"dir/.profile", "profile", "dir/"},
        {"x.tar.gz", "gz", "x.tar"},
        {"", "", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(U_FileStat::getExt(c.path), c.ext);
        EXPECT_EQ(U_FileStat::remExt(c.path), c.without);
    }
}

// One trailing slash is dropped before splitting, so "a/b/" gives "b" and "a", but "a//" leaves an
// empty name. A path without a slash has directory ".", and "/" and "//a" have directory "/".
TEST(FileStatTest, SplitsFilenamesAndDirectories)
{
    struct Case {
        char const* path;
        char const* filename;
        char const* directory;
    } const cases[] = {
        {"/", "", "/"},      {"a/b/", "b", "a"},    {"a//", "", "a"},
        {"abc", "abc", "."}, {"/abc", "abc", "/"},  {"", "", "."},
        {"//a", "a", "/"},   {"x/y/z", "z", "x/y"}, {"a", "a", "."},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(U_FileStat::getFilename(c.path), c.filename);
        EXPECT_EQ(U_FileStat::getDirectory(c.path), c.directory);
    }
    // getBasename is the file name without its extension. A path ending in a slash yields its last
    // directory.
    EXPECT_EQ(U_FileStat::getBasename("/src/dir.d/main.c"), "main");
    EXPECT_EQ(U_FileStat::getBasename("/src/dir.d/"), "dir");
}

// join treats "" and "." as no directory. addExt keeps "./" as a prefix, and join does not
// collapse a leading slash on the second part ("d//f"). addExt adds a dot unless the first part
// ends with one or the second starts with one, so "a"+".c" and "a."+"c" both give "a.c". An empty
// second part adds nothing.
TEST(FileStatTest, JoinsNamesAndExtensions)
{
    struct Case {
        char const* first;
        char const* second;
        char const* joined;
        char const* withExt;
    } const cases[] = {
        {"", "f", "f", ".f"},     {".", "f", "f", ".f"},      {"./", "f", "f", "./.f"},
        {"d", "", "d", "d"},      {"d/", "f", "d/f", "d/.f"}, {"d", "/f", "d//f", "d./f"},
        {"a", "c", "a/c", "a.c"}, {"a", ".c", "a/.c", "a.c"}, {"a.", "c", "a./c", "a.c"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.second);
        EXPECT_EQ(U_FileStat::join(c.first, c.second), c.joined);
        EXPECT_EQ(U_FileStat::addExt(c.first, c.second), c.withExt);
    }
    // An absolute second part replaces the first, and an empty one is ignored.
    EXPECT_EQ(U_FileStat::joinDirectories("d", "/abs"), "/abs");
    EXPECT_EQ(U_FileStat::joinDirectories("d", "rel"), "d/rel");
    EXPECT_EQ(U_FileStat::joinDirectories("d", ""), "d");
}

// beginsWith takes the prefix first and is case-sensitive.
TEST(FileStatTest, ComparesTexts)
{
    EXPECT_TRUE(U_FileStat::beginsWith("/usr", "/usr/include"));
    EXPECT_FALSE(U_FileStat::beginsWith("/usr/include", "/usr"));
    EXPECT_TRUE(U_FileStat::beginsWith("", "/usr"));
    EXPECT_TRUE(U_FileStat::beginsWith("", ""));
    EXPECT_FALSE(U_FileStat::beginsWith("/usR", "/usr/include"));

    // A shorter text comes first whatever its characters ("zz" before "aaa"). Bytes compare as
    // unsigned, so 0x7f sorts before 0x80.
    EXPECT_TRUE(U_FileStat::isLessThan("zz", "aaa"));
    EXPECT_FALSE(U_FileStat::isLessThan("aaa", "zz"));
    EXPECT_FALSE(U_FileStat::isLessThan("ab", "ab"));
    EXPECT_TRUE(U_FileStat::isLessThan("a\x7f", "a\x80"));

    EXPECT_TRUE(U_FileStat::isAbsolute("/a"));
    EXPECT_FALSE(U_FileStat::isAbsolute("a/b"));
    EXPECT_FALSE(U_FileStat::isAbsolute(""));
    EXPECT_TRUE(U_FileStat::hasDirectory("a/b"));
    EXPECT_FALSE(U_FileStat::hasDirectory("ab"));
    EXPECT_TRUE(U_FileStat::isValidDirSep('/'));
    EXPECT_FALSE(U_FileStat::isValidDirSep('\\'));
    EXPECT_TRUE(U_FileStat::isEqualTo("a", "a"));
    // The full std::string is compared, so a trailing NUL makes the texts differ.
    EXPECT_FALSE(U_FileStat::isEqualTo("a", std::string("a\0", 2)));
}

// hidden.txt gets mode 0. Root can read it anyway, so that check runs only for other users.
TEST(FileStatTest, AsksTheFileSystem)
{
    TempDir const dir;
    writeFile(dir.file("f.txt"), "x");
    writeFile(dir.file("hidden.txt"), "x");
    ::chmod(dir.file("hidden.txt").c_str(), 0);

    EXPECT_TRUE(U_FileStat::isDirectory(dir.path()));
    EXPECT_FALSE(U_FileStat::isRegularFile(dir.path()));
    EXPECT_TRUE(U_FileStat::isRegularFile(dir.file("f.txt")));
    EXPECT_FALSE(U_FileStat::isDirectory(dir.file("f.txt")));
    EXPECT_TRUE(U_FileStat::exists(dir.file("f.txt")));
    EXPECT_TRUE(U_FileStat::canRead(dir.file("f.txt")));
    EXPECT_FALSE(U_FileStat::exists(dir.file("missing")));
    EXPECT_FALSE(U_FileStat::canRead(dir.file("missing")));
    EXPECT_FALSE(U_FileStat::isDirectory(dir.file("missing")));
    if (::geteuid() != 0) {
        EXPECT_FALSE(U_FileStat::canRead(dir.file("hidden.txt")));
    }
}

// The temporary directory may sit behind a symbolic link, so expected paths start from its
// canonical form.
TEST(FileStatTest, ResolvesTheDirectoryPartOfPaths)
{
    TempDir const dir;
    std::string const real = std::filesystem::canonical(dir.path()).string();
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_symlink(dir.file("sub"), dir.file("link"));
    ScopedCwd const cwd(dir.path());

    EXPECT_EQ(U_FileStat::getCurrentDir(), real);
    // getRealPath resolves the directory part through links and appends a last component that need
    // not exist. A path whose directory part does not exist is returned unchanged.
    EXPECT_EQ(U_FileStat::getRealPath(""), real);
    EXPECT_EQ(U_FileStat::getRealPath("name.c"), real + "/name.c");
    EXPECT_EQ(U_FileStat::getRealPath("sub"), real + "/sub");
    EXPECT_EQ(U_FileStat::getRealPath("./sub/../sub/new.c"), real + "/sub/new.c");
    EXPECT_EQ(U_FileStat::getRealPath("link/x.c"), real + "/sub/x.c");
    EXPECT_EQ(U_FileStat::getRealPath("link"), real + "/sub");
    EXPECT_EQ(U_FileStat::getRealPath("missing/x"), "missing/x");
}

TEST(FileStatTest, HandlesPathsLongerThanAnyFixedBuffer)
{
    TempDir const dir;
    // Twelve components of 100 characters make a real path over 1024 bytes, so neither resolving
    // nor the working directory may depend on a buffer of that size.
    std::string const component(100, 'd');
    std::string relative;
    for (int i = 0; i < 12; ++i) {
        relative += (relative.empty() ? "" : "/") + component;
    }
    std::filesystem::create_directories(dir.file(relative));
    std::string const real = std::filesystem::canonical(dir.path()).string() + "/" + relative;
    ASSERT_GT(real.size(), 1024U);

    EXPECT_EQ(U_FileStat::getRealPath(dir.file(relative)), real);
    EXPECT_EQ(U_FileStat::getRealPath(dir.file(relative + "/file.c")), real + "/file.c");
    ScopedCwd const cwd(dir.file(relative));
    EXPECT_EQ(U_FileStat::getCurrentDir(), real);
}

// Entries are tried in list order for a readable regular file. An empty entry or "." means the
// current directory and yields the bare name. x/n is a directory and is skipped. No match, or a
// null list, gives an empty text.
TEST(FileStatTest, SearchesDirectoryListsForReadableRegularFiles)
{
    TempDir const dir;
    writeFile(dir.file("d/n"), "in d");
    writeFile(dir.file("e/n"), "in e");
    writeFile(dir.file("n"), "in cwd");
    std::filesystem::create_directories(dir.file("x/n"));
    ScopedCwd const cwd(dir.path());

    struct Case {
        char const* list;
        char const* found;
    } const cases[] = {
        {":d", "n"}, {"d:", "d/n"},       {"x:e:d", "e/n"}, {"x", ""},
        {"", ""},    {"missing::d", "n"}, {".", "n"},       {"missing", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(U_FileStat::searchEnvPaths(c.list, "n"), c.found);
    }
    EXPECT_EQ(U_FileStat::searchEnvPaths(nullptr, "n"), "");
}

TEST(FileStatTest, KeepsNamesAsGiven)
{
    // Neither function changes the name: dots, case and repeated slashes stay as given.
    EXPECT_EQ(U_FileStat::getNormalisedFilename("./A//b/../C"), "./A//b/../C");
    EXPECT_EQ(U_FileStat::getOSDependentFilename("./A//b"), "./A//b");
}

}  // namespace
