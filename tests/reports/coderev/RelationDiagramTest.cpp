/*
 * Writes a small program through M_Metric, loads it into the post-analysis model once for the
 * whole suite, and checks what the code review report makes of it. Relation diagrams are drawn by
 * CodeRevClassSection::do_relation into a RecordingWriter, which keeps each graphic as a line of
 * text; control graphs are read from ctlgRecords::ctlgData, keyed by the function's symbol;
 * structure diagrams go through CodeRevFuncSection::writeFuncSection. The model and ctlgData are
 * shared by every test, so the one test that swaps crF's graph puts the captured one back.
 */
#include "M_Metric.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "postanalysis.h"
#include "reports/coderev/CodeRevClassSection.h"
#include "reports/coderev/CodeRevFuncSection.h"
#include "reports/coderev/CodeRevRelations.h"
#include "reports/coderev/CtlgRecords.h"
#include "reports/coderev/FunctionWindow.h"
#include "reports/writer/XMLFormat.h"
#include "support/MetricEntities.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace me = metricentities;

// Keeps the relation graphics it is asked for instead of writing them.
class RecordingWriter final : public XMLFormat {
public:
    // The default empty directory serves the relation tests; the structure test passes a temporary
    // one.
    explicit RecordingWriter(U_String const& directory = "") : XMLFormat(directory) {}

    // Keeps only the record count and the five scale numbers, e.g. "11 lines: 6.2 1 -1 1 0.5" for
    // three branch targets.
    void codeRevFunctionStructureGraphic(std::vector<Function_Struc_Diag::ResultRecord> records,
                                         double width, double yMax, double yMin, double sx,
                                         double sy) override
    {
        std::ostringstream out;
        out << records.size() << " lines: " << width << " " << yMax << " " << yMin << " " << sx
            << " " << sy;
        structures.push_back(out.str());
    }

    std::vector<std::string> structures;

    void codeRevHierarchyGraphic(U_String const& kind,
                                 std::vector<Relation_Layout::ResultRecord> const& records,
                                 double width, double lowest, double highest) override
    {
        std::ostringstream out;
        // Each placed name prints as name@x,y followed by its justification letter, so a whole
        // layout compares as one string.
        out << kind << " " << width << " " << lowest << " " << highest << ":";
        for (auto const& record : records)
            out << " " << record.name << "@" << record.x << "," << record.y << record.justification;
        graphics.push_back(out.str());
    }

    std::vector<std::string> graphics;
};

