/*
 * Drives the standard report's table writers and checks the lines they produce. Each test fills
 * the process-wide tables of SuppCount, MessageCount, CodingStandard or ErrorLevelTotals directly,
 * calls one writer, and compares chosen lines of the section file or of a section body. Because
 * those tables outlive a test, the violations test restores the model it changes and the last test
 * clears the error-level tables before and after it runs. A recording subclass of XMLFormat
 * replaces real output where only the per-function rows matter.
 */
#include "reports/standard/CodingStandard.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/FileTabUtil.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/SuppCount.h"
#include "reports/standard/SuppressionsTable.h"
#include "reports/standard/ViolationsTable.h"

#include "reports/writer/WriterFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using writertest::WriterTest;
using Lines = std::vector<std::string>;

// The lines of a section file that hold one of the markers, in file order.
Lines linesWith(std::string const& document, std::vector<std::string> const& markers)
{
    // Whole lines are kept, so expected lines carry their full markup, and a line that matches
    // several markers still appears once.
    Lines found;
    for (std::string const& line : writertest::splitLines(document))
        if (std::any_of(markers.begin(), markers.end(),
                        [&](std::string const& m) { return line.find(m) != std::string::npos; }))
            found.push_back(line);
    return found;
}

}  // namespace

TEST_F(WriterTest, SuppressionsTableListsMessagesThenFilesAndLines)
{
    // Second file first met, so first in its message's rows whatever the addresses.
    static char const names[] = "/p/z.c\0/p/a.c";
    // "second" sits at the lower address, so ordering by pointer would put /p/z.c first; the
    // expected rows put /p/a.c first for 700002 because it was counted first.
    char const* const second = names;
    char const* const first = names + 7;
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    SuppCount::countSuppressed(700002, first, 40);
    SuppCount::countSuppressed(700002, first, 7);
    SuppCount::countSuppressed(700002, first, 7);
    SuppCount::countSuppressed(700002, second, 3);
    // Only 700001 gets a text and a group, so its cell shows both escaped and joined as "text
    // (group)", while 700002 has neither and its text cell is " ()".
    SuppCount::countSuppressed(700001, second, 0);
    MessageCount::textOfMess[700001] = "one <text>";
    CodingStandard::getMessGroup()[700001] = "G&1";
    SuppressionsTable::writeSuppressionsTable(m_writer.get());
    std::string const document = fileOf("suppressions.tamf.xml");
    // An empty problem string means the document parses, which is what the escaping of "<text>"
    // and "G&1" must keep true.
    EXPECT_EQ(writertest::xmlProblem(document), "");
    Lines const expected = {
        "<tamf:cell label='L001-msgNo' align='right'>700001</tamf:cell>",
        "<tamf:cell label='L002-msgTxt' align='left'>one &lt;text&gt; (G&amp;1)</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>1</tamf:cell>",
        "<tamf:cell label='L004-fileLineLoc' align='left'>/p/z.c (line:0)</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>1</tamf:cell>",
        "</tamf:table>",
        "<tamf:cell label='L001-msgNo' align='right'>700002</tamf:cell>",
        "<tamf:cell label='L002-msgTxt' align='left'> ()</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>4</tamf:cell>",
        "<tamf:cell label='L004-fileLineLoc' align='left'>/p/a.c (line:7)</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>2</tamf:cell>",
        "<tamf:cell label='L004-fileLineLoc' align='left'>/p/a.c (line:40)</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>1</tamf:cell>",
        "<tamf:cell label='L004-fileLineLoc' align='left'>/p/z.c (line:3)</tamf:cell>",
        "<tamf:cell label='L003-count' align='right'>1</tamf:cell>",
        "</tamf:table>",
    };
    EXPECT_EQ(linesWith(document, {"label='L00", "</tamf:table>"}), expected);
    // Numbers the message table does not know count under the group of its unknown entry.
    EXPECT_EQ(SuppCount::getSuppGrp().count("fatal"), 1u);
}

