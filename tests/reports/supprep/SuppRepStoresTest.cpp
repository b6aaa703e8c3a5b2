/*
 * Fills the suppression report's stores the way a run does, by reading diagnostic files through
 * ErrorFileReader after SuppRep_SuppCount::messageCountSetup, then checks each store and the
 * sections written from them. Each scenario is a plain function that a TEST hands to
 * supprepTest::expectInFreshProcess, so the process-wide stores and options start empty. The
 * scenarios lay out a product through ProductEnvironment and write the .err files through ErrFile
 * before reading them. writeStoreSections writes the redundant, by-file and continuous sections
 * and returns a lookup of their bodies by title.
 */
#include "SuppRepTestSupport.h"

#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "postanalysis.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/ReaderClients.h"
#include "reports/standard/Setup.h"
#include "reports/standard/Trace.h"
#include "reports/supprep/SuppRep_RedSupp.h"
#include "reports/supprep/SuppRep_SuppByFile.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/supprep/SuppRep_SuppSumSet.h"
#include "reports/writer/XMLFormat.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace {

using supprepTest::at;
using supprepTest::ErrFile;

KX_Filename kxFile(std::string const& path)
{
    // Wraps a path as the KX_Filename that processFile takes.
    return KX_Filename::create(KX_String(U_String(path)));
}

// A run's product (with the report's message file unless told otherwise) and one empty source,
// f1.c, whose diagnostic file the test writes.
struct OneSource {
    explicit OneSource(bool withMessages = true)
    {
        // environment, src and f1 are built before this body, in declaration order, so f1 already
        // names a file in src when it is created empty below.
        if (withMessages)
            xantest::writeFile(environment.bin.file("brixpp.msg"), supprepTest::messageFile);
        postanalysistest::installCommandLine({});
        xantest::writeFile(f1, "");
    }

    postanalysistest::ProductEnvironment environment;
    xantest::TempDir src;
    std::string f1 = src.file("f1.c");
};

// The text describeSuppression gives for one record, as the annotation cells show it.
std::string describe(P_SuppressionRecord* record)
{
    U_String text;
    SuppRep_SuppCount::describeSuppression(record, text);
    return text;
}

std::vector<std::string> describeAll(std::vector<P_SuppressionRecord*> const& records)
{
    std::vector<std::string> texts;
    for (P_SuppressionRecord* record : records)
        texts.push_back(describe(record));
    return texts;
}

// Writes the sections made from the stores alone; gives the body of one of them by its title.
std::function<std::vector<std::string>(char const*)> writeStoreSections()
{
    // Shared with the returned lookup, so the directory lives as long as the lookup does.
    auto const out = std::make_shared<xantest::TempDir>();
    {
        // The writer goes out of scope before the lookup can read any section file.
        XMLFormat writer(out->path());
        SuppRep_RedSupp::doRedundant(&writer);
        SuppRep_SuppByFile::doSuppByFile(&writer);
        SuppRep_SuppByFile::doContSupp(&writer);
    }
    return [out](char const* title) {
        return supprepTest::sectionBody(
            xantest::readFile(supprepTest::sectionFile(out->path(), title)));
    };
}

