/*
 * Tests how FileList writes the run's source list and how FileTabUtil names, groups and filters
 * source files. Both work on the process-wide source and suppressed lists, so each test builds
 * SavedSourceList first, which installs a fresh global state with an empty configuration and puts
 * the source list back afterwards. The cross-module file is recognised only by its interned
 * pointer: a string with the same text counts as an ordinary source.
 */
#include "frame/KX_String.h"
#include "reports/standard/FileList.h"
#include "reports/standard/FileTabUtil.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// True when stat succeeds, so a file that was never created reads as false.
bool exists(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// A run's command line, which the names' encodings come from, and the source list as it stands,
// both restored at the end of the scope.
class SavedSourceList {
public:
    // The source list is copied in the initialiser, before the body installs a new global state.
    SavedSourceList() : m_saved(FileList::getSrcFiles())
    {
        xantest::writeFile(m_bin.file("brixpp.cfg"), "");
        xantest::ScopedGlobalState::install({});
    }
    ~SavedSourceList() { FileList::getSrcFiles() = m_saved; }

private:
    // Members are built in this order and torn down in reverse, so BRIXPPBIN is reset before its
    // directory is removed.
    xantest::ScopedGlobalState m_state;
    xantest::TempDir m_bin;
    xantest::ScopedEnv m_binVariable{"BRIXPPBIN", m_bin.path()};
    std::vector<char const*> m_saved;
};

TEST(FileLists, WritesTheSourceListAsVerbatimTextMarkingOnlyTheCrossModuleFile)
{
    SavedSourceList const saved;
    xantest::TempDir dir;
    // The run's cross-module file is known by its one interned name, not by its text.
    char const* const crossModule = FileList::crossModuleFile();
    ASSERT_NE(crossModule, nullptr);
    std::string const sameText = crossModule;
    // A copy with the same text precedes the interned pointer, and only the second gets the "(CMA
    // file)" mark.
    FileList::getSrcFiles() = {"/src/a.c", "/src/b&c.h", sameText.c_str(), crossModule};
    std::string const list = dir.file("list.txt");
    // The older, longer content must vanish entirely, so the list has to be rewritten from the
    // start and not patched.
    xantest::writeFile(list,
                       "an older list, longer than the new one\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    FileList::writeFileList(list);
    EXPECT_EQ(xantest::readFile(list), "\\begin{verbatim}\n/src/a.c\n/src/b&c.h\n" + sameText +
                                           "\n" + sameText + " (CMA file)\n\\end{verbatim}\n");

    // An empty list still produces the verbatim frame.
    FileList::getSrcFiles().clear();
    FileList::writeFileList(list);
    EXPECT_EQ(xantest::readFile(list), "\\begin{verbatim}\n\\end{verbatim}\n");
}

TEST(FileLists, WritesNamesOutsideAsciiInTheLocalEncoding)
{
    // Set before the fixture is built, so the installed state runs under a UTF-8 Japanese locale.
    xantest::ScopedEnv language("LANG", "ja_JP.UTF-8");
    SavedSourceList const saved;
    xantest::TempDir dir;
    std::string const local = "/src/\xe3\x81\x82.c";
    U_String const internal = KX_String::convertString(local, eceUTF, eceEUC);
    // If the conversion left the bytes unchanged, the test could not show that the writer converts
    // back.
    ASSERT_NE(internal, local);
    FileList::getSrcFiles() = {internal.c_str()};
    std::string const list = dir.file("list.txt");
    FileList::writeFileList(list);
    EXPECT_EQ(xantest::readFile(list), "\\begin{verbatim}\n" + local + "\n\\end{verbatim}\n");
}

TEST(FileLists, AListThatCannotBeCreatedIsLeftOutQuietly)
{
    SavedSourceList const saved;
    xantest::TempDir dir;
    FileList::getSrcFiles() = {"/src/a.c"};
    // The parent directory does not exist, so the list cannot be opened.
    std::string const list = dir.file("missing/list.txt");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(FileList::writeFileList(list));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(exists(list));
}

TEST(FileTabUtil, ShowsNamesSpotsNewDirectoriesAndListsFilesWithoutMessages)
{
    SavedSourceList const saved;
    char const* const crossModule = FileList::crossModuleFile();
    ASSERT_NE(crossModule, nullptr);
    // Only the run's own interned name stands for the cross-module file.
    std::string const sameText = crossModule;
    EXPECT_EQ(FileTabUtil::getFilename("/p/a.c"), "a.c");
    EXPECT_EQ(FileTabUtil::getFilename("a.c"), "a.c");
    EXPECT_EQ(FileTabUtil::getFilename(crossModule), "CMA Multi-Home");
    EXPECT_NE(FileTabUtil::getFilename(sameText.c_str()), "CMA Multi-Home");

    struct Step {
        char const* file;
        bool changed;
        char const* directory;
    } const steps[] = {
        {"/p/a.c", true, "/p"},  {"/p/b.c", false, "/p"}, {"c.c", true, "."},   {"d.c", false, "."},
        {crossModule, true, ""}, {"/x.c", true, "/"},     {"/y.c", false, "/"},
    };
    // Starts empty and is updated by each isNewDir call. A bare name gives ".", a root file gives
    // "/", and the cross-module file gives "".
    U_String current;
    for (Step const& step : steps) {
        SCOPED_TRACE(step.file);
        EXPECT_EQ(FileTabUtil::isNewDir(current, step.file), step.changed);
        EXPECT_EQ(current, step.directory);
    }

    // The suppressed list is global too, so it is restored straight after the addClean calls.
    auto const savedSuppressed = FileList::getSuppFiles();
    static char const suppressed[] = "/p/s.h";
    FileList::getSuppFiles() = {suppressed};
    std::vector<char const*> clean;
    // Five inputs give four outputs. The suppressed name is dropped, the interned cross-module
    // pointer becomes cmaLabel, the duplicate stays, and the same-text copy is kept as its own
    // pointer.
    for (char const* file : {"/p/a.c", suppressed, crossModule, "/p/a.c", sameText.c_str()})
        FileTabUtil::addClean(clean, file);
    FileList::getSuppFiles() = savedSuppressed;
    ASSERT_EQ(clean.size(), 4u);
    EXPECT_STREQ(clean[0], "/p/a.c");
    EXPECT_EQ(clean[1], FileTabUtil::cmaLabel);
    EXPECT_STREQ(clean[2], "/p/a.c");
    EXPECT_EQ(clean[3], sameText.c_str());
}

}  // namespace
