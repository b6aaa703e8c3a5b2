#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string const program = XAN_BINARY_DIR "/reports/standard/quorvex";

// One diagnostic: its message number, the file it lies in (relative to the working directory)
// and its line. Lines keep diagnostics apart: the reader drops repeats of a line.
struct Diag {
    int number;
    std::string file;
    int line;
};

// One analysed file (or the cross-module file) with what its result files say.
struct Source {
    std::string name;
    std::optional<int> lines;           // its line metric
    std::vector<std::string> includes;  // headers it includes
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
    return opening + body + "</tamf:section>\n";
}

std::string const seed =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<tamf:section created_by='quorvex' created_by_version='1.3' "
    "xmlns:tamf='http://www.velmora.example/todo' />\n";

// The head of a compliance matrix: its column widths and its two heading rows.
std::string matrixStart(std::string const& span, std::string const& rowLabel,
                        std::vector<std::string> const& titles, bool angled)
{
    std::size_t const columns = titles.size() + 1;
    std::string text = "<tamf:table>\n<tamf:col_width width='20%'/>\n";
    for (std::size_t i = 0; i < columns; ++i)
        text += "<tamf:col_width width='" + std::to_string(80 / columns) + "%'/>\n";
    if (columns > 1)
        text +=
            "<tamf:row>\n<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>\n"
            "<tamf:cell heading='1' align='center' colspan='" +
            std::to_string(columns - 1) + "'>" + span + "</tamf:cell>\n</tamf:row>\n";
    text += "<tamf:row>\n<tamf:cell heading='1' align='left'>" + rowLabel + "</tamf:cell>\n";
    for (std::string const& title : titles)
        text += std::string("<tamf:cell heading='1' align='right'") +
                (angled ? " angle='90deg'" : "") + ">" + title + "</tamf:cell>\n";
    return text + "</tamf:row>\n";
}

std::string row(std::vector<std::string> const& cells, int first = 1, int other = 0)
{
    std::string text = "<tamf:row>\n";
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += "<tamf:cell heading='" + std::to_string(i == 0 ? first : other) +
                (i == 0 ? "' align='left'>" : "' align='right'>") + cells[i] + "</tamf:cell>\n";
    return text + "</tamf:row>\n";
}

std::string totalRow(std::vector<std::string> const& cells)
{
    return row(cells, 2, 2);
}

std::string directoryRow(std::size_t span, std::string const& directory)
{
    return "<tamf:row>\n<tamf:cell heading='1' align='left' colspan='" + std::to_string(span) +
           "'>" + directory + "</tamf:cell>\n</tamf:row>\n";
}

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
    std::size_t const start = text.find(from);
    if (start == std::string::npos)
        return "(no " + from + ")";
    std::size_t const end = text.find(to, start);
    return end == std::string::npos ? text.substr(start) : text.substr(start, end - start);
}

// The legend of a section's pie, as the SVG drawing shows it; the VML drawing must show the
// same.
std::vector<std::string> pieLegend(std::string const& text)
{
    auto labels = [&](std::string const& open, std::string const& close) {
        std::vector<std::string> found;
        for (std::size_t at = text.find(open); at != std::string::npos;
             at = text.find(open, at + 1)) {
            std::size_t const start = text.find('>', at) + 1;
            found.push_back(text.substr(start, text.find(close, start) - start));
        }
        return found;
    };
    std::vector<std::string> const svg = labels("<svg:text ", "</svg:text>");
    EXPECT_EQ(labels("<v:textbox ", "</v:textbox>"), svg);
    return svg;
}

