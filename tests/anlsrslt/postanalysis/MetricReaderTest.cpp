/*
 * Exercises the metric-file reader and its clients. MetricFileReader hands each tagged line of a
 * ".met" file to the handlers registered for that tag. Metric records "<S>" build text values for
 * each entity, which the query functions read back as text or as numbers, either directly or
 * through an entity handle. Reader state and registries are process-wide, so tests that match
 * stderr or carry state across files run through readertest::expectInFreshProcess. One test clears
 * every registry with P_resetReaderClients.
 */
#include "ReaderTestSupport.h"

#include "FilenameProxy.h"
#include "P_SymbolClients.h"
#include "P_UniqueStr.h"
#include "postanalysis.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/MetricHandler.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/ReaderClients.h"
#include "postanalysis/RecordHandlers.h"
#include "postanalysis/ResultFilePaths.h"
#include "postanalysis/SourceFileReader.h"

#include <map>

namespace {

using readertest::MetricFiles;

// Shared log of the two line handlers below; each test that dispatches lines clears it before
// reading.
std::vector<std::string>& seenLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// The A: and B: prefixes tell which handler saw a line.
void recordLine(std::string_view line)
{
    seenLines().push_back("A:" + std::string(line));
}

void recordLineAgain(std::string_view line)
{
    seenLines().push_back("B:" + std::string(line));
}

// Registers the path as a file name and returns its absolute-path key, which the "@" rows use to
// find a file entity's metrics.
char const* fileKeyOf(std::string const& path)
{
    U_BPtr<FilenameProxy> proxy;
    insertFilename(path, proxy);
    return proxy->getAbsPath();
}

// Maps a missing value to "<null>" so that a miss can be compared as a string.
std::string valueOf(char const* entity, char const* metric)
{
    char const* const value = P_getMetricStringValue(entity, metric);
    return value ? value : "<null>";
}

TEST(MetricFileReaderTest, HandsEachLineToTheHandlersOfItsTagOnceEach)
{
    // The same handler is registered twice for XT1, yet it must still be called once per line.
    MetricFileReader::configure("XT1", &recordLine);
    MetricFileReader::configure("XT1", &recordLine);
    MetricFileReader::configure("XT2", &recordLine);
    MetricFileReader::configure("XT2", &recordLineAgain);
    MetricFiles files;
    seenLines().clear();
    // Only the exact tags XT1 and XT2 reach handlers. The lower-case tag, a tag with no handler
    // here and the untagged line reach none, and the trailing carriage return is gone from the
    // line handed over.
    files.writeAndRead("dispatch.c",
                       "<XT1> one\n<xt1> lower case is another tag\n<RDEF> nobody\nplain\n"
                       "<XT2> two\r\n");
    std::vector<std::string> expected{"A:<XT1> one"};
    // The two handlers of one tag run in one fixed order, whichever it is.
    if (std::less<MetricFileReader::LineHandler>()(&recordLine, &recordLineAgain)) {
        // The handler whose pointer std::less puts first is expected to run first.
        expected.insert(expected.end(), {"A:<XT2> two", "B:<XT2> two"});
    } else {
        expected.insert(expected.end(), {"B:<XT2> two", "A:<XT2> two"});
    }
    EXPECT_EQ(seenLines(), expected);
}

TEST(ReaderClientsTest, ResetForgetsTheClientsOfEveryReader)
{
    // One client of each kind is registered, so every registry checked after the reset had
    // something in it to forget.
    PI_configureOnSource([](P_Source*) { return true; });
    PI_configureOnEnd([] {});
    PI_configureOnNewSymbol([](P_Symbol*, P_Define*) {});
    PI_configureOnProjRedecl([](P_Symbol*, P_Define*) {});
    PI_configureOnDefinition([](P_Symbol*, P_Define*) {});
    PI_configureOnAllDefine([] {});
    PI_configureOnControlGraph([](P_ControlGraph*) {});
    PI_configureOnAlloc([](P_Alloc*) {});
    PI_configureMetricGroup([](char const*) {});
    PI_configureFunctionMetric("STCYC", [](P_Define*, char const*) {});
    PI_configureClassMetric("STCYC", [](P_Define*, char const*) {});
    PI_configureOnDiagnostic([](P_Diagnostic*, bool) {});
    PI_configureOnMessage(300, [](P_Diagnostic*, bool, bool) {});
    PI_configureOnSuppressionRecord([](P_SuppressionRecord*) {});
    PI_configureNeedLiteral();
    PI_configureNeedRelationInclude();
    DefineHandler::configureOnTemplateDefinition([](P_Define*) {});
    // Makes sure the reset is tested against a registry that was not already empty.
    EXPECT_FALSE(MetricFileReader::getTagRegistry().empty());

    P_resetReaderClients();
    EXPECT_TRUE(MetricFileReader::getTagRegistry().empty());
    EXPECT_TRUE(MetricFileReader::getEndRegistry().empty());
    EXPECT_TRUE(MetricFileReader::getFileEndRegistry().empty());
    EXPECT_TRUE(P_getNewSymbolClients().empty());
    EXPECT_TRUE(P_getProjRedeclClients().empty());
    EXPECT_TRUE(P_getDefinitionClients().empty());
    EXPECT_TRUE(DefineHandler::getAllDefineClients().empty());
    EXPECT_TRUE(DefineHandler::getTemplateDefinitionClients().empty());
    EXPECT_TRUE(AllocHandler::getClients().empty());
    EXPECT_TRUE(ControlGraphHandler::getClients().empty());
    EXPECT_TRUE(MetricHandler::getClassClients().empty());
    EXPECT_TRUE(MetricHandler::getFunctionClients().empty());
    // With no client left, neither the source reader nor the diagnostic reader needs its pair.
    xantest::TempDir out;
    // The temporary directory is empty, so none.c and its result files do not exist; both readers
    // are still expected to return 2.
    EXPECT_EQ(SourceFileReader::processFile(1, 1, readertest::kxFile(out.file("none.c"))), 2);
    EXPECT_EQ(ErrorFileReader::processFile(readertest::kxFile(out.path()),
                                           readertest::kxFile(out.file("none.c"))),
              2);
}

TEST(EnclosingScopeNeedTest, AloneItReadsTheDeclarationsItIsFilledFrom)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            // Only this need is configured, yet the DEFINE records are read and both symbols
            // appear in the symbol walk.
            PI_configureNeedScopeEnclSymbol();
            MetricFiles files;
            files.writeAndRead("scope.cpp",
                               "<DEFINE> ns::K \"scope.cpp\" 1 N DF TG S X {cK} -\n"
                               "<DEFINE> ns::K::f() \"scope.cpp\" 2 N DC MF C X (v)i -\n");
            std::vector<std::string> names;
            for (PI_SymbolIterHan walk = PI_getFirstSymbol(); !PI_isSymbolIterEnd(walk);
                 PI_getSymbolIterNext(walk)) {
                names.push_back(
                    PI_getDefineQualName(PI_getSymbolCurrentDefine(PI_getSymbolIterData(walk))));
            }
            // The function's stored qualified name ends in the bytes shown rather than in "()",
            // and it is compared as it stands.
            EXPECT_EQ(names, (std::vector<std::string>{"ns::K", "ns::K::f\x1A\x1B"}));
            // The enclosing-scope lookup takes the interned name of the scope.
            P_Symbol* const scope = PI_getScopeEnclSymbol(P_createUniqueStr("ns::K"));
            ASSERT_NE(scope, nullptr);
            EXPECT_STREQ(PI_getDefineQualName(PI_getSymbolCurrentDefine(scope)), "ns::K");
        },
        "");
}

