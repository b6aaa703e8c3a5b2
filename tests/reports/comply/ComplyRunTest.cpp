/*
 * Runs the report tool end to end over small projects and checks the XML sections its compliance
 * report writes: three matrices, the per-file index table, the summary, the appendices and the
 * settings list. Each test installs a message text with messages(), builds sources with their
 * metric and error result files through project(), then calls run() or runAs() and reads sections
 * and the trace back through the fixture. The free helpers rebuild the expected markup (matrix
 * heads, rows, directory rows, file lists, summaries) so a test can state a whole table as one
 * string. between() and pieLegend() cut out the part a test compares.
 */
#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "frame/KX_String.h"
#include "support/QuorvexRun.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One diagnostic: its message number, the file it lies in (relative to the working directory)
// and its line. Lines keep diagnostics apart: the reader drops repeats of a line.
struct Diag {
    // Matched against the numbers in the text passed to messages(), which tie each number to a
    // group and so to that group's level.
    int number;
    // Relative to the working directory and turned into a full path by project(), so it may name a
    // header or a file that is never written, as src/stray.h is.
    std::string file;
    int line;
};

// One analysed file (or the cross-module file) with what its result files say.
struct Source {
    // Relative to the working directory; the name "proj" marks the cross-module file, which gets
    // result files but no source text and is not passed as a source.
    std::string name;
    std::optional<int> lines;           // its line metric
    std::vector<std::string> includes;  // headers it includes
    // All of them go to this source's own error file, even when a diagnostic names another file
    // such as a header.
    std::vector<Diag> diagnostics;
};

// The writer's opening lines of a section document.
std::string const opening =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"
    "\n"
    "<tamf:section created_by='quorvex' created_by_version='1.3'\n"
    " xmlns:tamf='http://www.velmora.example/todo'\n"
    " xmlns:svg='http://www.w3.org/2000/svg'\n"
    " xmlns:v='urn:schemas-microsoft-com:vml' >\n";

// The document of a section: the opening lines, the body and the closing line.
std::string document(std::string const& body)
{
    // Bodies built by the helpers below end in a newline, so the closing tag always starts its own
    // line.
    return opening + body + "</tamf:section>\n";
}

// A section still equal to this text after a run was not written by that run, which is how the
// report-type test tells written sections apart.
std::string const& seed = xantest::sectionSeed;

// The head of a compliance matrix: its column widths and its two heading rows.
std::string matrixStart(std::string const& span, std::string const& rowLabel,
                        std::vector<std::string> const& titles, bool angled)
{
    // One column for the row labels plus one per title. For example, titles 3, 2, 1 and Total give
    // columns = 5, so five width entries of 80 / 5 = 16% follow the 20% one; with two titles the
    // division truncates to 26%.
    std::size_t const columns = titles.size() + 1;
    std::string text = "<tamf:table>\n<tamf:col_width width='20%'/>\n";
    for (std::size_t i = 0; i < columns; ++i)
        text += "<tamf:col_width width='" + std::to_string(80 / columns) + "%'/>\n";
    // The spanning heading row exists only when there is at least one title; its span covers every
    // title column, Total included, for example colspan 4 for four titles.
    if (columns > 1)
        text +=
            "<tamf:row>\n<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>\n"
            "<tamf:cell heading='1' align='center' colspan='" +
            std::to_string(columns - 1) + "'>" + span + "</tamf:cell>\n</tamf:row>\n";
    // Second heading row: the label over the row names, then one right-aligned cell per title,
    // turned by 90 degrees when angled is set, as the worst-group and worst-file matrices expect.
    text += "<tamf:row>\n<tamf:cell heading='1' align='left'>" + rowLabel + "</tamf:cell>\n";
    for (std::string const& title : titles)
        text += std::string("<tamf:cell heading='1' align='right'") +
                (angled ? " angle='90deg'" : "") + ">" + title + "</tamf:cell>\n";
    return text + "</tamf:row>\n";
}

// The first cell is the left-aligned row label with heading level first; every other cell is a
// right-aligned count with heading level other. The defaults of 1 and 0 give an ordinary body row.
std::string row(std::vector<std::string> const& cells, int first = 1, int other = 0)
{
    std::string text = "<tamf:row>\n";
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += "<tamf:cell heading='" + std::to_string(i == 0 ? first : other) +
                (i == 0 ? "' align='left'>" : "' align='right'>") + cells[i] + "</tamf:cell>\n";
    return text + "</tamf:row>\n";
}

// Totals rows carry heading level 2 on every cell, the label included.
std::string totalRow(std::vector<std::string> const& cells)
{
    return row(cells, 2, 2);
}

// Tests pass the number of titles plus one, so the row covers the label column and every title
// column, for example 5 for titles 3, 2, 1 and Total.
std::string directoryRow(std::size_t span, std::string const& directory)
{
    return "<tamf:row>\n<tamf:cell heading='1' align='left' colspan='" + std::to_string(span) +
           "'>" + directory + "</tamf:cell>\n</tamf:row>\n";
}

// The heading is passed whole because the report varies its wording between singular and plural
// and between tables.
std::string fileList(std::string const& heading, std::vector<std::string> const& files)
{
    std::string text = "<tamf:text bold='1'>" + heading + "</tamf:text>\n<tamf:file_list>\n";
    for (std::string const& file : files)
        text += "<tamf:filename>" + file + "</tamf:filename>\n";
    return text + "</tamf:file_list>\n";
}

// The part of a document from the first occurrence of from up to the one of to after it.
std::string between(std::string const& text, std::string const& from, std::string const& to)
{
    // When from does not occur, a short note naming it is returned, so the failing comparison
    // prints that note rather than a whole document.
    std::size_t const start = text.find(from);
    if (start == std::string::npos)
        return "(no " + from + ")";
    // The search for to starts at from, so an earlier to is never taken. Without a to, the rest of
    // the text is returned. The result starts with from and excludes to.
    std::size_t const end = text.find(to, start);
    return end == std::string::npos ? text.substr(start) : text.substr(start, end - start);
}

// The legend of a section's pie, as the SVG drawing shows it; the VML drawing must show the
// same.
std::vector<std::string> pieLegend(std::string const& text)
{
    // Collects the content of every element whose start matches open: the text from the first '>'
    // after the match up to the next close. Restarting at at + 1 finds each occurrence in document
    // order.
    auto labels = [&](std::string const& open, std::string const& close) {
        std::vector<std::string> found;
        for (std::size_t at = text.find(open); at != std::string::npos;
             at = text.find(open, at + 1)) {
            std::size_t const start = text.find('>', at) + 1;
            found.push_back(text.substr(start, text.find(close, start) - start));
        }
        return found;
    };
    // The SVG text elements give the expected order of the slices, each written as label and
    // count.
    std::vector<std::string> const svg = labels("<svg:text ", "</svg:text>");
    // A non-fatal check, so a mismatch between the two drawings is reported while the SVG labels
    // still go back to the caller for its own comparison.
    EXPECT_EQ(labels("<v:textbox ", "</v:textbox>"), svg);
    return svg;
}

using xantest::countOf;