// Two sources and a header they share, with comment, continuous and baseline suppressions, a
// diagnostic hidden by two comments, one hidden from both sources by one comment, repeats and
// diagnostics that nothing hid; read through the reading layer's diagnostic-file reader.
void fillsTheStoresThroughTheReaders()
{
    postanalysistest::ProductEnvironment environment;
    xantest::writeFile(environment.bin.file("brixpp.msg"), supprepTest::messageFile);
    postanalysistest::installCommandLine({});
    xantest::TempDir src;
    std::string const f1 = src.file("f1.c");
    std::string const f2 = src.file("f2.c");
    std::string const h = src.file("h.h");
    for (std::string const& file : {f1, f2, h})
        xantest::writeFile(file, "");
    {
        ErrFile const err(src.file("f1.c.err"));
        err.record(1, at(f1, 5), "", "100", "100", at(f1, 5));
        err.record(1, at(f1, 20), "x TG_CST y", "200", "200", at(f1, 20), at(f1, 30, 99));
        err.record(1, at(f1, 40), "tg_cst", "100", "101", at(f1, 40));
        err.record(1, at(h, 3), "@x", "100", "100", at(h, 3));
        // The type 2 record at f1:50 hides its diagnostic, yet it appears in no record store and
        // is no annotation.
        err.record(2, at(f1, 50, 1), "", "100", "100", at(f1, 50, 1));
        err.record(1, at(f1, 60), "t1", "999", "999", at(f1, 60));
        err.record(1, at(f1, 58), "t2", "900", "1000", at(f1, 58), at(f1, 62, 99));
        // The same comment once more: one handle, stored once.
        err.record(1, at(f1, 5), "", "100", "100", at(f1, 5));
        err.diagnostic(100, at(f1, 5, 1));
        err.diagnostic(200, at(f1, 25, 1));
        err.diagnostic(100, at(h, 3, 1));
        err.diagnostic(100, at(f1, 50, 1));
        err.diagnostic(999, at(f1, 60, 1));
        err.diagnostic(101, at(f1, 70, 1));
        err.diagnostic(100, at(f1, 5, 1));
    }
    {
        ErrFile const err(src.file("f2.c.err"));
        err.record(1, at(h, 3), "@x", "100", "100", at(h, 3));
        err.record(1, at(f2, 100), "", "1", "2147483647", at(f2, 100));
        err.diagnostic(100, at(h, 3, 1));
        err.diagnostic(200, at(f2, 9, 1));
    }
    // Set up twice before reading; the counts below are still those of a single reading.
    SuppRep_SuppCount::messageCountSetup();
    SuppRep_SuppCount::messageCountSetup();
    // The range of every int is described by the message table's numbers; walking it number by
    // number would take minutes, so a time-out catches it.
    EXPECT_EQ(ErrorFileReader::processFile(kxFile(src.path()), kxFile(f1)), 0);
    EXPECT_EQ(ErrorFileReader::processFile(kxFile(src.path()), kxFile(f2)), 0);

    // The repeat of the header diagnostic counts nowhere; the baseline-only one is suppressed.
    EXPECT_EQ(SuppRep_SuppCount::totalMessages(), 7);
    // Five are suppressed: 100 at f1:5, 200 at f1:25 within 20-30, the header's 100, 100 at f1:50
    // and 999 at f1:60. With 101 at f1:70 and 200 at f2:9 that makes seven; the repeated 100 at
    // f1:5 is not counted.
    EXPECT_EQ(SuppRep_SuppCount::getNumSuppressions(), 5);
    // Only numbers of suppressed diagnostics count here, so 101, which nothing hid, is absent.
    EXPECT_EQ(SuppRep_SuppCount::getSuppMess(), (std::set<int>{100, 200, 999}));
    using Counts = SuppRep_SuppCount::FileCounts::mapped_type;
    // Group and message counts take only suppressed diagnostics, filed under the diagnostic's own
    // file, so h.h has its own entry and f2.c none.
    EXPECT_EQ(SuppRep_SuppCount::getFileToGrpNum(),
              (SuppRep_SuppCount::FileCounts{
                  {f1, Counts{{"(3) Group A", 2}, {"(9) High", 1}, {"(9) fatal", 1}}},
                  {h, Counts{{"(3) Group A", 1}}}}));
    EXPECT_EQ(SuppRep_SuppCount::getFileToMessNum(),
              (SuppRep_SuppCount::FileCounts{{f1, Counts{{"100", 2}, {"200", 1}, {"999", 1}}},
                                             {h, Counts{{"100", 1}}}}));

    using Ranges = std::multimap<SuppRep_SuppCount::LineRange, SuppRep_SuppCount::RecordTexts>;
    // One entry per record, keyed by its line range. The 100-101 record at 40 is listed though it
    // hid nothing, and the h.h record read from both sources is stored once.
    EXPECT_EQ(
        SuppRep_SuppCount::getFileSupps(),
        (SuppRep_SuppCount::FileSupps{
            {f1, Ranges{{{5, 5}, {"100", "(3) Group A "}},
                        {{40, 40}, {"100-101", "(3) Group A "}},
                        {{58, 62}, {"900-1000", "(99) fatal "}},
                        {{60, 60}, {"999", "(99) fatal "}}}},
            {f2, Ranges{{{100, 100},
                         {"1-2147483647", "(12) High (3) Group A (7) alpha/beta (99) fatal "}}}},
            {h, Ranges{{{3, 3}, {"100", "(3) Group A "}}}}}));
    EXPECT_EQ(SuppRep_SuppCount::getContSupps(),
              (SuppRep_SuppCount::FileSupps{{f1, Ranges{{{20, 30}, {"200", "(12) High "}}}}}));

    // In the order the records arrived; continuous and baseline records are no annotations.
    std::vector<P_SuppressionRecord*> const annots(SuppRep_SuppCount::getAnnots().begin(),
                                                   SuppRep_SuppCount::getAnnots().end());
    EXPECT_EQ(
        describeAll(annots),
        (std::vector<std::string>{"f1.c:5:ZOLT S 100", "f1.c:40:ZOLT S 100-101", "h.h:3:ZOLT S 100",
                                  "f1.c:60:ZOLT S 999", "f1.c:58 - f1.c:62[t2]:ZOLT S 900-1000",
                                  "f2.c:100:ZOLT S 1-2147483647"}));

    // The header diagnostic keeps its first handle and its one record arrives once per source.
    auto const& diagnostics = SuppRep_SuppCount::getFileDiagSupps();
    // Two files have pairings: f1.c with three diagnostics and h.h with one.
    ASSERT_EQ(diagnostics.size(), 2u);
    std::vector<std::string> hidden;
    for (auto const& [file, records] : diagnostics)
        for (auto const& [diagnostic, list] : records) {
            std::string line = U_FileStat::getFilename(file) + " " +
                               std::to_string(PI_getDiagnosticID(diagnostic)) + "@" +
                               std::to_string(SuppRep_SuppCount::getDiagnosticLine(diagnostic)) +
                               ":" +
                               std::to_string(SuppRep_SuppCount::getDiagnosticCol(diagnostic));
            for (std::string const& text : describeAll(list))
                line += " [" + text + "]";
            hidden.push_back(line);
        }
    EXPECT_EQ(hidden,
              (std::vector<std::string>{
                  "f1.c 100@5:1 [f1.c:5:ZOLT S 100]",
                  "f1.c 200@25:1 [f1.c:20 - f1.c:30[x TG_CST y]:ZOLT S 200]",
                  "f1.c 999@60:1 [f1.c:60:ZOLT S 999] [f1.c:58 - f1.c:62[t2]:ZOLT S 900-1000]",
                  "h.h 100@3:1 [h.h:3:ZOLT S 100] [h.h:3:ZOLT S 100]"}));
    // Six records are marked used.
    EXPECT_EQ(SuppRep_SuppCount::usedSuppRec().size(), 6u);

    // The searches trace the sizes they walk; the header diagnostic's two pairings are traced.
    do_trace().set_trace_on();
    SuppRep_SuppCount::UnusedSupps unused;
    SuppRep_SuppCount::getUnusedSuppressions(unused);
    EXPECT_EQ(unused,
              (SuppRep_SuppCount::UnusedSupps{{f1, {{"40", "f1.c:40:ZOLT S 100-101"}}},
                                              {f2, {{"100", "f2.c:100:ZOLT S 1-2147483647"}}}}));

    // Two comments hid the diagnostic of 999; one comment hid the header diagnostic delivered
    // from both sources, which is listed with that comment's one description.
    SuppRep_SuppCount::DuplicateSupps duplicates;
    SuppRep_SuppCount::getDuplicateSuppressions(duplicates);
    do_trace().set_trace_off();
    // The trace file in the work directory holds one size line for each loop the searches walk:
    // three and one diagnostics for the two files, and two records for each duplicated diagnostic.
    EXPECT_EQ(xantest::readFile(environment.work.file("quorvex.trace")),
              "At entry of potenially slow function SuppRep_SuppCount::getUnusedSuppressions()\n"
              "getAnnots().size() = 6\n"
              "At entry of potenially slow function "
              "SuppRep_SuppCount::getDuplicateSuppressions()\n"
              "getFileDiagSupps().size() = 2\n"
              "fileIt->second.size() = 3\n"
              "diagIt->second.size() = 2\n"
              "fileIt->second.size() = 1\n"
              "diagIt->second.size() = 2\n");
    // Flattened to file name and message number with their descriptions, in store order.
    std::vector<std::pair<std::string, std::vector<U_String>>> listed;
    for (auto const& [file, entries] : duplicates)
        for (auto const& [diagnostic, texts] : entries)
            listed.emplace_back(U_FileStat::getFilename(file) + " " +
                                    std::to_string(PI_getDiagnosticID(diagnostic)),
                                texts);
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, std::vector<U_String>>>{
                  {"f1.c 999", {"f1.c:60:ZOLT S 999", "f1.c:58 - f1.c:62[t2]:ZOLT S 900-1000"}},
                  {"h.h 100", {"h.h:3:ZOLT S 100"}}}));

    // The sections of the stores.
    auto const body = writeStoreSections();
    // One unused record in a file: its divider and its table of one row.
    auto const unusedTable = [](int number, std::string const& file, char const* line,
                                char const* description) {
        return std::vector<std::string>{
            "<tamf:divider>" + std::to_string(number) + " - " + U_FileStat::getFilename(file) +
                "</tamf:divider>",
            "<tamf:table>",
            "<tamf:col_width width='8%'/>",
            "<tamf:col_width width='92%'/>",
            "<tamf:row>",
            "<tamf:cell heading='2' align='left' colspan='2'>" + file + "</tamf:cell>",
            "</tamf:row>",
            "<tamf:row>",
            "<tamf:cell heading='1' align='right'>Line</tamf:cell>",
            "<tamf:cell heading='1' align='left'>Suppression Annotations</tamf:cell>",
            "</tamf:row>",
            "<tamf:row>",
            std::string("<tamf:cell align='right'>") + line + "</tamf:cell>",
            std::string("<tamf:cell align='left'>") + description + "</tamf:cell>",
            "</tamf:row>",
            "</tamf:table>",
        };
    };
    // One file's duplicated suppressions: its divider, its head and the rows given.
    auto const duplicatedTable = [](int number, std::string const& file,
                                    std::vector<std::string> const& rows) {
        std::vector<std::string> lines = {
            "<tamf:divider>" + std::to_string(number) + " - " + U_FileStat::getFilename(file) +
                "</tamf:divider>",
            "<tamf:table>",
            "<tamf:col_width width='10%'/>",
            "<tamf:col_width width='8%'/>",
            "<tamf:col_width width='8%'/>",
            "<tamf:col_width width='74%'/>",
            "<tamf:row>",
            "<tamf:cell heading='2' align='left' colspan='4'>" + file + "</tamf:cell>",
            "</tamf:row>",
            "<tamf:row>",
            "<tamf:cell heading='1' align='right'>Message</tamf:cell>",
            "<tamf:cell heading='1' align='right'>Line</tamf:cell>",
            "<tamf:cell heading='1' align='right'>Column</tamf:cell>",
            "<tamf:cell heading='1' align='left'>Suppression Annotations</tamf:cell>",
            "</tamf:row>",
        };
        // The caller's rows go between the heading rows and the end of the table.
        lines.insert(lines.end(), rows.begin(), rows.end());
        lines.push_back("</tamf:table>");
        return lines;
    };
    // Duplicated tables for f1.c and h.h are numbered 1 and 2; the unused tables that follow are
    // numbered afresh from 1.
    std::vector<std::string> redundant = {"<tamf:h2>Redundant Suppressions</tamf:h2>",
                                          "<tamf:h3>Duplicated Suppressions</tamf:h3>"};
    // A diagnostic's second record gets a row of its own with nbsp in its first three cells.
    for (auto const& part :
         {duplicatedTable(
              1, f1,
              {"<tamf:row>", "<tamf:cell align='right'>999</tamf:cell>",
               "<tamf:cell align='right'>60</tamf:cell>", "<tamf:cell align='right'>1</tamf:cell>",
               "<tamf:cell align='left'>f1.c:60:ZOLT S 999</tamf:cell>", "</tamf:row>",
               "<tamf:row>", "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
               "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
               "<tamf:cell align='right'><tamf:nbsp/></tamf:cell>",
               "<tamf:cell align='left'>f1.c:58 - f1.c:62[t2]:ZOLT S 900-1000</tamf:cell>",
               "</tamf:row>"}),
          duplicatedTable(
              2, h,
              {"<tamf:row>", "<tamf:cell align='right'>100</tamf:cell>",
               "<tamf:cell align='right'>3</tamf:cell>", "<tamf:cell align='right'>1</tamf:cell>",
               "<tamf:cell align='left'>h.h:3:ZOLT S 100</tamf:cell>", "</tamf:row>"})})
        redundant.insert(redundant.end(), part.begin(), part.end());
    redundant.push_back("<tamf:h3>Unused Suppressions</tamf:h3>");
    for (auto const& part : {unusedTable(1, f1, "40", "f1.c:40:ZOLT S 100-101"),
                             unusedTable(2, f2, "100", "f2.c:100:ZOLT S 1-2147483647")})
        redundant.insert(redundant.end(), part.begin(), part.end());
    EXPECT_EQ(body("Suppression Report Redundant Suppressions"), redundant);
    // Shared head of every by-file table; the row it opens is finished by the file heading cell
    // that table adds.
    std::vector<std::string> const byFileHead = {
        "<tamf:table>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='12%'/>",
        "<tamf:col_width width='76%'/>",
        "<tamf:row>",
    };
    // One record's row, top-aligned: its line range, its message range and its groups text.
    auto const row = [](char const* lines, char const* messages, char const* groups) {
        return std::vector<std::string>{
            "<tamf:row valign='1'>",
            std::string("<tamf:cell align='left'>") + lines + "</tamf:cell>",
            std::string("<tamf:cell align='left'>") + messages + "</tamf:cell>",
            std::string("<tamf:cell align='left'>") + groups + "</tamf:cell>", "</tamf:row>"};
    };
    auto const table = [&](int number, std::string const& file,
                           std::vector<std::vector<std::string>> const& rows) {
        std::vector<std::string> lines = {"<tamf:divider>" + std::to_string(number) + " - " +
                                          U_FileStat::getFilename(file) + "</tamf:divider>"};
        lines.insert(lines.end(), byFileHead.begin(), byFileHead.end());
        for (std::string const& line :
             {"<tamf:cell heading='2' align='left' colspan='3'>" + file + "</tamf:cell>",
              std::string("</tamf:row>"), std::string("<tamf:row>"),
              std::string("<tamf:cell heading='1' align='left'>Lines</tamf:cell>"),
              std::string("<tamf:cell heading='1' align='left'>Messages</tamf:cell>"),
              std::string("<tamf:cell heading='1' align='left'>Groups</tamf:cell>"),
              std::string("</tamf:row>")})
            lines.push_back(line);
        for (auto const& cells : rows)
            lines.insert(lines.end(), cells.begin(), cells.end());
        lines.push_back("</tamf:table>");
        return lines;
    };
    // Tables follow path order, f1.c, f2.c then h.h, numbered 1 to 3.
    std::vector<std::string> expected = {"<tamf:h2>Suppression by File</tamf:h2>"};
    for (auto const& part :
         {table(1, f1,
                {row("5", "100", "(3) Group A "), row("40", "100-101", "(3) Group A "),
                 row("58-62", "900-1000", "(99) fatal "), row("60", "999", "(99) fatal ")}),
          table(2, f2,
                {row("100", "1-2147483647", "(12) High (3) Group A (7) alpha/beta (99) fatal ")}),
          table(3, h, {row("3", "100", "(3) Group A ")})})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(body("Suppress by File"), expected);
    expected = {"<tamf:h2>Continuous Suppressions by File</tamf:h2>"};
    // The continuous section numbers its one table from 1.
    auto const continuous = table(1, f1, {row("20-30", "200", "(12) High ")});
    expected.insert(expected.end(), continuous.begin(), continuous.end());
    EXPECT_EQ(body("Continuous Suppressions by File"), expected);
}

