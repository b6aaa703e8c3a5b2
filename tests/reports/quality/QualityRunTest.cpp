/*
 * The fixture installs two products, "brixpp" and "brix", with the same message and metric
 * definitions. writeResults creates each source and records its file, function and class metrics
 * through M_Metric. run then starts a product with "-trace", "-cmaf proj" and one "-po" word per
 * setting, followed by the sources. Tests check the exit status, both output streams, the trace,
 * and the section files read by title; a section that was never written still holds the shared
 * seed. barLabels, levelPie and summaryRow build the exact chart and table text the checks expect.
 */
#include "M_Metric.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "support/MetricEntities.h"
#include "support/QuorvexRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The Quality report end to end: result files written with the analyser's own metric writer, the
// built program run over them, and its sections, outputs and trace compared.
namespace {

namespace me = metricentities;

using xantest::countOf;
using xantest::expectInOrder;

// A section file holds this text until its section is written, so comparing with it tells a
// skipped section from a written one.
std::string const& seed = xantest::sectionSeed;

using Values = std::vector<std::pair<char const*, int>>;

// A function or class: its name, the line it is defined on, and its metrics as code and value
// pairs.
struct Entity {
    std::string name;
    int line;
    Values metrics;
};

// One analysed source: its path under the work directory, its own metrics, and the functions and
// classes defined in it with theirs.
struct Source {
    std::string name;
    Values fileMetrics;
    std::vector<Entity> functions;
    std::vector<Entity> classes;
};

// The bar labels of a quality chart, as both pictures show them, in chart order.
std::vector<std::string> barLabels(std::vector<std::string> const& bars)
{
    // Each label is wrapped in '>' and '<' to match a whole element text, and the list repeats
    // once per picture; for example, {"a"} gives ">a<" twice.
    std::vector<std::string> texts;
    for (int picture = 0; picture < 2; ++picture)
        for (std::string const& bar : bars)
            texts.push_back(">" + bar + "<");
    return texts;
}

// The legend of a level pie with these counts, in both pictures.
std::vector<std::string> levelPie(std::vector<int> const& counts)
{
    // The five levels run from Bad to Excellent; counts.at throws if fewer than five counts are
    // passed.
    char const* const labels[] = {" Bad (0% - 19%)", " Poor (20% - 39%)", " Average (40% - 59%)",
                                  " Good (60% - 79%)", " Excellent (80% - 100%)"};
    std::vector<std::string> texts;
    for (int picture = 0; picture < 2; ++picture)
        for (int i = 0; i < 5; ++i)
            texts.push_back(std::string(labels[i]) + " (" + std::to_string(counts.at(i)) + ")");
    return texts;
}

class QualityRun : public xantest::QuorvexFixture {
protected:
    QualityRun()
    {
        // Both product keys get identical message and metric files, so only the key differs
        // between their runs.
        for (char const* product : {"brixpp", "brix"})
            installProduct(product,
                           "#define grpA 3 Group A\n"
                           "100 grpA message one\n",
                           "<S>STCYC \"Cyclomatic Complexity\" 1\n"
                           "<S>STM20 \"Number of Operand Occurrences\" 3\n"
                           "<S>STM21 \"Number of Operator Occurrences\" 3\n"
                           "<S>STCBO \"Coupling between objects\" 2\n");
    }