// A fresh working directory and bin directory; result files made with the project's own
// writers, then quorvex run over them.
class ComplyRun : public xantest::QuorvexFixture {
protected:
    // Installs the tool under test with the given message text, which defines groups, their levels
    // and the messages in them, plus a fixed metric text. Each test calls this before project().
    void messages(std::string const& text)
    {
        installProduct("brixpp", text, "<S>STLIN \"Lines\" 1\n");
    }

    // Turns a relative name into the full path the report prints; for example, src/q.c becomes the
    // working directory's src/q.c.
    std::string path(std::string const& name) const { return m_work->file(name); }

    // Makes the directories and files of a project and its result files in a fresh working
    // directory; headers get the given texts.
    void project(std::vector<Source> const& sources,
                 std::vector<std::pair<std::string, std::string>> const& files = {})
    {
        // Each call starts its own working directory, so a test that runs twice, as the hide_clean
        // test does, builds the whole project again.
        freshWork();
        xantest::ResultWriting const writing(m_bin.path());
        // Every location uses column 1, so two diagnostics differ only by file and line.
        auto at = [&](std::string const& name, int line) {
            return xantest::locationAt(path(name), line, 1);
        };
        // Creates each parent directory first, one prefix per slash (src, then src/sub). mkdir's
        // result is ignored, so an existing directory does not stop the write.
        auto write = [&](std::string const& name, std::string const& text) {
            for (std::size_t slash = name.find('/'); slash != std::string::npos;
                 slash = name.find('/', slash + 1))
                ::mkdir(path(name.substr(0, slash)).c_str(), 0700);
            xantest::writeFile(path(name), text);
        };
        // Extra files such as headers are written before any source.
        for (auto const& [name, text] : files)
            write(name, text);
        for (Source const& source : sources) {
            // The result files lie in the output directory under the file's last name.
            std::string const base = source.name.substr(source.name.rfind('/') + 1);
            // Every real source gets the same one-line text; its lines of code come from the
            // metric written below, not from this text.
            if (source.name != "proj")
                write(source.name, "int x;\n");
            // Opens this source's metric output under the working directory. The line metric is
            // written only when one is given, so z.c has none and b.c's is negative.
            M_Metric::append(KX_String(base), KX_String(m_work->path()), M_Metric::brixFormat);
            if (source.lines)
                M_Metric::fileMetric("STTPP", at(source.name, 1), *source.lines);
            for (std::string const& header : source.includes)
                M_Metric::relation(at(source.name, 1), M_Metric::includes, path(source.name),
                                   path(header), 0);
            // Ends this source's metric output before its error file is opened.
            M_Metric::close();
            M_Output::open_errfile_ferrin2(KX_String(path(base + ".err")));
            // Diagnostics are written in the order given, all to this source's error file.
            for (Diag const& diagnostic : source.diagnostics)
                M_Output::error(U_BPtr<M_Diagnostic>(
                    new M_Diagnostic(diagnostic.number, at(diagnostic.file, diagnostic.line))));
            M_Output::close();
        }
        // Cleared first so the sources of an earlier project() in the same test are not passed
        // again.
        m_sources.clear();
        for (Source const& source : sources)
            if (source.name != "proj")
                m_sources.push_back(source.name);
    }

    // quorvex over the project's sources with -cmaf proj, tracing, and the given words first.
    RunResult run(std::vector<std::string> const& words)
    {
        // -cmaf proj is passed on every run. The sources come after the caller's words, in the
        // order given to project(), and the directory runs in the matrices follow that order.
        std::vector<std::string> arguments = {"brixpp", "-trace", "-cmaf", "proj"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        arguments.insert(arguments.end(), m_sources.begin(), m_sources.end());
        RunResult result = runQuorvex(arguments);
        // Non-fatal checks, so a failed run still returns its output for the caller; the error
        // output is printed when the status is not 0.
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }

    RunResult runAs(std::string const& type, std::vector<std::string> words = {})
    {
        // The report type goes before the caller's words. For example, runAs("Compliance Report",
        // {"-po", "Compliance Report::hide_clean"}) passes -po wend::report_type=Compliance
        // Report, then -po Compliance Report::hide_clean.
        words.insert(words.begin(), {"-po", "wend::report_type=" + type});
        return run(words);
    }

    // Sources of the last project() without the cross-module file, passed at the end of every run.
    std::vector<std::string> m_sources;
};

// Four groups at levels 1, 2, 3 and 7; the last has no messages.
std::string const fourGroups =
    "#define g1 1 One\n"
    "#define g2 2 Two\n"
    "#define g3 3 Three\n"
    "#define g7 7 Seven\n"
    "101 g1 message one\n"
    "102 g2 message two\n"
    "103 g3 message three\n"
    "107 g7 message seven\n";

// Files of src/ split by those of src/sub/, a header of a.c with messages, one file without
// messages, and messages in the cross-module file.
std::vector<Source> const runsProject = {
    {"src/a.c", 10, {"src/h.h"}, {{101, "src/a.c", 1}, {102, "src/a.c", 2}, {101, "src/h.h", 3}}},
    {"src/c.c", 20, {}, {{102, "src/c.c", 1}, {102, "src/c.c", 2}}},
    {"src/sub/b.c", -5, {}, {{103, "src/sub/b.c", 1}}},
    {"src/z.c", std::nullopt, {}, {{101, "src/z.c", 1}, {103, "src/z.c", 2}}},
    {"src/q.c", 7, {}, {}},
    {"proj", std::nullopt, {}, {{102, "proj", 1}}},
};
// Three lines, which the summary adds to the lines of code of the included header.
std::vector<std::pair<std::string, std::string>> const runsHeader = {{"src/h.h", "a\nb\nc\n"}};

TEST_F(ComplyRun, TableOneShowsFilesByLevelInDirectoryRuns)
{
    // Level 7's group has no messages in runsProject, so it gets no column.
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::string const src = path("src");
    // Only levels with messages get a column, highest first, then Total.
    std::vector<std::string> const titles = {"3", "2", "1", "Total"};
    // Rows come in runs of one directory in the order the sources were given, so src appears again
    // after src/sub. Within a run, the larger total comes first. The cross-module entry sits under
    // the working directory. Totals 2 + 4 + 3 = 9 count every diagnostic of runsProject once.
    std::string const matrix =
        matrixStart("Levels", "Files", titles, false) + directoryRow(5, src) +
        // Equal totals: the file later in the list first.
        row({"c.c", "0", "2", "0", "2"}) + row({"a.c", "0", "1", "1", "2"}) +
        row({"h.h", "0", "0", "1", "1"}) + directoryRow(5, src + "/sub") +
        row({"b.c", "1", "0", "0", "1"}) + directoryRow(5, src) + row({"z.c", "1", "0", "1", "2"}) +
        directoryRow(5, m_work->path()) + row({"CMA Multi-Home", "0", "1", "0", "1"}) +
        totalRow({"Total", "2", "4", "3", "9"}) + "</tamf:table>\n";
    // The section is read whole; the SVG and VML drawings after the matrix are checked only
    // through their legends.
    std::string const table = section("Comply Table 1");
    EXPECT_EQ(between(table, "<tamf:h2>", "<svg:svg"),
              "<tamf:h2>Compliance Matrix:Messages per Level</tamf:h2>\n" + matrix +
                  fileList("The following file has no messages:", {src + "/q.c"}) +
                  "<tamf:text bold='1'>The following levels have no messages: 0, 4, 5, 6, 7, 8, "
                  "9</tamf:text>\n"
                  "<tamf:h3>Messages per Levels</tamf:h3>\n");
    // rfind from position 0 only matches at the start, so this checks that the heading directly
    // follows the opening lines.
    EXPECT_EQ(table.rfind(opening + "<tamf:h2>", 0), 0u) << table;
    // One slice per level column, with its message count, in column order.
    EXPECT_EQ(pieLegend(table),
              (std::vector<std::string>{"Level 3 (2)", "Level 2 (4)", "Level 1 (3)"}));
}

TEST_F(ComplyRun, TableTwoShowsFilesByTheWorstGroups)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    // Same project and run as Table 1; each test builds its own because the fixture starts fresh
    // per test.
    runAs("Compliance Report");
    std::string const src = path("src");
    std::string const table = section("Comply Table 2");
    // Group columns ordered by total: Two has 4 (a.c, twice in c.c, the cross-module file), One 3
    // (a.c, h.h, z.c), Three 2 (b.c, z.c). The file rows keep the same directory runs and order as
    // Table 1.
    EXPECT_EQ(
        between(table, "<tamf:h2>", "<svg:svg"),
        "<tamf:h2>Worst Groups</tamf:h2>\n" +
            matrixStart("Groups", "Files", {"(2) Two", "(1) One", "(3) Three", "Total"}, true) +
            directoryRow(5, src) + row({"c.c", "2", "0", "0", "2"}) +
            row({"a.c", "1", "1", "0", "2"}) + row({"h.h", "0", "1", "0", "1"}) +
            directoryRow(5, src + "/sub") + row({"b.c", "0", "0", "1", "1"}) +
            directoryRow(5, src) + row({"z.c", "0", "1", "1", "2"}) +
            directoryRow(5, m_work->path()) + row({"CMA Multi-Home", "1", "0", "0", "1"}) +
            totalRow({"Total", "4", "3", "2", "9"}) + "</tamf:table>\n" +
            fileList("The following file has no messages:", {src + "/q.c"}) +
            "<tamf:h3>Worst Groups by Number of Messages</tamf:h3>\n");
    // Slices follow the group columns, each with its total.
    EXPECT_EQ(pieLegend(table),
              (std::vector<std::string>{"(2) Two (4)", "(1) One (3)", "(3) Three (2)"}));
}

