#include "M_Metric.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "support/MetricEntities.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

// The Quality report end to end: result files written with the analyser's own metric writer, the
// built program run over them, and its sections, outputs and trace compared.
namespace {

namespace me = metricentities;

std::string const program = XAN_BINARY_DIR "/reports/standard/quorvex";

std::string const seed =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<tamf:section created_by='quorvex' created_by_version='1.3' "
    "xmlns:tamf='http://www.velmora.example/todo' />\n";

using Values = std::vector<std::pair<char const*, int>>;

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

std::string sectionFile(std::string const& title)
{
    std::string name = title;
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".tamf.xml";
}

// The texts in the order in which they occur in the document, each found after the one before.
void expectInOrder(std::string const& document, std::vector<std::string> const& texts)
{
    std::size_t from = 0;
    for (std::string const& text : texts) {
        std::size_t const at = document.find(text, from);
        ASSERT_NE(at, std::string::npos)
            << "missing after offset " << from << ": " << text << "\nin:\n"
            << document;
        from = at + text.size();
    }
}


// The bar labels of a quality chart, as both pictures show them, in chart order.
std::vector<std::string> barLabels(std::vector<std::string> const& bars)
{
    std::vector<std::string> texts;
    for (int picture = 0; picture < 2; ++picture)
        for (std::string const& bar : bars)
            texts.push_back(">" + bar + "<");
    return texts;
}

// The legend of a level pie with these counts, in both pictures.
std::vector<std::string> levelPie(std::vector<int> const& counts)
{
    char const* const labels[] = {" Bad (0% - 19%)", " Poor (20% - 39%)", " Average (40% - 59%)",
                                  " Good (60% - 79%)", " Excellent (80% - 100%)"};
    std::vector<std::string> texts;
    for (int picture = 0; picture < 2; ++picture)
        for (int i = 0; i < 5; ++i)
            texts.push_back(std::string(labels[i]) + " (" + std::to_string(counts.at(i)) + ")");
    return texts;
}

class QualityRun : public testing::Test {
protected:
    QualityRun()
    {
        for (char const* product : {"brixpp", "brix"}) {
            std::string const name = product;
            xantest::writeFile(m_bin.file(name + ".cfg"), "");
            xantest::writeFile(m_bin.file(name + ".msg"), "#define grpA 3 Group A\n"
                                                          "100 grpA message one\n");
            xantest::writeFile(m_bin.file(name + "met.txt"),
                               "<S>STCYC \"Cyclomatic Complexity\" 1\n"
                               "<S>STM20 \"Number of Operand Occurrences\" 3\n"
                               "<S>STM21 \"Number of Operator Occurrences\" 3\n"
                               "<S>STCBO \"Coupling between objects\" 2\n");
        }
    }

    void writeResults(std::vector<Source> const& sources)
    {
        postanalysistest::ProductEnvironment environment;
        xantest::ScopedEnv bin("BRIXPPBIN", m_bin.path());
        postanalysistest::installCommandLine({});
        for (Source const& source : sources) {
            std::string const path = m_work.file(source.name);
            xantest::writeFile(path, "int x;\n");
            KX_Filename const file = KX_Filename::create(KX_String::create(U_String(path)));
            // Results go to the output directory under the source's last name.
            M_Metric::append(KX_String(source.name), KX_String(m_work.path()),
                             M_Metric::brixFormat);
            for (auto const& [code, value] : source.fileMetrics)
                M_Metric::fileMetric(code, U_Location(file, 1, 0), value);
            for (Entity const& entity : source.functions) {
                me::Function function;
                function.location = U_Location(file, entity.line, 1);
                function.name = entity.name;
                M_Metric::defineFunction(function, M_Metric::definition);
                for (auto const& [code, value] : entity.metrics)
                    M_Metric::functionMetric(code, function, value);
            }
            for (Entity const& entity : source.classes) {
                me::Class klass;
                klass.location = U_Location(file, entity.line, 1);
                klass.name = entity.name;
                M_Metric::defineClass(klass, M_Metric::definition);
                for (auto const& [code, value] : entity.metrics)
                    M_Metric::classMetric(code, klass, value);
            }
            M_Metric::close();
        }
    }

