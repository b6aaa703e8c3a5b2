/*
 * Feeds record lines straight to the define, allocation and control-graph handlers, and in one
 * test through whole metric files, then checks the records they build and the callbacks they
 * reach. SetUp registers the test callbacks, which push what they are given into the shared Seen
 * record, and points DefineHandler at the global symbol table. A test must file a function with
 * defineFunction before allocation or graph lines name it. Malformed lines are dropped silently
 * unless a debug word on the global command line asks for a report. Tests that install such a word
 * put the plain command line back afterwards, so later lines stay quiet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "P_AnalysisRecords.h"
#include "P_DefineAccessors.h"
#include "P_RecordAccessors.h"
#include "P_Symbol.h"
#include "PostAnalysisTestSupport.h"
#include "ReaderTestSupport.h"
#include "SymbolTable.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordHandlers.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// What the callbacks of these tests saw; each test empties it first. The callbacks stay
// registered for the whole executable, so every test names its own entities.
struct Seen {
    // Texts pushed by the symbol and allocation callbacks, in the order the handlers called them.
    std::vector<std::string> events;
    // Allocation records handed to onAlloc: one per record, although onAlloc is registered twice.
    std::vector<P_Alloc*> allocs;
    // Graphs handed on by ControlGraphHandler, in the order they were completed.
    std::vector<P_ControlGraph*> graphs;
};

// A function-local static, so the record exists before the first callback runs, whatever order
// things are initialised in.
Seen& seen()
{
    static Seen record;
    return record;
}

void onNewSymbol(P_Symbol*, P_Define* define)
{
    seen().events.push_back(std::string("new ") + P_getDefineQualName(define));
}

void onDefinition(P_Symbol*, P_Define* define)
{
    seen().events.push_back(std::string("definition ") + P_getDefineQualName(define));
}

void onAlloc(P_Alloc* alloc)
{
    seen().allocs.push_back(alloc);
}

// Registered once, after onAlloc was registered twice: its count per record shows how repeated
// registrations behave.
void onAllocAgain(P_Alloc* alloc)
{
    seen().events.push_back(std::string("again ") + P_getAllocQualName(alloc));
}

// Bound to the name "named"; the allocation lines of these tests never reach it.
void onNamedAlloc(P_Alloc*)
{
    seen().events.push_back("named");
}

void onGraph(P_ControlGraph* graph)
{
    seen().graphs.push_back(graph);
}

class RecordHandlersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Made once per process and never destroyed; the command line installed after it has no
        // debug words, so reports are off.
        static postanalysistest::ProductEnvironment* environment =
            new postanalysistest::ProductEnvironment;
        (void)environment;
        postanalysistest::installCommandLine();
    }

    void SetUp() override
    {
        DefineHandler::configureOnNewSymbol(&onNewSymbol);
        DefineHandler::configureOnDefinition(&onDefinition);
        // onAlloc twice and onAllocAgain once: the allocation test expects each of them to run
        // once per record.
        AllocHandler::configure(&onAlloc);
        AllocHandler::configure(&onAlloc);
        AllocHandler::configure(&onAllocAgain);
        AllocHandler::configure("named", &onNamedAlloc);
        ControlGraphHandler::configureOnControlGraph(&onGraph);
        // Emptied after the registrations, so a test sees only what its own lines cause.
        seen() = Seen();
        // Defines read by handleLine are filed in the global symbol table, the one the tests read
        // back.
        DefineHandler::setSymbolTable(*P_getSymbolTable());
    }

    // A function of the test's own, declared and defined.
    static void defineFunction(std::string const& name)
    {
        // The words after the tag are the name, file, line, inclusion code, kind, space, scope,
        // linkage and type. DC declares first, reaching onNewSymbol, and DF then defines, reaching
        // onDefinition.
        DefineHandler::handleLine("<DEFINE> " + name + " \"a.c\" 3 M DC SF F X i");
        DefineHandler::handleLine("<DEFINE> " + name + " \"a.c\" 3 M DF SF F X i");
    }
};

TEST_F(RecordHandlersTest, RegisteringACallbackBindsTheHandlersToTheirTags)
{
    // Each tag must be bound exactly once. ALLOC stays at one handler though SetUp registered
    // three allocation callbacks, and DEFINE stays at one though two define callbacks were
    // registered.
    MetricFileReader::TagRegistry const& tags = MetricFileReader::getTagRegistry();
    for (char const* tag : {"DEFINE", "ALLOC", "CTLG", "CTLGN", "S"}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(tags.count(tag), 1u);
    }
    EXPECT_EQ(tags.at("ALLOC").size(), 1u);
    EXPECT_EQ(tags.at("DEFINE").size(), 1u);
}

TEST_F(RecordHandlersTest, DefineLineFillsEveryFieldOfTheRecord)
{
    U_BPtr<P_Define> const define = DefineHandler::createRecord(
        "<DEFINE> ns::fieldsVar \"dir/b.h\" 42 I DC SV S X pi VVPS extra");
    ASSERT_TRUE(define.isSet());
    EXPECT_STREQ(define->m_qualName, "ns::fieldsVar");
    EXPECT_EQ(define->m_line, 42);
    EXPECT_EQ(define->m_inc, P_Define::incIncluded);
    EXPECT_EQ(define->m_kind, P_Define::defDeclaration);
    EXPECT_EQ(define->m_space, P_Define::spcVariable);
    EXPECT_EQ(define->m_scope, Scope::scpNamespace);
    EXPECT_EQ(define->m_linkage, P_Define::lnkExternal);
    EXPECT_STREQ(define->m_type, "pi");
    // The doubled V sets its bit only once, so the four flag letters give three bits.
    EXPECT_EQ(define->m_flags, 0x8u | 0x10u | 0x20u);
    std::string const file = P_getDefineFilename(define.pointer());
    // Only the last seven characters, the length of dir/b.h, are compared, so any directory the
    // stored name carries in front does not matter.
    EXPECT_EQ(file.substr(file.size() - 7), "dir/b.h");
}

TEST_F(RecordHandlersTest, DefineLineWithoutTypeOrFlagsIsStillARecord)
{
    // Nine words with the file unquoted: having no flags word leaves the flags at 0, and N is
    // lnkNone.
    U_BPtr<P_Define> const noFlags =
        DefineHandler::createRecord("<DEFINE> shortA a.c 1 M DF SV B N i");
    ASSERT_TRUE(noFlags.isSet());
    EXPECT_EQ(noFlags->m_flags, 0u);
    EXPECT_EQ(noFlags->m_linkage, P_Define::lnkNone);
    // Eight words: the last one, '-', is the linkage and reads as lnkUnknown, and the missing type
    // reads as an empty string.
    U_BPtr<P_Define> const noType =
        DefineHandler::createRecord("<DEFINE> shortB a.c 1 M DF SV B -");
    ASSERT_TRUE(noType.isSet());
    EXPECT_STREQ(noType->m_type, "");
    EXPECT_EQ(noType->m_linkage, P_Define::lnkUnknown);
}

TEST_F(RecordHandlersTest, CodeTablesOfTheDefineLine)
{
    struct Row {
        char const* field;
        int expected;
    };
    // Kind codes are D plus a letter, each mapping to a single bit; DZ gives 2, as DF does.
    for (Row const row : {Row{"DC", 1},
                          {"DF", 2},
                          {"DR", 4},
                          {"DS", 8},
                          {"DI", 16},
                          {"DX", 32},
                          {"DP", 64},
                          {"DZ", 2}}) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(DefineHandler::interpretDef(row.field), row.expected);
    }
    // Space codes with their numbers; S- gives the highest, 8.
    for (Row const row : {Row{"LB", 0},
                          {"MB", 2},
                          {"TG", 1},
                          {"ST", 3},
                          {"SF", 4},
                          {"SE", 5},
                          {"SM", 6},
                          {"SV", 7},
                          {"S-", 8}}) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(DefineHandler::interpretSpace(row.field), row.expected);
    }
    EXPECT_EQ(DefineHandler::interpretLinkage('X'), P_Define::lnkExternal);
    EXPECT_EQ(DefineHandler::interpretLinkage('N'), P_Define::lnkNone);
    EXPECT_EQ(DefineHandler::interpretLinkage('-'), P_Define::lnkUnknown);
    // 'q', which is none of X, N and '-', reads as internal linkage.
    EXPECT_EQ(DefineHandler::interpretLinkage('q'), P_Define::lnkInternal);
    EXPECT_EQ(DefineHandler::interpretFlags("VVP"), 0x18u);
    // Characters outside the flag alphabet add nothing, so x9 gives 0.
    EXPECT_EQ(DefineHandler::interpretFlags("x9"), 0u);
    // Every flag letter and digit together, with a space among them, give the seventeen low bits.
    EXPECT_EQ(DefineHandler::interpretFlags("FOIVPSDAR1235 7GTU"), 0x1FFFFu);
    // The character after the brace picks the tag type: s, u and e give 1, 2 and 3, and c gives 0.
    EXPECT_EQ(DefineHandler::interpretClassTagType("{sA}"), 1);
    EXPECT_EQ(DefineHandler::interpretClassTagType("{uA}"), 2);
    EXPECT_EQ(DefineHandler::interpretClassTagType("{eA}"), 3);
    EXPECT_EQ(DefineHandler::interpretClassTagType("{cA}"), 0);
}

TEST_F(RecordHandlersTest, MalformedDefineLinesAreSkippedAndReportedOnRequest)
{
    // Each line is either short of a field or has a bad one. The faults are: no words, only a
    // name, no line number, a line number that is no number or that overflows, a kind too short or
    // not starting with D, a space code of three letters, no scope, and no linkage.
    std::vector<std::string> const bad = {
        "<DEFINE>",
        "<DEFINE> badA",
        "<DEFINE> badB a.c",
        "<DEFINE> badC a.c x12 M DF SV F X i",
        "<DEFINE> badD a.c 99999999999999999999 M DF SV F X i",
        "<DEFINE> badE a.c 3 M D SV F X i",
        "<DEFINE> badF a.c 3 M FF SV F X i",
        "<DEFINE> badG a.c 3 M DF SVX F X i",
        "<DEFINE> badH a.c 3 M DF SV",
        "<DEFINE> badI a.c 3 M DF SV F",
    };
    for (std::string const& line : bad) {
        SCOPED_TRACE(line);
        // With the plain command line nothing is printed, the handler files nothing, and
        // createRecord gives an unset pointer.
        CaptureStdout();
        DefineHandler::handleLine(line);
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_FALSE(DefineHandler::createRecord(line).isSet());
    }
    // No bad line reached a symbol callback.
    EXPECT_TRUE(seen().events.empty());

    // With show-symbol-errors the line with the overflowing number is printed with its text. The
    // plain command line is put back at once, so later lines stay quiet.
    postanalysistest::installCommandLine({"-debug", "show-symbol-errors"});
    CaptureStdout();
    DefineHandler::handleLine(bad[4]);
    EXPECT_EQ(GetCapturedStdout(), "Malformed DEFINE record: " + bad[4] + "\n");
    postanalysistest::installCommandLine();

    // The next good line is read as usual.
    DefineHandler::handleLine("<DEFINE> afterBad a.c 3 M DC SV F X i");
    // Only onNewSymbol runs, as the line is a declaration (DC).
    EXPECT_EQ(seen().events, std::vector<std::string>{"new afterBad"});
}

TEST_F(RecordHandlersTest, DefinesReachTheSymbolCallbacksOnceFiled)
{
    defineFunction("filedFn");
    EXPECT_EQ(seen().events, (std::vector<std::string>{"new filedFn", "definition filedFn"}));
    // end()[-1] is the last symbol filed, the one from defineFunction. Its current define's name
    // finds a symbol through the unique-string lookup, and that symbol's current define is the
    // definition read second.
    P_Symbol* symbol = P_getUniqueStrSymbol(
        P_getDefineQualName(P_getSymbolCurrentDefine(P_getSymbolTable()->end()[-1].pointer())));
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(P_isDefineDefinition(P_getSymbolCurrentDefine(symbol)));
}

void onTemplateDefinition(P_Define* define)
{
    seen().events.push_back(std::string("template ") + P_getDefineQualName(define));
}

void onAllDefines()
{
    seen().events.push_back("all");
}

TEST_F(RecordHandlersTest, TemplateDefinitionClientsRunPerRegistrationAndAllDefineClientsOnce)
{
    // Each client is registered twice. Template clients run once per registration; all-define
    // clients run once in all.
    DefineHandler::configureOnTemplateDefinition(&onTemplateDefinition);
    DefineHandler::configureOnTemplateDefinition(&onTemplateDefinition);
    DefineHandler::configureOnAllDefines(&onAllDefines);
    DefineHandler::configureOnAllDefines(&onAllDefines);
    // Registering an all-defines client puts runDataClients among the reader's end actions, once
    // however many clients there are.
    EXPECT_EQ(MetricFileReader::getEndRegistry().count(&runDataClients), 1u);

    // A class template stays in the template table: only the template clients hear of it.
    DefineHandler::handleLine("<DEFINE> TmplA<T> a.c 5 M DF TG F X {cTmplA} ");
    EXPECT_EQ(seen().events,
              (std::vector<std::string>{"template TmplA\x1CT\x1D", "template TmplA\x1CT\x1D"}));
    // Cleared first, so the single "all" shows that runDataClients ran the twice-registered client
    // only once.
    seen().events.clear();
    runDataClients();
    EXPECT_EQ(seen().events, std::vector<std::string>{"all"});
}

TEST_F(RecordHandlersTest, AllocationLineMakesARecordForAKnownSymbol)
{
    defineFunction("allocTarget");
    // The words are the name, kind, file (quoted or not), line and column. array, plain and old
    // are known kinds; Plain, which differs only in case, is unknown; words after the column are
    // ignored.
    AllocHandler::handleLine("<ALLOC> allocTarget array \"a.c\" 7 12");
    AllocHandler::handleLine("<ALLOC> allocTarget plain a.c 8 1");
    AllocHandler::handleLine("<ALLOC> allocTarget Plain a.c 9 2");
    AllocHandler::handleLine("<ALLOC> allocTarget old a.c 10 3 ignored words");
    ASSERT_EQ(seen().allocs.size(), 4u);
    P_Alloc* first = seen().allocs[0];
    EXPECT_STREQ(P_getAllocQualName(first), "allocTarget");
    EXPECT_EQ(P_getAllocLine(first), 7);
    EXPECT_EQ(P_getAllocColumn(first), 12);
    EXPECT_TRUE(P_isAllocKindArray(first));
    EXPECT_FALSE(P_isAllocKindPlain(first) || P_isAllocKindOld(first) ||
                 P_isAllocKindUnknown(first));
    EXPECT_TRUE(P_isAllocKindPlain(seen().allocs[1]));
    EXPECT_TRUE(P_isAllocKindUnknown(seen().allocs[2]));
    EXPECT_TRUE(P_isAllocKindOld(seen().allocs[3]));
    // The quoted and the unquoted file name give the same filename.
    EXPECT_EQ(P_getAllocFilename(first), P_getAllocFilename(seen().allocs[1]));
    // The name was filed by defineFunction, so the record points at an object symbol.
    EXPECT_NE(P_getAllocObjectSymbol(first), nullptr);
    // Each callback once per record, however often it was registered; named ones never.
    EXPECT_EQ(std::count(seen().events.begin(), seen().events.end(), "again allocTarget"), 4);
    EXPECT_EQ(std::count(seen().events.begin(), seen().events.end(), "named"), 0);
}

TEST_F(RecordHandlersTest, AllocationLinesWithoutSymbolOrWithBadFieldsAreDropped)
{
    defineFunction("allocKnown");
    // Each line lacks a field or has a line or column that is no whole number, such as 1x.
    std::vector<std::string> const bad = {
        "<ALLOC>",
        "<ALLOC> allocKnown",
        "<ALLOC> allocKnown plain",
        "<ALLOC> allocKnown plain a.c",
        "<ALLOC> allocKnown plain a.c 7",
        "<ALLOC> allocKnown plain a.c seven 1",
        "<ALLOC> allocKnown plain a.c 7 1x",
    };
    for (std::string const& line : bad) {
        SCOPED_TRACE(line);
        AllocHandler::handleLine(line);
    }
    // A well-formed line whose name was never filed is dropped as well.
    AllocHandler::handleLine("<ALLOC> allocUnknownName plain a.c 7 1");
    EXPECT_TRUE(seen().allocs.empty());

    // show-metric-errors reports the malformed line but not the unknown name, so only one message
    // comes out.
    postanalysistest::installCommandLine({"-debug", "show-metric-errors"});
    CaptureStdout();
    AllocHandler::handleLine(bad[5]);
    AllocHandler::handleLine("<ALLOC> allocUnknownName plain a.c 7 1");
    EXPECT_EQ(GetCapturedStdout(), "Malformed ALLOC record: " + bad[5] + "\n");
    postanalysistest::installCommandLine();
}

TEST_F(RecordHandlersTest, ControlGraphIsBuiltFromItsLinesAndHandedOnAtItsLineNumbers)
{
    defineFunction("graphFn");
    // The header names the function and a number that is read back as its exits. Each further CTLG
    // line is an edge from its first node to its second.
    ControlGraphHandler::handleNODELine("<CTLG> graphFn 1");
    ControlGraphHandler::handleNODELine("<CTLG> 1 2");
    // An STNAM section record inside a graph leaves the graph open.
    ControlGraphHandler::handleSRecord("<S>STNAM graphFn");
    ControlGraphHandler::handleNODELine("<CTLG> 2 3");
    // Edges alone never hand a graph on.
    EXPECT_TRUE(seen().graphs.empty());
    // The CTLGN line completes the graph: its numbers become the graph's lines, and the graph
    // reaches onGraph at once.
    ControlGraphHandler::handleLINELine("<CTLGN> 10 11 12");
    ASSERT_EQ(seen().graphs.size(), 1u);
    P_ControlGraph* graph = seen().graphs[0];
    EXPECT_STREQ(P_getControlGraphQualName(graph), "graphFn");
    EXPECT_EQ(P_getControlGraphExits(graph), 1);
    EXPECT_EQ(P_getControlGraphLinesCont(graph), (std::vector<int>{10, 11, 12}));
    ASSERT_EQ(P_getControlGraphEdgesCont(graph).size(), 2u);
    EXPECT_EQ(P_getControlGraphEdgesCont(graph)[0].m_start, 1);
    EXPECT_EQ(P_getControlGraphEdgesCont(graph)[1].m_end, 3);
    // The completed graph is also kept as the last entry of the handler's store, and m_newGraph is
    // left set.
    EXPECT_EQ(ControlGraphHandler::getGraphStore().back().pointer(), graph);
    EXPECT_TRUE(ControlGraphHandler::m_newGraph);
}

TEST_F(RecordHandlersTest, ControlGraphLineNumbersStopAtTheFirstWordThatIsNoNumber)
{
    defineFunction("graphStop");
    ControlGraphHandler::handleNODELine("<CTLG> graphStop 1");
    // x ends the list, so the 12 after it is lost.
    ControlGraphHandler::handleLINELine("<CTLGN> 10 x 12");
    ASSERT_EQ(seen().graphs.size(), 1u);
    EXPECT_EQ(P_getControlGraphLinesCont(seen().graphs[0]), std::vector<int>{10});

    ControlGraphHandler::handleNODELine("<CTLG> graphStop 1");
    // A CTLGN line with no numbers still completes the graph, with no lines.
    ControlGraphHandler::handleLINELine("<CTLGN>");
    ASSERT_EQ(seen().graphs.size(), 2u);
    EXPECT_TRUE(P_getControlGraphLinesCont(seen().graphs[1]).empty());
}

TEST_F(RecordHandlersTest, GraphWithoutSymbolSkipsUpToTheNextFileSection)
{
    defineFunction("graphAfterSkip");
    // No symbol is filed under this name, so everything up to the next file section is skipped.
    // That includes the header and CTLGN line of a known function that follow.
    ControlGraphHandler::handleNODELine("<CTLG> graphNoSymbol 1");
    ControlGraphHandler::handleNODELine("<CTLG> 1 2");
    ControlGraphHandler::handleLINELine("<CTLGN> 5");
    ControlGraphHandler::handleNODELine("<CTLG> graphAfterSkip 1");
    ControlGraphHandler::handleLINELine("<CTLGN> 6");
    // STNAMx does not end the skip.
    ControlGraphHandler::handleSRecord("<S>STNAMx");
    EXPECT_TRUE(seen().graphs.empty());
    // An STFIL record ends the skip, even with text joined to its tag.
    ControlGraphHandler::handleSRecord("<S>STFILmore");
    ControlGraphHandler::handleNODELine("<CTLG> graphAfterSkip 1");
    // With a graph open, an STFIL record hands the graph on as it stands, without lines.
    ControlGraphHandler::handleSRecord("<S>STFIL a.c");
    ASSERT_EQ(seen().graphs.size(), 1u);
    EXPECT_TRUE(P_getControlGraphLinesCont(seen().graphs[0]).empty());
}

std::vector<std::pair<int, int>> edgesOf(P_ControlGraph* graph)
{
    std::vector<std::pair<int, int>> edges;
    for (P_ControlGraphEdge const& edge : P_getControlGraphEdgesCont(graph)) {
        edges.emplace_back(edge.m_start, edge.m_end);
    }
    return edges;
}

TEST_F(RecordHandlersTest, AGraphLeftOpenWhenItsMetricFileEndsIsEndedThereWithItsOwnRecords)
{
    readertest::MetricFiles files;
    // cut.c ends with its graph still open; whole.c holds a complete graph and is read right after
    // it.
    std::string const cutFile = files.write(
        "cut.c", "<DEFINE> cutFn() \"cut.c\" 1 N DF OF F X (v)i -\n<CTLG> cutFn() 1\n<CTLG> 1 2\n");
    files.write("whole.c",
                "<DEFINE> wholeFn() \"whole.c\" 1 N DF OF F X (v)i -\n<CTLG> wholeFn() 1\n"
                "<CTLG> 3 4\n<CTLG> 4 5\n<CTLGN> 7 8\n");
    postanalysistest::installCommandLine({"-debug", "show-metric-errors"});
    CaptureStdout();
    // Read in this order, the open graph of cut.c must be ended before the lines of whole.c come
    // in.
    files.read("cut.c");
    files.read("whole.c");
    std::string const report = GetCapturedStdout();
    postanalysistest::installCommandLine();

    // The report names the file by its canonical path, so the expected text resolves the written
    // path the same way.
    EXPECT_EQ(report, "Control graph of cutFn() not ended in " +
                          std::filesystem::canonical(cutFile).string() +
                          ": ended at the end of the file\n");
    ASSERT_EQ(seen().graphs.size(), 2u);
    P_ControlGraph* const cut = seen().graphs[0];
    EXPECT_STREQ(P_getControlGraphQualName(cut), "cutFn\x1A\x1B");
    // The cut graph keeps only its own edge and no lines; none of the records of whole.c joined
    // it.
    EXPECT_EQ(edgesOf(cut), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_TRUE(P_getControlGraphLinesCont(cut).empty());
    P_ControlGraph* const whole = seen().graphs[1];
    EXPECT_STREQ(P_getControlGraphQualName(whole), "wholeFn\x1A\x1B");
    EXPECT_EQ(edgesOf(whole), (std::vector<std::pair<int, int>>{{3, 4}, {4, 5}}));
    EXPECT_EQ(P_getControlGraphLinesCont(whole), (std::vector<int>{7, 8}));
    std::vector<U_XPtr<P_ControlGraph>> const& store = ControlGraphHandler::getGraphStore();
    ASSERT_GE(store.size(), 2u);
    // Both graphs are kept in the store in reading order.
    EXPECT_EQ(store[store.size() - 2].pointer(), cut);
    EXPECT_EQ(store.back().pointer(), whole);
}

TEST_F(RecordHandlersTest, BadControlGraphLinesAreSkipped)
{
    defineFunction("graphBad");
    // "one" is no number, so no graph starts. The edge after it is skipped, and the STFIL record
    // hands nothing on.
    ControlGraphHandler::handleNODELine("<CTLG> graphBad one");
    ControlGraphHandler::handleNODELine("<CTLG> 1 2");
    ControlGraphHandler::handleSRecord("<S>STFIL a.c");
    EXPECT_TRUE(seen().graphs.empty());

    ControlGraphHandler::handleNODELine("<CTLG> graphBad 1");
    // A single node, letters and negative nodes are each skipped while the graph stays open.
    for (char const* edge : {"<CTLG> 1", "<CTLG> a b", "<CTLG> -1 2", "<CTLG> 3 -2000000000"}) {
        ControlGraphHandler::handleNODELine(edge);
    }
    postanalysistest::installCommandLine({"-debug", "show-metric-errors"});
    CaptureStdout();
    // Under show-metric-errors a skipped edge is reported with its text.
    ControlGraphHandler::handleNODELine("<CTLG> 4 x");
    EXPECT_EQ(GetCapturedStdout(), "Malformed CTLG record: <CTLG> 4 x\n");
    postanalysistest::installCommandLine();
    ControlGraphHandler::handleNODELine("<CTLG> 4 5");
    ControlGraphHandler::handleLINELine("<CTLGN> 1");
    // The graph ends with the one good edge only.
    ASSERT_EQ(seen().graphs.size(), 1u);
    ASSERT_EQ(P_getControlGraphEdgesCont(seen().graphs[0]).size(), 1u);
    EXPECT_EQ(P_getControlGraphEdgesCont(seen().graphs[0])[0].m_start, 4);
}

}  // namespace
