/*
 * Checks readConfiguration, which reads a product's .cfg file from the bin directory into
 * process-wide configuration variables section by section, reports problems on standard output or
 * standard error, and returns a translator left at the words after the #options header.
 * ConfigSnapshot saves every variable listed in C_ConfigVariables.def when a test starts and
 * restores them when it ends. The fixture writes the file into a temporary bin directory and
 * captures both streams around each read. Which sections are understood depends on the table
 * passed for the product.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "frame/C_ReadConfiguration.h"
#include "support/TestFiles.h"
#include "support/UnreadableFile.h"

namespace {

// The variables are process-wide: every test gives them back as it found them.
class ConfigSnapshot {
public:
    ConfigSnapshot()
    {
// The .def file is expanded with these macros once per variable, so saving, restoring and the
// members below always cover the same list.
#define CFG_TEXT(name, initial) m_##name = name;
#define CFG_NUMBER(name, initial) m_##name = name;
// A list is copied whole, including its null end slot.
#define CFG_TEXT_LIST(name, capacity) std::copy(std::begin(name), std::end(name), m_##name);
#include "frame/C_ConfigVariables.def"
    }
    ~ConfigSnapshot()
    {
#define CFG_TEXT(name, initial) name = m_##name;
#define CFG_NUMBER(name, initial) name = m_##name;
#define CFG_TEXT_LIST(name, capacity) std::copy(std::begin(m_##name), std::end(m_##name), name);
#include "frame/C_ConfigVariables.def"
    }

private:
#define CFG_TEXT(name, initial) char* m_##name;
#define CFG_NUMBER(name, initial) int m_##name;
// One slot more than the capacity holds the null that ends a full list.
#define CFG_TEXT_LIST(name, capacity) char* m_##name[capacity + 1];
#include "frame/C_ConfigVariables.def"
};

// What one read produced: whether a translator came back, and the captured text of each stream.
struct Outputs {
    bool opened;
    std::string out;
    std::string err;
};

class ConfigurationFileTest : public ::testing::Test {
protected:
    // Writes the content as <name>.cfg in the bin directory, then reads it.
    Outputs read(std::string const& content, sCfgDef* table = brixppConfig,
                 char const* name = "brixpp")
    {
        xantest::writeFile(m_bin.file(std::string(name) + ".cfg"), content);
        return readExisting(table, name);
    }

    Outputs readExisting(sCfgDef* table = brixppConfig, char const* name = "brixpp")
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        U_XPtr<InputFileTranslator> const result = readConfiguration(
            eceNone, KX_String(m_bin.path()), m_bin.path().c_str(), name, table, true);
        std::string const out = testing::internal::GetCapturedStdout();
        // opened is whether readConfiguration returned a translator.
        return {result.isSet(), out, testing::internal::GetCapturedStderr()};
    }

    ConfigSnapshot m_snapshot;
    xantest::TempDir m_bin;
    // The value that $XAN_CFG_V and ${XAN_CFG_V} expand to in the file contents.
    xantest::ScopedEnv m_variable{"XAN_CFG_V", std::string("val")};
};

TEST_F(ConfigurationFileTest, FillsTheVariablesOfEachSection)
{
    // Preset so the non-numeric 'abc' in #paths can be seen to leave it alone.
    highPaths = 11;
    // Text before the first header and lines starting with '*' are skipped; sections fill their
    // variables in order, one line each.
    Outputs const outputs = read(
        "* comment\n"
        "ignored before any header\n"
        "#help\n"
        "line one\n"
        "  second with blanks  \n"
        "#HELPextra more\n"
        "first again\n"
        "#messages\n"
        "<< ERR >>\n"
        "$XAN_CFG_V\\tw\n"
        "fmt\\\n"
        "continued\n"
        "#internal\n"
        " -17xyz\n"
        "#levels\n"
        "L0\n"
        "\n"
        "#paths\n"
        "abc\n"
        "2000\n"
        "* comment \\\n"
        "hidden\n"
        "#unknownsec\n"
        "ignored\n"
        "#\n"
        "also ignored\n"
        "#general\n1\n2\n3\n4\n5\n6\n7\n"
        "#options\n"
        "-tabstop 4\n");
    EXPECT_TRUE(outputs.opened);
    // The second help header, matched regardless of case and with text after the name, starts the
    // list again, so 'first again' overwrites 'line one'; blanks inside a line are kept.
    EXPECT_STREQ(cfgHelp[0], "first again");
    EXPECT_STREQ(cfgHelp[1], "  second with blanks  ");
    EXPECT_EQ(cfgHelp[2], nullptr);
    // The #messages lines fill the error, warning and format texts in order; $XAN_CFG_V expands to
    // val, the escape \t becomes a tab, and a trailing backslash joins the next line on.
    EXPECT_STREQ(cfgErrorText, "<< ERR >>");
    EXPECT_STREQ(cfgWarningText, "val\tw");
    EXPECT_STREQ(cfgMsgFormat, "fmtcontinued");
    // ' -17xyz' reads as -17: leading blanks and trailing characters are ignored.
    EXPECT_EQ(scopeHashSize, -17);
    EXPECT_STREQ(cfgLevelText[0], "L0");
    // An empty line is a value of its own.
    EXPECT_STREQ(cfgLevelText[1], "");
    // 'abc' uses highPaths' line without changing it, so 2000 goes to veryHighPaths; the comment
    // ending in a backslash also swallows 'hidden'.
    EXPECT_EQ(highPaths, 11);
    EXPECT_EQ(veryHighPaths, 2000);
    EXPECT_EQ(triggerLines, 1);
    EXPECT_EQ(maxOverscoping, 5);
    EXPECT_EQ(outputs.out,
              "\nERROR: Unknown section #unknownsec\n"
              "\nERROR: Unknown section #\n"
              "\nERROR: Unexpected configuration data: 6\n\n"
              "\nERROR: Unexpected configuration data: 7\n\n");
    EXPECT_EQ(outputs.err, "");
}

TEST_F(ConfigurationFileTest, ReportsAMissingFile)
{
    Outputs const outputs = readExisting();
    EXPECT_FALSE(outputs.opened);
    EXPECT_EQ(outputs.out, "");
    // A missing file is reported on standard error, not standard output, and no translator comes
    // back.
    EXPECT_EQ(outputs.err,
              "\nERROR: Unable to open configuration file " + m_bin.path() + "/brixpp.cfg\n\n");
}

TEST_F(ConfigurationFileTest, ReportsAConfigurationFileThatIsNotARegularFile)
{
    // A directory used to read as an empty file, and a pipe held the run for ever.
    struct Case {
        char const* what;
        int (*make)(char const* path, mode_t mode);
    };
    // mkdir and mkfifo share the signature int(char const*, mode_t), so one table entry can make
    // either.
    Case const cases[] = {{"directory", ::mkdir}, {"pipe", ::mkfifo}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string const file = m_bin.file("brixpp.cfg");
        // Removes what the previous case made, so the next one can be created.
        std::remove(file.c_str());
        ASSERT_EQ(c.make(file.c_str(), 0700), 0);
        Outputs const outputs = readExisting();
        EXPECT_FALSE(outputs.opened);
        EXPECT_EQ(outputs.out, "");
        EXPECT_EQ(outputs.err, "\nERROR: Unable to open configuration file " + file + "\n\n");
    }
}

// Settings read up to a failure, and none after it, would pass for the product's configuration.
TEST_F(ConfigurationFileTest, AFileThatFailsPartWayEndsTheRunWithTheCause)
{
    std::string const link = m_bin.file("brixpp.cfg");
    // The link leads to a file that can be opened but fails when read.
    std::filesystem::create_symlink(xantest::unreadableFile, link);
    for (auto encoding : {eceNone, eceSJIS, eceUTF}) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        xantest::expectReadFailure(
            [&] {
                readConfiguration(encoding, KX_String(m_bin.path()), m_bin.path().c_str(), "brixpp",
                                  brixppConfig, true);
            },
            link);
    }
}

TEST_F(ConfigurationFileTest, ListsStopAtTheirCapacityAndStayNullTerminated)
{
    std::string content = "#help\n";
    for (int i = 0; i < 1025; ++i)
        content.append("h").append(std::to_string(i)).append("\n");
    Outputs const outputs = read(content);
    // With 1025 lines the 1024th, h1023, fills the last slot, slot 1024 stays null, and h1024 is
    // reported as unexpected data.
    EXPECT_STREQ(cfgHelp[1023], "h1023");
    EXPECT_EQ(cfgHelp[1024], nullptr);
    EXPECT_EQ(outputs.out, "\nERROR: Unexpected configuration data: h1024\n\n");
}

TEST_F(ConfigurationFileTest, EachProductReadsItsOwnSections)
{
    // The brix table reads #format into the printf and scanf specs, and the fourth and fifth
    // #cyclomatic numbers into minOutlier and maxOutlier.
    Outputs const brix = read("#format\n%d\n%s\n#cyclomatic\n1\n2\n3\n4\n5\n", brix1Config, "brix");
    EXPECT_STREQ(printfSpecs[0], "%d");
    EXPECT_STREQ(scanfSpecs[0], "%s");
    EXPECT_EQ(minOutlier, 4);
    EXPECT_EQ(maxOutlier, 5);
    EXPECT_EQ(brix.out, "");

    // The tove table has no #messages section, so it is reported while #help is still read.
    Outputs const tove = read("#messages\nx\n#help\nt\n", toveConfig, "tove");
    EXPECT_STREQ(cfgHelp[0], "t");
    EXPECT_EQ(tove.out, "\nERROR: Unknown section #messages\n");
}

TEST_F(ConfigurationFileTest, NumbersThatDoNotFitKeepTheirValue)
{
    scopeHashSize = 29;
    // Eleven digits do not fit in an int, and an empty line is no number, so both leave the value
    // as it was; -2147483648 fits and is taken.
    read("#internal\n99999999999\n");
    EXPECT_EQ(scopeHashSize, 29);
    read("#internal\n\n#levels\nL\n");
    EXPECT_EQ(scopeHashSize, 29);
    read("#internal\n-2147483648\n");
    EXPECT_EQ(scopeHashSize, -2147483648);
}

TEST_F(ConfigurationFileTest, LongValuesAreKeptWhole)
{
    std::string const longText(5000, 'x');
    std::string const longValue(20000, 'v');
    xantest::ScopedEnv const variable("XAN_CFG_LONG", longValue);
    // Neither a 5000-character line nor a 20000-character ${...} substitution is cut short.
    read("#messages\n" + longText + "\n${XAN_CFG_LONG}\n");
    EXPECT_EQ(std::string(cfgErrorText), longText);
    EXPECT_EQ(std::string(cfgWarningText), longValue);
}

TEST_F(ConfigurationFileTest, OptionWordsFollowTheOptionsHeader)
{
    struct Case {
        char const* name;
        std::string content;
        std::string rest;
    };
    // Any text after the #options name is dropped and the translator is left at the next line, so
    // later headers and '*' lines are returned unread; with no #options section nothing is left.
    Case const cases[] = {
        {"options last", "#help\nh\n#OPTIONSmore text\n-t4\n#help\n* x\n", "-t4\n#help\n* x\n"},
        {"options header at the end", "#options", ""},
        {"no options section", "#help\nh\n-t4\n", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::writeFile(m_bin.file("brixpp.cfg"), c.content);
        testing::internal::CaptureStdout();
        U_XPtr<InputFileTranslator> const result = readConfiguration(
            eceNone, KX_String(m_bin.path()), m_bin.path().c_str(), "brixpp", brixppConfig, true);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(result.isSet());
        std::string rest;
        // Reads everything left in the translator's file.
        for (int c = std::fgetc(result->GetFile()); c != EOF; c = std::fgetc(result->GetFile()))
            rest += static_cast<char>(c);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(ConfigurationFileTest, BadlyFormedVariableIsReportedAndDropped)
{
    // An unclosed ${ keeps the text before it and drops the rest; the message quotes the whole
    // line.
    Outputs const outputs = read("#messages\nab${XAN_CFG_V\n");
    EXPECT_STREQ(cfgErrorText, "ab");
    EXPECT_EQ(outputs.out, "\nERROR: Badly formed variable substitution:\n\tab${XAN_CFG_V\n\n");
}

}  // namespace