TEST(MetricFileReaderTest, MissingMetricFileThrowsWithItsNameBeforeAnyHandlerRuns)
{
    MetricFiles files;
    try {
        // The metric file is the source's base name plus ".met" in the output directory, so
        // "dir/missing.c" is looked for as <out>/missing.c.met.
        MetricFileReader::processFile(readertest::kxFile(files.out.path()),
                                      readertest::kxFile("dir/missing.c"), *P_getSymbolTable());
        FAIL() << "no exception";
    } catch (P_FileOpenException const& failure) {
        EXPECT_EQ(failure.getFilename().getRealPath().str(), files.out.file("missing.c.met"));
        // The exception text is fixed, so the missing file is identified only through getFilename.
        EXPECT_STREQ(failure.what(), "PostAnalysis FileOpenException");
    }
}

// The driver works a pair's names out once, ahead of its turn: the reader reads the file it is
// given and names that file when it is missing, rather than working the names out again.
TEST(MetricFileReaderTest, ReadsAndNamesTheMetricFileTheDriverWorkedOut)
{
    MetricFileReader::configure("XT3", &recordLine);
    MetricFiles files;
    std::string const given = files.write("given.c", "<XT3> from the given file\n");
    files.write("source.c", "<XT3> from the file the reader would name\n");
    // One file that exists and one that is absent; the EXPECT on path checks that exactly the
    // right branch, try or catch, runs for each.
    for (std::string const& path : {given, files.out.file("absent.c.met")}) {
        SCOPED_TRACE(path);
        KX_String const name{U_String(path)};
        // The worked-out path fills the first two slots and the third is left empty. source.c has
        // its own metric file, whose line must not be seen.
        ResultFilePaths const paths{name, name, KX_String()};
        seenLines().clear();
        try {
            MetricFileReader::processFile(readertest::kxFile(files.out.path()),
                                          readertest::kxFile("source.c"), *P_getSymbolTable(),
                                          &paths);
            EXPECT_EQ(path, given);
            EXPECT_EQ(seenLines(), std::vector<std::string>{"A:<XT3> from the given file"});
        } catch (P_FileOpenException const& failure) {
            EXPECT_NE(path, given);
            EXPECT_EQ(failure.getFilename().getRealPath().str(), path);
            // A missing file throws before any line is handed to a handler.
            EXPECT_TRUE(seenLines().empty());
        }
    }
}