TEST_F(WriterTest, ViolationsTableWritesGroupsWithAMessageTurnedOn)
{
    static char const names[] = "/q/b.c\0/q/a.c";
    char const* const fileB = names;
    char const* const fileA = names + 7;
    auto& model = CodingStandard::getCodeStd();
    // The copy is assigned back at the end; only EXPECT checks come before that line, so it is
    // always reached.
    CodingStandard::CodeStdMap const saved = model;
    model.clear();
    // Level 40 Rule 10 lists two messages in its first set, Rule 9 has a message only in its
    // second set, and level 41 Rule 10 lists one; Rule 9 and 600003 appear nowhere in the expected
    // lines.
    model[40]["Rule 10"].first = {600001, 600002};
    model[40]["Rule 9"].second = {600003};
    model[41]["Rule 10"].first = {600004};
    // Only level 40 Rule 10 gets a group total, so level 41 is written with "Total: 0".
    MessageCount::getGroupTotal()[40]["Rule 10"] = 5;
    MessageCount::getMessTot()[600001] = 3;
    // Only 600001 has per-file counts, so only it gets a "#Violations in File" heading; /q/a.c
    // comes before /q/b.c although fileB has the lower address.
    MessageCount::getMessViol()[600001][fileA] = 2;
    MessageCount::getMessViol()[600001][fileB] = 1;
    MessageCount::textOfMess[600002] = "two";
    SuppCount::getSuppGrp().insert("Rule 10");
    ViolationsTable::generateViolationsTable(m_writer.get());
    std::string const document = fileOf("coding_standard_compliance.tamf.xml");
    EXPECT_EQ(writertest::xmlProblem(document), "");
    // The markers pick headings, message numbers and file names, leaving the count cells out of
    // the comparison.
    Lines const got = linesWith(document, {"Level:", "Rule:", "Total:", "align='right'>600",
                                           "align='left'>/q/", "#Violations", "</tamf:table>"});
    Lines const expected = {
        "<tamf:cell heading='1' align='right'>BRIX++ Level:<tamf:nbsp/>40</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Rule:<tamf:nbsp/>Rule 10</tamf:cell>",
        "<tamf:cell heading='1' align='right'>Total: 5</tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Violations</tamf:cell>",
        "<tamf:cell align='right'>600001</tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Violations in File</tamf:cell>",
        "<tamf:cell align='left'>/q/a.c</tamf:cell>",
        "<tamf:cell align='left'>/q/b.c</tamf:cell>",
        "<tamf:cell align='right'>600002</tamf:cell>",
        "</tamf:table>",
        "<tamf:cell heading='1' align='right'>BRIX++ Level:<tamf:nbsp/>41</tamf:cell>",
        "<tamf:cell heading='1' align='left'>Rule:<tamf:nbsp/>Rule 10</tamf:cell>",
        "<tamf:cell heading='1' align='right'>Total: 0</tamf:cell>",
        "<tamf:cell heading='1' align='right'>#Violations</tamf:cell>",
        "<tamf:cell align='right'>600004</tamf:cell>",
        "</tamf:table>",
    };
    EXPECT_EQ(got, expected);
    model = saved;
}

TEST_F(WriterTest, AddToTableWritesHighestKeysFirstAndLatestOfEqualKeysFirst)
{
    // Keys 3, 7, 1, 7 are written 7, 7, 3, 1, with the second key-7 row ("seven-b") before the
    // first.
    std::multimap<unsigned, std::vector<U_String>> rows;
    rows.emplace(3u, std::vector<U_String>{"three"});
    rows.emplace(7u, std::vector<U_String>{"seven-a"});
    rows.emplace(1u, std::vector<U_String>{"one"});
    rows.emplace(7u, std::vector<U_String>{"seven-b"});
    U_String dir = "/d";
    std::string const body = sectionBody([&](XMLFormat& w) {
        // A non-empty directory gives one heading row before the rows; the empty one below gives
        // none, and the empty map writes nothing, not even its heading.
        FileTabUtil::addToTable(&w, rows, dir);
        std::multimap<double, std::vector<U_String>> percent;
        // Double keys are written with two decimals: 200/3 becomes "66.67" and 100 becomes
        // "100.00".
        percent.emplace(200.0 / 3.0, std::vector<U_String>{"p"});
        percent.emplace(100.0, std::vector<U_String>{"q"});
        U_String none;
        FileTabUtil::addToTable(&w, percent, none);
        std::multimap<double, std::vector<U_String>> empty;
        FileTabUtil::addToTable(&w, empty, dir);
    });
    Lines const expected = {
        "<tamf:row>",
        "<tamf:cell heading='1' align='left' colspan='0'>/d</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>seven-b</tamf:cell>",
        "<tamf:cell heading='0' align='right'>7</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>seven-a</tamf:cell>",
        "<tamf:cell heading='0' align='right'>7</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>three</tamf:cell>",
        "<tamf:cell heading='0' align='right'>3</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>one</tamf:cell>",
        "<tamf:cell heading='0' align='right'>1</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>q</tamf:cell>",
        "<tamf:cell heading='0' align='right'>100.00</tamf:cell>",
        "</tamf:row>",
        "<tamf:row>",
        "<tamf:cell heading='1' align='left'>p</tamf:cell>",
        "<tamf:cell heading='0' align='right'>66.67</tamf:cell>",
        "</tamf:row>",
    };
    EXPECT_EQ(writertest::splitLines(body), expected);
    // addToTable appends each key as text to the row's vector in the caller's map, so the key-3
    // row now also holds "3".
    EXPECT_EQ(rows.find(3u)->second, (std::vector<U_String>{"three", "3"}));
}

