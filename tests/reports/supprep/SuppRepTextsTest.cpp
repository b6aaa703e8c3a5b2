/*
 * Tests the suppression report's text helpers: group labels for single message numbers and for
 * ranges, the texts and description of a suppression record, and the check for a continuous tag.
 * Each check writes the product's message file and then reads its tables, which stay loaded for
 * the whole process, so every test hands its check to expectInFreshProcess. This lets each check
 * start from its own message file. Numbers with no text in the message file fall into an
 * unknown-message group labelled "(99) fatal " unless the file defines a fatal group itself.
 */
#include "SuppRepTestSupport.h"

#include "P_SuppressionRecord.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/supprep/SuppRep_SuppTexts.h"

#include <climits>

namespace {

using supprepTest::at;
using Labels = std::set<U_String>;

// Builds a record of kind 1 whose tag location also serves as its from location; the to location
// stays empty unless given.
P_SuppressionRecord* record(U_Location const& tag, char const* tagText,
                            M_SuppressionRecord::MessageTexts const& messages,
                            U_Location const& to = U_Location())
{
    return P_createSuppressionRecordHan(
        U_BPtr<M_SuppressionRecord>(new M_SuppressionRecord(1, tag, tagText, messages, tag, to)));
}

// Starts from an empty set on each call, so labels from one range never show up in the next case.
Labels rangeLabels(int first, int last)
{
    Labels labels;
    addRangeGroupLabels(first, last, labels);
    return labels;
}

// The product's message file holds the messages; the table is read from it on first use.
void installMessages(postanalysistest::ProductEnvironment const& environment, char const* messages)
{
    // The file goes into the product's bin directory, and the command line is installed empty
    // before any label is asked for.
    xantest::writeFile(environment.bin.file("brixpp.msg"), messages);
    postanalysistest::installCommandLine({});
}

// Under the shared message file, 77 has no text and gets the unknown group. For ranges, 150-250
// gets it because its ends have no text, while 101-200, whose ends both have text, does not.
void describesRecordsAndGroups()
{
    postanalysistest::ProductEnvironment const environment;
    installMessages(environment, supprepTest::messageFile);
    U_String label;
    messageGroupLabel(200, label);
    EXPECT_EQ(label, "(12) High ");
    messageGroupLabel(77, label);
    EXPECT_EQ(label, "(99) fatal ");

    struct RangeCase {
        int first;
        int last;
        Labels labels;
    } const ranges[] = {
        // The unknown-message group only at the ends; a level of two digits sorts first.
        {1, INT_MAX, {"(12) High ", "(3) Group A ", "(7) alpha/beta ", "(99) fatal "}},
        {INT_MIN, INT_MAX, {"(12) High ", "(3) Group A ", "(7) alpha/beta ", "(99) fatal "}},
        {INT_MAX - 1, INT_MAX, {"(99) fatal "}},
        {150, 250, {"(12) High ", "(99) fatal "}},
        {101, 200, {"(12) High ", "(3) Group A "}},
        {100, 100, {"(3) Group A "}},
        {20, 10, {}},
    };
    // A backward range such as 20-10 yields no labels at all.
    for (RangeCase const& c : ranges) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        EXPECT_EQ(rangeLabels(c.first, c.last), c.labels);
    }

