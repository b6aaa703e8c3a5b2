/*
 * Checks the tables that countMessage fills in MessageCount, ErrorLevelTotals and the
 * CodingStandard model. Also checks FileList's line counting, its sorting of sources with headers
 * and the cross-module name, and its suppressed-file lookup. All of these are static and shared by
 * the test run, so the tests use names and numbers of their own. The suppressed-file test puts
 * back the set it replaces.
 */
#include "reports/standard/CodingStandard.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/FileList.h"
#include "reports/standard/MessageCount.h"

#include "reports/writer/WriterFixture.h"
#include "support/TestFiles.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(MessageCounting, CountsAGroupWithoutLevelUnderNinetyNineButNineInTheLevelTables)
{
    writertest::installProduct("brixpp");
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    static char const file[] = "/count/a.c";
    MessageCount::countMessage(file, 800001, 99, 12);
    MessageCount::countMessage(file, 800001, 99, 12);
    MessageCount::countMessage(file, 800002, -3, 14);
    EXPECT_EQ(MessageCount::getFileToLevNum()[file][99], 2u);
    EXPECT_EQ(MessageCount::getFileToLevNum()[file][static_cast<unsigned>(-3)], 1u);
    EXPECT_EQ(MessageCount::getFileLineTotal()[file][12], 2u);
    EXPECT_EQ(MessageCount::getFileMess()[file], 3u);
    // The unknown numbers fall in the message table's group of unknown messages.
    EXPECT_EQ(MessageCount::getGroupTotal()[99]["fatal"], 2);
    // The key is the level in parentheses, a space, then the group name.
    EXPECT_EQ(MessageCount::getGrpToFileNum()["(99) fatal"][file], 2u);
    EXPECT_EQ(MessageCount::getMessViol()[800001][file], 2u);
    EXPECT_EQ(MessageCount::getMessTot()[800002], 1);
    // Filed once with the coding-standard groups, as met and on.
    EXPECT_EQ(CodingStandard::getCodeStd()[99]["fatal"].first, std::vector<int>{800001});
    // Level 99 is 9 in the per-level tables; a negative level has no slot there.
    EXPECT_EQ(ErrorLevelTotals::errlevs[9]["/count/a.c"], 2);
    EXPECT_EQ(ErrorLevelTotals::errlines["/count/a.c"][9], (std::vector<int>{12, 12}));
    EXPECT_EQ(ErrorLevelTotals::errlines["/count/a.c"].count(-3), 0u);
}

TEST(FileLists, CountsLineFeedsOfRegularFilesOnly)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("two"), "a\nb\n");
    xantest::writeFile(dir.file("open"), "a\nb");
    xantest::writeFile(dir.file("empty"), "");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Line feeds are counted, not lines: "a\nb" has one and an empty file none. A missing file, a
    // fifo and a directory all answer -1.
    EXPECT_EQ(FileList::countLines(dir.file("two")), 2);
    EXPECT_EQ(FileList::countLines(dir.file("open")), 1);
    EXPECT_EQ(FileList::countLines(dir.file("empty")), 0);
    EXPECT_EQ(FileList::countLines(dir.file("missing")), -1);
    EXPECT_EQ(FileList::countLines(dir.file("fifo")), -1);
    EXPECT_EQ(FileList::countLines(dir.path()), -1);
}

TEST(FileLists, AHeaderThatFailsPartWayEndsTheRunWithTheCause)
{
    xantest::expectReadFailure([] { FileList::countLines(xantest::unreadableFile); });
}

TEST(FileLists, SortsTheSourcesWithTheirHeadersAndPutsTheCrossModuleFileLast)
{
    writertest::installProduct("brixpp");
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    xantest::TempDir dir;
    std::string const p = dir.path();
    xantest::writeFile(p + "/a/x.h", "1\n2\n3\n");
    static std::string const names[] = {p + "/b.c", p + "/a.c", p + "/a/x.h", p + "/a.c2",
                                        p + "/0proj"};
    // The lists hold these pointers, so the strings are static and outlive the test.
    FileList::getSrcFiles() = {names[0].c_str(), names[1].c_str(), names[3].c_str()};
    FileList::completeLists({names[2].c_str(), names[1].c_str()}, names[4].c_str());
    std::vector<std::string> order;
    for (char const* name : FileList::getSrcFiles())
        order.push_back(name);
    // Sorted by bytes, /a.c2 precedes /a/x.h because '.' (0x2E) is below '/' (0x2F). a.c, given as
    // both source and header, appears twice. The cross-module name comes last even though /0proj
    // would sort first.
    EXPECT_EQ(order, (std::vector<std::string>{p + "/a.c", p + "/a.c", p + "/a.c2", p + "/a/x.h",
                                               p + "/b.c", p + "/0proj"}));
    EXPECT_EQ(FileList::getNumHeaderLines(names[2].c_str()), 3);
    // An analysed source also included counts as a header; one that cannot be opened has no
    // entry and answers 1.
    EXPECT_EQ(FileList::getNumHeaderLines(names[1].c_str()), 1);
    EXPECT_EQ(FileList::getNumHeaderLines(names[0].c_str()), 1);
    // Only x.h exists on disk, so its 3 lines make the whole total.
    EXPECT_EQ(FileList::getTotalHeaderLines(), 3u);
    EXPECT_FALSE(FileList::isSuppressedFile(names[2].c_str()));
}

TEST(FileLists, AnswersForEachOfManyFilesWhetherItIsSuppressed)
{
    // Every table asks about every file, and each answer once searched the suppressed list.
    int const files = 300000;
    std::vector<std::string> names;
    names.reserve(files);
    for (int i = 0; i < files; ++i)
        names.push_back("/sys/h" + std::to_string(i) + ".h");
    // The set is shared, so it is saved here and restored before wrong is checked.
    auto const saved = FileList::getSuppFiles();
    FileList::getSuppFiles().clear();
    // Every third name is suppressed, so name i must answer true exactly when i % 3 is 0. The loop
    // below adds 1 for each answer that differs.
    for (int i = 0; i < files; i += 3)
        FileList::getSuppFiles().insert(names[static_cast<std::size_t>(i)].c_str());
    int wrong = 0;
    for (int i = 0; i < files; ++i)
        wrong +=
            FileList::isSuppressedFile(names[static_cast<std::size_t>(i)].c_str()) != (i % 3 == 0);
    // Names are compared by identity: the same text elsewhere is another file.
    std::string const copy = names[0];
    EXPECT_FALSE(FileList::isSuppressedFile(copy.c_str()));
    FileList::getSuppFiles() = saved;
    EXPECT_EQ(wrong, 0);
}