TEST_F(ComplyRun, TableThreeShowsGroupsByTheWorstFiles)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    // Columns are files: z.c, c.c and a.c with two messages each, then the cross-module entry, b.c
    // and h.h with one. q.c has no messages, so it has no column.
    std::string const table = section("Comply Table 3");
    // Files with equal counts in the reverse of the order in which the report data met them.
    EXPECT_EQ(
        between(table, "<tamf:h2>", "<svg:svg"),
        "<tamf:h2>Worst Files</tamf:h2>\n" +
            matrixStart("Files", "Groups",
                        {"z.c", "c.c", "a.c", "CMA Multi-Home", "b.c", "h.h", "Total"}, true) +
            row({"(2) Two", "0", "2", "1", "1", "0", "0", "4"}) +
            row({"(1) One", "1", "0", "1", "0", "0", "1", "3"}) +
            row({"(3) Three", "1", "0", "0", "0", "1", "0", "2"}) +
            totalRow({"Total", "2", "2", "2", "1", "1", "1", "9"}) + "</tamf:table>\n" +
            "<tamf:text bold='1'>The following group has no messages:</tamf:text>\n"
            "<tamf:table border='0'>\n"
            "<tamf:col_width width='45%'/>\n"
            "<tamf:col_width width='45%'/>\n"
            "<tamf:row>\n"
            "<tamf:cell align='left'>(7) Seven</tamf:cell>\n"
            "<tamf:cell align='left'><tamf:nbsp/></tamf:cell>\n"
            "</tamf:row>\n"
            "</tamf:table>\n"
            "<tamf:h3>Worst Files by Number of Messages</tamf:h3>\n");
    // One slice per file column, in the same order as the columns.
    EXPECT_EQ(pieLegend(table),
              (std::vector<std::string>{"z.c (2)", "c.c (2)", "a.c (2)", "CMA Multi-Home (1)",
                                        "b.c (1)", "h.h (1)"}));
}

// Label on the left and value on the right, with no heading attribute, unlike matrix rows.
std::string summaryRow(std::string const& label, std::string const& value)
{
    return "<tamf:row>\n<tamf:cell align='left'>" + label +
           "</tamf:cell>\n<tamf:cell align='right'>" + value + "</tamf:cell>\n</tamf:row>\n";
}

// Values are matched to labels by position, so values holds at most seven entries in the order
// below.
std::string summary(std::vector<std::string> const& values)
{
    char const* const labels[] = {"Number of Files",
                                  "Lines of Code",
                                  "Total Number of Messages",
                                  "Number of Violated Groups",
                                  "Number of Compliant Groups",
                                  "File Compliance Index",
                                  "Project Compliance Index"};
    std::string text =
        "<tamf:text bold='1'>Compliance Summary</tamf:text>\n<tamf:table class='center'>\n"
        "<tamf:col_width width='75%'/>\n<tamf:col_width width='25%'/>\n";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += summaryRow(labels[i], values[i]);
    // The summary section holds only this table.
    return document(text + "</tamf:table>\n");
}

TEST_F(ComplyRun, TableFourRoundsWhereTheSummaryTruncates)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::string const src = path("src");
    // Three cells: the name, the number of groups the file violates, and the percentage of the
    // four groups it does not violate.
    auto fileRow = [](char const* name, char const* violations, char const* percentage) {
        return row({name, violations, percentage});
    };
    // Violations counts groups, not messages: c.c has two messages of one group, so it shows 1.
    // Each index is (4 − violated) / 4 × 100, giving 75.00 for one group and 50.00 for two. The
    // file index is the mean over seven entries including q.c at 100: 500 / 7 = 71.428..., rounded
    // to 71.43 here. Three of the four groups are violated, so the project index is 25.00%.
    EXPECT_EQ(
        section("Comply Table 4"),
        document("<tamf:h2>Compliance Index Per File</tamf:h2>\n" +
                 matrixStart("From 4 groups", "Filename", {"Violations", "% Compliance"}, false) +
                 directoryRow(3, src) + fileRow("h.h", "1", "75.00") +
                 fileRow("c.c", "1", "75.00") + fileRow("a.c", "2", "50.00") +
                 directoryRow(3, src + "/sub") + fileRow("b.c", "1", "75.00") +
                 directoryRow(3, src) + fileRow("z.c", "2", "50.00") +
                 directoryRow(3, m_work->path()) + fileRow("CMA Multi-Home", "1", "75.00") +
                 totalRow({"File Compliance Index", " ", "71.43"}) + "</tamf:table>\n" +
                 fileList("The following file is 100% compliant:", {src + "/q.c"})));
    // Six files without the cross-module file; lines of a.c, c.c and q.c, none of b.c's negative
    // count, and the three lines of the header. The file index 71.428... truncated.
    EXPECT_EQ(section("Comply Summary"), summary({"6", "40", "9", "3", "1", "71.42%", "25.00%"}));
}

