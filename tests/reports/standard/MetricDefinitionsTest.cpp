/*
 * Checks how Metrics reads metric definition lines into its four name lists and its description
 * map. It also checks how setupMetrics puts the message metrics ahead of the codes read from the
 * definition file in the product's bin directory. The lists and the map are process-wide, so each
 * case empties them with clearAll before a read and copies them with take afterwards.
 * readMetricDefinitions takes a stream and four flags. It reports a bad line through its return
 * value and one line on standard error, and the cases match that text exactly.
 */
#include "reports/standard/Metrics.h"

#include "reports/writer/WriterFixture.h"
#include "support/TestFiles.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// A copy of every list and of the description map, taken at one moment.
struct Snapshot {
    std::vector<U_String> func, file, klass, proj;
    std::map<U_String, U_String> descriptions;
};

void clearAll()
{
    Metrics::funcMetNames().clear();
    Metrics::fileMetNames().clear();
    Metrics::classMetNames().clear();
    Metrics::projMetNames().clear();
    Metrics::metricDescription().clear();
}

Snapshot take()
{
    // The braces follow the field order of Snapshot: func, file, klass, then proj.
    return {Metrics::funcMetNames(), Metrics::fileMetNames(), Metrics::classMetNames(),
            Metrics::projMetNames(), Metrics::metricDescription()};
}

}  // namespace

TEST(MetricDefinitions, ReadsDefinitionLinesByTheirRules)
{
    // Descriptions keep their quotes with one trailing space, and runs of blanks and tabs are
    // squeezed into one space. Lines with a space before the marker, a lower-case marker, a
    // comment or nothing at all are skipped. A missing, non-numeric or unknown kind still records
    // the description; "+1" counts as kind 1. The first description of a code wins, but a later
    // kind-1 line still lists it.
    struct Case {
        char const* name;
        char const* text;
        // The value readMetricDefinitions should return.
        bool ok;
        std::vector<U_String> func;
        std::map<U_String, U_String> descriptions;
        // The exact standard error text; it names the code of the failing line, and is empty when
        // the marker has no code.
        char const* err;
    } const cases[] = {
        {"quoted",
         "<S>STLIN \"Lines of code\" 1\n",
         true,
         {"STLIN"},
         {{"STLIN", "\"Lines of code\" "}},
         ""},
        {"blanks and tabs",
         "<S> \tSTLIN\t\"Lines  \t of\" 1 trailing\n",
         true,
         {"STLIN"},
         {{"STLIN", "\"Lines of\" "}},
         ""},
        {"skipped lines", " <S>X \"a\" 1\n<s>Y \"b\" 1\n# c\n\n", true, {}, {}, ""},
        {"no kind",
         "<S>STX \"a b\"\n<S>STY \"c\" x\n",
         true,
         {},
         {{"STX", "\"a b\" "}, {"STY", "\"c\" "}},
         ""},
        {"other kind", "<S>STZ \"z\" 7\n", true, {}, {{"STZ", "\"z\" "}}, ""},
        {"signed kinds",
         "<S>STP \"p\" +1\n<S>STM \"m\" -1\n<S>STQ \"q\" +x\n<S>STR \"r\" ++1\n",
         true,
         {"STP"},
         {{"STM", "\"m\" "}, {"STP", "\"p\" "}, {"STQ", "\"q\" "}, {"STR", "\"r\" "}},
         ""},
        {"first wins",
         "<S>STA \"one\" 1\n<S>STA \"two\" 1\n<S>STA \"one\" 1\n",
         true,
         {"STA"},
         {{"STA", "\"one\" "}},
         ""},
        {"a later line gives the kind",
         "<S>STA \"a\" 7\n<S>STA \"b\" 1\n<S>STB \"c\" 1\n<S>STA \"a\" 1\n",
         true,
         {"STA", "STB"},
         {{"STA", "\"a\" "}, {"STB", "\"c\" "}},
         ""},
        {"a bad copy is still bad",
         "<S>STA \"a\" 1\n<S>STA a 1\n",
         false,
         {"STA"},
         {{"STA", "\"a\" "}},
         "Error reading description for STA\n"},
        {"unclosed",
         "<S>STB \"x\" 1\n<S>STLIN \"never closed 1\n<S>STC \"c\" 1\n",
         false,
         {"STB"},
         {{"STB", "\"x\" "}},
         "Error reading description for STLIN\n"},
        {"code alone", "<S>STLIN\n", false, {}, {}, "Error reading description for STLIN\n"},
        {"marker alone", "<S>", false, {}, {}, "Error reading description for \n"},
        {"last line without feed", "<S>STD \"d\" 1", true, {"STD"}, {{"STD", "\"d\" "}}, ""},
    };
    // After a failure nothing more is read: in "unclosed", STC follows the bad line and is not
    // defined.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        std::istringstream in(c.text);
        testing::internal::CaptureStderr();
        // All four flags set, so every kind that has a list fills it.
        bool const ok = Metrics::readMetricDefinitions(in, true, true, true, true);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Metrics::funcMetNames(), c.func);
        EXPECT_EQ(Metrics::metricDescription(), c.descriptions);
    }
    clearAll();
}

