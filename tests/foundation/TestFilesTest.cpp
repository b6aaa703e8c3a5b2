/*
 * Checks the scratch-directory helper in two ways. A TempDir made after TMPDIR changes still lands
 * in the same parent as one made before. A TempDir's removal also gets through contents that its
 * owner cannot read.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using xantest::ScopedEnv;
using xantest::TempDir;

TEST(TestFilesTest, ScratchDirectoriesDoNotFollowALaterTmpdir)
{
    TempDir const first;
    std::filesystem::path const base = std::filesystem::path(first.path()).parent_path();
    TempDir const elsewhere;
    // Three TMPDIR values are tried: an existing directory, a path that does not exist, and the
    // empty string. None of them may move the scratch parent, and files written under the scratch
    // must still read back.
    for (std::string const& value : {elsewhere.path(), elsewhere.file("missing"), std::string()}) {
        SCOPED_TRACE(value);
        ScopedEnv const variable("TMPDIR", value);
        TempDir const scratch;
        EXPECT_EQ(std::filesystem::path(scratch.path()).parent_path(), base);
        EXPECT_TRUE(xantest::writeFile(scratch.file("a/b"), "x"));
        EXPECT_EQ(xantest::readFile(scratch.file("a/b")), "x");
    }
}

TEST(TestFilesTest, ScratchDirectoryIsRemovedWithUnreadableContents)
{
    std::string path;
    {
        TempDir const scratch;
        path = scratch.path();
        xantest::writeFile(scratch.file("locked/f"), "x");
        // With every permission taken off, the directory can no longer be listed, yet leaving the
        // block must still remove it and the file inside it.
        std::filesystem::permissions(scratch.file("locked"), std::filesystem::perms::none);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