std::string twoDigits(int k)
{
    // Pads one-digit numbers with a zero, so names such as f01.c and G01 sort in number order up
    // to 99.
    return (k < 10 ? "0" : "") + std::to_string(k);
}

// Group k lies at level k - 1 (the eleventh at level 0) and has k messages, all in file k.
std::string groupLabel(int k)
{
    // For example, k = 3 gives "(2) G03" and k = 11 gives "(0) G11", the same "(level) Name" form
    // the report prints.
    return "(" + std::to_string((k - 1) % 10) + ") G" + twoDigits(k);
}

TEST_F(ComplyRun, WorstListsKeepTenOrNineAndOthers)
{
    struct Case {
        int entries;
        bool topTenOnly;
    } const cases[] = {{10, false}, {10, true}, {11, false}, {11, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + (c.topTenOnly ? " top ten only" : ""));
        std::string text;
        std::vector<Source> sources;
        for (int k = 1; k <= c.entries; ++k) {
            text += "#define g" + twoDigits(k) + " " + std::to_string((k - 1) % 10) + " G" +
                    twoDigits(k) + "\n" + std::to_string(100 + k) + " g" + twoDigits(k) + " m\n";
            Source source{"src/f" + twoDigits(k) + ".c", 1, {}, {}};
            for (int line = 1; line <= k; ++line)
                source.diagnostics.push_back({100 + k, source.name, line});
            sources.push_back(source);
        }
        // An empty cross-module file, which the clean list always names.
        sources.push_back({"proj", std::nullopt, {}, {}});
        messages(text);
        project(sources);
        runAs("Compliance Report",
              c.topTenOnly ? std::vector<std::string>{"-po", "Compliance Report::top_ten_only"}
                           : std::vector<std::string>{});

        // For example, 11 entries keep 9 with Others and 10 with top_ten_only; 10 entries are all
        // kept either way.
        int const kept = c.entries <= 10 ? c.entries : c.topTenOnly ? 10 : 9;
        bool const others = c.entries > 10 && !c.topTenOnly;
        // The kept entries are the largest k. With 11 entries and 9 kept, k > 2 holds, so 3 to 11
        // stay, and 1 and 2 (three messages) go to Others.
        auto isKept = [&](int k) { return k > c.entries - kept; };
        std::vector<std::string> groupTitles;
        std::vector<std::string> fileTitles;
        std::vector<std::string> totals{"Total"};
        std::vector<std::string> groupSlices;
        std::vector<std::string> fileSlices;
        unsigned rest = 0;
        unsigned grand = 0;
        // Walks from the largest k down, the order of the columns and slices. grand counts dropped
        // entries only when an Others column holds them: 66 for eleven entries with Others, 65
        // with top_ten_only.
        for (int k = c.entries; k >= 1; --k) {
            if (isKept(k)) {
                groupTitles.push_back(groupLabel(k));
                fileTitles.push_back("f" + twoDigits(k) + ".c");
                totals.push_back(std::to_string(k));
                groupSlices.push_back(groupLabel(k) + " (" + std::to_string(k) + ")");
                fileSlices.push_back("f" + twoDigits(k) + ".c (" + std::to_string(k) + ")");
                grand += k;
            } else if (others) {
                rest += k;
                grand += k;
            }
        }
        // Others sits after the kept columns and before Total, in both matrices and both pies.
        if (others) {
            for (auto* titles : {&groupTitles, &fileTitles})
                titles->push_back("Others");
            totals.push_back(std::to_string(rest));
            groupSlices.push_back("Others (" + std::to_string(rest) + ")");
            fileSlices.push_back("Others (" + std::to_string(rest) + ")");
        }
        totals.push_back(std::to_string(grand));
        groupTitles.push_back("Total");
        fileTitles.push_back("Total");

        // Entry k shows its k messages in its own column, or under "Others"; a file or group
        // whose only column was dropped gets no row.
        std::string fileRows;
        std::string groupRows;
        for (int k = c.entries; k >= 1; --k) {
            if (!isKept(k) && !others)
                continue;
            std::vector<std::string> cells;
            // One cell per kept column, largest first; only the column of k itself holds its
            // count.
            for (int j = c.entries; j > c.entries - kept; --j)
                cells.push_back(j == k ? std::to_string(k) : "0");
            // A dropped entry's count moves to Others; a kept one shows 0 there.
            if (others)
                cells.push_back(isKept(k) ? "0" : std::to_string(k));
            cells.push_back(std::to_string(k));
            std::vector<std::string> fileCells{"f" + twoDigits(k) + ".c"};
            fileCells.insert(fileCells.end(), cells.begin(), cells.end());
            // Group k lies only in file k, so a group's row in the worst-files matrix has the same
            // counts as its file's row in the worst-groups matrix.
            std::vector<std::string> groupCells{groupLabel(k)};
            groupCells.insert(groupCells.end(), cells.begin(), cells.end());
            fileRows += row(fileCells);
            groupRows += row(groupCells);
        }
        // With top_ten_only and eleven entries, f01.c's only messages lie in the dropped group, so
        // the worst-groups table lists it as having none, ahead of the cross-module entry.
        std::vector<std::string> clean{"CMA Multi-Home"};
        if (!isKept(1) && !others)
            clean.insert(clean.begin(), path("src/f01.c"));

        std::string const groups = section("Comply Table 2");
        // All files lie in src, so a single directory row spans every title column plus the label
        // column.
        EXPECT_EQ(between(groups, "<tamf:h2>", "<svg:svg"),
                  "<tamf:h2>Worst Groups</tamf:h2>\n" +
                      matrixStart("Groups", "Files", groupTitles, true) +
                      directoryRow(groupTitles.size() + 1, path("src")) + fileRows +
                      totalRow(totals) + "</tamf:table>\n" +
                      fileList(clean.size() == 1 ? "The following file has no messages:"
                                                 : "The following files have no messages:",
                               clean) +
                      "<tamf:h3>Worst Groups by Number of Messages</tamf:h3>\n");
        // The pie has one slice per column, Others included, and no slice for Total.
        EXPECT_EQ(pieLegend(groups), groupSlices);

        // Every group has messages, so none is listed as clean, not even one whose file was
        // dropped.
        std::string const files = section("Comply Table 3");
        // Rows here are groups, so no directory rows appear, and no clean list either.
        EXPECT_EQ(between(files, "<tamf:h2>", "<svg:svg"),
                  "<tamf:h2>Worst Files</tamf:h2>\n" +
                      matrixStart("Files", "Groups", fileTitles, true) + groupRows +
                      totalRow(totals) + "</tamf:table>\n" +
                      "<tamf:h3>Worst Files by Number of Messages</tamf:h3>\n");
        EXPECT_EQ(pieLegend(files), fileSlices);
    }
}