TEST(MetricDefinitions, SortsKindsIntoTheirListsWhenTheirFlagIsSet)
{
    clearAll();
    // Kinds 1 to 4, one code each, land in the function, class, file and project lists.
    std::istringstream in("<S>F \"f\" 1\n<S>C \"c\" 2\n<S>L \"l\" 3\n<S>P \"p\" 4\n");
    ASSERT_TRUE(Metrics::readMetricDefinitions(in, true, true, true, true));
    Snapshot const all = take();
    EXPECT_EQ(all.func, std::vector<U_String>{"F"});
    EXPECT_EQ(all.klass, std::vector<U_String>{"C"});
    EXPECT_EQ(all.file, std::vector<U_String>{"L"});
    EXPECT_EQ(all.proj, std::vector<U_String>{"P"});
    clearAll();
    std::istringstream again("<S>F \"f\" 1\n<S>C \"c\" 2\n<S>L \"l\" 3\n<S>P \"p\" 4\n");
    // With only the second flag set, only the kind-3 code is listed, but all four descriptions are
    // still recorded.
    ASSERT_TRUE(Metrics::readMetricDefinitions(again, false, true, false, false));
    Snapshot const some = take();
    EXPECT_TRUE(some.func.empty());
    EXPECT_TRUE(some.klass.empty());
    EXPECT_EQ(some.file, std::vector<U_String>{"L"});
    EXPECT_EQ(some.descriptions.size(), 4u);
    clearAll();
    // A code defined under two kinds is in both lists, once each.
    std::istringstream twice("<S>M \"m\" 1\n<S>M \"m\" 3\n<S>M \"m\" 1\n<S>M \"m\" 3\n");
    ASSERT_TRUE(Metrics::readMetricDefinitions(twice, true, true, true, true));
    Snapshot const both = take();
    // Each code is listed once per kind, though each kind's line appears twice.
    EXPECT_EQ(both.func, std::vector<U_String>{"M"});
    EXPECT_EQ(both.file, std::vector<U_String>{"M"});
    EXPECT_TRUE(both.klass.empty());
    clearAll();
}

TEST(MetricDefinitions, ADescriptionHasAtMostOneHundredAndOneWords)
{
    std::string words;
    // A hundred "w" words plus the closing "end\"" make 101 words; the refused line has one more
    // "w", making 102.
    for (int i = 0; i < 100; ++i)
        words += "w ";
    clearAll();
    std::istringstream accepted("<S>M " + words + "end\" 1\n");
    EXPECT_TRUE(Metrics::readMetricDefinitions(accepted, true, true, true, true));
    clearAll();
    std::istringstream refused("<S>M " + words + "w end\" 1\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Metrics::readMetricDefinitions(refused, true, true, true, true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error reading description for M\n");
    clearAll();
}