    void writeResults(std::vector<Source> const& sources)
    {
        // Kept alive while every source's results are written; it is given the directory of the
        // built program.
        xantest::ResultWriting const writing(m_bin.path());
        for (Source const& source : sources) {
            std::string const path = m_work->file(source.name);
            xantest::writeFile(path, "int x;\n");
            // The source is written to disk first, then named through KX_Filename for the
            // locations below.
            KX_Filename const file = KX_Filename::create(KX_String::create(U_String(path)));
            // Results go to the output directory under the source's last name.
            M_Metric::append(KX_String(source.name), KX_String(m_work->path()),
                             M_Metric::brixFormat);
            for (auto const& [code, value] : source.fileMetrics)
                M_Metric::fileMetric(code, U_Location(file, 1, 0), value);
            for (Entity const& entity : source.functions) {
                me::Function function;
                function.location = U_Location(file, entity.line, 1);
                function.name = entity.name;
                // Each function is defined before its metrics are written against it; classes
                // below follow the same order.
                M_Metric::defineFunction(function, M_Metric::definition);
                for (auto const& [code, value] : entity.metrics)
                    M_Metric::functionMetric(code, function, value);
            }
            for (Entity const& entity : source.classes) {
                me::Class klass;
                klass.location = U_Location(file, entity.line, 1);
                klass.name = entity.name;
                // The model takes a tag of a class type for a class.
                klass.type = "{c" + entity.name + "}";
                M_Metric::defineClass(klass, M_Metric::definition);
                for (auto const& [code, value] : entity.metrics)
                    M_Metric::classMetric(code, klass, value);
            }
            // Each source's results are closed before the next source's append.
            M_Metric::close();
        }
    }

    RunResult run(std::vector<std::string> const& settings, std::vector<std::string> const& files,
                  char const* product = "brixpp")
    {
        // Settings go in as "-po" pairs after the fixed words, then come the sources. The product
        // name is both the first word and the key runQuorvex is given.
        std::vector<std::string> words = {product, "-trace", "-cmaf", "proj"};
        for (std::string const& setting : settings) {
            words.push_back("-po");
            words.push_back(setting);
        }
        words.insert(words.end(), files.begin(), files.end());
        RunResult const result = runQuorvex(words, product);
        // A run that did not exit normally fails the test, but its result is still returned for
        // the remaining checks.
        EXPECT_TRUE(result.exited);
        return result;
    }