// The text of a document with the working directory's path written as "@", so that documents of
// two runs compare.
std::string portable(std::string const& text, std::string const& directory)
{
    // Copied piece by piece: g++ 12 takes replace() of a literal for an overlapping copy.
    std::string result;
    // from marks the end of the last replaced match, and each search starts there; for example,
    // with directory /w, the text /w/src/q.c becomes @/src/q.c.
    std::size_t from = 0;
    for (std::size_t at = text.find(directory); at != std::string::npos;
         at = text.find(directory, from)) {
        result.append(text, from, at - from).append("@");
        from = at + directory.size();
    }
    return result.append(text, from, std::string::npos);
}

std::string without(std::string text, std::string const& part)
{
    // Only the first occurrence is removed. When part is absent, the check reports it and the text
    // stays as it is, so the caller's comparison fails as well.
    std::size_t const at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos)
        text.erase(at, part.size());
    return text;
}

TEST_F(ComplyRun, HideCleanLeavesOutOnlyTheListsOfEntriesWithoutMessages)
{
    messages(fourGroups);
    char const* const titles[] = {"Comply Table 1", "Comply Table 2", "Comply Table 3",
                                  "Comply Table 4", "Comply Summary"};
    // First run without hide_clean; its five sections, with the working directory written as @,
    // form the reference.
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::vector<std::string> shown;
    for (char const* title : titles)
        shown.push_back(portable(section(title), m_work->path()));
    EXPECT_EQ(portable(section("Comply Report Settings"), m_work->path()),
              document("<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\n"
                       "top_ten_only: false\nhide_clean: false\n</tamf:verbatim>\n"));

    // Second run with hide_clean set, compared through portable so the two working directories do
    // not matter.
    project(runsProject, runsHeader);
    runAs("Compliance Report", {"-po", "Compliance Report::hide_clean"});
    // q.c is the only source without messages; this list and Seven's group list are what
    // hide_clean takes out.
    std::string const cleanFile = fileList("The following file has no messages:", {"@/src/q.c"});
    std::string const cleanGroup =
        "<tamf:text bold='1'>The following group has no messages:</tamf:text>\n"
        "<tamf:table border='0'>\n"
        "<tamf:col_width width='45%'/>\n"
        "<tamf:col_width width='45%'/>\n"
        "<tamf:row>\n"
        "<tamf:cell align='left'>(7) Seven</tamf:cell>\n"
        "<tamf:cell align='left'><tamf:nbsp/></tamf:cell>\n"
        "</tamf:row>\n"
        "</tamf:table>\n";
    // The levels without messages stay.
    std::string const expected[] = {
        without(shown[0], cleanFile), without(shown[1], cleanFile), without(shown[2], cleanGroup),
        without(shown[3], fileList("The following file is 100% compliant:", {"@/src/q.c"})),
        shown[4]};
    // Each section of the second run must equal the reference with its clean list cut out; the
    // summary stays as it was.
    for (std::size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(portable(section(titles[i]), m_work->path()), expected[i]) << titles[i];
    // Makes sure the kept level line is really present in the reference, so the comparison above
    // does test that it stays.
    EXPECT_NE(shown[0].find("The following levels have no messages: 0, 4"), std::string::npos);
    // This section holds no path, so it is compared as written.
    EXPECT_EQ(section("Comply Report Settings"),
              document("<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\n"
                       "top_ten_only: false\nhide_clean: true\n</tamf:verbatim>\n"));
}

// Groups of every state at four levels and a negative one, and a description to escape.
std::string const stateGroups =
    "#define gn -1 Negative\n"
    "#define g1 1 One\n"
    "#define gp 4 Partial\n"
    "#define ga 4 apple\n"
    "#define ge 5 R&D <x>\n"
    "#define g7 7 Seven\n"
    "#define gx\n"
    "90 gn message minus\n"
    "101 g1 message one\n"
    "141 gp message partial on\n"
    "142 gp message partial off\n"
    "143 ga message apple\n"
    "151 ge message escape\n"
    "107 g7 message seven\n"
    "500 gx message without level\n";

TEST_F(ComplyRun, AppendixWritesItsFiveSectionsInOrder)
{
    messages(stateGroups);
    project({{"src/a.c", 3, {}, {{101, "src/a.c", 1}}},
             {"src/b.c", 4, {}, {}},
             {"proj", std::nullopt, {}, {}}});
    // -nomsg turns off 142, one of Partial's two messages, and 107, Seven's only message. The
    // group states below depend on both.
    RunResult const result = runAs("Compliance Report", {"-nomsg", "142", "-nomsg", "107"});
    EXPECT_EQ(result.err, "");
    std::string const work = m_work->path();

    // Sources in the order given, then the cross-module file marked as such.
    EXPECT_EQ(section("List of Analysed Files"),
              document("<tamf:h2>Analysis Summary</tamf:h2>\n"
                       "<tamf:h3>List of Analysed Files</tamf:h3>\n"
                       "<tamf:file_list>\n"
                       "<tamf:filename>" +
                       work + "/src/a.c</tamf:filename>\n<tamf:filename>" + work +
                       "/src/b.c</tamf:filename>\n<tamf:filename>" + work +
                       "/proj (CMA file)</tamf:filename>\n</tamf:file_list>\n"));
    std::string const person = section("Comply Personality Options");
    // The options text is not compared whole: only its start, a -nomsg entry, and its last 33
    // characters, which are the two closing tags with their newlines.
    EXPECT_EQ(
        person.rfind(opening + "<tamf:h4>Personality Options</tamf:h4>\n<tamf:verbatim>\n", 0), 0u)
        << person;
    EXPECT_NE(person.find("-nomsg "), std::string::npos) << person;
    EXPECT_EQ(person.substr(person.size() - 33), "</tamf:verbatim>\n</tamf:section>\n");
    EXPECT_EQ(section("Comply Report Settings"),
              document("<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\n"
                       "top_ten_only: false\nhide_clean: false\n</tamf:verbatim>\n"));

    auto group = [](std::string const& text) {
        // Three non-breaking spaces indent each group line; the text passed carries its own
        // leading space.
        return "<tamf:nbsp/><tamf:nbsp/><tamf:nbsp/><tamf:text>" + text +
               "</tamf:text>\n<tamf:eoln/>\n";
    };
    auto level = [](std::string const& name) {
        return "<tamf:text bold='1'>Level " + name + "</tamf:text>\n<tamf:eoln/>\n";
    };
    // Levels ascend from -1. gx has no level and is left out. Partial shows Partial because one of
    // its two messages is off, Seven shows Off, and "R&D <x>" is escaped for XML.
    EXPECT_EQ(section("Comply Appendix B.2 Analysis Options"),
              document("<tamf:h3>Analysis Options</tamf:h3>\n"
                       "<tamf:h4>Message Groups</tamf:h4>\n"
                       "<tamf:text>Note: Messages that are mapped to more than one group will "
                       "appear in the highest or lowest group only, according to the -standard "
                       "option.</tamf:text>\n"
                       "<tamf:eoln/>\n<tamf:eoln/>\n" +
                       level("-1") + group(" Negative: On") + level("1") + group(" One: On") +
                       level("4") + group(" Partial: Partial") + group(" apple: On") + level("5") +
                       group(" R&amp;D &lt;x&gt;: On") + level("7") + group(" Seven: Off")));

    std::string const appendixA = section("Comply Appendix A Report Statistics");
    // The appendix is fixed text that does not depend on the project; the next test checks that.
    EXPECT_EQ(appendixA, document(R"(<tamf:h2>Report Statistics</tamf:h2>
<tamf:text>Note that headers in suppressed directories are ignored in the following statistics.</tamf:text>
<tamf:eoln/>
<tamf:text>The number of files is the number of source files in the project, plus the number of header files included by the source.</tamf:text>
<tamf:eoln/>
<tamf:text>The Lines of Code is the sum of the metric STTPP (number of unpreprocessed lines) for each source file plus the number of (unpreprocessed) lines in all the included header files.</tamf:text>
<tamf:eoln/>
<tamf:text>The total number of messages is the sum of all messages appearing in all files. Messages in header files are only counted once, even if they are included in more than one source file.</tamf:text>
<tamf:eoln/>
<tamf:text>The number of violated groups is the number of message groups that have at least one message appearing in the files. The number of Compliant groups is the difference between the total number of groups and the number of violated groups.</tamf:text>
<tamf:eoln/>
<tamf:h3>Calculation of Compliance Index</tamf:h3>
<tamf:text>The Compliance Index is the percentage of groups which have no messages in them.</tamf:text>
<tamf:eoln/>
<tamf:text>For each file it is calculated as follows:</tamf:text>
<tamf:eoln/>
<tamf:eoln/>
<tamf:text>( <tamf:italic>N<tamf:subscript>total</tamf:subscript> - N<tamf:subscript>error</tamf:subscript></tamf:italic> ) / <tamf:italic>N<tamf:subscript>total</tamf:subscript></tamf:italic> x 100</tamf:text>
<tamf:eoln/>
<tamf:eoln/>
<tamf:text><tamf:italic>N<tamf:subscript>total</tamf:subscript></tamf:italic> is the total number of message groups.</tamf:text>
<tamf:eoln/>
<tamf:text><tamf:italic>N<tamf:subscript>error</tamf:subscript></tamf:italic> is the number of groups for which messages appear in that file.</tamf:text>
<tamf:eoln/>
<tamf:text>The File Compliance Index is the mean of all the individual file compliances.</tamf:text>
<tamf:eoln/>
<tamf:text>The Project Compliance Index is calculated in a similar way but with <tamf:italic>N<tamf:subscript>error</tamf:subscript></tamf:italic> as the number of groups for which messages appear in all analysed files.</tamf:text>
<tamf:eoln/>
<tamf:text>A high File Compliance Index and low Project Compliance Index indicates that each file violates only a small number of rules but each file violates a different rule.</tamf:text>
<tamf:eoln/>
<tamf:text>If the Compliance Indices are close then each file is violating more or less the same rules.</tamf:text>
)"));
    // 38 = 6 opening lines + 31 body lines + the closing line.
    EXPECT_EQ(xantest::splitLines(appendixA).size(), 38u);

    // Each trace line right before what it names; the appendix after the summary and before
    // the violations table.
    std::string const log = trace();
    // Shadows the namespace-level opening, so from here on opening in this test means this lambda.
    auto opening = [&](char const* stem) {
        return "Opening: " + work + "/" + stem + ".tamf.xml\n";
    };
    // Table 4 and the summary are both opened after the one ComplySummary::doTable call. The list
    // of analysed files and the personality options are opened after the analysis-options call,
    // before writePersonSettings appears.
    EXPECT_EQ(between(log, "Calling ComplyFileLevelTab", "Calling ViolationsTable"),
              "Calling ComplyFileLevelTab::doTable()\n" + opening("comply_table_1") +
                  "Calling ComplyFileGroupTab::doTable()\n" + opening("comply_table_2") +
                  "Calling ComplyGroupFileTab::doTable()\n" + opening("comply_table_3") +
                  "Calling ComplySummary::doTable()\n" + opening("comply_table_4") +
                  opening("comply_summary") + "Calling ComplyAppendix::writeComplyAppendix()\n" +
                  "Calling ComplyAppendix::writeAppendixAReportStatistics\n" +
                  opening("comply_appendix_a_report_statistics") +
                  "Calling ComplyAppendix::writeAppendixBAnalysisOptions()\n" +
                  opening("comply_appendix_b.2_analysis_options") +
                  opening("list_of_analysed_files") + opening("comply_personality_options") +
                  "Calling ReportOptionsSection::writePersonSettings()\n" +
                  opening("comply_report_settings") +
                  "Calling ReportOptionsSection::writeComplyReportOptions()\n");
}

TEST_F(ComplyRun, AppendixAIsTheSameForEveryProject)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::string const withMessages = section("Comply Appendix A Report Statistics");
    // An empty message text, so no group exists at all.
    messages("");
    project({{"src/a.c", 1, {}, {}}, {"proj", std::nullopt, {}, {}}});
    runAs("Compliance Report");
    // Same text with groups and messages as with none, so the appendix depends on neither.
    EXPECT_EQ(section("Comply Appendix A Report Statistics"), withMessages);
    // Without any group, Appendix B.2 has its headings and note only.
    EXPECT_EQ(section("Comply Appendix B.2 Analysis Options"),
              document("<tamf:h3>Analysis Options</tamf:h3>\n"
                       "<tamf:h4>Message Groups</tamf:h4>\n"
                       "<tamf:text>Note: Messages that are mapped to more than one group will "
                       "appear in the highest or lowest group only, according to the -standard "
                       "option.</tamf:text>\n"
                       "<tamf:eoln/>\n<tamf:eoln/>\n"));
}

TEST_F(ComplyRun, TheReportTypeDecidesWhichSectionsAreWritten)
{
    char const* const tables[] = {"Comply Table 1", "Comply Table 2", "Comply Table 3",
                                  "Comply Table 4", "Comply Summary"};
    char const* const appendix[] = {"Comply Appendix A Report Statistics",
                                    "Comply Appendix B.2 Analysis Options",
                                    "Comply Personality Options", "Comply Report Settings"};
    // Only the exact type "Compliance Report" writes the appendix sections. The general, other and
    // lowercase types write the tables alone, and the quality report and the remaining one write
    // neither.
    struct Case {
        char const* type;
        bool tables;
        bool appendix;
    } const cases[] = {
        {"General Report", true, false},   {"Other Report", true, false},
        {"Compliance Report", true, true}, {"compliance report", true, false},
        {"Quality Report", false, false},  {"Code Review Report", false, false},
    };
    messages(fourGroups);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        // project() runs per case, so each case starts its own working directory.
        project({{"src/a.c", 1, {}, {{101, "src/a.c", 1}}}, {"proj", std::nullopt, {}, {}}});
        runAs(c.type);
        for (char const* title : tables)
            EXPECT_EQ(section(title) == seed, !c.tables) << title;
        for (char const* title : appendix)
            EXPECT_EQ(section(title) == seed, !c.appendix) << title;
        // "Calling Comply" also matches the appendix calls; every case that writes the appendix
        // also writes the tables, so the two checks stay consistent.
        EXPECT_EQ(trace().find("Calling Comply") != std::string::npos, c.tables);
        EXPECT_EQ(trace().find("Calling ComplyAppendix") != std::string::npos, c.appendix);
    }
}