TEST(SuppRepStores, FillsEveryStoreThroughTheReadersAndWritesTheRecordSections)
{
    // Runs in a fresh process so the process-wide stores start empty.
    supprepTest::expectInFreshProcess(&fillsTheStoresThroughTheReaders);
}

// A second run in one process (as the fuzzer makes them) reads records whose handles the first
// run has already stored: after the reset they must be stored again, not taken as repeats.
void aRunAfterTheResetStoresItsRecordsAgain()
{
    OneSource const one;
    xantest::TempDir const& src = one.src;
    std::string const& f1 = one.f1;
    {
        ErrFile const err(src.file("f1.c.err"));
        err.record(1, at(f1, 5), "", "100", "100", at(f1, 5));
        err.diagnostic(100, at(f1, 5, 1));
    }
    // Each run sets up the counts, reads f1.c's diagnostic file and returns a copy of the file
    // store.
    auto const run = [&] {
        SuppRep_SuppCount::messageCountSetup();
        EXPECT_EQ(ErrorFileReader::processFile(kxFile(src.path()), kxFile(f1)), 0);
        return SuppRep_SuppCount::getFileSupps();
    };
    auto const first = run();
    ASSERT_EQ(first.size(), 1u);
    P_resetReaderClients();
    resetReportData();
    // The second run must give the same one-entry store as the first.
    EXPECT_EQ(run(), first);
}