TEST_F(WriterTest, PrintMessLinesFuncCountsAClosedWindowOneLineBeyond)
{
    // The second argument is the level and the third the line; the two level-12 counts land under
    // 9, and -4 appears in no level.
    ErrorLevelTotals::count("/w/f.c", 7, 16);
    ErrorLevelTotals::count("/w/f.c", 12, 10);
    ErrorLevelTotals::count("/w/f.c", 12, 10);
    ErrorLevelTotals::count("/w/f.c", 7, 9);
    ErrorLevelTotals::count("/w/f.c", 7, 17);
    ErrorLevelTotals::count("/w/g.c", 3, 1);
    ErrorLevelTotals::count("/w/g.c", -4, 1);
    EXPECT_EQ(ErrorLevelTotals::errlevs[9]["/w/f.c"], 2);
    EXPECT_EQ(ErrorLevelTotals::findLevels(), 3);
    EXPECT_EQ(ErrorLevelTotals::getLevels(), (std::vector<int>{9, 7, 3}));
    char const* name = "fn";
    char const* file = "/w/f.c";
    std::string const body = sectionBody(
        [&](XMLFormat& w) { ErrorLevelTotals::printMessLinesFunc(&w, &name, &file, 10, 5); });
    EXPECT_NE(body.find(">total<"), std::string::npos) << body;
    Lines const cells = linesWith(body, {"</tamf:cell>"});
    std::string joined;
    for (auto const& l : cells)
        joined += l + "\n";
    // Levels 9, 7, 3 then overall: 2 and 1 of 6 lines.
    for (char const* text :
         {">2<", ">1<", ">0<", ">3<", ">0.333<", ">0.167<", ">0.000<", ">0.500<"})
        EXPECT_NE(joined.find(text), std::string::npos) << text << "\n" << body;
    std::string const negative = sectionBody(
        [&](XMLFormat& w) { ErrorLevelTotals::printMessLinesFunc(&w, &name, &file, 10, -1); });
    // The check only rules out the 1-of-6 density seen for length 5.
    EXPECT_EQ(negative.find("0.167"), std::string::npos);
}

namespace {

// Keeps the two rows of each function instead of writing them.
class LevelRowsRecorder final : public XMLFormat {
public:
    using XMLFormat::XMLFormat;
    // Keeps the totals row and the densities row of each call as one pair, in call order, instead
    // of writing them.
    void functionLevelsEntries(std::vector<U_String> const& totals,
                               std::vector<U_String> const& densities) override
    {
        rows.emplace_back(totals, densities);
    }

    std::vector<std::pair<std::vector<U_String>, std::vector<U_String>>> rows;
};

}  // namespace

TEST_F(WriterTest, PrintMessLinesFuncCountsEveryFunctionOfAFileOfManyMessages)
{
    // Each function once scanned every message line of its file, which grew with functions
    // times messages. Every function here holds the same pattern of ten messages on its lines.
    int const functions = 100000;
    // The tables are the process's: what earlier cases counted must not count here.
    ErrorLevelTotals::errlines.clear();
    // A level left from an earlier test would add a column, and its lines would change the totals.
    ErrorLevelTotals::getLevels().clear();
    // Level by level, so that each level's lines arrive out of order across the file.
    for (int k = 0; k < 10; ++k)
        for (int f = 0; f < functions; ++f)
            ErrorLevelTotals::count("/w/big.c", k % 3 * 3, f * 20 + 2 * k);
    ASSERT_EQ(ErrorLevelTotals::findLevels(), 3);
    char const* name = "fn";
    char const* file = "/w/big.c";
    // Built on the fixture's directory, but the override means the rows are only collected.
    LevelRowsRecorder recorder(m_dir.path());
    for (int f = 0; f < functions; ++f)
        ErrorLevelTotals::printMessLinesFunc(&recorder, &name, &file, f * 20, 15);
    // Lines 20f to 20f + 16 hold the messages k = 0 to 8: three of each level, of 16 lines.
    std::pair<std::vector<U_String>, std::vector<U_String>> const expected = {
        {"total", "3", "3", "3", "9"}, {"density", "0.188", "0.188", "0.188", "0.562"}};
    // Three of each level over 16 lines gives 3/16 = 0.1875, written "0.188", and nine gives 9/16
    // = 0.5625, written "0.562".
    ASSERT_EQ(recorder.rows.size(), static_cast<std::size_t>(functions));
    for (int f = 0; f < functions; ++f)
        ASSERT_EQ(recorder.rows[static_cast<std::size_t>(f)], expected) << "function " << f;
    // Cleared again so that later tests in the process do not see these hundred thousand
    // functions' lines.
    ErrorLevelTotals::errlines.clear();
    ErrorLevelTotals::getLevels().clear();
}
