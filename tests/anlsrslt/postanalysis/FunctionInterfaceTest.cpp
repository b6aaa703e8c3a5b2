#include <gtest/gtest.h>

#include "support/TestFilenames.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "M_Output.h"
#include "M_PragmaSuppressions.h"
#include "P_AnalysisRecords.h"
#include "P_Define.h"
#include "P_Diagnostic.h"
#include "P_Location.h"
#include "P_Symbol.h"
#include "PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "postanalysis.h"
#include "postanalysis/RecordHandlers.h"
#include "postanalysis/RelationHandler.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

P_Define* define(std::string const& line)
{
    // Holds a reference to each record, since callers get only the raw pointer.
    static std::vector<U_BPtr<P_Define>> kept;
    kept.push_back(DefineHandler::createRecord(line));
    return kept.back().pointer();
}

// A graph with the given line numbers, kept for the run like the handler's graphs.
P_ControlGraph* graphWithLines(std::vector<int> const& lines)
{
    static std::vector<U_BPtr<P_Symbol>> symbols;
    static std::vector<U_XPtr<P_ControlGraph>> graphs;
    symbols.push_back(new P_Symbol(U_BPtr<P_Define>(define("<DEFINE> g a.c 1 M DF SF F X i"))));
    // A graph named "g" for a new symbol, given the lines and one link from 1 to 2 below.
    graphs.emplace_back(new P_ControlGraph("g", 1, symbols.back().pointer()));
    for (int const line : lines) {
        graphs.back()->addLine(line);
    }
    graphs.back()->addLink(1, 2);
    return graphs.back().pointer();
}

TEST(FunctionInterface, IterationIdsAreReusedLastReleasedFirst)
{
    P_ControlGraph* graph = graphWithLines({10, 20});
    PI_ControlGraphLinesIterHan const first = PI_getFirstControlGraphLine(graph);
    PI_ControlGraphLinesIterHan const second = PI_getFirstControlGraphLine(graph);
    // Ids are issued in order, so two walks open at once get consecutive ids.
    EXPECT_EQ(second.m_id, first.m_id + 1);
    EXPECT_EQ(PI_getControlGraphLinesIterData(first), 10);
    // Next returns false while a value remains and true once it steps past the last one, which
    // also releases the id.
    EXPECT_FALSE(PI_getControlGraphLinesIterNext(first));
    EXPECT_EQ(PI_getControlGraphLinesIterData(first), 20);
    EXPECT_TRUE(PI_getControlGraphLinesIterNext(first));
    // Ended: answers the end until the id is issued again.
    EXPECT_TRUE(PI_isControlGraphLinesIterEnd(first));
    EXPECT_EQ(PI_getControlGraphLinesIterData(first), 0);
    EXPECT_TRUE(PI_getControlGraphLinesIterNext(second) == false);
    EXPECT_TRUE(PI_getControlGraphLinesIterNext(second));
    // Both released, the second last: it comes back first.
    EXPECT_EQ(PI_getFirstControlGraphLine(graph).m_id, second.m_id);
    EXPECT_EQ(PI_getFirstControlGraphLine(graph).m_id, first.m_id);
    EXPECT_EQ(PI_getFirstControlGraphLine(graph).m_id, second.m_id + 1);
}

TEST(FunctionInterface, EmptyWalkEndsAtOnceAndKeepsItsId)
{
    P_ControlGraph* graph = graphWithLines({});
    PI_ControlGraphLinesIterHan const empty = PI_getFirstControlGraphLine(graph);
    EXPECT_TRUE(PI_isControlGraphLinesIterEnd(empty));
    EXPECT_EQ(PI_getControlGraphLinesIterData(empty), 0);
    // An empty walk is ended at once, yet its id stays taken, so the next walk gets a higher one.
    EXPECT_GT(PI_getFirstControlGraphLine(graph).m_id, empty.m_id);

    PI_ControlGraphEdgesIterHan const edges = PI_getFirstControlGraphEdge(graph);
    ASSERT_FALSE(PI_isControlGraphEdgesIterEnd(edges));
    EXPECT_EQ(PI_getControlGraphEdgeStart(PI_getControlGraphEdgesIterData(edges)), 1);
    EXPECT_EQ(PI_getControlGraphEdgeEnd(PI_getControlGraphEdgesIterData(edges)), 2);
    // Stepping past the single edge 1-2 ends the walk, after which its data is null.
    EXPECT_TRUE(PI_getControlGraphEdgesIterNext(edges));
    EXPECT_EQ(PI_getControlGraphEdgesIterData(edges), nullptr);
}