// One small program read once for the whole suite, with the project's own metric writer: three
// functions that call each other (crF also itself, and crG twice), three classes of which CrA is
// the base of the other two, and two control graphs of crF, the later of which counts.
class RelationDiagram : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The steps run in this order: metric data for m.c is written and closed, the file list
        // "via" names m.c, relationsSetup and ctlgSetup run, PI_Initialise is given the via path,
        // and relationsIndexReset comes last.
        postanalysistest::ProductEnvironment environment;
        postanalysistest::installCommandLine();
        std::string const work = environment.work.path();
        xantest::writeFile(work + "/m.c", "");
        KX_Filename const file = KX_Filename::create(KX_String::create(work + "/m.c"));
        auto aClass = [&](char const* name, int line) {
            me::Class c;
            c.location = U_Location(file, line, 1);
            c.name = name;
            return c;
        };
        me::Function const f = me::functionAt(file, 10, "crF");
        me::Function const g = me::functionAt(file, 20, "crG");
        me::Function const h = me::functionAt(file, 30, "crH");
        U_Location const at(file, 11, 1);
        // m.c itself is empty: every function, class and relation below goes straight into the
        // metric data at the locations given.
        M_Metric::append(KX_String("m.c"), KX_String(work), M_Metric::brixFormat);
        for (me::Function const* each : {&f, &g, &h})
            M_Metric::defineFunction(*each, M_Metric::definition);
        for (auto const& [name, line] : {std::pair{"CrA", 40}, {"CrB", 50}, {"CrC", 60}})
            M_Metric::defineClass(aClass(name, line), M_Metric::definition);
        M_Metric::relation(at, M_Metric::calls, "crF", "crG", 0);
        // A second call from crF to crG, at another line and with 1 as the last argument; the
        // calls diagram still shows crG once.
        M_Metric::relation(U_Location(file, 12, 1), M_Metric::calls, "crF", "crG", 1);
        // crF calls itself, so crF appears among its own callees.
        M_Metric::relation(U_Location(file, 13, 1), M_Metric::calls, "crF", "crF", 0);
        M_Metric::relation(U_Location(file, 14, 1), M_Metric::calls, "crF", "crH", 0);
        M_Metric::relation(U_Location(file, 21, 1), M_Metric::calls, "crG", "crF", 0);
        M_Metric::relation(U_Location(file, 40, 1), M_Metric::isBaseOf, "CrA", "CrB", 0);
        M_Metric::relation(U_Location(file, 40, 1), M_Metric::isBaseOf, "CrA", "CrC", 0);
        M_Metric::relation(U_Location(file, 50, 1), M_Metric::hasByValue, "CrB", "CrC", 0);
        M_Metric::relation(U_Location(file, 51, 1), M_Metric::hasByPointer, "CrB", "CrA", 0);
        M_Metric::relation(U_Location(file, 52, 1), M_Metric::hasByReference, "CrB", "CrB", 0);
        // A refers-to relation, which EveryKindOfTheDiagramsIsKept shows the model does not keep.
        M_Metric::relation(U_Location(file, 15, 1), M_Metric::refersTo, "crF", "crH", 0);
        M_Metric::functionStructure(f);
        M_Metric::functionStructure(0, 1);
        M_Metric::functionStructure(1, 2);
        M_Metric::functionStructure(2, 0);
        M_Metric::functionStructure(std::vector<int>{10, 11});
        // crG gets a graph with no jumps and an empty line list.
        M_Metric::functionStructure(g);
        M_Metric::functionStructure(std::vector<int>{});
        M_Metric::functionStructure(f);
        M_Metric::functionStructure(0, 1);
        M_Metric::functionStructure(1, 2);
        M_Metric::functionStructure(1, 3);
        M_Metric::functionStructure(2, 3);
        M_Metric::functionStructure(std::vector<int>{12, 12, 15});
        M_Metric::close();
        xantest::writeFile(work + "/via", "m.c\n");
        // The model keeps its symbols only for a client of the defines.
        PI_configureOnAllDefine(+[] {});
        relationsSetup();
        ctlgSetup();
        PI_Initialise("brixpp", (work + "/via").c_str());
        relationsIndexReset();
    }

    // Scans every symbol for one whose current define has the qualified name; on a miss it records
    // a non-fatal failure listing the known names and returns nullptr, so the test goes on.
    static P_Define* defineOf(std::string const& name)
    {
        for (PI_SymbolIterHan it = PI_getFirstSymbol(); !PI_isSymbolIterEnd(it);
             PI_getSymbolIterNext(it)) {
            P_Define* define = PI_getSymbolCurrentDefine(PI_getSymbolIterData(it));
            if (name == PI_getDefineQualName(define))
                return define;
        }
        std::string known;
        for (PI_SymbolIterHan it = PI_getFirstSymbol(); !PI_isSymbolIterEnd(it);
             PI_getSymbolIterNext(it))
            known += std::string(" ") +
                     PI_getDefineQualName(PI_getSymbolCurrentDefine(PI_getSymbolIterData(it)));
        ADD_FAILURE() << "no define " << name << " among" << known;
        return nullptr;
    }

    // The same scan, returning the symbol, with no failure when none matches.
    static P_Symbol* symbolOf(std::string const& name)
    {
        for (PI_SymbolIterHan it = PI_getFirstSymbol(); !PI_isSymbolIterEnd(it);
             PI_getSymbolIterNext(it)) {
            P_Symbol* symbol = PI_getSymbolIterData(it);
            if (name == PI_getDefineQualName(PI_getSymbolCurrentDefine(symbol)))
                return symbol;
        }
        return nullptr;
    }

    // Returns false without drawing for an unknown name; otherwise do_relation walks the calls
    // iterators from that define and reports whether it drew a diagram.
    static bool calls(std::string const& name, RecordingWriter& writer)
    {
        if (defineOf(name) == nullptr)
            return false;
        return CodeRevClassSection::do_relation(
            PI_getFirstRelationCall, PI_isRelationCallsIterEnd, PI_getRelationCallsIterNext,
            PI_getRelationCallsIterData, PI_getDefineQualName(defineOf(name)), &writer, "calls");
    }

    static bool bases(std::string const& name, RecordingWriter& writer)
    {
        if (defineOf(name) == nullptr)
            return false;
        return CodeRevClassSection::do_relation(
            PI_getFirstRelationBase, PI_isRelationBaseIterEnd, PI_getRelationBaseIterNext,
            PI_getRelationBaseIterData, PI_getDefineQualName(defineOf(name)), &writer,
            "is-base-of");
    }
};

}  // namespace