void emptyRunWritesTheSentences()
{
    // No message file in the bin directory, and a diagnostic file with one diagnostic and no
    // records.
    OneSource const one(false);
    xantest::TempDir const& src = one.src;
    std::string const& f1 = one.f1;
    {
        ErrFile const err(src.file("f1.c.err"));
        err.diagnostic(100, at(f1, 5, 1));
    }
    SuppRep_SuppCount::messageCountSetup();
    EXPECT_EQ(ErrorFileReader::processFile(kxFile(src.path()), kxFile(f1)), 0);
    // The one diagnostic is counted but nothing hides it, so every store stays empty.
    EXPECT_EQ(SuppRep_SuppCount::totalMessages(), 1);
    EXPECT_EQ(SuppRep_SuppCount::getNumSuppressions(), 0);
    EXPECT_TRUE(SuppRep_SuppCount::getSuppMess().empty());
    EXPECT_TRUE(SuppRep_SuppCount::getFileToGrpNum().empty());
    EXPECT_TRUE(SuppRep_SuppCount::getFileDiagSupps().empty());
    // With empty stores each section is its heading plus a sentence; the redundant section writes
    // its unused sentence with no h3 of its own.
    auto const body = writeStoreSections();
    EXPECT_EQ(body("Suppression Report Redundant Suppressions"),
              (std::vector<std::string>{
                  "<tamf:h2>Redundant Suppressions</tamf:h2>",
                  "<tamf:h3>Duplicated Suppressions</tamf:h3>",
                  "<tamf:text>There are no duplicated suppressions.</tamf:text>", "<tamf:eoln/>",
                  "<tamf:text>There are no unused suppressions.</tamf:text>", "<tamf:eoln/>"}));
    EXPECT_EQ(body("Suppress by File"),
              (std::vector<std::string>{"<tamf:h2>Suppression by File</tamf:h2>",
                                        "<tamf:text>There are no by file suppressions.</tamf:text>",
                                        "<tamf:eoln/>"}));
    EXPECT_EQ(body("Continuous Suppressions by File"),
              (std::vector<std::string>{
                  "<tamf:h2>Continuous Suppressions by File</tamf:h2>",
                  "<tamf:text>There are no continuous suppressions.</tamf:text>", "<tamf:eoln/>"}));
}