TEST(FunctionInterface, RelationWalksShareOneStoreAndMakeTheEmptyKind)
{
    // The relations other tests read stay for the run: this one starts from a run that read
    // none, and puts theirs back after.
    std::map<char, P_RelationCont> earlier;
    // Swapping the store empty gives a run that has read no relations. The swap back at the end
    // restores it.
    earlier.swap(P_getRelationAllCont());
    PI_RelationBaseIterHan const base = PI_getFirstRelationBase();
    EXPECT_TRUE(PI_isRelationBaseIterEnd(base));
    EXPECT_EQ(PI_getRelationBaseIterData(base), nullptr);
    // Opening the base walk created an empty 'B' kind in the store.
    EXPECT_EQ(P_getRelationAllCont().count('B'), 1u);
    PI_RelationCallsIterHan const calls = PI_getFirstRelationCall();
    // Walks of every relation kind draw their ids from one sequence.
    EXPECT_EQ(calls.m_id, base.m_id + 1);
    EXPECT_EQ(getFirstRelation('Q'), calls.m_id + 1);
    P_getRelationAllCont().swap(earlier);
}

TEST(FunctionInterface, RefersToQueryNeverMakesTheRefersKind)
{
    P_Symbol* symbol = new P_Symbol(U_BPtr<P_Define>(define("<DEFINE> rsym a.c 1 M DF SV F X i")));
    U_BPtr<P_Symbol> const keep(symbol);
    bool const hadRefers = P_getRelationAllCont().count('X') != 0;
    EXPECT_FALSE(PI_hasRelationRefersSubject(symbol));
    // The query answers false without adding an 'X' kind that was not already there.
    EXPECT_EQ(P_getRelationAllCont().count('X') != 0, hadRefers);
}

TEST(FunctionInterface, ExternVarCountComparesTheSubjectByIdentity)
{
    EXPECT_EQ(PI_hasExternVarSubject("noSuchSubject"), 0);
}

TEST(FunctionInterface, TypeTextsAndDefinesPassThrough)
{
    P_Define* def = define("<DEFINE> passFn a.c 12 M DF SF F X i");
    // Both return the define itself.
    EXPECT_EQ(PI_getFirstPartial(def), def);
    EXPECT_EQ(PI_getPrimaryTemplate(def), def);
    EXPECT_EQ(PI_getDefineLine(def), 12);
    EXPECT_STREQ(PI_getDefineQualName(def), "passFn");
    EXPECT_TRUE(PI_isDefineFunction(def));
    EXPECT_TRUE(PI_isDefineDefinition(def));
    EXPECT_TRUE(PI_hasDefineExternalLinkage(def));
    EXPECT_TRUE(PI_hasDefineFileScope(def));
    std::string const equalText = PI_getDefineType(def);
    EXPECT_TRUE(PI_areTypesEqual(PI_getDefineType(def), PI_getDefineType(def)));
    // Types compare by pointer: the same text pointer is equal, while a copy of the same text is
    // not.
    EXPECT_FALSE(PI_areTypesEqual(PI_getDefineType(def), equalText.c_str()));
}

TEST(FunctionInterface, OptionWalkOfAGroupWithoutOptionsIsEmpty)
{
    postanalysistest::ProductEnvironment environment;
    postanalysistest::installCommandLine();
    PI_OptionIterHan const walk = PI_getFirstOption("noSuchGroup");
    EXPECT_TRUE(PI_isOptionIterEnd(walk));
    EXPECT_EQ(PI_getOptionIterData(walk), nullptr);
}

TEST(FunctionInterfaceDeath, CallerErrorsEndTheRunWithTheirChecks)
{
    // The threadsafe style runs each death check in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each check names its source and line, then ends the run.
    EXPECT_DEATH(PI_getXanOutputPath(2),
                 "postanalysis:179: Assertion .! \"Illegal encoding specified\".");
    EXPECT_DEATH(PI_getXanCrossModuleFilename(-1), "Illegal encoding specified");
    EXPECT_DEATH(PI_getFirstOption(nullptr), "Do not call getFirstOption with a null option");
    EXPECT_DEATH(PI_isSymbolIterEnd(PI_SymbolIterHan{4711}), "Iterator Id is out of range");
    EXPECT_DEATH(PI_getDefineQualName(nullptr), "Dont dereference 0");
    EXPECT_DEATH(PI_warn(nullptr), "Dont dereference 0");
}

}  // namespace