TEST_F(RelationDiagram, ShowsEachCalledFunctionOnceAtItsFirstCallSelfIncluded)
{
    RecordingWriter writer;
    EXPECT_TRUE(calls("crF", writer));
    ASSERT_EQ(writer.graphics.size(), 1u);
    // The centre sits at half the width 15.8, at 7.9; callees follow in first-call order one row
    // below at y -1.5, 2.25 apart (3.4, 5.65, 7.9), with crG shown once despite two calls.
    EXPECT_EQ(writer.graphics[0],
              "calls 15.8 -2 1: crF@7.9,0c crG@3.4,-1.5c crF@5.65,-1.5c crH@7.9,-1.5c");
}

TEST_F(RelationDiagram, FunctionThatIsOnlyCalledHasNoDiagram)
{
    RecordingWriter writer;
    // crH calls nothing, so no diagram is drawn and nothing is recorded.
    EXPECT_FALSE(calls("crH", writer));
    EXPECT_TRUE(writer.graphics.empty());
    EXPECT_TRUE(calls("crG", writer));
    ASSERT_EQ(writer.graphics.size(), 1u);
    // A single callee sits at 5.65, the place a single short name gets in RelationLayoutTest.
    EXPECT_EQ(writer.graphics[0], "calls 15.8 -2 1: crG@7.9,0c crF@5.65,-1.5c");
}

TEST_F(RelationDiagram, BaseDiagramShowsTheClassesItIsABaseOf)
{
    RecordingWriter writer;
    EXPECT_TRUE(bases("CrA", writer));
    // CrB is the base of no class.
    EXPECT_FALSE(bases("CrB", writer));
    // CrA holds nothing by value, so this draws nothing either.
    EXPECT_FALSE(CodeRevClassSection::do_relation(
        PI_getFirstRelationClsMbr, PI_isRelationClsMbrIterEnd, PI_getRelationClsMbrIterNext,
        PI_getRelationClsMbrIterData, PI_getDefineQualName(defineOf("CrA")), &writer,
        "has-by-val"));
    ASSERT_EQ(writer.graphics.size(), 1u);
    // Two names below, CrB at 4.525 and CrC at 6.775, again 2.25 apart.
    EXPECT_EQ(writer.graphics[0],
              "is-base-of 15.8 -2 1: CrA@7.9,0c CrB@4.525,-1.5c CrC@6.775,-1.5c");
}

TEST_F(RelationDiagram, EveryKindOfTheDiagramsIsKept)
{
    RecordingWriter writer;
    char const* const b = PI_getDefineQualName(defineOf("CrB"));
    EXPECT_TRUE(CodeRevClassSection::do_relation(
        PI_getFirstRelationClsMbr, PI_isRelationClsMbrIterEnd, PI_getRelationClsMbrIterNext,
        PI_getRelationClsMbrIterData, b, &writer, "has-by-val"));
    EXPECT_TRUE(CodeRevClassSection::do_relation(
        PI_getFirstRelationClsMbrPtr, PI_isRelationClsMbrPtrIterEnd,
        PI_getRelationClsMbrPtrIterNext, PI_getRelationClsMbrPtrIterData, b, &writer,
        "has-by-pointer"));
    EXPECT_TRUE(CodeRevClassSection::do_relation(
        PI_getFirstRelationClsMbrRef, PI_isRelationClsMbrRefIterEnd,
        PI_getRelationClsMbrRefIterNext, PI_getRelationClsMbrRefIterData, b, &writer,
        "has-by-reference"));
    // One diagram for each member kind, in call order; CrB holding a reference to itself puts CrB
    // below itself.
    EXPECT_EQ(writer.graphics, (std::vector<std::string>{
                                   "has-by-val 15.8 -2 1: CrB@7.9,0c CrC@5.65,-1.5c",
                                   "has-by-pointer 15.8 -2 1: CrB@7.9,0c CrA@5.65,-1.5c",
                                   "has-by-reference 15.8 -2 1: CrB@7.9,0c CrB@5.65,-1.5c",
                               }));
    // Refers-to relations are drawn nowhere and read by no section: they are not kept.
    EXPECT_FALSE(PI_hasRelationRefersSubject(symbolOf("crH")));
}

