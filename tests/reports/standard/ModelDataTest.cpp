#include "M_Metric.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "postanalysis.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/MessageCount.h"
#include "support/MetricEntities.h"
#include "support/Numbered.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace me = metricentities;

void noDefines() {}

// A function of a source file of the model: its name, first line and the text of its "STLIN"
// value as the metric file holds it (none when empty).
struct FunctionSpec {
    std::string file;
    std::string name;
    int line;
    std::string lines;
};

// Writes the metric files of the functions, one per source file named in them, reads them as a
// run does and returns the function defines by name.
std::map<std::string, P_Define*> readModel(std::string const& work,
                                           std::vector<FunctionSpec> const& functions)
{
    postanalysistest::installCommandLine();
    std::vector<std::string> files;
    for (FunctionSpec const& spec : functions)
        if (std::find(files.begin(), files.end(), spec.file) == files.end())
            files.push_back(spec.file);
    // Each value is written as a number no other line holds and then replaced by its text, so
    // that the metric file can say what the writer's int cannot.
    std::map<std::string, std::string> texts;
    std::string via;
    for (std::string const& name : files) {
        xantest::writeFile(work + "/" + name, "");
        KX_Filename const file = KX_Filename::create(KX_String::create(work + "/" + name));
        M_Metric::append(KX_String(name.c_str()), KX_String(work), M_Metric::brixFormat);
        for (FunctionSpec const& spec : functions) {
            if (spec.file != name)
                continue;
            me::Function f;
            f.location = U_Location(file, spec.line, 1);
            f.name = spec.name;
            M_Metric::defineFunction(f, M_Metric::definition);
            if (!spec.lines.empty()) {
                int const placeholder = 700000000 + static_cast<int>(texts.size());
                M_Metric::functionMetric("STLIN", f, placeholder);
                texts["<S>STLIN " + std::to_string(placeholder) + "\n"] =
                    "<S>STLIN " + spec.lines + "\n";
            }
        }
        M_Metric::close();
        via += name + "\n";
    }
    std::size_t replaced = 0;
    for (auto const& entry : std::filesystem::directory_iterator(work)) {
        if (!entry.is_regular_file())
            continue;
        std::string content = xantest::readFile(entry.path().string());
        for (auto const& [placeholder, text] : texts)
            for (std::size_t at = content.find(placeholder); at != std::string::npos;
                 at = content.find(placeholder, at + text.size())) {
                content.replace(at, placeholder.size(), text);
                ++replaced;
            }
        xantest::writeFile(entry.path().string(), content);
    }
    EXPECT_EQ(replaced, texts.size());
    xantest::writeFile(work + "/via", via);
    PI_configureOnAllDefine(noDefines);
    PI_configureNeedMetric("STLIN");
    PI_Initialise("brixpp", (work + "/via").c_str());

    std::vector<P_Define*> defines;
    DefineRec::getFuncDefines(defines);
    // The model keeps the defines of earlier reads in the process: only this one's count.
    std::string const directory = std::filesystem::canonical(work).string() + "/";
    std::map<std::string, P_Define*> byName;
    for (P_Define* define : defines)
        if (std::string(PI_getDefineFilename(define)).rfind(directory, 0) == 0)
            byName[PI_getDefineQualName(define)] = define;
    EXPECT_EQ(byName.size(), functions.size());
    MessageCount::getFunctionLocation().clear();
    MessageCount::getFunctionMessages().clear();
    MessageCount::getFileLineTotal().clear();
    return byName;
}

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
    me::Function const f = me::functionAt(file, 10, "f");
    me::Function const g = me::functionAt(file, 13, "g");
    me::Function const upper = me::functionAt(file, 40, "F");
    me::Function const declared = me::functionAt(file, 50, "h");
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

    std::vector<P_Define*> all;
    DefineRec::getFuncDefines(all);
    // The model keeps the defines of earlier reads in the process: only this one's, in order.
    std::string const directory = std::filesystem::canonical(work).string() + "/";
    std::vector<P_Define*> defines;
    std::vector<std::string> names;
    for (P_Define* define : all) {
        if (std::string(PI_getDefineFilename(define)).rfind(directory, 0) != 0)
            continue;
        defines.push_back(define);
        names.push_back(PI_getDefineQualName(define));
    }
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

// Line counts that a metric file holds beyond what 32 bits or the sign say: the range keeps the
// first line and never wraps round to catch lines before it or lose the lines after it.
TEST(ModelData, FunctionRangesFromOutlyingLineCountsDoNotWrap)
{
    struct Case {
        char const* lines;
        unsigned length;
        double inFunction;
    } const cases[] = {
        {"2", 3u, 1 + 2},
        {"2147483647", 2147483648u, 1 + 2 + 4},
        {"-1", 0u, 1},
        {"-2", 0u, 1},
        {"-4294967296", 0u, 1},
        {"4294967294", 4294967295u, 1 + 2 + 4 + 8},
        {"4294967295", 4294967295u, 1 + 2 + 4 + 8},
        {"4294967296", 4294967295u, 1 + 2 + 4 + 8},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lines);
        postanalysistest::ProductEnvironment environment;
        std::string const name = std::string("o_") + c.lines;
        auto const defines = readModel(environment.work.path(), {{"o.c", name, 10, c.lines}});
        P_Define* const f = defines.at(name);
        auto& lines = MessageCount::getFileLineTotal()[PI_getDefineFilename(f)];
        lines[9] = 16;
        lines[10] = 1;
        lines[11] = 2;
        lines[50] = 4;
        lines[4294967295u] = 8;
        MessageCount::assignMessToFunc();
        EXPECT_EQ(MessageCount::getFunctionLocation()[f],
                  (std::pair<unsigned, unsigned>{10, c.length}));
        EXPECT_EQ(MessageCount::getFuncMessTotal(f), c.inFunction);
        EXPECT_EQ(MessageCount::getFuncMessTotal(nullptr), 31 - c.inFunction);
    }
}

