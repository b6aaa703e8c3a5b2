#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "frame/C_ArgsSource.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_CmdArgStreamBuffer.h"
#include "support/Numbered.h"

using namespace cmdargstest;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

using Words = std::vector<std::string>;

std::string unableToOpen(std::string const& name)
{
    return "\nERROR: Unable to open " + name + "\n\n";
}

class ViaFileChainTest : public testing::Test {
protected:
    ViaFileChainTest() { xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n"); }

    // Reads every option source of a command line of the words; returns the words that were
    // no options and keeps what went to standard error.
    Words read(Words const& words)
    {
        U_BPtr<C_CmdArgs> const args = makeCmdArgs(words);
        CollectingHandler orphan;
        CaptureStderr();
        args->process(orphan);
        errors = GetCapturedStderr();
        return orphan.words;
    }

    std::string file(std::string const& name) const { return environment.work.file(name); }

    ProductEnvironment environment;
    std::string errors;
};

// Each naming of a file that is being read is reported once and reading goes on; a file that
// named itself twice was opened again at every level, some 2^64 times.
TEST_F(ViaFileChainTest, FileNamingItselfIsReportedAtOnceForEachNaming)
{
    xantest::writeFile(file("v"), "-viav\n-viav\n");
    xantest::writeFile(file("l"), "l.c\n-listl\n-list\nl\n");
    struct Case {
        Words words;
        Words files;
        std::string errors;
    } const cases[] = {
        {{"-viav", "after.c"}, {"after.c"}, unableToOpen("v") + unableToOpen("v")},
        {{"-via", "v", "-viav"},
         {},
         unableToOpen("v") + unableToOpen("v") + unableToOpen("v") + unableToOpen("v")},
        {{"-listl", "after.c"}, {"l.c", "after.c"}, unableToOpen("l") + unableToOpen("l")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.words.front());
        EXPECT_EQ(read(c.words), c.files);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(ViaFileChainTest, FileReachedAgainThroughAnotherIsReported)
{
    xantest::writeFile(file("a"), "a1 -via b a2\n");
    xantest::writeFile(file("b"), "b1 -via a b2\n");
    EXPECT_EQ(read({"-via", "a", "end"}), (Words{"a1", "b1", "b2", "a2", "end"}));
    EXPECT_EQ(errors, unableToOpen("a"));
}

// The file, not its name, is what is being read.
TEST_F(ViaFileChainTest, OtherSpellingsAndLinksNameTheSameFile)
{
    xantest::writeFile(file("sub/v"), "x -via ./sub/v -via link\n");
    std::filesystem::create_symlink(file("sub/v"), file("link"));
    EXPECT_EQ(read({"-via", "sub/v", "end"}), (Words{"x", "end"}));
    EXPECT_EQ(errors, unableToOpen("./sub/v") + unableToOpen("link"));
}

// Only the files being read are refused: one that has ended may be named again, also from
// inside another.
TEST_F(ViaFileChainTest, FileThatHasEndedIsReadAgain)
{
    xantest::writeFile(file("w"), "w.c\n");
    xantest::writeFile(file("outer"), "-via w\n-via w\n");
    EXPECT_EQ(read({"-via", "w", "-listw", "-via", "outer"}), (Words{"w.c", "w.c", "w.c", "w.c"}));
    EXPECT_EQ(errors, "");
}

TEST_F(ViaFileChainTest, DistinctFilesNestUpTo64Deep)
{
    std::size_t const depth = C_CmdArgStreamBuffer::maxViaDepth;
    for (std::size_t i = 1; i <= depth + 1; ++i)
        xantest::writeFile(
            file(xantest::numbered("f", i)),
            xantest::numbered("in", i).append(xantest::numbered(" -via f", i + 1)).append("\n"));
    Words files;
    for (std::size_t i = 1; i <= depth; ++i)
        files.push_back(xantest::numbered("in", i));
    files.push_back("end");
    EXPECT_EQ(read({"-via", "f1", "end"}), files);
    EXPECT_EQ(errors, unableToOpen(xantest::numbered("f", depth + 1)));
}

// A file that exists but gives no open file passed for an empty one. In a run that happens when
// no descriptor is left or no translated copy can be made; a directory, which the option itself
// refuses before, gives the same here without exhausting the process's descriptors, which the
// sanitizers need for their own checks.
TEST_F(ViaFileChainTest, ViaFileThatCannotBeOpenedIsRefusedWithItsName)
{
    std::filesystem::create_directory(file("dir"));
    C_CmdArgParser parser(true);
    C_CmdArgStreamBuffer buffer(&parser, eceNone, KX_String());
    try {
        buffer.openViaFile(file("dir"));
        FAIL() << "no exception";
    } catch (C_InvalidViaException const& error) {
        EXPECT_EQ(error.what(), unableToOpen(file("dir")));
    }
    U_String word;
    EXPECT_FALSE(parser.getWord(word));
}

}  // namespace