std::size_t countOf(std::string const& text, std::string const& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::vector<std::string> lines(std::string const& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        result.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return result;
}

// A fresh working directory and bin directory; result files made with the project's own
// writers, then quorvex run over them.
class ComplyRun : public testing::Test {
protected:
    ComplyRun()
    {
        xantest::writeFile(m_bin.file("brixpp.cfg"), "");
        xantest::writeFile(m_bin.file("brixppmet.txt"), "<S>STLIN \"Lines\" 1\n");
    }

    void messages(std::string const& text) { xantest::writeFile(m_bin.file("brixpp.msg"), text); }

    std::string path(std::string const& name) const { return m_work->file(name); }

    // Makes the directories and files of a project and its result files in a fresh working
    // directory; headers get the given texts.
    void project(std::vector<Source> const& sources,
                 std::vector<std::pair<std::string, std::string>> const& files = {})
    {
        m_work = std::make_unique<xantest::TempDir>();
        postanalysistest::ProductEnvironment environment;
        xantest::ScopedEnv bin("BRIXPPBIN", m_bin.path());
        postanalysistest::installCommandLine({});
        auto at = [&](std::string const& name, int line) {
            return U_Location(KX_Filename::create(KX_String::create(U_String(path(name)))), line,
                              1);
        };
        auto write = [&](std::string const& name, std::string const& text) {
            for (std::size_t slash = name.find('/'); slash != std::string::npos;
                 slash = name.find('/', slash + 1))
                ::mkdir(path(name.substr(0, slash)).c_str(), 0700);
            xantest::writeFile(path(name), text);
        };
        for (auto const& [name, text] : files)
            write(name, text);
        for (Source const& source : sources) {
            // The result files lie in the output directory under the file's last name.
            std::string const base = source.name.substr(source.name.rfind('/') + 1);
            if (source.name != "proj")
                write(source.name, "int x;\n");
            M_Metric::append(KX_String(base), KX_String(m_work->path()), M_Metric::brixFormat);
            if (source.lines)
                M_Metric::fileMetric("STTPP", at(source.name, 1), *source.lines);
            for (std::string const& header : source.includes)
                M_Metric::relation(at(source.name, 1), M_Metric::includes, path(source.name),
                                   path(header), 0);
            M_Metric::close();
            M_Output::open_errfile_ferrin2(KX_String(path(base + ".err")));
            for (Diag const& diagnostic : source.diagnostics)
                M_Output::error(U_BPtr<M_Diagnostic>(
                    new M_Diagnostic(diagnostic.number, at(diagnostic.file, diagnostic.line))));
            M_Output::close();
        }
        m_sources.clear();
        for (Source const& source : sources)
            if (source.name != "proj")
                m_sources.push_back(source.name);
    }

    // quorvex over the project's sources with -cmaf proj, tracing, and the given words first.
    RunResult run(std::vector<std::string> const& words)
    {
        RunRequest request;
        request.program = program;
        request.arguments = {"brixpp", "-trace", "-cmaf", "proj"};
        request.arguments.insert(request.arguments.end(), words.begin(), words.end());
        request.arguments.insert(request.arguments.end(), m_sources.begin(), m_sources.end());
        request.directory = m_work->path();
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_home.path(), "LANG=C",
                               "BRIXPPBIN=" + m_bin.path()};
        RunResult result = runProgram(request);
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }

    RunResult runAs(std::string const& type, std::vector<std::string> words = {})
    {
        words.insert(words.begin(), {"-po", "wend::report_type=" + type});
        return run(words);
    }

    std::string section(std::string const& title) const
    {
        std::string name = title;
        for (char& c : name)
            c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return xantest::readFile(m_work->file(name + ".tamf.xml"));
    }

    std::string trace() const { return xantest::readFile(m_work->file("quorvex.trace")); }

    xantest::TempDir m_bin;
    xantest::TempDir m_home;
    std::unique_ptr<xantest::TempDir> m_work = std::make_unique<xantest::TempDir>();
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
std::vector<std::pair<std::string, std::string>> const runsHeader = {{"src/h.h", "a\nb\nc\n"}};

TEST_F(ComplyRun, TableOneShowsFilesByLevelInDirectoryRuns)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::string const src = path("src");
    std::vector<std::string> const titles = {"3", "2", "1", "Total"};
    std::string const matrix =
        matrixStart("Levels", "Files", titles, false) + directoryRow(5, src) +
        // Equal totals: the file later in the list first.
        row({"c.c", "0", "2", "0", "2"}) + row({"a.c", "0", "1", "1", "2"}) +
        row({"h.h", "0", "0", "1", "1"}) + directoryRow(5, src + "/sub") +
        row({"b.c", "1", "0", "0", "1"}) + directoryRow(5, src) + row({"z.c", "1", "0", "1", "2"}) +
        directoryRow(5, m_work->path()) + row({"CMA Multi-Home", "0", "1", "0", "1"}) +
        totalRow({"Total", "2", "4", "3", "9"}) + "</tamf:table>\n";
    std::string const table = section("Comply Table 1");
    EXPECT_EQ(between(table, "<tamf:h2>", "<svg:svg"),
              "<tamf:h2>Compliance Matrix:Messages per Level</tamf:h2>\n" + matrix +
                  fileList("The following file has no messages:", {src + "/q.c"}) +
                  "<tamf:text bold='1'>The following levels have no messages: 0, 4, 5, 6, 7, 8, "
                  "9</tamf:text>\n"
                  "<tamf:h3>Messages per Levels</tamf:h3>\n");
    EXPECT_EQ(table.rfind(opening + "<tamf:h2>", 0), 0u) << table;
    EXPECT_EQ(pieLegend(table),
              (std::vector<std::string>{"Level 3 (2)", "Level 2 (4)", "Level 1 (3)"}));
}

TEST_F(ComplyRun, TableTwoShowsFilesByTheWorstGroups)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::string const src = path("src");
    std::string const table = section("Comply Table 2");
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
    EXPECT_EQ(pieLegend(table),
              (std::vector<std::string>{"(2) Two (4)", "(1) One (3)", "(3) Three (2)"}));
}

TEST_F(ComplyRun, TableThreeShowsGroupsByTheWorstFiles)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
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
    EXPECT_EQ(pieLegend(table),
              (std::vector<std::string>{"z.c (2)", "c.c (2)", "a.c (2)", "CMA Multi-Home (1)",
                                        "b.c (1)", "h.h (1)"}));
}

std::string summaryRow(std::string const& label, std::string const& value)
{
    return "<tamf:row>\n<tamf:cell align='left'>" + label +
           "</tamf:cell>\n<tamf:cell align='right'>" + value + "</tamf:cell>\n</tamf:row>\n";
}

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
    return document(text + "</tamf:table>\n");
}

TEST_F(ComplyRun, TableFourRoundsWhereTheSummaryTruncates)
{
    messages(fourGroups);
    project(runsProject, runsHeader);
    runAs("Compliance Report");
    std::string const src = path("src");
    auto fileRow = [](char const* name, char const* violations, char const* percentage) {
        return row({name, violations, percentage});
    };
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

}  // namespace