TEST(SuppRepStores, ARunAfterTheResetStoresItsRecordsAgain)
{
    supprepTest::expectInFreshProcess(&aRunAfterTheResetStoresItsRecordsAgain);
}

TEST(SuppRepStores, AnUnsuppressedRunLeavesTheStoresEmptyAndWritesTheSentences)
{
    supprepTest::expectInFreshProcess(&emptyRunWritesTheSentences);
}

// A run long enough to pass the range of 32 bits goes on counting, and the summary shows the
// largest count it can hold beside the share of the true counts.
void countsPastThirtyTwoBits()
{
    OneSource const one;
    xantest::TempDir const& src = one.src;
    std::string const& f1 = one.f1;
    {
        ErrFile const err(src.file("f1.c.err"));
        err.record(1, at(f1, 5), "", "100", "100", at(f1, 5));
        err.diagnostic(100, at(f1, 5, 1));
        err.diagnostic(100, at(f1, 9, 1));
    }
    // Counts preloaded at the 32-bit ceiling; the read then adds a suppressed 100 at f1:5 and an
    // unsuppressed 100 at f1:9.
    std::int64_t const largest = 4294967295;
    SuppRep_SuppCount::getNumSuppressions() = largest;
    SuppRep_SuppCount::totalMessages() = 2 * largest;
    SuppRep_SuppCount::getFileToGrpNum()[f1]["(3) Group A"] = largest;
    SuppRep_SuppCount::getFileToMessNum()[f1]["100"] = largest;
    SuppRep_SuppCount::messageCountSetup();
    EXPECT_EQ(ErrorFileReader::processFile(kxFile(src.path()), kxFile(f1)), 0);
    // Both counts pass the ceiling: suppressions reach 4294967296 and the total reaches
    // 8589934592.
    EXPECT_EQ(SuppRep_SuppCount::getNumSuppressions(), largest + 1);
    EXPECT_EQ(SuppRep_SuppCount::totalMessages(), 2 * largest + 2);
    using Counts = SuppRep_SuppCount::FileCounts::mapped_type;
    // The group and message counts of f1.c go on past the ceiling too.
    EXPECT_EQ(SuppRep_SuppCount::getFileToGrpNum(),
              (SuppRep_SuppCount::FileCounts{{f1, Counts{{"(3) Group A", largest + 1}}}}));
    EXPECT_EQ(SuppRep_SuppCount::getFileToMessNum(),
              (SuppRep_SuppCount::FileCounts{{f1, Counts{{"100", largest + 1}}}}));

    xantest::TempDir out;
    {
        // The writer sits in a block of its own so it is gone before the summary file is read.
        XMLFormat writer(out.path());
        SuppRep_SuppSumSet::doSummary(&writer);
    }
    std::vector<std::string> const body = supprepTest::sectionBody(
        xantest::readFile(supprepTest::sectionFile(out.path(), "Suppress Summary")));
    std::vector<std::string> values;
    // Keeps the value cells: files, lines of code, unique messages, suppressions and share.
    for (std::string const& line : body)
        if (line.rfind("<tamf:cell align='right'>", 0) == 0)
            values.push_back(line);
    // Suppressions show the ceiling 4294967295, while the share uses the true counts: 4294967296
    // of 8589934592 is 50.00%.
    EXPECT_EQ(values, (std::vector<std::string>{"<tamf:cell align='right'>0</tamf:cell>",
                                                "<tamf:cell align='right'>0</tamf:cell>",
                                                "<tamf:cell align='right'>1</tamf:cell>",
                                                "<tamf:cell align='right'>4294967295</tamf:cell>",
                                                "<tamf:cell align='right'>50.00%</tamf:cell>"}));
}

TEST(SuppRepStores, CountsPastThirtyTwoBitsAndShowsTheLargestCountItCanHold)
{
    // The stores must start from zero, so this one also runs in a fresh process.
    supprepTest::expectInFreshProcess(&countsPastThirtyTwoBits);
}

}  // namespace
