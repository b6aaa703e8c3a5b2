/*
 * Builds a small model with M_Metric: one file, two functions and a few function and file metrics.
 * It reads the model with PI_Initialise and checks that Metrics::getAllFuncMetrics and
 * getAllFileMetrics give one row per function or file, with one column per listed code in list
 * order. Message counts are put into MessageCount's tables by hand, so the message metric columns
 * have known values. The whole check runs in a child process through EXPECT_EXIT.
 */
#include "M_Metric.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "postanalysis.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/FileList.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Metrics.h"
#include "support/MetricEntities.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

namespace me = metricentities;

// A callback that does nothing, passed to PI_configureOnAllDefine.
void noDefines() {}

using Matrix = std::vector<std::vector<double>>;

// Functions mv_b (line 5, STCYC 7) and mv_a (line 20, STLIN 4, six messages) in one file of 10
// lines with five messages.
void checkMatrices(std::string const& work)
{
    postanalysistest::installCommandLine();
    xantest::writeFile(work + "/v.c", "");
    U_String const path = work + "/v.c";
    KX_Filename const file = KX_Filename::create(KX_String::create(path));
    me::Function const b = me::functionAt(file, 5, "mv_b");
    me::Function const a = me::functionAt(file, 20, "mv_a");
    M_Metric::append(KX_String("v.c"), KX_String(work), M_Metric::brixFormat);
    M_Metric::defineFunction(b, M_Metric::definition);
    M_Metric::defineFunction(a, M_Metric::definition);
    M_Metric::functionMetric("STCYC", b, 7);
    M_Metric::functionMetric("STLIN", a, 4);
    M_Metric::fileMetric("STTPP", U_Location(file, 1, 1), 10);
    // The metric file is closed before the via file names it and the model is read.
    M_Metric::close();
    xantest::writeFile(work + "/via", "v.c\n");
    PI_configureOnAllDefine(noDefines);
    for (char const* code : {"STLIN", "STCYC", "STTPP"})
        PI_configureNeedMetric(code);
    PI_Initialise("brixpp", (work + "/via").c_str());

    std::vector<P_Define*> defines;
    DefineRec::getFuncDefines(defines);
    std::vector<std::string> names;
    P_Define* defineA = nullptr;
    for (P_Define* define : defines) {
        names.push_back(PI_getDefineQualName(define));
        if (names.back() == "mv_a")
            defineA = define;
    }
    ASSERT_NE(defineA, nullptr);
    // Six messages over a range of 3 lines give mv_a a density of 6 / 3 = 2.
    MessageCount::getFunctionMessages()[defineA] = 6;
    MessageCount::getFunctionLocation()[defineA] = {20, 3};

    // The unknown code NONE and the repeated STCYC each get a column: NONE reads 0, and the repeat
    // gives STCYC's value again.
    Metrics::funcMetNames() = {"VDXUTOT", "VDXUDEN", "STLIN", "STCYC", "NONE", "STCYC"};
    // The row {42} stays in front; function rows are appended after it.
    Matrix functions{{42.0}};
    Metrics::getAllFuncMetrics(functions);
    ASSERT_EQ(functions.size(), 1 + names.size());
    EXPECT_EQ(functions[0], std::vector<double>{42.0});
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (names[i] == "mv_a") {
            EXPECT_EQ(functions[i + 1], (std::vector<double>{6, 2, 4, 0, 0, 0}));
        }
        if (names[i] == "mv_b") {
            EXPECT_EQ(functions[i + 1], (std::vector<double>{0, 0, 0, 7, 0, 7}));
        }
    }
    std::vector<double> column;
    // The single-code getter gives one value per function define.
    Metrics::getFuncMetric("STCYC", column);
    EXPECT_EQ(column.size(), names.size());

    // No codes, no rows, however many functions.
    Metrics::funcMetNames().clear();
    Matrix none;
    Metrics::getAllFuncMetrics(none);
    EXPECT_TRUE(none.empty());

    char const* const key = PI_getDefineFilename(defineA);
    ASSERT_NE(key, nullptr);
    // Five messages over the 10 lines of STTPP give a file density of 5 / 10 = 0.5.
    MessageCount::getFileMess()[key] = 5;
    FileList::getSrcFilesRaw() = {key};
    Metrics::fileMetNames() = {"VDXLTOT", "VDXLDEN", "STTPP"};
    Matrix files;
    Metrics::getAllFileMetrics(files);
    EXPECT_EQ(files, (Matrix{{5, 0.5, 10}}));
}

}  // namespace

TEST(MetricValues, MatricesHoldEachListedCodeOfEachEntityInListOrder)
{
    postanalysistest::ProductEnvironment environment;
    // The reading layer keeps its model for the process: this test's model is made in a child of
    // its own, so that the other tests of the process see theirs alone.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            checkMatrices(environment.work.path());
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