// Each row is a metric file of its own; the metric is asked of the entity afterwards.
struct MetricCase {
    char const* name;
    // Whole metric file text; every row begins with the STFIL and STNAM header records.
    std::string content;
    std::string entity;  // "@" stands for the file's real path
    char const* metric;
    // Expected text, or "<null>" when nothing is stored.
    std::string value;
};

TEST(MetricRecordsTest, EachRecordFormStoresItsValueAsText)
{
    // Needing one metric is enough for the other metrics in the rows to be stored and found too.
    P_configureNeedMetric("STLIN");
    MetricFiles files;
    std::string const file = files.out.file("m.c");
    std::string const quoted = "\"" + file + "\"";
    // A blank after "<S>" is skipped. One blank after the name separates the value, while a tab
    // stays in the value. An empty "<S>" line does not end the entity, and header records keep
    // their quotes. An empty value stores nothing, with or without its blank.
    std::vector<MetricCase> const cases{
        {"plain", "<S>STFIL " + quoted + "\n<S>STNAM " + quoted + "\n<S>STLIN 120\n", "@", "STLIN",
         "120"},
        {"blank after tag", "<S>STFIL " + quoted + "\n<S>STNAM " + quoted + "\n<S> STLIN 121\n",
         "@", "STLIN", "121"},
        {"inner and trailing blanks kept",
         "<S>STFIL " + quoted + "\n<S>STNAM " + quoted + "\n<S>STTXT a  b \n", "@", "STTXT",
         "a  b "},
        {"tab starts the value", "<S>STFIL " + quoted + "\n<S>STNAM " + quoted + "\n<S>STTAB\t7\n",
         "@", "STTAB", "\t7"},
        {"later value wins",
         "<S>STFIL " + quoted + "\n<S>STNAM " + quoted + "\n<S>STTWO 1\n<S>\n<S>STTWO 2\n", "@",
         "STTWO", "2"},
        {"file header texts", "<S>STFIL " + quoted + "\n<S>STNAM " + quoted + "\n", "@", "STNAM",
         quoted},
        {"class entity keeps both header texts",
         "<S>STFIL " + quoted + "\n<S>STNAM ::N::C\n<S>STCYC 3\n", "::N::C", "STFIL", quoted},
        {"class metric", "<S>STFIL " + quoted + "\n<S>STNAM ::N::D\n<S>STCYC 4\n", "::N::D",
         "STCYC", "4"},
        {"empty value stores nothing",
         "<S>STFIL " + quoted + "\n<S>STNAM ::N::E\n<S>STCYC\n<S>STCYC \n", "::N::E", "STCYC",
         "<null>"},
    };
    int index = 0;
    for (MetricCase const& row : cases) {
        SCOPED_TRACE(row.name);
        // A new file name for each row, so each row is read as a file of its own.
        files.writeAndRead("case" + std::to_string(index++) + ".c", row.content);
        // Class entities are looked up by their interned name, "@" rows by the registered file
        // key.
        char const* const entity =
            row.entity == "@" ? fileKeyOf(file) : P_createUniqueStr(row.entity.c_str());
        EXPECT_EQ(valueOf(entity, row.metric), row.value);
    }
}

TEST(MetricRecordsTest, AFilePathWithBracketsAndCommasStillFindsItsMetrics)
{
    P_configureNeedMetric("STLIN");
    MetricFiles files;
    // Brackets, angle brackets and a comma in the path must not split or change the entity key.
    std::string const file = files.out.file("odd(1)<a,b>.c");
    xantest::writeFile(file, "");
    files.writeAndRead("odd.c",
                       "<S>STFIL \"" + file + "\"\n<S>STNAM \"" + file + "\"\n<S>STLIN 9\n");
    EXPECT_EQ(valueOf(fileKeyOf(file), "STLIN"), "9");
    // The integral query finds the same entity from the plain path text.
    EXPECT_EQ(P_getMetricIntegralValue(file.c_str(), "STLIN"), 9);
}