TEST_F(RelationDiagram, CapturesTheLastControlGraphOfEachFunction)
{
    P_Symbol* const f = symbolOf("crF");
    P_Symbol* const g = symbolOf("crG");
    // ctlgData is keyed by symbol and holds one graph for each function, for crF the later of its
    // two.
    ASSERT_EQ(ctlgRecords::ctlgData.count(f), 1u);
    ctlgs const& graph = ctlgRecords::ctlgData.at(f);
    EXPECT_EQ(graph.exits, 1);
    // Lines are stored as captured, the duplicate 12 included; setNodes drops duplicates only when
    // it builds the node.
    EXPECT_EQ(graph.lineNumbers, (std::vector<int>{12, 12, 15}));
    EXPECT_EQ(graph.edgeStarts, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(graph.edgeEnds, (std::vector<int>{1, 2, 3, 3}));
    ASSERT_EQ(ctlgRecords::ctlgData.count(g), 1u);
    // crG's empty graph is still stored.
    EXPECT_TRUE(ctlgRecords::ctlgData.at(g).edgeStarts.empty());
    EXPECT_TRUE(ctlgRecords::ctlgData.at(g).lineNumbers.empty());

    FunctionWindow window;
    window.setNodes(&graph);
    EXPECT_FALSE(window.get_res_list().empty());
}

namespace {

// Node 1 branches to count targets, each of which jumps on to the last node: the first target
// stands count - 1 levels up, the last on the base line.
ctlgs branches(int count)
{
    // For count 3: jumps 1 to 2, 3 and 4, then 2, 3 and 4 to 5, six in all.
    ctlgs graph;
    graph.exits = 1;
    for (int target = 2; target <= count + 1; ++target) {
        graph.edgeStarts.push_back(1);
        graph.edgeEnds.push_back(target);
    }
    for (int target = 2; target <= count + 1; ++target) {
        graph.edgeStarts.push_back(target);
        graph.edgeEnds.push_back(count + 2);
    }
    return graph;
}

}  // namespace

TEST_F(RelationDiagram, StructureDiagramIsScaledToItsExtent)
{
    // Node n on level L is drawn at (n + 0.2, 1 - L): the width is the last node's x plus one,
    // the least y that of the highest level.
    struct Case {
        char const* name;
        ctlgs graph;
        std::string drawn;  // empty: no diagram
    } const cases[] = {
        // A line a jump between equal levels, two between different ones: 4 x count - 1.
        {"three targets", branches(3), "11 lines: 6.2 1 -1 1 0.5"},
        {"taller than six", branches(9), "35 lines: 12.2 1 -7 1 0.75"},
        // 25 / 27.2 and 6 / 23.
        {"wider than twenty-five", branches(24), "95 lines: 27.2 1 -22 0.919118 0.26087"},
        {"one line", ctlgs{1, {}, {}, {}}, ""},
        {"straight and flat", ctlgs{3, {}, {1, 2}, {2, 3}}, ""},
    };
    // Each writer below writes its section into this directory.
    xantest::TempDir dir;
    P_Symbol* const f = symbolOf("crF");
    // A copy, so crF's captured graph can be put back after the cases; EXPECT keeps the loop going
    // to the restore even when a case fails.
    ctlgs const captured = ctlgRecords::ctlgData.at(f);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // writeFuncSection reads crF's graph from ctlgData, so each case swaps its graph in first.
        ctlgRecords::ctlgData[f] = c.graph;
        RecordingWriter writer(dir.path());
        // Only crF's define is written, so at most one structure graphic is expected.
        CodeRevFuncSection::writeFuncSection(&writer, {defineOf("crF")});
        EXPECT_EQ(writer.structures,
                  c.drawn.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.drawn});
    }
    ctlgRecords::ctlgData[f] = captured;
}