    std::string opening(std::string const& title) const
    {
        // The trace line written when a section file is opened, naming the file's path in the work
        // directory.
        return "Opening: " + work(xantest::sectionFileName(title)) + "\n";
    }
};

// Standard error lines printed when the function or class kind has nothing to score.
std::string const noFunctions = "Quality Report: error in function metrics specification\n";
std::string const noClasses = "Quality Report: no class metrics specified\n";
// Selects the Quality Report type through the wend group.
std::string const quality = "wend::report_type=Quality Report";

TEST_F(QualityRun, OneMetricRanksTheFilesAndCountsTheirLevels)
{
    writeResults({{"f1.c", {{"STM20", 0}}, {}, {}},
                  {"f2.c", {{"STM20", 5}}, {}, {}},
                  {"f3.c", {{"STM20", 10}}, {}, {}}});
    RunResult const result =
        run({"Quality Report::file_metrics=['STM20']"}, {"f1.c", "f2.c", "f3.c"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    // The sources define no functions or classes, so both messages appear, functions first.
    EXPECT_EQ(result.err, noFunctions + noClasses);
    std::string const document = section("File Metrics Quality Analysis");
    expectInOrder(document, {"<tamf:h2>File Metrics</tamf:h2>",
                             "<tamf:text>Files in Order of Decreasing Quality:</tamf:text>"});
    expectInOrder(document, barLabels({"[100%] f1.c", "[50%] f2.c", "[0%] f3.c"}));
    expectInOrder(document, {"<tamf:h3>Number of Files per Quality Level</tamf:h3>"});
    expectInOrder(document, levelPie({1, 0, 1, 0, 1}));
    // Nothing to score: the function and class sections keep their seeds.
    EXPECT_EQ(section("Function Metrics Quality Analysis"), seed);
    EXPECT_EQ(section("Class Metrics Quality Analysis"), seed);
}

// Diamonds unless the setting asks for bars by exactly "bar", in both pictures.
TEST_F(QualityRun, TheBarStyleSettingChoosesTheMarks)
{
    writeResults({{"f1.c", {{"STM20", 0}}, {}, {}},
                  {"f2.c", {{"STM20", 5}}, {}, {}},
                  {"f3.c", {{"STM20", 10}}, {}, {}}});
    struct Case {
        char const* style;
        std::size_t diamonds;
        std::size_t bars;
    } const cases[] = {{nullptr, 3, 0}, {"bar", 0, 3}, {"Bar", 3, 0}, {"diamond", 3, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.style ? c.style : "not given");
        std::vector<std::string> settings = {"Quality Report::file_metrics=['STM20']"};
        if (c.style)
            settings.push_back(std::string("Quality Report::bar_style=") + c.style);
        RunResult const result = run(settings, {"f1.c", "f2.c", "f3.c"});
        EXPECT_EQ(result.status, 0);
        // The bar chart, before the level pie.
        std::string const section = this->section("File Metrics Quality Analysis");
        // Cut at the first h3 heading, so only the bar chart is counted and the level pie is not.
        std::string const document = section.substr(0, section.find("<tamf:h3>"));
        EXPECT_EQ(countOf(document, "<svg:path d='M"), c.diamonds);
        EXPECT_EQ(countOf(document, "<v:shape "), c.diamonds);
        EXPECT_EQ(countOf(document, "<svg:rect x="), c.bars);
        // Each label sits in a box of its own as well.
        EXPECT_EQ(countOf(document, "<v:rect style='left:"), 3 + c.bars);
    }
}

// The columns are uncorrelated and the first varies more: the eigenvalue solver leaves the
// second column's component last, but the ranking follows the first.
TEST_F(QualityRun, TwoMetricsRankByTheComponentOfMostVariance)
{
    // STM20's deviations 5, 5, -5, -5, 0 square-sum to 100 and STM21's deviations 0, 0, -2, 2, 0
    // to 8. Their cross sum is 0, so the first component is STM20 alone.
    writeResults({{"f1.c", {{"STM20", 10}, {"STM21", 2}}, {}, {}},
                  {"f2.c", {{"STM20", 10}, {"STM21", 2}}, {}, {}},
                  {"f3.c", {{"STM20", 0}, {"STM21", 0}}, {}, {}},
                  {"f4.c", {{"STM20", 0}, {"STM21", 4}}, {}, {}},
                  {"f5.c", {{"STM20", 5}, {"STM21", 2}}, {}, {}}});
    RunResult const result = run({"Quality Report::file_metrics=['STM20','STM21']"},
                                 {"f1.c", "f2.c", "f3.c", "f4.c", "f5.c"});
    EXPECT_EQ(result.status, 0);
    std::string const document = section("File Metrics Quality Analysis");
    // Ranked by STM20: f3 and f4 (value 0) at 100%, f5 (5) at 50%, and f1 and f2 (10) at 0%,
    // giving level counts 2, 0, 1, 0, 2.
    expectInOrder(document, barLabels({"[100%] f3.c", "[100%] f4.c", "[50%] f5.c", "[0%] f1.c",
                                       "[0%] f2.c"}));
    expectInOrder(document, levelPie({2, 0, 1, 0, 2}));
}

TEST_F(QualityRun, EqualLabelsAreSeparateBarsAndFullNamesTellThemApart)
{
    writeResults({{"a/x.c", {{"STM20", 10}}, {}, {}},
                  {"c.c", {{"STM20", 6}}, {}, {}},
                  {"b/x.c", {{"STM20", 2}}, {}, {}}});
    // Without full_name each file is labelled by its last name, so a/x.c and b/x.c both show as
    // x.c yet stay two bars.
    RunResult result = run({"Quality Report::file_metrics=['STM20']"}, {"a/x.c", "c.c", "b/x.c"});
    EXPECT_EQ(result.status, 0);
    std::string document = section("File Metrics Quality Analysis");
    expectInOrder(document, barLabels({"[100%] x.c", "[50%] c.c", "[0%] x.c"}));
    expectInOrder(document, levelPie({1, 0, 1, 0, 1}));

    result = run({"Quality Report::file_metrics=['STM20']", "Quality Report::full_name"},
                 {"a/x.c", "c.c", "b/x.c"});
    EXPECT_EQ(result.status, 0);
    document = section("File Metrics Quality Analysis");
    // With full_name the labels are work-directory paths. b/x.c, with value 2, ranks first and
    // a/x.c, with 10, ranks last.
    expectInOrder(document,
                  barLabels({"[100%] " + m_work->file("b/x.c"), "[50%] " + m_work->file("c.c"),
                             "[0%] " + m_work->file("a/x.c")}));
}

// The chart's orientation compares the raw values of the two ends. Here the lowest score
// belongs to the second "x.c", whose large negative value outweighs the highest end; the first
// "x.c" would not, and would turn the chart upside down.
TEST_F(QualityRun, EqualLabelsOrientTheChartByTheirOwnValues)
{
    writeResults({{"a/x.c", {{"STM20", 1}}, {}, {}},
                  {"c.c", {{"STM20", 2}}, {}, {}},
                  {"b/x.c", {{"STM20", -10}}, {}, {}}});
    RunResult const result =
        run({"Quality Report::file_metrics=['STM20']"}, {"a/x.c", "c.c", "b/x.c"});
    EXPECT_EQ(result.status, 0);
    std::string const document = section("File Metrics Quality Analysis");
    // Scores run from -10 at 0% to 2 at 100%. a/x.c, with 1, gets 11/12, about 91.7%, shown as 91
    // with the fraction dropped, which still lands in Excellent.
    expectInOrder(document, barLabels({"[100%] c.c", "[91%] x.c", "[0%] x.c"}));
    expectInOrder(document, levelPie({1, 0, 0, 0, 2}));
}

// Functions sort by qualified name; both kinds are named by their identifiers, or in full with
// full_name, and a function always with the last name of its file.
TEST_F(QualityRun, FunctionsAndClassesAreNamedByIdentifierOrInFull)
{
    // STCYC values 1, 4 and 7 give area, len and perimeter 100%, 50% and 0%. STCBO values 1 and 3
    // give Box 100% and Shape 0%.
    writeResults({{"f1.c",
                   {},
                   {{"geo::area", 3, {{"STCYC", 1}}}, {"len", 9, {{"STCYC", 4}}}},
                   {{"geo::Shape", 2, {{"STCBO", 3}}}, {"Box", 8, {{"STCBO", 1}}}}},
                  {"sub/f2.c", {}, {{"geo::perimeter", 5, {{"STCYC", 7}}}}, {}}});
    std::vector<std::string> const settings = {"Quality Report::function_metrics=['STCYC']",
                                               "Quality Report::class_metrics=['STCBO']"};
    struct Case {
        char const* name;
        bool fullName;
        std::vector<std::string> functions;
        std::vector<std::string> classes;
    } const cases[] = {
        {"identifiers",
         false,
         {"[100%] area [f1.c]", "[50%] len [f1.c]", "[0%] perimeter [f2.c]"},
         {"[100%] Box", "[0%] Shape"}},
        {"full names",
         true,
         {"[100%] geo::area [f1.c]", "[50%] len [f1.c]", "[0%] geo::perimeter [f2.c]"},
         {"[100%] Box", "[0%] geo::Shape"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words = settings;
        // The '+' form of the switch turns full names on, as the bare name does.
        if (c.fullName)
            words.push_back("Quality Report::full_name+");
        RunResult const result = run(words, {"f1.c", "sub/f2.c"});
        EXPECT_EQ(result.status, 0);
        // Both kinds have data, so neither nothing-to-score message appears.
        EXPECT_EQ(result.err, "");
        std::string const functions = section("Function Metrics Quality Analysis");
        expectInOrder(functions,
                      {"<tamf:h2>Function Metrics</tamf:h2>",
                       "<tamf:text>Functions in Order of Decreasing Quality:</tamf:text>"});
        // Full names keep the geo:: qualifier, while the bracketed file is always the last name,
        // f2.c rather than sub/f2.c.
        expectInOrder(functions, barLabels(c.functions));
        expectInOrder(functions, {"<tamf:h3>Number of Functions per Quality Level</tamf:h3>"});
        expectInOrder(functions, levelPie({1, 0, 1, 0, 1}));
        std::string const classes = section("Class Metrics Quality Analysis");
        expectInOrder(classes, {"<tamf:h2>Class Metrics</tamf:h2>",
                                "<tamf:text>Classes in Order of Decreasing Quality:</tamf:text>"});
        expectInOrder(classes, barLabels(c.classes));
        expectInOrder(classes, {"<tamf:h3>Number of Classes per Quality Level</tamf:h3>"});
        expectInOrder(classes, levelPie({1, 0, 0, 0, 1}));
    }
}

// A kind that cannot be scored says so on standard error; a kind whose list was given empty is
// left out without a word, and its section keeps its seed either way.
TEST_F(QualityRun, AnalysesThatFailOrAreSwitchedOffLeaveTheirSeeds)
{
    writeResults({{"f1.c", {{"STM20", 1}}, {{"f", 3, {{"STCYC", 1}}}}, {}},
                  {"f2.c", {{"STM20", 2}}, {{"g", 3, {{"STCYC", 2}}}}, {}}});
    char const* const functions = "Function Metrics Quality Analysis";
    char const* const files = "File Metrics Quality Analysis";
    char const* const classes = "Class Metrics Quality Analysis";
    // For each case: the settings, the expected output streams, the trace lines that must or must
    // not appear, and the sections that must be written or must keep their seed.
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        std::string out;
        std::string err;
        std::vector<std::string> traced;
        std::vector<std::string> untraced;
        std::vector<char const*> written;
        std::vector<char const*> seeded;
    } const cases[] = {
        {"defaults, no classes",
         {},
         "",
         noClasses,
         {"Calling QualityAnalysis::doFunc()", "Calling QualityAnalysis::doFile()",
          "Calling QualityAnalysis::doClass()"},
         {},
         {functions, files},
         {classes}},
        {"functions and classes switched off",
         {"Quality Report::function_metrics=[]", "Quality Report::class_metrics=[1]"},
         "",
         "",
         {"Calling QualityAnalysis::doFile()"},
         {"Calling QualityAnalysis::doFunc()", "Calling QualityAnalysis::doClass()"},
         {files},
         {functions, classes}},
        {"files switched off, an unreadable list",
         {"Quality Report::file_metrics='STM20'", "Quality Report::class_metrics="},
         "ERROR: option parsing: unrecognised character line:1 column: 1\n",
         "",
         {"Calling QualityAnalysis::doFunc()"},
         {"Calling QualityAnalysis::doFile()", "Calling QualityAnalysis::doClass()"},
         {functions},
         {files, classes}},
    };
    // A list with no texts, such as [] or [1], switches its kind off with no message and no call
    // traced. A single quoted text switches files off the same way, and an empty class value does
    // so after printing a parse error.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult const result = run(c.settings, {"f1.c", "f2.c"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, c.out);
        std::string const lines = trace();
        for (std::string const& line : c.traced)
            EXPECT_NE(lines.find(line + "\n"), std::string::npos) << line;
        for (std::string const& line : c.untraced)
            EXPECT_EQ(lines.find(line), std::string::npos) << line;
        for (char const* title : c.written)
            EXPECT_NE(section(title), seed) << title;
        for (char const* title : c.seeded)
            EXPECT_EQ(section(title), seed) << title;
        // The summary is written whatever the analyses did.
        expectInOrder(section("Quality Summary"),
                      {"<tamf:text bold='1'>Quality Summary</tamf:text>"});
    }
}

std::string summaryRow(char const* label, unsigned value)
{
    // One summary table row: a left-aligned label cell followed by a right-aligned number cell.
    return std::string("<tamf:row>\n<tamf:cell align='left'>") + label +
           "</tamf:cell>\n<tamf:cell align='right'>" + std::to_string(value) +
           "</tamf:cell>\n</tamf:row>\n";
}

// The lines of the sources already fill 32 bits; the header's lines must not wrap the sum
// round to a small figure.
TEST_F(QualityRun, LinesOfCodeStopAtTheMostTheSummaryHolds)
{
    // Two sources of 2147483647 lines make 4294967294, and the three lines of h.h would bring the
    // total to 4294967297, past 4294967295. The row must show 4294967295.
    int const most = 2147483647;
    writeResults({{"f1.c", {{"STTPP", most}}, {}, {}}, {"f2.c", {{"STTPP", most}}, {}, {}}});
    xantest::writeFile(m_work->file("h.h"), "a\nb\nc\n");
    {
        xantest::ResultWriting const writing(m_bin.path());
        // A second result for f1.c adds only the include of h.h, which also makes h.h the third
        // file counted.
        M_Metric::append(KX_String("f1.c"), KX_String(m_work->path()), M_Metric::brixFormat);
        M_Metric::relation(xantest::locationAt(m_work->file("f1.c"), 1, 1), M_Metric::includes,
                           m_work->file("f1.c"), m_work->file("h.h"), 0);
        M_Metric::close();
    }
    RunResult const result = run({}, {"f1.c", "f2.c"});
    EXPECT_EQ(result.status, 0);
    expectInOrder(section("Quality Summary"), {summaryRow("Total Number of Files", 3) +
                                               summaryRow("Lines of Code", 4294967295u)});
}

// Only the two-language product has the class analysis and the class descriptions; only the
// one-language product leaves the class rows out of the summary.
TEST_F(QualityRun, TheProductKeyDecidesTheClassParts)
{
    writeResults({{"f1.c",
                   {},
                   {{"f", 3, {{"STCYC", 1}}}},
                   {{"Shape", 2, {{"STCBO", 3}}}, {"Box", 8, {{"STCBO", 1}}}}}});
    std::vector<std::string> const settings = {quality,
                                               "Quality Report::function_metrics=['STCYC']",
                                               "Quality Report::class_metrics=['STCBO']"};
    // There are four file metrics: the two defined ones and the two message metrics listed among
    // the descriptions below. No STTPP is written, so lines of code stay 0.
    std::string const commonRows =
        summaryRow("Total Number of Files", 1) + summaryRow("Lines of Code", 0) +
        summaryRow("Number of Source Files", 1) + summaryRow("Number of File Metrics", 4);
    std::string const functionRows =
        summaryRow("Number of Functions", 1) + summaryRow("Number of Function Metrics", 1);
    std::string const classRows =
        summaryRow("Number of Classes", 2) + summaryRow("Number of Class Metrics", 1);
    char const* const classes = "Class Metrics Quality Analysis";
    char const* const descriptions = "Quality Appendix A3 Description of Metrics";
    auto const line = [](std::string const& text) {
        return "<tamf:nbsp/><tamf:text>" + text + "</tamf:text>\n<tamf:eoln/>\n";
    };

    RunResult result = run(settings, {"f1.c"}, "brixpp");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // In the two-language product the class analysis is called and opens its section straight
    // after.
    EXPECT_NE(trace().find("Calling QualityAnalysis::doClass()\n" + opening(classes)),
              std::string::npos);
    expectInOrder(section(classes), barLabels({"[100%] Box", "[0%] Shape"}));
    // The class rows sit between the common rows and the function rows.
    expectInOrder(section("Quality Summary"), {commonRows + classRows + functionRows});
    expectInOrder(
        section(descriptions),
        {"<tamf:text>File Metrics</tamf:text>\n<tamf:eoln/>\n" +
         line("VDXLTOT: Total number of messages in file") +
         line("VDXLDEN: Message density in file") + line("Number of Operand Occurrences") +
         line("Number of Operator Occurrences") +
         "<tamf:text>Function Metrics</tamf:text>\n<tamf:eoln/>\n" + line("Cyclomatic Complexity") +
         "<tamf:text>Class Metrics</tamf:text>\n<tamf:eoln/>\n" + line("Coupling between objects") +
         "</tamf:section>"});

    result = run(settings, {"f1.c"}, "brix");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The one-language product never calls the class analysis. Its section keeps the seed, its
    // summary ends after the function rows, and its descriptions end with the function metric.
    EXPECT_EQ(trace().find("doClass"), std::string::npos);
    EXPECT_EQ(section(classes), seed);
    expectInOrder(section("Quality Summary"), {commonRows + functionRows + "</tamf:table>"});
    expectInOrder(section(descriptions), {line("Cyclomatic Complexity") + "</tamf:section>"});

    // Switched off, the class kind is still described, as not considered.
    result = run({quality, "Quality Report::class_metrics=[]"}, {"f1.c"}, "brixpp");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(section(classes), seed);
    expectInOrder(section(descriptions), {"<tamf:text>Class Metrics</tamf:text>\n<tamf:eoln/>\n" +
                                          line("Not considered in report") + "</tamf:section>"});
}

// The report type "Quality Report" adds the appendix, with the settings as the run parsed them;
// the general report writes the analyses and the summary only, and another report none of them.
TEST_F(QualityRun, TheReportTypeDecidesTheBlockAndTheAppendix)
{
    writeResults(
        {{"f1.c", {{"STM20", 1}}, {{"f", 3, {{"STCYC", 1}}}}, {{"Box", 8, {{"STCBO", 1}}}}},
         {"sub/f2.c", {{"STM20", 2}}, {}, {}}});
    std::vector<std::string> const settings = {"Quality Report::function_metrics=['STCYC','stcyc']",
                                               "Quality Report::class_metrics=['STCBO']",
                                               "Quality Report::full_name",
                                               "Quality Report::bar_style=bar"};
    std::vector<char const*> const appendix = {
        "Quality Appendix A1 PCA", "Quality Appendix A3 Description of Metrics",
        "Quality List of Analysed Files", "Quality Analysis Options", "Quality Report Settings"};
    std::vector<std::string> words = settings;
    words.push_back(quality);
    RunResult result = run(words, {"f1.c", "sub/f2.c"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    // The whole Quality block must appear as one unbroken stretch of the trace, so any call added,
    // dropped or moved inside it fails the check.
    std::string const block =
        "Calling SuppCount::getTotals()\n"
        "Calling MessageCount::assignMessToFunc()\n"
        "Calling QualityAnalysis::doFunc()\n" +
        opening("Function Metrics Quality Analysis") + "Calling QualityAnalysis::doFile()\n" +
        opening("File Metrics Quality Analysis") + "Calling QualityAnalysis::doClass()\n" +
        opening("Class Metrics Quality Analysis") + opening("Quality Summary") +
        "Calling QualityAppendix::writeQualityAppendix\n"
        "Calling QualityAppendix::writeAppendixA1PrincipalComponentAnalysis\n" +
        opening("Quality Appendix A1 PCA") +
        "Calling QualityAppendix::writeAppendixA3DescriptionOfMetrics\n" +
        opening("Quality Appendix A3 Description of Metrics") +
        opening("Quality List of Analysed Files") + opening("Quality Analysis Options") +
        "Calling ReportOptionsSection::writePersonSettings()\n" +
        opening("Quality Report Settings") +
        "Calling ReportOptionsSection::writeQualityReportOptions()\n"
        "Calling ViolationsTable::generateViolationsTable()\n";
    EXPECT_NE(trace().find(block), std::string::npos) << trace();
    expectInOrder(section("Quality Appendix A1 PCA"),
                  {"<tamf:h2>Analysis Summary</tamf:h2>\n"
                   "<tamf:h3>Principal Component Analysis</tamf:h3>\n"
                   "<tamf:text>Metrics data can be thought of as a table",
                   "</tamf:text>\n<tamf:eoln/>\n<tamf:eoln/>\n"
                   "<tamf:text>PCA is a technique for deriving a new set of Cartesian axes",
                   "</tamf:text>\n<tamf:eoln/>\n</tamf:section>"});
    // The sources only, as the run read them: no header, no cross-module file.
    expectInOrder(section("Quality List of Analysed Files"),
                  {"<tamf:h3>List of Analysed Files</tamf:h3>\n<tamf:file_list>\n"
                   "<tamf:filename>" +
                   m_work->file("f1.c") + "</tamf:filename>\n<tamf:filename>" +
                   m_work->file("sub/f2.c") + "</tamf:filename>\n</tamf:file_list>\n"});
    expectInOrder(
        section("Quality Analysis Options"),
        {"<tamf:h3>Analysis Options</tamf:h3>\n<tamf:h4>Personality Options</tamf:h4>\n"});
    // The settings appendix is the dump of the options as parsed, one line each, including the
    // unknown stcyc.
    expectInOrder(section("Quality Report Settings"),
                  {"<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\n"
                   "Class Metrics:\n"
                   "STCBO:Coupling between objects\n"
                   "File Metrics:\n"
                   "No metrics selected\n"
                   "Function Metrics:\n"
                   "STCYC:Cyclomatic Complexity\n"
                   "stcyc: Unknown metric\n"
                   "Project Metrics:\n"
                   "No metrics selected\n"
                   "full_name: Yes\n"
                   "bar_style: bar\n"
                   "</tamf:verbatim>\n</tamf:section>\n"});
    // The general appendix belongs to the general report only.
    EXPECT_EQ(section("Report Settings"), seed);

    result = run(settings, {"f1.c", "sub/f2.c"});
    EXPECT_EQ(result.status, 0);
    // The Quality block follows the Compliance block.
    expectInOrder(trace(), {"Calling ComplySummary::doTable()\n",
                            "Calling MessageCount::assignMessToFunc()\n",
                            "Calling ViolationsTable::generateViolationsTable()\n"});
    // Without the report type no appendix call is traced and every appendix section keeps its
    // seed, yet the summary is still written.
    EXPECT_EQ(trace().find("QualityAppendix"), std::string::npos);
    for (char const* title : appendix)
        EXPECT_EQ(section(title), seed) << title;
    EXPECT_NE(section("Quality Summary"), seed);

    words = settings;
    words.push_back("wend::report_type=Compliance Report");
    result = run(words, {"f1.c", "sub/f2.c"});
    EXPECT_EQ(result.status, 0);
    // A Compliance Report runs neither the message assignment nor any Quality step.
    EXPECT_EQ(trace().find("assignMessToFunc"), std::string::npos);
    EXPECT_EQ(trace().find("Quality"), std::string::npos);
    for (char const* title :
         {"Function Metrics Quality Analysis", "File Metrics Quality Analysis",
          "Class Metrics Quality Analysis", "Quality Summary", "Quality Appendix A1 PCA"})
        EXPECT_EQ(section(title), seed) << title;
}

// Each line of the definition file given many times is still one metric each: every Quality
// section is what the file with one copy of each line gives.
TEST_F(QualityRun, CopiesOfADefinitionAreOneMetric)
{
    writeResults({{"f1.c",
                   {{"STM20", 1}, {"STM21", 4}},
                   {{"f", 3, {{"STCYC", 1}}}},
                   {{"Box", 8, {{"STCBO", 1}}}}},
                  {"f2.c",
                   {{"STM20", 2}, {"STM21", 3}},
                   {{"g", 3, {{"STCYC", 5}}}},
                   {{"Bag", 2, {{"STCBO", 4}}}}},
                  {"f3.c", {{"STM20", 7}, {"STM21", 1}}, {{"h", 3, {{"STCYC", 2}}}}, {}}});
    std::string const definitions =
        "<S>STCYC \"Cyclomatic Complexity\" 1\n"
        "<S>STM20 \"Number of Operand Occurrences\" 3\n"
        "<S>STM21 \"Number of Operator Occurrences\" 3\n"
        "<S>STCBO \"Coupling between objects\" 2\n";
    // Reinstalls brixpp with the definitions repeated the given number of times, runs the Quality
    // report, and collects every .tamf.xml file in the work directory by file name.
    auto const sections = [&](int copies) {
        std::string metrics;
        for (int i = 0; i < copies; ++i)
            metrics += definitions;
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA message one\n", metrics);
        RunResult const result = run({quality}, {"f1.c", "f2.c", "f3.c"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::map<std::string, std::string> written;
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path()))
            if (entry.path().string().ends_with(".tamf.xml"))
                written[entry.path().filename()] = xantest::readFile(entry.path());
        return written;
    };
    std::map<std::string, std::string> const once = sections(1);
    // The appendix must really be written, so the comparison below does not pass on two sets of
    // seeds.
    ASSERT_NE(once.at(xantest::sectionFileName("Quality Appendix A1 PCA")), seed);
    // 200 copies of each definition must give the same files, byte for byte, as one copy.
    EXPECT_EQ(sections(200), once);
}

}  // namespace
