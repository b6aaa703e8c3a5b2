/*
 * Tests reading message files and building the message text table. Each line gives a number, a
 * group and a text, and a first "@@" starts the verbose part. "#define group level description"
 * and "#levelname" directives fill global group and level tables. These tables persist across
 * reads, and levels are looked up when they are asked for, so later definitions change entries
 * read earlier. The table is built from a main file and an optional user file and is kept per
 * value of the severe flag. That flag decides which entry survives when a number appears twice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

#include "DiagnosticsTestSupport.h"
#include "M_MessageFile.h"
#include "M_MessageTextTable.h"

using namespace diagtest;

namespace {

struct Expected {
    int number;
    char const* text;
    char const* verbose;
    char const* group;
};

// severe picks the higher-level entry for a repeated number, and false picks the lower-level one.
M_MessageEntries read(std::string const& content, bool severe = false)
{
    std::istringstream in(content);
    M_MessageEntries entries;
    M_readMessageLines(in, entries, severe);
    return entries;
}

// Renders each entry as number|text|verbose|group on its own line, so that each expected result is
// one string.
std::string describe(M_MessageEntries const& entries)
{
    std::string text;
    for (auto const& [number, info] : entries)
        text += std::to_string(number) + "|" + info.m_text + "|" + info.m_verboseText + "|" +
                info.getGroup() + "\n";
    return text;
}

class MessageFile : public ::testing::Test {
protected:
    GlobalCommandLine global;
};

}  // namespace

TEST_F(MessageFile, EntriesAndContinuations)
{
    // Blanks after the group are dropped while trailing blanks stay. One backslash joins the next
    // line with no blank, and two backslashes start the verbose text there. A backslash at the end
    // of a comment swallows the following line. A number too large for int drops its line.
    struct Case {
        char const* name;
        char const* content;
        char const* entries;
    } const cases[] = {
        {"verbose split", "12 grp Text@@More\n", "12|Text|More|grp\n"},
        {"blanks stay with their part", "12 grp Text @@ More\n", "12|Text | More|grp\n"},
        {"first @@ splits", "12 grp a@@b@@c\n", "12|a|b@@c|grp\n"},
        {"trailing blanks kept", "12 grp  text  \n", "12|text  ||grp\n"},
        {"number only", "12\n", "12|||\n"},
        {"number and group", "-3\tgrp\n", "-3|||grp\n"},
        {"tab between words", "7\tg\tsome text\n", "7|some text||g\n"},
        {"vertical tab and form feed between words", "7\vg\fsome text\n", "7|some text||g\n"},
        {"EUC-JP bytes stay inside words", "7 g\xa4\xa0\xa1 \xa0text\n",
         "7|\xa0text||g\xa4\xa0\xa1\n"},
        {"leading blank before the number", " 5 grp text\n", "5|text||grp\n"},
        {"one backslash joins", "12 grp first part\\\nsecond part\n",
         "12|first partsecond part||grp\n"},
        {"joined line keeps its blanks", "12 grp a\\\n  b\n", "12|a  b||grp\n"},
        {"two backslashes start the verbose text", "12 grp text\\\\\nmore\n", "12|text|more|grp\n"},
        {"carriage returns", "1 g a\r\n2 g b\r\r\n", "1|a||g\n2|b||g\n"},
        {"backslash before carriage return", "1 g a\\\r\nb\r\n", "1|ab||g\n"},
        {"comment", "* note\n1 g a\n", "1|a||g\n"},
        {"comment swallows the next line", "* note\\\n1 g a\n2 g b\n", "2|b||g\n"},
        {"star after a blank is no comment", " * note\n", ""},
        {"last line without line feed", "1 g a\n2 g b", "1|a||g\n2|b||g\n"},
        {"continuation pending at the end", "1 g a\\", "1|a||g\n"},
        {"line without a number", "abc g text\n", ""},
        {"number beyond int", "99999999999 g text\n2147483647 g max\n", "2147483647|max||g\n"},
        {"empty file", "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(read(c.content)), c.entries);
    }
}

TEST_F(MessageFile, NulBytesStayInsideTexts)
{
    using namespace std::string_literals;
    // The std::string literal keeps the NUL bytes, which a plain C string would cut off.
    EXPECT_EQ(describe(read("1 g a\0b@@c\0d\n2 g x\n"s)), "1|a\0b|c\0d|g\n2|x||g\n"s);
}

TEST_F(MessageFile, BlankLinesNeverReuseANumber)
{
    // Blank lines and lines of only whitespace add no entry, and none of them repeats 5 for the
    // following line.
    EXPECT_EQ(describe(read("5 g kept\n\n   \n\t\r\n6 g next\n")), "5|kept||g\n6|next||g\n");
}

TEST_F(MessageFile, DirectivesFillTheGroupAndLevelTables)
{
    // A group without a description reports its own name as the description. An undefined group
    // counts as level 99. A #levelname without text gives an empty description.
    read("#define mfreq 3 Required rules\n#define mfadv 4\n#levelname 3 Serious\n#levelname 7\n");
    M_MessageEntries const entries = read("1 mfreq a\n2 mfadv b\n3 mfnone c\n");
    EXPECT_EQ(entries.at(1).getLevel(), 3);
    EXPECT_EQ(entries.at(1).getGroupDescription(), "Required rules");
    EXPECT_EQ(entries.at(2).getLevel(), 4);
    EXPECT_EQ(entries.at(2).getGroupDescription(), "mfadv");
    EXPECT_EQ(entries.at(3).getLevel(), 99);
    EXPECT_EQ(entries.at(3).getGroupDescription(), "mfnone");
    EXPECT_EQ(M_getLevelDescription(entries.at(1).m_group), "Serious");
    EXPECT_EQ(M_getLevelDescription(7), "");

    // Redefining mfreq changes entries that were already read, because level and description are
    // looked up on each call.
    read("#define mfreq 5 Other\n");
    EXPECT_EQ(entries.at(1).getLevel(), 5);
    EXPECT_EQ(entries.at(1).getGroupDescription(), "Other");
    read("#define mfreq 4\n");
    EXPECT_EQ(entries.at(1).getGroupDescription(), "mfreq");
}

TEST_F(MessageFile, LevelDescriptionOfAnUnknownLevelAddsAnEmptyRow)
{
    EXPECT_EQ(M_getLevelDescriptionInfo().count(-4711), 0u);
    // Looking up an unknown level inserts an empty row, so the lookup itself changes the table.
    EXPECT_EQ(M_getLevelDescription(-4711), "");
    EXPECT_EQ(M_getLevelDescriptionInfo().count(-4711), 1u);
}

TEST_F(MessageFile, GroupRowsSetOneFieldAtATime)
{
    M_GroupName const described = M_GroupName::getString("mfDescribed");
    // Setting the description leaves the level at 99, and setting the level afterwards keeps the
    // description.
    M_MessageTextInfo::setGroupDescription(described, "Described");
    M_MessageTextInfo const entry("t", "", described);
    EXPECT_EQ(entry.getLevel(), 99);
    EXPECT_EQ(entry.getGroupDescription(), "Described");
    M_MessageTextInfo::setGroupDef(described, 2);
    EXPECT_EQ(entry.getLevel(), 2);
    EXPECT_EQ(entry.getGroupDescription(), "Described");
    EXPECT_EQ(M_MessageTextInfo().getGroup(), "");
}

TEST_F(MessageFile, DirectiveWithoutALevelNumberDefinesNothing)
{
    // A level that is not a number defines neither the group nor a level, so mfbad stays at 99.
    read("#define mfbad x Text\n#levelname y Text\n");
    EXPECT_EQ(M_getLevelInfoNumber(M_GroupName::getString("mfbad")), 99);
}

TEST_F(MessageFile, UnknownDirectivesAreReported)
{
    ::testing::internal::CaptureStderr();
    // Directive names are case-sensitive. Each unknown directive gets one warning, and the entries
    // after it are still read.
    M_MessageEntries const entries = read("#Define mfcase 1 x\n#\n#pragma once\n1 g a\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning - Unknown directive '#Define'\n"
              "Warning - Unknown directive '#'\n"
              "Warning - Unknown directive '#pragma'\n");
    EXPECT_EQ(M_getLevelInfoNumber(M_GroupName::getString("mfcase")), 99);
    EXPECT_EQ(entries.size(), 1u);
}

TEST_F(MessageFile, RepeatedNumbersKeepTheLowerLevelOrTheHigherWhenSevere)
{
    // Levels are looked up while lines are read. A group defined only further down counts as 99
    // for the lines above it.
    read("#define rnA 3 A\n#define rnB 5 B\n");
    struct Case {
        char const* name;
        char const* content;
        char const* normal;
        char const* severe;
    } const cases[] = {
        {"lower then higher", "7 rnA X\n7 rnB Y\n", "X", "Y"},
        {"higher then lower", "7 rnB Y\n7 rnA X\n", "X", "Y"},
        {"equal levels keep the first", "7 rnA X\n7 rnA Y\n", "X", "X"},
        {"undefined group counts 99", "7 rnUndefined X\n7 rnA Y\n", "Y", "X"},
        {"later define decides nothing earlier", "7 rnLate X\n7 rnA Y\n#define rnLate 1\n", "Y",
         "X"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // rnLate is erased before every read, because a #define from the previous read would
        // otherwise already apply to the first line.
        M_getLevelInfo().erase(M_GroupName::getString("rnLate"));
        EXPECT_EQ(read(c.content, false).at(7).m_text, c.normal);
        M_getLevelInfo().erase(M_GroupName::getString("rnLate"));
        EXPECT_EQ(read(c.content, true).at(7).m_text, c.severe);
    }
}

namespace {

// The user name "mine" selects brixpp.usr.mine beside brixpp.msg.
class MessageTable : public ::testing::Test {
protected:
    MessageTable() { xantest::ScopedGlobalState::setLocalEncoding(eceNone); }

    void writeMain(std::string const& content)
    {
        xantest::writeFile(global.bin.file("brixpp.msg"), content);
    }

    GlobalCommandLine global{{"-usrfile", "mine"}};
};

}  // namespace

TEST_F(MessageTable, UserFileReplacesMainEntriesWhateverTheLevels)
{
    // A user entry replaces the main entry for its number whatever the two levels are. Within the
    // main file, the duplicated 11 keeps the lower level. The largest number counts entries from
    // both files.
    writeMain(
        "#define mtLow 1\n#define mtHigh 9\n10 mtLow main ten\n11 mtLow main eleven\n11 mtHigh "
        "again\n");
    xantest::writeFile(global.bin.file("brixpp.usr.mine"),
                       "10 mtHigh user ten\n12 mtLow user twelve\n");
    M_updateMessageTextTable(false);
    EXPECT_TRUE(M_usingUserMessageFile());
    EXPECT_EQ(M_getMainMessageFileName().get(), global.bin.file("brixpp.msg"));
    EXPECT_EQ(M_getUserMessageFileName().get(), global.bin.file("brixpp.usr.mine"));
    EXPECT_EQ(M_getMessageTextInfo(10).m_text, "user ten");
    EXPECT_EQ(M_getMessageTextInfo(11).m_text, "main eleven");
    EXPECT_EQ(M_getMessageTextInfo(12).m_text, "user twelve");
    EXPECT_EQ(M_getMaxMessageNumber(), 12);
}

TEST_F(MessageTable, MissingUserFileIsReportedAndSkipped)
{
    // A missing user file gives one warning, and the main file is still read.
    writeMain("10 g main ten\n");
    ::testing::internal::CaptureStderr();
    M_updateMessageTextTable(false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning - Can't open user defined message file " +
                  global.bin.file("brixpp.usr.mine") + "\n");
    EXPECT_FALSE(M_usingUserMessageFile());
    EXPECT_EQ(M_getMessageTextInfo(10).m_text, "main ten");
}

// For these files there is no warning, the user file still counts as used, and the table stays
// empty.
TEST_F(MessageTable, MessageFilesThatAreNoRegularFilesGiveNoEntries)
{
    // A pipe used to hold the run for ever and /dev/zero to fill the memory.
    struct Case {
        char const* what;
        void (*make)(std::string const& path);
    } const cases[] = {
        {"directory", [](std::string const& path) { std::filesystem::create_directory(path); }},
        {"pipe", [](std::string const& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"endless device",
         [](std::string const& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(global.bin.file("brixpp.msg"));
        std::filesystem::remove_all(global.bin.file("brixpp.usr.mine"));
        c.make(global.bin.file("brixpp.msg"));
        c.make(global.bin.file("brixpp.usr.mine"));
        ::testing::internal::CaptureStderr();
        M_updateMessageTextTable(false);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(M_usingUserMessageFile());
        EXPECT_EQ(M_getMaxMessageNumber(), 0);
    }
}

TEST_F(MessageTable, UnknownNumbersGetOneFallbackEntry)
{
    ::testing::internal::CaptureStderr();
    M_updateMessageTextTable(false);
    ::testing::internal::GetCapturedStderr();
    // Every unknown number shares one fallback entry in the group "fatal", which sits at level 99
    // until fatal is defined.
    M_MessageTextInfo const& first = M_getMessageTextInfo(4242);
    EXPECT_EQ(first.m_text, "Unknown error");
    EXPECT_EQ(first.m_verboseText, "");
    EXPECT_EQ(first.getGroup(), "fatal");
    EXPECT_EQ(first.getLevel(), 99);
    EXPECT_EQ(&M_getMessageTextInfo(4243), &first);
    EXPECT_EQ(M_getMaxMessageNumber(), 0);
}

TEST_F(MessageTable, TableIsRebuiltForTheOtherSevereValue)
{
    writeMain("#define mtSevA 3\n#define mtSevB 5\n7 mtSevA X\n7 mtSevB Y\n");
    ::testing::internal::CaptureStderr();
    // Asking for the other severe value rebuilds the table from the file. Asking again for the
    // current value does not read the file, so the severe table keeps Y after the file changes.
    M_updateMessageTextTable(false);
    EXPECT_EQ(M_getMessageTextTable(false).at(7).m_text, "X");
    EXPECT_EQ(M_getMessageTextTable(true).at(7).m_text, "Y");
    writeMain("7 mtSevA Z\n");
    EXPECT_EQ(M_getMessageTextTable(true).at(7).m_text, "Y");
    EXPECT_EQ(M_getMessageTextTable(false).at(7).m_text, "Z");
    ::testing::internal::GetCapturedStderr();
}

TEST_F(MessageTable, FallbackLevelFollowsADefinitionOfItsGroup)
{
    // The fallback's group is looked up like any other, so defining fatal gives it level 1 and its
    // description. Erasing the row returns it to 99.
    writeMain("#define fatal 1 Fatal errors\n");
    ::testing::internal::CaptureStderr();
    M_updateMessageTextTable(false);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(M_getMessageTextInfo(4242).getLevel(), 1);
    EXPECT_EQ(M_getMessageTextInfo(4242).getGroupDescription(), "Fatal errors");
    M_getLevelInfo().erase(M_GroupName::getString("fatal"));
    EXPECT_EQ(M_getMessageTextInfo(4242).getLevel(), 99);
}

TEST_F(MessageTable, UpdateWithAUserFileNameReadsThatFile)
{
    writeMain("10 g main ten\n");
    xantest::writeFile(global.bin.file("brixpp.usr.other"), "10 g other ten\n");
    // The user name and directory given here select brixpp.usr.other in that directory. The table
    // with no argument is the non-severe one.
    M_updateMessageTextTable(KX_String::create(U_String("other")),
                             KX_String::create(global.bin.path()), false);
    EXPECT_TRUE(M_usingUserMessageFile());
    EXPECT_EQ(M_getMessageTextInfo(10).m_text, "other ten");
    EXPECT_EQ(&M_getMessageTextTable(false), &M_getMessageTextTable());
}

TEST_F(MessageTable, UpdateClearsTheGroupTable)
{
    // A rebuild empties the group table, so a group defined only in the old file is back at 99.
    writeMain("#define mtCleared 2\n");
    M_updateMessageTextTable(false);
    EXPECT_EQ(M_getLevelInfoNumber(M_GroupName::getString("mtCleared")), 2);
    writeMain("");
    ::testing::internal::CaptureStderr();
    M_updateMessageTextTable(false);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(M_getLevelInfoNumber(M_GroupName::getString("mtCleared")), 99);
}

TEST_F(MessageFile, AnyContentReadsWithoutFailing)
{
    // Random contents built from the file syntax's own characters must read without failing. No
    // text may keep a line feed, whatever continuations or carriage returns come before it.
    std::string const alphabet = "0123456789-+ \t\r\n\\@*#definelvamx";
    unsigned int seed = 4711;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 2000; ++round) {
        std::string content;
        for (unsigned int length = next() % 80; length > 0; --length)
            content += alphabet[next() % alphabet.size()];
        for (auto const& [number, info] : read(content, next() % 2 == 0))
            EXPECT_EQ(info.m_text.find('\n'), std::string::npos) << number;
    }
    ::testing::internal::GetCapturedStderr();
}