TEST(MetricDefinitions, SetUpTakesTheMessageMetricsThenTheDefinitionFilesCodes)
{
    writertest::installProduct("brixpp");
    xantest::TempDir bin;
    // Points the bin variable at an empty temporary directory, where the definition file is
    // written next.
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    ASSERT_TRUE(xantest::writeFile(bin.file("brixppmet.txt"),
                                   "<S>STLIN \"Lines\" 1\n<S>STTPP \"Total\" 3\n<S>STCL \"C\" 2\n"
                                   "<S>STPR \"P\" 4\n<S>VDXUTOT \"mine\" 1\n"));
    clearAll();
    EXPECT_TRUE(Metrics::setupMetrics());
    Snapshot const read = take();
    // The message metrics come first in their lists. The file's kind-1 line for VDXUTOT adds no
    // second entry, and the built-in description is kept.
    EXPECT_EQ(read.func, (std::vector<U_String>{"VDXUTOT", "VDXUDEN", "STLIN"}));
    EXPECT_EQ(read.file, (std::vector<U_String>{"VDXLTOT", "VDXLDEN", "STTPP"}));
    EXPECT_EQ(read.klass, std::vector<U_String>{"STCL"});
    EXPECT_EQ(read.proj, std::vector<U_String>{"STPR"});
    EXPECT_EQ(read.descriptions.at("VDXUTOT"), "VDXUTOT: Total number of messages in function");
    EXPECT_EQ(read.descriptions.at("VDXLDEN"), "VDXLDEN: Message density in file");
    EXPECT_EQ(read.descriptions.at("STLIN"), "\"Lines\" ");

    // Without the file the lists hold the message metrics alone, and the set-up says it failed.
    ASSERT_EQ(std::remove(bin.file("brixppmet.txt").c_str()), 0);
    clearAll();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Metrics::setupMetrics());
    std::string const err = testing::internal::GetCapturedStderr();
    // The message has no final newline; the path follows on the next line after one space.
    EXPECT_EQ(err, "Cannot open metric definition file:\n " + bin.path() + "/brixppmet.txt");
    Snapshot const missing = take();
    EXPECT_EQ(missing.func, (std::vector<U_String>{"VDXUTOT", "VDXUDEN"}));
    EXPECT_EQ(missing.file, (std::vector<U_String>{"VDXLTOT", "VDXLDEN"}));
    EXPECT_TRUE(missing.klass.empty());
    EXPECT_TRUE(missing.proj.empty());
    // The four descriptions are those of the message metrics alone.
    EXPECT_EQ(missing.descriptions.size(), 4u);
    clearAll();
}

// The definitions before a failed read would pass for the whole file, and the Quality report would
// rank by fewer metrics without a word: a file that fails part way defines nothing, as one that
// cannot be opened, and the failure is told with its cause; the set-up goes on.
TEST(MetricDefinitions, AFileThatFailsPartWayDefinesNothingAndSaysWhy)
{
    writertest::installProduct("brixpp");
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    // The definition file name is a link to xantest::unreadableFile; the error text is built from
    // that file name by readFailureText.
    std::filesystem::create_symlink(xantest::unreadableFile, bin.file("brixppmet.txt"));
    clearAll();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Metrics::setupMetrics());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              xantest::readFailureText(bin.file("brixppmet.txt")) + "\n");
    Snapshot const failed = take();
    EXPECT_EQ(failed.func, (std::vector<U_String>{"VDXUTOT", "VDXUDEN"}));
    EXPECT_EQ(failed.file, (std::vector<U_String>{"VDXLTOT", "VDXLDEN"}));
    EXPECT_TRUE(failed.klass.empty());
    EXPECT_TRUE(failed.proj.empty());
    EXPECT_EQ(failed.descriptions.size(), 4u);
    clearAll();
}