TEST_F(ComplyRun, SettingsAreTakenFromTheirGroupAndListed)
{
    // Settings are read only under this exact group name, case included. A trailing + sets, -
    // clears, and the last word for a name wins. A name that is longer, shorter or spelt in
    // another case is ignored.
    std::string const key = "Compliance Report::";
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        bool topTenOnly;
        bool hideClean;
        std::string err;
    } const cases[] = {
        {"none", {}, false, false, ""},
        {"alone", {key + "top_ten_only"}, true, false, ""},
        {"plus", {key + "top_ten_only+"}, true, false, ""},
        {"minus", {key + "top_ten_only", key + "top_ten_only-"}, false, false, ""},
        {"last wins", {key + "hide_clean", key + "hide_clean-"}, false, false, ""},
        {"last wins again", {key + "hide_clean-", key + "hide_clean"}, false, true, ""},
        {"both", {key + "hide_clean", key + "top_ten_only+"}, true, true, ""},
        {"other case", {key + "TOP_TEN_ONLY", "compliance report::hide_clean"}, false, false, ""},
        {"longer name", {key + "hide_cleaner", key + "top_ten"}, false, false, ""},
        {"other group", {"Suppression Report::hide_clean"}, false, false, ""},
        {"nothing after the group", {key}, false, false, ""},
        // Taken as set, with the reading layer's warning.
        {"with a value",
         {key + "hide_clean=no"},
         false,
         true,
         "Boolean options should be:  option[+|-]+"},
    };
    messages(fourGroups);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        project({{"src/a.c", 1, {}, {}}, {"proj", std::nullopt, {}, {}}});
        std::vector<std::string> words;
        // Each setting is passed as its own -po word, in order, after the report type.
        for (std::string const& setting : c.settings)
            words.insert(words.end(), {"-po", setting});
        RunResult const result = runAs("Compliance Report", words);
        // Only the =value case warns; the run still exits with 0, and the warning goes to the
        // error output.
        if (c.err.empty())
            EXPECT_EQ(result.err, "");
        else
            EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // No case writes anything to standard output.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(section("Comply Report Settings"),
                  document(std::string("<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\n") +
                           "top_ten_only: " + (c.topTenOnly ? "true" : "false") + "\nhide_clean: " +
                           (c.hideClean ? "true" : "false") + "\n</tamf:verbatim>\n"));
    }
}

