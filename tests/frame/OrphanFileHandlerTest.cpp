/*
 * Checks C_OrphanFileHandler, which receives the non-option words of a command line through
 * readWords and keeps each one as a file paired with an output directory. The directory comes from
 * the latest -op, else the product's output-path variable, else the working directory. Iteration
 * yields the file and directory pairs in first-seen order. Duplicates are judged by the resolved
 * file, so different spellings of one file give a single entry. The handler can be moved but not
 * copied, and every collected word also becomes a main source file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "CmdArgsFixture.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_OrphanFileHandler.h"
#include "frame/KX_Filename.h"

using namespace cmdargstest;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// std::filesystem::canonical resolves symbolic links and throws if the path does not exist, so
// only existing directories are passed here.
std::string real(std::string const& path)
{
    return std::filesystem::canonical(path).string();
}

// Each collected file (its path as first named) with its output directory, in order.
Entries entriesOf(C_OrphanFileHandler const& handler)
{
    Entries entries;
    for (auto const& [file, directory] : handler) {
        // The name comes back as first written: "src/a.c" stays relative in the resolved-file
        // test.
        entries.emplace_back(file.getNormalisedName().str(), directory.get(eceEUC));
    }
    return entries;
}

}  // namespace

TEST(OrphanFileHandler, StartsEmpty)
{
    C_OrphanFileHandler const handler;
    EXPECT_TRUE(handler.empty());
    EXPECT_EQ(handler.size(), 0);
    EXPECT_TRUE(handler.begin() == handler.end());
}

TEST(OrphanFileHandler, KeepsFirstMentionAndItsDirectory)
{
    ProductEnvironment environment;
    std::filesystem::create_directory("d1");
    std::filesystem::create_directory("d2");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    C_OrphanFileHandler handler;
    // f1.c comes again under d2 but keeps its first directory, d1, so only b.c is listed under d2.
    readWords(*args, {"-op", "d1", "f1.c", "f2.c", "-op", "d2", "f1.c", "b.c"}, handler);
    std::string const d1 = real("d1");
    std::string const d2 = real("d2");
    EXPECT_EQ(entriesOf(handler), (Entries{{"f1.c", d1}, {"f2.c", d1}, {"b.c", d2}}));
    EXPECT_EQ(handler.size(), 3);
    EXPECT_FALSE(handler.empty());
}

// An empty word (an empty argument, the end of one that ends in a line feed) names no file: the
// empty name would be the working directory.
TEST(OrphanFileHandler, PassesOverAnEmptyWord)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    C_OrphanFileHandler handler;
    readWords(*args, {"", "f1.c", ""}, handler);
    EXPECT_EQ(entriesOf(handler), (Entries{{"f1.c", real(".")}}));
    // The empty name is not a main source file either.
    EXPECT_FALSE(C_isMainSourceFile(*args, KX_Filename::create(KX_String::create(""))));
}

// Copying is compiled out; the test below relies on move construction and move assignment instead.
static_assert(!std::is_copy_constructible_v<C_OrphanFileHandler>);
static_assert(!std::is_copy_assignable_v<C_OrphanFileHandler>);

TEST(OrphanFileHandler, MovedHandlerKeepsItsFilesInOrder)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    std::string const here = real(".");
    C_OrphanFileHandler moved;
    {
        C_OrphanFileHandler handler;
        readWords(*args, {"b.c", "a.c"}, handler);
        // The move happens before the inner handler is destroyed, and the moved-to object keeps
        // the order.
        moved = std::move(handler);
    }
    EXPECT_EQ(entriesOf(moved), (Entries{{"b.c", here}, {"a.c", here}}));
    C_OrphanFileHandler const constructed(std::move(moved));
    EXPECT_EQ(entriesOf(constructed), (Entries{{"b.c", here}, {"a.c", here}}));
}

TEST(OrphanFileHandler, WithoutOutputPathUsesTheVariableElseHere)
{
    ProductEnvironment environment;
    std::string const here = real(".");
    {
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        C_OrphanFileHandler handler;
        readWords(*args, {"a.c"}, handler);
        EXPECT_EQ(entriesOf(handler), (Entries{{"a.c", here}}));
    }
    {
        std::filesystem::create_directory("out");
        xantest::ScopedEnv outPath("BRIXPPOUTPATH", "out");
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        C_OrphanFileHandler handler;
        readWords(*args, {"a.c"}, handler);
        EXPECT_EQ(entriesOf(handler), (Entries{{"a.c", real("out")}}));
    }
    {
        // A directory that does not exist is kept as computed; the reading reports it later.
        xantest::ScopedEnv outPath("BRIXPPOUTPATH", "missing/out");
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        C_OrphanFileHandler handler;
        readWords(*args, {"a.c"}, handler);
        // A missing directory cannot be canonicalised, so the text of the variable is kept
        // unchanged.
        EXPECT_EQ(entriesOf(handler), (Entries{{"a.c", "missing/out"}}));
    }
}

TEST(OrphanFileHandler, OneEntryPerResolvedFile)
{
    ProductEnvironment environment;
    std::filesystem::create_directory("src");
    xantest::writeFile("src/a.c", "");
    std::filesystem::create_directory_symlink("src", "link");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    C_OrphanFileHandler handler;
    std::string const absolute = real("src") + "/a.c";
    // Three spellings of one file: relative, absolute, and through a directory symlink.
    readWords(*args, {"src/a.c", absolute, "link/a.c"}, handler);
    EXPECT_EQ(handler.size(), 1);
    EXPECT_EQ(entriesOf(handler).at(0).first, "src/a.c");
}

TEST(OrphanFileHandler, EveryWordBecomesAMainSourceFile)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    // Clears the cache first, so files added by earlier tests do not decide the answers.
    C_clearMainSourceFileCache();
    C_OrphanFileHandler handler;
    readWords(*args, {"x.c"}, handler);
    EXPECT_TRUE(C_isMainSourceFile(*args, KX_Filename::create(KX_String::create("x.c"))));
    EXPECT_FALSE(C_isMainSourceFile(*args, KX_Filename::create(KX_String::create("y.c"))));
}
