#include "M_Metric.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "postanalysis.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/MessageCount.h"
#include "support/MetricEntities.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace me = metricentities;

void noDefines() {}

}  // namespace

// Functions f (lines 10 on, STLIN 2: covers 10 to 13) and g (line 13, no STLIN: covers 13 and
// 14) in one file; the counts of lines 12, 13, 14 and 30 go to f, f (first in the table), g and
// the null define.
TEST(ModelData, AttributesLineCountsToFunctionsAndListsDefinitionsByName)
{
    postanalysistest::ProductEnvironment environment;
    postanalysistest::installCommandLine();
    std::string const work = environment.work.path();
    xantest::writeFile(work + "/m.c", "");
    U_String const path = work + "/m.c";
    KX_Filename const file = KX_Filename::create(KX_String::create(path));
    auto function = [&](char const* name, int line) {
        me::Function f;
        f.location = U_Location(file, line, 1);
        f.name = name;
        return f;
    };
    me::Function const f = function("f", 10);
    me::Function const g = function("g", 13);
    me::Function const upper = function("F", 40);
    me::Function const declared = function("h", 50);
    M_Metric::append(KX_String("m.c"), KX_String(work), M_Metric::brixFormat);
    M_Metric::defineFunction(f, M_Metric::definition);
    M_Metric::defineFunction(g, M_Metric::definition);
    M_Metric::defineFunction(upper, M_Metric::definition);
    M_Metric::defineFunction(declared, M_Metric::declaration);
    M_Metric::functionMetric("STLIN", f, 2);
    M_Metric::close();
    xantest::writeFile(work + "/via", "m.c\n");
    PI_configureOnAllDefine(noDefines);
    PI_configureNeedMetric("STLIN");
    PI_Initialise("brixpp", (work + "/via").c_str());

    std::vector<P_Define*> defines;
    DefineRec::getFuncDefines(defines);
    std::vector<std::string> names;
    for (P_Define* define : defines)
        names.push_back(PI_getDefineQualName(define));
    EXPECT_EQ(names, (std::vector<std::string>{"F", "f", "g"}));
    ASSERT_EQ(defines.size(), 3u);
    char const* const key = PI_getDefineFilename(defines[1]);
    ASSERT_NE(key, nullptr);
    MessageCount::getFunctionLocation().clear();
    MessageCount::getFunctionMessages().clear();
    MessageCount::getFileLineTotal().clear();
    auto& lines = MessageCount::getFileLineTotal()[key];
    lines[12] = 1;
    lines[13] = 2;
    lines[14] = 4;
    lines[30] = 8;
    // f before g in the location table.
    MessageCount::getFunctionLocation()[defines[1]];
    MessageCount::getFunctionLocation()[defines[2]];
    MessageCount::assignMessToFunc();
    EXPECT_EQ(MessageCount::getFunctionLocation()[defines[1]],
              (std::pair<unsigned, unsigned>{10, 3}));
    EXPECT_EQ(MessageCount::getFunctionLocation()[defines[2]],
              (std::pair<unsigned, unsigned>{13, 1}));
    EXPECT_EQ(MessageCount::getFuncMessTotal(defines[1]), 3.0);
    EXPECT_EQ(MessageCount::getFuncMessTotal(defines[2]), 4.0);
    EXPECT_EQ(MessageCount::getFuncMessTotal(nullptr), 8.0);
    EXPECT_EQ(MessageCount::getFuncMessTotal(defines[0]), 0.0);
    EXPECT_DOUBLE_EQ(MessageCount::getFuncMessDensity(defines[1]), 1.0);
}