    xantest::TempDir dir;
    std::string const f = dir.file("f.c");
    std::string const g = dir.file("sub/g.c");
    struct DescribeCase {
        char const* name;
        P_SuppressionRecord* record;
        char const* messages;
        char const* groups;
        std::string description;
    } const cases[] = {
        {"no ranges", record(at(f, 5), "t", {}), "", "", "f.c:5:ZOLT S "},
        {"two ranges", record(at(f, 5), "t", {{"3051", "3051"}, {"3200", "3210"}}),
         "3051, 3200-3210", "(99) fatal ", "f.c:5:ZOLT S 3051, 3200-3210"},
        {"backward range", record(at(f, 6), "t", {{"20", "10"}}), "20-10", "",
         "f.c:6:ZOLT S 20-10"},
        {"single number without text, then a range",
         record(at(f, 7), "t", {{"77", "77"}, {"100", "300"}}), "77, 100-300",
         "(12) High (3) Group A (7) alpha/beta (99) fatal ", "f.c:7:ZOLT S 77, 100-300"},
        {"to location on the tag line", record(at(f, 8), "t", {{"100", "100"}}, at(f, 8, 9)), "100",
         "(3) Group A ", "f.c:8:ZOLT S 100"},
        {"to location in another file", record(at(f, 9), "TG_CST", {{"200", "200"}}, at(g, 12, 4)),
         "200", "(12) High ", "f.c:9 - g.c:12[TG_CST]:ZOLT S 200"},
        {"tag at", record(at(f, 10), "@x", {{"200", "200"}}, at(f, 12, 4)), "200", "(12) High ",
         "f.c:10 - f.c:12:ZOLT S 200"},
        {"empty tag", record(at(f, 11), "", {{"200", "200"}}, at(f, 14, 4)), "200", "(12) High ",
         "f.c:11 - f.c:14[]:ZOLT S 200"},
        {"no tag location", record(U_Location(), "t", {{"100", "100"}}), "100", "(3) Group A ",
         ":0:ZOLT S 100"},
    };
    // Messages are joined with ", ", and a pair with equal ends prints as one number. The
    // description adds " - file:line" only when the to location is on another line, puts the tag
    // in brackets after it ("[]" when empty, none for "@x"), and prints ":0" for a record with no
    // tag location.
    for (DescribeCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start as "old" so that each case shows the helpers replace the strings
        // rather than append to them.
        U_String messages = "old";
        U_String groups = "old";
        describeMessageRanges(c.record, messages, groups);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(groups, c.groups);
        U_String description = "old";
        SuppRep_SuppCount::describeSuppression(c.record, description);
        EXPECT_EQ(description, c.description);
    }
    // Continuous exactly when the tag holds "TG_CST".
    struct TagCase {
        char const* tag;
        bool continuous;
    } const tags[] = {{"TG_CST", true},  {"aTG_CSTb", true}, {"xTG_CST", true},
                      {"tg_cst", false}, {"TG-CST", false},  {"", false}};
    // Each tag case gets its own record on its own line, starting at 21.
    int line = 20;
    for (TagCase const& c : tags) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(SuppRep_SuppCount::isContinuous(record(at(f, ++line), c.tag, {})), c.continuous);
    }
}

TEST(SuppRepTexts, DescribesRecordsAndTheirGroupsWithoutWalkingWideRanges)
{
    supprepTest::expectInFreshProcess(&describesRecordsAndGroups);
}

// This message file defines its own fatal group, so 77 takes that label. Here 101-200 does carry
// it, while 100-101, with text for every number, does not.
void namesTheGroupOfNumbersWithoutTextWhenTheMessageFilesDefineIt()
{
    postanalysistest::ProductEnvironment const environment;
    installMessages(environment,
                    "#define grpA 3 Group A\n"
                    "#define fatal 5 Fatal errors\n"
                    "100 grpA message one\n"
                    "101 grpA message one b\n"
                    "200 grpA message two\n");
    U_String label;
    messageGroupLabel(77, label);
    EXPECT_EQ(label, "(5) Fatal errors ");
    EXPECT_EQ(rangeLabels(101, 200), (Labels{"(3) Group A ", "(5) Fatal errors "}));
    EXPECT_EQ(rangeLabels(99, 102), (Labels{"(3) Group A ", "(5) Fatal errors "}));
    // Every number inside has a text: no other label.
    EXPECT_EQ(rangeLabels(100, 101), (Labels{"(3) Group A "}));
    EXPECT_EQ(rangeLabels(99, 101), (Labels{"(3) Group A ", "(5) Fatal errors "}));
}

TEST(SuppRepTexts, NamesTheGroupOfNumbersWithoutTextWhenTheMessageFilesDefineIt)
{
    supprepTest::expectInFreshProcess(
        &namesTheGroupOfNumbersWithoutTextWhenTheMessageFilesDefineIt);
}

}  // namespace