TEST(MetricRecordsTest, NumericQueriesReadTheLeadingNumber)
{
    P_configureNeedMetric("STLIN");
    MetricFiles files;
    std::string const quoted = "\"" + files.out.file("n.c") + "\"";
    // ::num and ::num2 share the "12.7" text of STA but differ in STB, so each answer must follow
    // its own entity's text.
    files.writeAndRead("n.c", "<S>STFIL " + quoted +
                                  "\n<S>STNAM ::num\n<S>STA 12.7\n<S>STB 1e3\n"
                                  "<S>STC word\n<S>STD 120\n<S>STNAM ::num2\n<S>STA 12.7\n"
                                  "<S>STB 120\n");
    // Asked again, and through another entity and metric with the same text.
    for (int again = 0; again < 2; ++again) {
        // The integral value drops the fraction: 12.7 reads as 12.
        EXPECT_EQ(P_getMetricIntegralValue("::num", "STA"), 12);
        EXPECT_EQ(P_getMetricIntegralValue("::num2", "STA"), 12);
        EXPECT_DOUBLE_EQ(P_getMetricFloatingValue("::num2", "STA"), 12.7);
        EXPECT_DOUBLE_EQ(P_getMetricFloatingValue("::num2", "STB"), 120.0);
    }
    EXPECT_DOUBLE_EQ(P_getMetricFloatingValue("::num", "STA"), 12.7);
    // Exponent form counts for the floating query: 1e3 gives 1000.
    EXPECT_DOUBLE_EQ(P_getMetricFloatingValue("::num", "STB"), 1000.0);
    // A value with no leading number reads as 0 in either form.
    EXPECT_EQ(P_getMetricIntegralValue("::num", "STC"), 0);
    EXPECT_DOUBLE_EQ(P_getMetricFloatingValue("::num", "STC"), 0.0);
    EXPECT_EQ(P_getMetricIntegralValue("::num", "STD"), 120);
    EXPECT_EQ(P_getMetricStringValue("::num", "STZ"), nullptr);
    // An unknown entity reads as 0 rather than failing.
    EXPECT_EQ(P_getMetricIntegralValue("::nothing", "STD"), 0);
    EXPECT_DOUBLE_EQ(P_getMetricFloatingValue("::nothing", "STD"), 0.0);
}

TEST(MetricRecordsTest, AnEntityFoundOnceReadsTheNumbersOfTheQueriesByText)
{
    P_configureNeedMetric("STLIN");
    MetricFiles files;
    std::string const file = files.out.file("odd(1)<a,b>.c");
    xantest::writeFile(file, "");
    // STD has two blanks after its name, so its stored text begins with a blank.
    files.writeAndRead("e.c", "<S>STFIL \"" + file + "\"\n<S>STNAM \"" + file +
                                  "\"\n<S>STLIN 9\n<S>STNAM ::num\n<S>STA 12.7\n<S>STB 1e3\n"
                                  "<S>STC word\n<S>STD  120\n");
    // The entities include one with brackets and a comma, an unknown one, and "num" without the
    // leading colons.
    for (char const* entity : {file.c_str(), "::num", "::nothing", "num"}) {
        PI_EntityMetricsHan const metrics = PI_findEntityMetrics(entity);
        for (char const* metric : {"STLIN", "STA", "STB", "STC", "STD", "STZ"}) {
            SCOPED_TRACE(std::string(entity) + " " + metric);
            // The handle path must agree with the direct floating query for every pair, hits and
            // misses alike.
            EXPECT_EQ(PI_getMetricNumber(metrics, PI_getMetricCode(metric)),
                      P_getMetricFloatingValue(entity, metric));
        }
    }
    // A handle found for a null entity still answers 0.
    EXPECT_EQ(PI_getMetricNumber(PI_findEntityMetrics(nullptr), PI_getMetricCode("STA")), 0.0);
}