    RunResult run(std::vector<std::string> const& settings, std::vector<std::string> const& files,
                  char const* product = "brixpp")
    {
        std::string variable = product;
        for (char& c : variable)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        RunRequest request;
        request.program = program;
        request.arguments = {product, "-trace", "-cmaf", "proj"};
        for (std::string const& setting : settings) {
            request.arguments.push_back("-po");
            request.arguments.push_back(setting);
        }
        request.arguments.insert(request.arguments.end(), files.begin(), files.end());
        request.directory = m_work.path();
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_home.path(), "LANG=C",
                               variable + "BIN=" + m_bin.path()};
        RunResult const result = runProgram(request);
        EXPECT_TRUE(result.exited);
        return result;
    }

    std::string section(std::string const& title) const
    {
        return xantest::readFile(m_work.file(sectionFile(title)));
    }

    std::string trace() const { return xantest::readFile(m_work.file("quorvex.trace")); }

    std::string opening(std::string const& title) const
    {
        return "Opening: " + m_work.file(sectionFile(title)) + "\n";
    }

    xantest::TempDir m_bin;
    xantest::TempDir m_home;
    xantest::TempDir m_work;
};

std::string const noFunctions = "Quality Report: error in function metrics specification\n";
std::string const noClasses = "Quality Report: no class metrics specified\n";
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

// The columns are uncorrelated and the first varies more: the eigenvalue solver leaves the
// second column's component last, but the ranking follows the first.
TEST_F(QualityRun, TwoMetricsRankByTheComponentOfMostVariance)
{
    writeResults({{"f1.c", {{"STM20", 10}, {"STM21", 2}}, {}, {}},
                  {"f2.c", {{"STM20", 10}, {"STM21", 2}}, {}, {}},
                  {"f3.c", {{"STM20", 0}, {"STM21", 0}}, {}, {}},
                  {"f4.c", {{"STM20", 0}, {"STM21", 4}}, {}, {}},
                  {"f5.c", {{"STM20", 5}, {"STM21", 2}}, {}, {}}});
    RunResult const result = run({"Quality Report::file_metrics=['STM20','STM21']"},
                                 {"f1.c", "f2.c", "f3.c", "f4.c", "f5.c"});
    EXPECT_EQ(result.status, 0);
    std::string const document = section("File Metrics Quality Analysis");
    expectInOrder(document,
                  barLabels({"[100%] f3.c", "[100%] f4.c", "[50%] f5.c", "[0%] f1.c", "[0%] f2.c"}));
    expectInOrder(document, levelPie({2, 0, 1, 0, 2}));
}

TEST_F(QualityRun, EqualLabelsAreSeparateBarsAndFullNamesTellThemApart)
{
    writeResults({{"a/x.c", {{"STM20", 10}}, {}, {}},
                  {"c.c", {{"STM20", 6}}, {}, {}},
                  {"b/x.c", {{"STM20", 2}}, {}, {}}});
    RunResult result =
        run({"Quality Report::file_metrics=['STM20']"}, {"a/x.c", "c.c", "b/x.c"});
    EXPECT_EQ(result.status, 0);
    std::string document = section("File Metrics Quality Analysis");
    expectInOrder(document, barLabels({"[100%] x.c", "[50%] c.c", "[0%] x.c"}));
    expectInOrder(document, levelPie({1, 0, 1, 0, 1}));

    result = run({"Quality Report::file_metrics=['STM20']", "Quality Report::full_name"},
                 {"a/x.c", "c.c", "b/x.c"});
    EXPECT_EQ(result.status, 0);
    document = section("File Metrics Quality Analysis");
    expectInOrder(document, barLabels({"[100%] " + m_work.file("b/x.c"),
                                       "[50%] " + m_work.file("c.c"),
                                       "[0%] " + m_work.file("a/x.c")}));
}

}  // namespace
