/*
 * Checks that KX_Filename gives one identity to different spellings of a file whose directory
 * exists, and how the display path depends on the expand-filenames option. The fixture builds a
 * directory sub and a symlink link to it inside the product environment's work directory, and the
 * relative names here resolve against that directory. display sets the option on the fixture's own
 * command line before each query, so calls may switch it freely. The one-argument display form
 * reads whichever command line is installed globally instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "CmdArgsFixture.h"
#include "frame/KX_Filename.h"
#include "options/C_Options.h"

namespace {

namespace fs = std::filesystem;

KX_Filename fileOf(std::string const& path)
{
    return KX_Filename::create(KX_String(path));
}

class FilenameTest : public ::testing::Test {
protected:
    FilenameTest()
    {
        // The symlink target is relative, so link resolves to the sub beside it wherever work
        // lives.
        fs::create_directory(m_environment.work.file("sub"));
        fs::create_directory_symlink("sub", m_environment.work.file("link"));
    }

    std::string display(bool expand, std::string const& path)
    {
        C_getArgExpandFilenames(m_args->getOptions()) = expand;
        return KX_getFilenameDisplayPath(m_args->getOptions(), fileOf(path)).get(eceEUC);
    }

    // Canonical form is the absolute spelling that the resolved names must match.
    std::string cwd() const { return fs::canonical(m_environment.work.path()).string(); }

    cmdargstest::ProductEnvironment m_environment;
    // Declared after m_environment and before m_args, so the command line is built inside the
    // fresh process state this holder sets up, and it is destroyed before that state is put back.
    xantest::ScopedGlobalState m_state{eceNone};
    U_BPtr<C_CmdArgs> m_args = cmdargstest::makeCmdArgs();
};

TEST_F(FilenameTest, SpellingsOfOneFileAreOneIdentity)
{
    std::string const absolute = cwd() + "/a.c";
    // The set must collapse all four spellings to one; a.c need not exist, only its directory
    // does.
    std::set<U_Filename> const files{fileOf("a.c"), fileOf("./a.c"), fileOf(absolute),
                                     fileOf("sub/../a.c")};
    EXPECT_EQ(files.size(), 1u);
    EXPECT_TRUE(fileOf("link/x.h") == fileOf("sub/x.h"));
    for (std::string const path : {"a.c", "./a.c", "sub/../a.c"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(display(true, path), absolute);
        EXPECT_EQ(display(false, path), path);
    }
}

TEST_F(FilenameTest, MissingDirectoriesKeepThePathAsGiven)
{
    // Since missing does not exist, neither name is resolved, so the two spellings stay distinct
    // and expansion has nothing to show but the name.
    EXPECT_FALSE(fileOf("missing/a.c") == fileOf("./missing/a.c"));
    EXPECT_EQ(display(true, "missing/a.c"), "missing/a.c");
}

TEST_F(FilenameTest, EmptyPathIsTheWorkingDirectory)
{
    EXPECT_EQ(display(true, ""), cwd());
    EXPECT_EQ(display(false, ""), "");
}

TEST_F(FilenameTest, CreatingTwiceGivesTheSameHandles)
{
    KX_Filename const first = fileOf("sub/b.c");
    KX_Filename const second = fileOf("sub/b.c");
    // Equal handles, not just equal text, are expected for both the real path and the normalised
    // name.
    EXPECT_EQ(first.getRealPath().getHandle(), second.getRealPath().getHandle());
    EXPECT_EQ(first.getNormalisedName().getHandle(), second.getNormalisedName().getHandle());
}

// A name resolved ahead is the same identity as one resolved at once; the real path given is
// taken as it is, without asking the file system again.
TEST_F(FilenameTest, NamesResolvedAheadAreTheSameHandles)
{
    KX_Filename const resolved = fileOf("link/d.c");
    KX_Filename const ahead =
        KX_Filename::create(KX_String(std::string("link/d.c")), KX_String(cwd() + "/sub/d.c"));
    EXPECT_EQ(ahead.getRealPath().getHandle(), resolved.getRealPath().getHandle());
    EXPECT_EQ(ahead.getNormalisedName().getHandle(), resolved.getNormalisedName().getHandle());
    // The expectations show that the given real path under a nonexistent /elsewhere is kept as it
    // is.
    KX_Filename const taken = KX_Filename::create(KX_String(std::string("e.c")),
                                                  KX_String(std::string("/elsewhere/e.c")));
    EXPECT_EQ(taken.getRealPath().str(), "/elsewhere/e.c");
    EXPECT_EQ(taken.getNormalisedName().str(), "e.c");
}

TEST_F(FilenameTest, GlobalFormReadsTheGlobalCommandLine)
{
    C_getArgExpandFilenames(m_args->getOptions()) = false;
    xantest::ScopedGlobalState::install(*m_args);
    EXPECT_EQ(KX_getFilenameDisplayPath(fileOf("./c.c")).get(eceEUC), "./c.c");
}

}  // namespace