TEST_F(ComplyRun, HelpShowsTheUsageOfTheSettings)
{
    messages(fourGroups);
    project({{"src/a.c", 1, {}, {}}});
    // -help prints the usage and stops before any report is written.
    RunResult const result = run({"-help", "-po", "Compliance Report::hide_clean"});
    // The Code Review settings come before these.
    EXPECT_NE(result.out.find(" no_calls: Omit function calls diagram\n" + xantest::complyUsage),
              std::string::npos)
        << result.out;
    // stat fails because the help run wrote no table file.
    struct stat status {};
    EXPECT_NE(::stat(path("comply_table_1.tamf.xml").c_str(), &status), 0);
}

TEST_F(ComplyRun, WithoutAnyGroupEveryIndexIsZero)
{
    // The one group has no level number: no group counts towards the indices, and its messages
    // have no level column.
    messages("#define gx\n500 gx message without level\n");
    // a.c's one message belongs to the group without a level; b.c has none.
    project({{"src/a.c", 12, {}, {{500, "src/a.c", 1}}},
             {"src/b.c", 30, {}, {}},
             {"proj", std::nullopt, {}, {}}});
    runAs("Compliance Report");
    std::string const src = path("src");
    // a.c violates the levelless group, so its index is 0.00. With no counted group, the file
    // index is 0.00 as well, even though b.c and the cross-module entry are fully compliant.
    EXPECT_EQ(
        section("Comply Table 4"),
        document(
            "<tamf:h2>Compliance Index Per File</tamf:h2>\n" +
            matrixStart("From 0 groups", "Filename", {"Violations", "% Compliance"}, false) +
            directoryRow(3, src) + row({"a.c", "1", "0.00"}) +
            totalRow({"File Compliance Index", " ", "0.00"}) + "</tamf:table>\n" +
            fileList("The following files are 100% compliant:", {src + "/b.c", "CMA Multi-Home"})));
    EXPECT_EQ(section("Comply Summary"), summary({"2", "42", "1", "1", "0", "0.00%", "0.00%"}));

    std::string const table = section("Comply Table 1");
    // No level column remains: the matrix holds only Total with no directory or file rows, and
    // every file and all ten levels are listed as having no messages.
    EXPECT_EQ(between(table, "<tamf:h2>", "<svg:svg"),
              "<tamf:h2>Compliance Matrix:Messages per Level</tamf:h2>\n" +
                  matrixStart("Levels", "Files", {"Total"}, false) + totalRow({"Total", "0"}) +
                  "</tamf:table>\n" +
                  fileList("The following files have no messages:",
                           {src + "/a.c", src + "/b.c", "CMA Multi-Home"}) +
                  "<tamf:text bold='1'>The following levels have no messages: 0, 1, 2, 3, 4, 5, "
                  "6, 7, 8, 9</tamf:text>\n"
                  "<tamf:h3>Messages per Levels</tamf:h3>\n");
    // No slices, so neither drawing has legend text.
    EXPECT_EQ(pieLegend(table), std::vector<std::string>{});
}