TEST(MetricRecordsTest, AnEntityFoundOnceReportsEachMissOnRequest)
{
    readertest::expectInFreshProcess(
        {"show-metric-errors"},
        [] {
            P_configureNeedMetric("STLIN");
            MetricFiles files;
            files.writeAndRead("miss.c", "<S>STFIL \"m.c\"\n<S>STNAM ::K\n<S>STLIN 1\n");
            // Each query through the unknown entity's handle reports again, so the message appears
            // twice. A missing metric on a known entity names both the entity and the metric.
            PI_EntityMetricsHan const nobody = PI_findEntityMetrics("::nobody");
            EXPECT_EQ(PI_getMetricNumber(nobody, PI_getMetricCode("STLIN")), 0.0);
            EXPECT_EQ(PI_getMetricNumber(nobody, PI_getMetricCode("STLIN")), 0.0);
            PI_EntityMetricsHan const known = PI_findEntityMetrics("::K");
            EXPECT_EQ(PI_getMetricNumber(known, PI_getMetricCode("STXX")), 0.0);
            EXPECT_EQ(PI_getMetricNumber(known, PI_getMetricCode("STLIN")), 1.0);
        },
        "Missing Metrics for : ::nobody\nMissing Metrics for : ::nobody\n"
        "::K does not have the metric  : STXX\n");
}

// Entities the group client was told of, in call order.
std::vector<std::string>& groupCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void groupClient(char const* entity)
{
    groupCalls().push_back(entity ? entity : "<null>");
}

TEST(MetricCallbacksTest, GroupClientsHearEachEntityWhenTheNextBeginsAndTheLastAtTheEnd)
{
    // The reading state carries over from file to file: a fresh run.
    readertest::expectInFreshProcess(
        {},
        [] {
            // Registered twice, yet each entity is expected only once.
            P_configureMetricGroup(&groupClient);
            P_configureMetricGroup(&groupClient);
            MetricFiles files;
            std::string const quoted = "\"" + files.out.file("g.c") + "\"";
            // ::A is announced when ::B begins, even though ::A has no metric.
            files.writeAndRead("g1.c", "<S>STFIL " + quoted + "\n<S>STNAM ::A\n<S>STNAM ::B\n");
            files.writeAndRead("g2.c", "<S>STFIL " + quoted + "\n<S>STNAM ::C\n<S>STX 1\n");
            // No later STNAM record follows ::C, so processEnd is what announces it.
            MetricFileReader::processEnd(*P_getSymbolTable());
            EXPECT_EQ(groupCalls(), (std::vector<std::string>{"::A", "::B", "::C"}));
        },
        "");
}

TEST(MetricCallbacksTest, WithoutAnyEntityTheEndTellsGroupClientsNull)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            P_configureMetricGroup(&groupClient);
            // No metric file was read, so the end hands null to the client.
            MetricFileReader::processEnd(*P_getSymbolTable());
            EXPECT_EQ(groupCalls(), (std::vector<std::string>{"<null>"}));
        },
        "");
}

TEST(MetricRecordsTest, RecordsOutOfOrderAreSkippedAndReportedOnRequest)
{
    readertest::expectInFreshProcess(
        {"show-metric-errors"},
        [] {
            P_configureNeedMetric("STLIN");
            MetricFiles files;
            // STLIN 5 comes before any STNAM, and STNAM ::early comes before any STFIL. Both are
            // skipped and reported, and reading picks up again at ::late.
            files.writeAndRead("early.c",
                               "<S>STLIN 5\n<S>STNAM ::early\n<S>STFIL \"x.c\"\n<S>STNAM ::late\n"
                               "<S>STLIN 6\n");
            // The skipped metric is not stored under a null entity.
            EXPECT_EQ(P_getMetricCont().count(nullptr), 0u);
            EXPECT_EQ(valueOf("::late", "STLIN"), "6");
        },
        "Metric before any entity: <S>STLIN 5\n"
        "Metric entity before its file: <S>STNAM ::early\n");
}

TEST(MetricRecordsTest, MissesAreReportedOnRequest)
{
    readertest::expectInFreshProcess(
        {"show-metric-errors"},
        [] {
            P_configureNeedMetric("STLIN");
            MetricFiles files;
            files.writeAndRead("miss.c", "<S>STFIL \"m.c\"\n<S>STNAM ::K\n<S>STLIN 1\n");
            EXPECT_EQ(P_getMetricStringValue("::nobody", "STLIN"), nullptr);
            // A miss is reported on every query, not only the first.
            EXPECT_EQ(P_getMetricStringValue("::nobody", "STLIN"), nullptr);
            EXPECT_EQ(P_getMetricIntegralValue("::K", "STXX"), 0);
        },
        "Missing Metrics for : ::nobody\nMissing Metrics for : ::nobody\n"
        "::K does not have the metric  : STXX\n");
}

TEST(MetricRecordsTest, MissesAreSilentWithoutTheKeyword)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            P_configureNeedMetric("STLIN");
            // Without show-metric-errors, a miss writes nothing to stderr.
            EXPECT_EQ(P_getMetricStringValue("::nobody", "STLIN"), nullptr);
        },
        "");
}

}  // namespace