namespace {

TEST(FunctionInterface, WarnWritesUnlessAPragmaSuppressesAndReleasesTheHandle)
{
    postanalysistest::ProductEnvironment environment;
    postanalysistest::installCommandLine();
    // The pragmas of the run so far, this test's own of an earlier repetition included, would
    // switch the message off: the test starts from none.
    M_getPragmaSuppressions().reset();
    std::string const file = environment.work.path() + "/w.c";
    M_getPragmaSuppressions().updateMsgSuppression(
        4712, U_Location(xantest::makeFilename(file), 20, 0), true);
    // The simple output prints each diagnostic as file:line:column followed by the message number
    // and parameter count.
    M_Output::open_simple();
    CaptureStdout();
    PI_warn(PI_createDiagnosticWithCol(4712, file.c_str(), 10, 4));
    PI_warn(PI_createDiagnostic(4712, file.c_str(), 25));
    std::string const output = GetCapturedStdout();
    M_Output::close();
    EXPECT_EQ(output, file + ":10:4: Msg=4712 #params=0\n");

    // A handle that a counted pointer still holds outlives the warning.
    U_BPtr<P_Diagnostic> const kept(PI_createDiagnostic(4713, file.c_str(), 1));
    M_Output::open_null();
    PI_warn(kept.pointer());
    M_Output::close();
    // PI_warn dropped its own reference, leaving only the one held by kept.
    EXPECT_EQ(kept->getRefCount(), 1);
    EXPECT_EQ(P_getDiagnosticRecord(*kept)->m_msgNumber, 4713);
}

}  // namespace

namespace {

TEST(FunctionInterface, DiagnosticsOfReportCodeAnswerTheirFieldsAndTakeParameters)
{
    postanalysistest::ProductEnvironment environment;
    postanalysistest::installCommandLine();
    // A real file, so that canonical can resolve its path.
    ASSERT_TRUE(xantest::writeFile("w.c", ""));
    std::string const file = std::filesystem::canonical("w.c").string();
    U_BPtr<P_Diagnostic> const diag(PI_createDiagnosticWithCol(4714, file.c_str(), 10, 4));
    EXPECT_EQ(PI_getDiagnosticID(diag.pointer()), 4714);
    EXPECT_STREQ(PI_getDiagnosticFilename(diag.pointer()), file.c_str());
    EXPECT_EQ(PI_getDiagnosticLine(diag.pointer()), 10);
    EXPECT_EQ(PI_getDiagnosticColumn(diag.pointer()), 4);

    char const* const text = PI_getDiagnosticAsString(diag.pointer(), "%l");
    EXPECT_STREQ(text, "10");
    // A second call with the same format returns the same pointer.
    EXPECT_EQ(PI_getDiagnosticAsString(diag.pointer(), "%l"), text);

    U_BPtr<P_Location> const first(PI_getDiagnosticLocation(diag.pointer()));
    U_BPtr<P_Location> const second(PI_getDiagnosticLocation(diag.pointer()));
    // Each call makes a new location object with the same line, column and filename.
    EXPECT_NE(first.pointer(), second.pointer());
    EXPECT_EQ(PI_getLocationLine(first.pointer()), PI_getLocationLine(second.pointer()));
    EXPECT_EQ(PI_getLocationColumn(second.pointer()), 4);
    // Compares char pointers: the location's filename is the very string that the diagnostic
    // returns.
    EXPECT_EQ(PI_getLocationFilename(first.pointer()), PI_getDiagnosticFilename(diag.pointer()));

    U_BPtr<P_Diagnostic> const sub(PI_createDiagnostic(4715, file.c_str(), 2));
    PI_addDiagnosticParamName(diag.pointer(), "name");
    PI_addDiagnosticParamDiag(diag.pointer(), sub.pointer());
    // Both the name parameter and the sub-diagnostic parameter are kept in the record.
    EXPECT_EQ(P_getDiagnosticRecord(*diag)->m_parameters.size(), 2u);
    // PI_createDiagnostic, which takes no column, gives column 0.
    EXPECT_EQ(PI_getDiagnosticColumn(sub.pointer()), 0);
}

}  // namespace