// Nested, equal, overlapping and touching ranges: a line goes to the first of the functions
// holding it in the order of the location table (here by name), whatever their first lines.
TEST(ModelData, AttributesALineToTheFirstFunctionOfTheTableThatHoldsIt)
{
    postanalysistest::ProductEnvironment environment;
    auto const defines = readModel(environment.work.path(), {
                                                                {"s.c", "z_outer", 10, "20"},
                                                                {"s.c", "a_inner", 12, "3"},
                                                                {"s.c", "b_outer", 40, "20"},
                                                                {"s.c", "y_inner", 42, "3"},
                                                                {"s.c", "c_tie", 70, "5"},
                                                                {"s.c", "d_tie", 70, "5"},
                                                                {"s.c", "e_short", 80, "0"},
                                                                {"s.c", "x_long", 80, "10"},
                                                                {"s.c", "g_left", 100, "3"},
                                                                {"s.c", "h_right", 104, ""},
                                                                {"s.c", "v_early", 120, "3"},
                                                                {"s.c", "i_late", 124, ""},
                                                                {"t.c", "n_other", 10, "100"},
                                                            });
    auto& table = MessageCount::getFileLineTotal();
    for (unsigned line = 1; line <= 210; ++line)
        table[PI_getDefineFilename(defines.at("z_outer"))][line] = 1;
    for (unsigned line = 1; line <= 20; ++line)
        table[PI_getDefineFilename(defines.at("n_other"))][line] = 1;
    static char const withoutFunctions[] = "/nowhere/u.c";
    table[withoutFunctions][10] = 1000;
    MessageCount::assignMessToFunc();
    std::map<std::string, double> totals;
    for (auto const& [name, define] : defines)
        totals[name] = MessageCount::getFuncMessTotal(define);
    EXPECT_EQ(totals, (std::map<std::string, double>{{"a_inner", 5},
                                                     {"b_outer", 22},
                                                     {"c_tie", 7},
                                                     {"d_tie", 0},
                                                     {"e_short", 2},
                                                     {"g_left", 5},
                                                     {"h_right", 1},
                                                     {"i_late", 2},
                                                     {"n_other", 11},
                                                     {"v_early", 4},
                                                     {"x_long", 10},
                                                     {"y_inner", 0},
                                                     {"z_outer", 17}}));
    EXPECT_EQ(MessageCount::getFuncMessTotal(nullptr), 210 - 75 + 9 + 1000);
}

// Many functions at scattered lines, with messages on scattered lines: every count goes where
// a walk of the whole location table for each line puts it.
TEST(ModelData, AttributesScatteredLinesAsAWalkOfTheWholeTableDoes)
{
    postanalysistest::ProductEnvironment environment;
    std::uint32_t state = 12345;
    auto next = [&](std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    std::vector<FunctionSpec> functions;
    for (int i = 0; i < 300; ++i) {
        std::uint32_t const kind = next(10);
        std::string lines = kind == 0 ? "" : kind == 1 ? "-3" : std::to_string(next(kind * 8));
        functions.push_back({i % 3 == 0 ? "r1.c" : "r2.c",
                             xantest::numbered(xantest::numbered("r", next(1000000)) + "_", i),
                             1 + static_cast<int>(next(2000)), lines});
    }
    auto const defines = readModel(environment.work.path(), functions);
    char const* const files[] = {PI_getDefineFilename(defines.at(functions[0].name)),
                                 PI_getDefineFilename(defines.at(functions[1].name))};
    auto& table = MessageCount::getFileLineTotal();
    for (int i = 0; i < 3000; ++i)
        table[files[next(2)]][next(2100)] += 1 + next(5);
    // Entered ahead of the rest, as an earlier lookup would have.
    MessageCount::getFunctionLocation()[defines.at(functions[299].name)];

    MessageCount::assignMessToFunc();
    std::map<P_Define*, double> expected;
    for (auto const& [file, lines] : table)
        for (auto const& [line, count] : lines) {
            P_Define* owner = nullptr;
            for (auto const& [define, range] : MessageCount::getFunctionLocation())
                if (PI_getDefineFilename(define) == file && range.first <= line &&
                    line <= std::uint64_t{range.first} + range.second) {
                    owner = define;
                    break;
                }
            expected[owner] += count;
        }
    std::map<P_Define*, double> actual;
    for (auto const& [define, count] : MessageCount::getFunctionMessages())
        actual[define] = count;
    EXPECT_EQ(actual, expected);
    EXPECT_GT(expected.size(), 100u);
}