TEST_F(ComplyRun, ALevelWithMessagesOutsideTheListHasAnEmptyColumnAndSlice)
{
    // The messages lie in a header that no include record names.
    messages(
        "#define g2 2 Two\n#define g3 3 Three\n#define g5 5 Five\n"
        "102 g2 two\n103 g3 three\n105 g5 five\n");
    // a.c has no include records, so src/stray.h is not among the listed files, though its two
    // diagnostics still count.
    project({{"src/a.c", 1, {}, {{102, "src/stray.h", 1}, {102, "src/stray.h", 2}}},
             {"proj", std::nullopt, {}, {}}});
    runAs("Compliance Report");
    std::string const src = path("src");
    std::string const table = section("Comply Table 1");
    // Level 2 gets its column, but the totals row shows zeros and no file row exists, because
    // stray.h is not in the list of files.
    EXPECT_EQ(
        between(table, "<tamf:h2>", "</tamf:section>"),
        "<tamf:h2>Compliance Matrix:Messages per Level</tamf:h2>\n" +
            matrixStart("Levels", "Files", {"2", "Total"}, false) + totalRow({"Total", "0", "0"}) +
            "</tamf:table>\n" +
            fileList("The following files have no messages:", {src + "/a.c", "CMA Multi-Home"}) +
            "<tamf:text bold='1'>The following levels have no messages: 0, 1, 3, 4, 5, 6, "
            "7, 8, 9</tamf:text>\n"
            "<tamf:h3>Messages per Levels</tamf:h3>\n"
            // A pie of nothing is drawn without slices.
            "<svg:svg width='1000' height='400'>\n</svg:svg>\n"
            "<v:group style='position:relative; left:0; top:0; width:1000; height:400' "
            "coordorigin='0 0' coordsize='1000 400'>\n</v:group>\n");
    // The pie's total is zero here, so this checks that no failed division shows up as text
    // anywhere in the section.
    EXPECT_EQ(countOf(table, "nan"), 0u);

    // The worst lists count every file with messages; the groups without messages are two.
    std::string const files = section("Comply Table 3");
    // Here stray.h does get a column; Three and Five share one row of the two-column list of
    // groups without messages.
    EXPECT_EQ(between(files, "<tamf:h2>", "<tamf:h3>"),
              "<tamf:h2>Worst Files</tamf:h2>\n" +
                  matrixStart("Files", "Groups", {"stray.h", "Total"}, true) +
                  row({"(2) Two", "2", "2"}) + totalRow({"Total", "2", "2"}) + "</tamf:table>\n" +
                  "<tamf:text bold='1'>The following groups have no messages:</tamf:text>\n"
                  "<tamf:table border='0'>\n"
                  "<tamf:col_width width='45%'/>\n"
                  "<tamf:col_width width='45%'/>\n"
                  "<tamf:row>\n"
                  "<tamf:cell align='left'>(3) Three</tamf:cell>\n"
                  "<tamf:cell align='left'>(5) Five</tamf:cell>\n"
                  "</tamf:row>\n"
                  "</tamf:table>\n");
    EXPECT_EQ(pieLegend(files), std::vector<std::string>{"stray.h (2)"});
    std::string const groups = section("Comply Table 2");
    // The worst-groups matrix keeps Two's column with zero totals and no file rows, while its pie
    // still counts the two messages.
    EXPECT_EQ(
        between(groups, "<tamf:h2>", "<tamf:h3>"),
        "<tamf:h2>Worst Groups</tamf:h2>\n" +
            matrixStart("Groups", "Files", {"(2) Two", "Total"}, true) +
            totalRow({"Total", "0", "0"}) + "</tamf:table>\n" +
            fileList("The following files have no messages:", {src + "/a.c", "CMA Multi-Home"}));
    EXPECT_EQ(pieLegend(groups), std::vector<std::string>{"(2) Two (2)"});
}

// A line count beyond 32 bits in a metric file is counted whole: the summary shows the most it
// can hold, not what is left after the count was cut to an int.
TEST_F(ComplyRun, LinesOfCodeBeyondThirtyTwoBitsAreNotCut)
{
    messages(fourGroups);
    // 1234567 is a marker to find in a.c's metric file; its seven digits are replaced below with a
    // ten-digit count.
    project({{"src/a.c", 1234567, {}, {}}, {"src/b.c", 7, {}, {}}, {"proj", std::nullopt, {}, {}}});
    std::string metrics = xantest::readFile(path("a.c.met"));
    std::size_t const at = metrics.find("1234567");
    ASSERT_NE(at, std::string::npos) << metrics;
    // 2 to the 32nd plus 5.
    metrics.replace(at, 7, "4294967301");
    ASSERT_TRUE(xantest::writeFile(path("a.c.met"), metrics));
    runAs("Compliance Report");
    // Cut to 32 bits, 4294967301 would become 5, and the sum 5 + 7 = 12. The summary shows
    // 4294967295, the largest 32-bit unsigned value. No messages, so all four groups comply and
    // both indices are 100.00%.
    EXPECT_EQ(section("Comply Summary"),
              summary({"2", "4294967295", "0", "0", "4", "100.00%", "100.00%"}));
}

TEST_F(ComplyRun, OneGroupKeepsThePluralTitle)
{
    // One group at level 1, with a.c holding its only message.
    messages("#define g1 1 One\n101 g1 message one\n");
    project({{"src/a.c", 2, {}, {{101, "src/a.c", 1}}},
             {"src/b.c", 3, {}, {}},
             {"proj", std::nullopt, {}, {}}});
    runAs("Compliance Report");
    std::string const src = path("src");
    // a.c violates every group; two of the three entries of the list comply: 66.666...
    EXPECT_EQ(
        section("Comply Table 4"),
        document(
            "<tamf:h2>Compliance Index Per File</tamf:h2>\n" +
            matrixStart("From 1 groups", "Filename", {"Violations", "% Compliance"}, false) +
            directoryRow(3, src) + row({"a.c", "1", "0.00"}) +
            totalRow({"File Compliance Index", " ", "66.67"}) + "</tamf:table>\n" +
            fileList("The following files are 100% compliant:", {src + "/b.c", "CMA Multi-Home"})));
    EXPECT_EQ(section("Comply Summary"), summary({"2", "5", "1", "1", "0", "66.66%", "0.00%"}));
}

TEST_F(ComplyRun, TiesAtTheCutKeepTheEntryInsertedLater)
{
    // Groups and files 1, 2 and 3 have one message each, the others k: the cut to ten drops one
    // of the three.
    std::string text;
    std::vector<Source> sources;
    for (int k = 1; k <= 11; ++k) {
        text += "#define g" + twoDigits(k) + " " + std::to_string((k - 1) % 10) + " G" +
                twoDigits(k) + "\n" + std::to_string(100 + k) + " g" + twoDigits(k) + " m\n";
        Source source{"src/f" + twoDigits(k) + ".c", 1, {}, {}};
        // Files 1 to 3 get one diagnostic each instead of k, making a three-way tie at the bottom.
        for (int line = 1; line <= (k <= 3 ? 1 : k); ++line)
            source.diagnostics.push_back({100 + k, source.name, line});
        sources.push_back(source);
    }
    sources.push_back({"proj", std::nullopt, {}, {}});
    messages(text);
    project(sources);
    // top_ten_only: ten of the eleven entries stay, and no Others column is made.
    runAs("Compliance Report", {"-po", "Compliance Report::top_ten_only"});

    // Of equal counts, the group whose name sorts first and the file met first are dropped, and
    // the later one comes first.
    std::vector<std::string> const groups = pieLegend(section("Comply Table 2"));
    // Slices 0 to 7 are entries 11 down to 4; the last two hold the survivors of the tie.
    ASSERT_EQ(groups.size(), 10u);
    EXPECT_EQ(groups[8], groupLabel(3) + " (1)");
    EXPECT_EQ(groups[9], groupLabel(2) + " (1)");
    std::string const table = section("Comply Table 3");
    std::vector<std::string> const files = pieLegend(table);
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files[8], "f03.c (1)");
    EXPECT_EQ(files[9], "f02.c (1)");
    // Groups with equal totals: the name that sorts later first; group 1 lies only in the
    // dropped file and has no row.
    EXPECT_LT(table.find(">" + groupLabel(3) + "<"), table.find(">" + groupLabel(2) + "<"));
    // find gives npos when the label never appears between tags, so group 1 has neither a row nor
    // a column.
    EXPECT_EQ(table.find(">" + groupLabel(1) + "<"), std::string::npos);
}

}  // namespace
