/*
 * Tests how SymbolTable::addEntry files defines. It checks whether a define starts a symbol or
 * joins one, which code it returns (new symbol, definition, project redeclaration or none), and
 * how it rewrites the define's kind bits. The table keeps its symbols in creation order. A
 * per-file map, cleared by clearInternSyms, serves name lookups, so each simulated metric file
 * sees only its own names, while external names still join across files. The fixture installs a
 * plain command line once per suite because the table's reporting reads the global options, and
 * death tests check the debug switch and null names in child processes.
 */
#include "ModelTestSupport.h"
#include "SymbolTable.h"
#include "frame/C_CmdArgs.h"
#include "options/C_Options.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using modeltest::DefineSpec;
using modeltest::makeDefine;

// Short names for the define kinds; the kind field is a bit set, as the DC | DF checks show.
constexpr unsigned char DC = P_Define::defDeclaration;
constexpr unsigned char DF = P_Define::defDefinition;
constexpr unsigned char DR = P_Define::defRedeclaration;
constexpr unsigned char DI = P_Define::defImplicit;
constexpr unsigned char DX = P_Define::defExplicitSpecialisation;

constexpr P_Define::Linkage internal = P_Define::lnkInternal;
constexpr P_Define::Linkage external = P_Define::lnkExternal;

// A command line without debug keywords, as the reader of a run has installed one.
U_BPtr<C_CmdArgs> installPlainCommandLine()
{
    // C_CmdArgs is built with BRIXPPBIN pointing at an empty temporary directory and no arguments.
    // The directory is static, so it stays for the whole process.
    static xantest::TempDir bin;
    setenv("BRIXPPBIN", bin.path().c_str(), 1);
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp", 0, nullptr);
    // Makes these options the global ones that the table consults.
    args->assignToGlobalOptions();
    return args;
}

// Each test has a table of its own; metric files are simulated by clearing the file map.
class SymbolTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held in a static, so the options are installed once and outlive every test of the suite.
        static U_BPtr<C_CmdArgs> const args = installPlainCommandLine();
    }

    // What one filing yields: the define, the symbol addEntry returned and its result code.
    struct Filed {
        U_BPtr<P_Define> define;
        P_Symbol* symbol;
        int code;
    };

    Filed file(std::string const& name, unsigned char kind, P_Define::Linkage linkage, int line = 1,
               P_Define::Space space = P_Define::spcFunction, std::string const& type = "i")
    {
        U_BPtr<P_Define> define = makeDefine(DefineSpec{.name = name,
                                                        .file = currentFile,
                                                        .line = line,
                                                        .kind = kind,
                                                        .space = space,
                                                        .linkage = linkage,
                                                        .type = type});
        auto const [symbol, code] = table.addEntry(define);
        EXPECT_TRUE(symbol.isSet());
        return Filed{define, symbol.pointer(), code};
    }

    // Switches the file name and clears the file map, as happens between metric files; the symbols
    // already made remain in the table.
    void nextMetricFile(std::string const& name)
    {
        currentFile = name;
        table.clearInternSyms();
    }

    // Counts every symbol in the table across all files, not only those in the file map.
    std::size_t symbolCount() const { return std::distance(table.begin(), table.end()); }

    SymbolTable table;
    std::string currentFile = "/model-test/one.c";
};

TEST_F(SymbolTableTest, InternalDeclarationsStartASymbolInEachFile)
{
    Filed const first = file("::f\x1A\x1B", DC, internal);
    EXPECT_EQ(first.code, SymbolTable::codeNewSymbol);
    nextMetricFile("/model-test/two.c");
    // An internal name in a new file starts a second symbol, and the later definition there joins
    // that second one, leaving the first without a definition.
    Filed const second = file("::f\x1A\x1B", DC, internal);
    EXPECT_EQ(second.code, SymbolTable::codeNewSymbol);
    EXPECT_NE(second.symbol, first.symbol);
    Filed const definition = file("::f\x1A\x1B", DF, internal, 5);
    EXPECT_EQ(definition.code, SymbolTable::codeDefinition);
    EXPECT_EQ(definition.symbol, second.symbol);
    EXPECT_EQ(second.symbol->getCurrentDefine(), definition.define.pointer());
    EXPECT_EQ(first.symbol->getDefinition(), nullptr);
    EXPECT_EQ(symbolCount(), 2u);
}

TEST_F(SymbolTableTest, ExternalDeclarationsJoinAcrossFiles)
{
    Filed const first = file("::g\x1A\x1B", DC, external);
    EXPECT_EQ(first.code, SymbolTable::codeNewSymbol);
    nextMetricFile("/model-test/two.c");
    Filed const second = file("::g\x1A\x1B", DC, external, 3);
    // The same external name in another file joins the first symbol and reports a project
    // redeclaration.
    EXPECT_EQ(second.code, SymbolTable::codeProjRedecl);
    EXPECT_EQ(second.symbol, first.symbol);
    Filed const definition = file("::g\x1A\x1B", DF, external, 9);
    EXPECT_EQ(definition.code, SymbolTable::codeDefinition);
    EXPECT_EQ(definition.symbol, first.symbol);
    // The list holds all three defines: two declarations and the definition.
    EXPECT_EQ(first.symbol->getDefineList().size(), 3u);
    EXPECT_EQ(symbolCount(), 1u);
}

TEST_F(SymbolTableTest, ExternalOverloadsShareTheSymbolOfTheirKey)
{
    Filed const one = file("::h\x1Aint\x1B", DC, external);
    Filed const two = file(
        "::h\x1A"
        "char\x1B",
        DC, external, 2);
    EXPECT_EQ(one.code, SymbolTable::codeNewSymbol);
    // Though the names differ, the second joins the first symbol, because the table looks up by
    // key rather than by the whole name.
    EXPECT_EQ(two.code, SymbolTable::codeProjRedecl);
    EXPECT_EQ(two.symbol, one.symbol);
    // Only the first parameter goes into the key: a different second one is another symbol.
    Filed const three = file("::h\x1Aint\x1Eint\x1B", DC, external, 3);
    EXPECT_EQ(three.code, SymbolTable::codeNewSymbol);
    EXPECT_NE(three.symbol, one.symbol);
}

TEST_F(SymbolTableTest, DefinitionAndRedeclarationWithoutDeclarationBecomeDeclarations)
{
    Filed const definition = file("::d\x1A\x1B", DF, internal);
    EXPECT_EQ(definition.code, SymbolTable::codeNewSymbol);
    // A definition with no earlier declaration gets the declaration bit added, giving DC | DF.
    EXPECT_EQ(definition.define->m_kind, DC | DF);
    EXPECT_EQ(definition.symbol->getCurrentDefine(), definition.define.pointer());
    EXPECT_EQ(definition.symbol->getDefineList().size(), 1u);

    Filed const redeclaration = file("::r\x1A\x1B", DR, internal);
    EXPECT_EQ(redeclaration.code, SymbolTable::codeNewSymbol);
    // A lone redeclaration is turned into a plain declaration.
    EXPECT_EQ(redeclaration.define->m_kind, DC);

    Filed const external = file("::e\x1A\x1B", DC, ::external);
    nextMetricFile("/model-test/two.c");
    Filed const externalDefinition = file("::e\x1A\x1B", DF, ::external);
    // An external definition in another file reports a project redeclaration rather than a
    // definition, yet it becomes the current define.
    EXPECT_EQ(externalDefinition.code, SymbolTable::codeProjRedecl);
    EXPECT_EQ(externalDefinition.symbol, external.symbol);
    EXPECT_EQ(external.symbol->getCurrentDefine(), externalDefinition.define.pointer());
}

TEST_F(SymbolTableTest, RedeclarationsAreFiledUnderTheFileSymbol)
{
    Filed const declaration = file("::v", DC, internal, 1, P_Define::spcVariable);
    Filed const redeclaration = file("::v", DR, internal, 4, P_Define::spcVariable);
    // A redeclaration of a name already in the file map returns codeNone and stays out of the
    // define list; it goes into the redeclaration list of the declaration.
    EXPECT_EQ(redeclaration.code, SymbolTable::codeNone);
    EXPECT_EQ(redeclaration.symbol, declaration.symbol);
    EXPECT_EQ(declaration.symbol->getDefineList().size(), 1u);
    ASSERT_TRUE(declaration.symbol->hasDefineRedeclList(declaration.define));
    EXPECT_EQ(declaration.symbol->getDefineRedeclList(declaration.define).size(), 1u);
}

TEST_F(SymbolTableTest, FileMapKeepsTheFirstSymbolOfAKey)
{
    Filed const first = file("::s", DC, internal, 1, P_Define::spcVariable);
    // A second internal declaration in the same file starts another symbol, but the map keeps the
    // first, so the later definition and the name lookup both reach the first.
    Filed const second = file("::s", DC, internal, 2, P_Define::spcVariable);
    EXPECT_EQ(second.code, SymbolTable::codeNewSymbol);
    EXPECT_NE(second.symbol, first.symbol);
    Filed const definition = file("::s", DF, internal, 3, P_Define::spcVariable);
    EXPECT_EQ(definition.symbol, first.symbol);
    EXPECT_EQ(P_getUniqueStrSymbol(P_createUniqueStr("::s"), table), first.symbol);
}

TEST_F(SymbolTableTest, EnumsAndLabelsAreDeclarationAndDefinition)
{
    struct Case {
        P_Define::Space space;
        char const* type;
        unsigned char kind;
    } const cases[] = {
        {P_Define::spcTag, "{e::E}", DR},
        {P_Define::spcTag, "{e::E}", DF},
        {P_Define::spcLabel, "l", DR},
        {P_Define::spcLabel, "l", DX},
    };
    int line = 1;
    for (auto const& c : cases) {
        SCOPED_TRACE(line);
        Filed const filed =
            file("::E" + std::to_string(line), c.kind, internal, line, c.space, c.type);
        EXPECT_EQ(filed.define->m_kind, DC | DF);
        EXPECT_EQ(filed.code, SymbolTable::codeNewSymbol);
        ++line;
    }
    // A tag that is no enum keeps its kind.
    Filed const structure = file("::S", DF, internal, 9, P_Define::spcTag, "{s::S}");
    EXPECT_EQ(structure.define->m_kind, DC | DF);
    // A struct redeclaration after its definition is filed under the existing symbol with
    // codeNone.
    EXPECT_EQ(file("::S", DR, internal, 10, P_Define::spcTag, "{s::S}").code,
              SymbolTable::codeNone);
    // An external enum joins the symbol of the same enum in an earlier file.
    Filed const external = file("::X", DC, ::external, 11, P_Define::spcTag, "{e::X}");
    nextMetricFile("/model-test/two.c");
    Filed const again = file("::X", DF, ::external, 11, P_Define::spcTag, "{e::X}");
    EXPECT_EQ(again.code, SymbolTable::codeProjRedecl);
    EXPECT_EQ(again.symbol, external.symbol);
}

TEST_F(SymbolTableTest, ImplicitDefinesFollowTheFileMap)
{
    // An implicit define whose name is not in the map is taken as a declaration, and one whose
    // name is there is taken as a definition; the DI bit is kept in both cases.
    Filed const lone = file("::i\x1A\x1B", DI, internal);
    EXPECT_EQ(lone.define->m_kind, DI | DC);
    EXPECT_EQ(lone.code, SymbolTable::codeNewSymbol);
    Filed const known = file("::i\x1A\x1B", DI, internal, 7);
    EXPECT_EQ(known.define->m_kind, DI | DF);
    EXPECT_EQ(known.code, SymbolTable::codeDefinition);
    EXPECT_EQ(known.symbol, lone.symbol);

    Filed const external = file("::x\x1A\x1B", DC, ::external);
    nextMetricFile("/model-test/two.c");
    // Across files, an external implicit define becomes a declaration and joins the earlier
    // symbol.
    Filed const implicit = file("::x\x1A\x1B", DI, ::external, 2);
    EXPECT_EQ(implicit.define->m_kind, DI | DC);
    EXPECT_EQ(implicit.code, SymbolTable::codeProjRedecl);
    EXPECT_EQ(implicit.symbol, external.symbol);
}

TEST_F(SymbolTableTest, MacroDefinitionsMakeASymbolEachAndEnterNoMap)
{
    Filed const first = file("M", DF, internal, 1, P_Define::spcMacro);
    Filed const second = file("M", DF, internal, 2, P_Define::spcMacro);
    // Each macro definition reports codeDefinition and gets its own symbol, and no macro can be
    // found by name lookup.
    EXPECT_EQ(first.code, SymbolTable::codeDefinition);
    EXPECT_EQ(second.code, SymbolTable::codeDefinition);
    EXPECT_NE(first.symbol, second.symbol);
    EXPECT_EQ(P_getUniqueStrSymbol(P_createUniqueStr("M"), table), nullptr);
    EXPECT_EQ(first.symbol->getCurrentDefine(), first.define.pointer());
    EXPECT_EQ(symbolCount(), 2u);
}

TEST_F(SymbolTableTest, SpecialisationsAreFiledLikeDeclarations)
{
    Filed const primary = file(
        "::T\x1C"
        "int\x1D",
        DX, ::external, 1, P_Define::spcTag, "{c::T}");
    // An explicit specialisation starts a symbol like a declaration, and in another file it joins
    // that symbol as a project redeclaration.
    EXPECT_EQ(primary.code, SymbolTable::codeNewSymbol);
    nextMetricFile("/model-test/two.c");
    Filed const again = file(
        "::T\x1C"
        "int\x1D",
        DX, ::external, 1, P_Define::spcTag, "{c::T}");
    EXPECT_EQ(again.code, SymbolTable::codeProjRedecl);
    EXPECT_EQ(again.symbol, primary.symbol);
}

TEST_F(SymbolTableTest, LookupsSeeOnlyTheCurrentMetricFile)
{
    Filed const declared = file(
        "::n\x1A"
        "int\x1B",
        DC, ::external);
    char const* const other = P_createUniqueStr(
        "::n\x1A"
        "char\x1B");
    // A different name with the same key resolves to the declared symbol, but only while the file
    // map holds it.
    EXPECT_EQ(table.findSymbol(other).pointer(), declared.symbol);
    EXPECT_EQ(P_getUniqueStrSymbol(other, table), declared.symbol);
    nextMetricFile("/model-test/two.c");
    EXPECT_EQ(P_getUniqueStrSymbol(other, table), nullptr);
    EXPECT_FALSE(table.findSymbol(other).isSet());
    // The symbols themselves stay, in creation order.
    ASSERT_EQ(symbolCount(), 1u);
    // Iteration runs over all symbols in creation order, independent of the file map.
    EXPECT_EQ(table.begin()->pointer(), declared.symbol);
}

TEST(SymbolTableSingleTest, TheProgramHasOneTable)
{
    // Two calls return the same table; the one-argument lookup searches that table.
    EXPECT_EQ(P_getSymbolTable(), P_getSymbolTable());
    EXPECT_EQ(P_getUniqueStrSymbol(P_createUniqueStr("::never-declared")), nullptr);
}

// The switch is read once per process, so each setting gets a process of its own.
int missingDeclarationOutput(bool show)
{
    // A local directory suffices here, since this runs in a child process that exits right after.
    xantest::TempDir bin;
    setenv("BRIXPPBIN", bin.path().c_str(), 1);
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp", 0, nullptr);
    if (show) {
        // The show-symbol-errors debug keyword turns on printing of the missing-declaration
        // message.
        C_getArgDebug(args->getOptions()) = std::vector<U_String>{"show-symbol-errors"};
    }
    args->assignToGlobalOptions();
    SymbolTable table;
    testing::internal::CaptureStdout();
    // Two definitions with no declaration are filed, and exactly one message is expected for them
    // when the switch is on.
    table.addEntry(makeDefine(DefineSpec{.name = "::m\x1Aint\x1B", .kind = DF}));
    table.addEntry(makeDefine(DefineSpec{.name = "::m\x1Aint\x1B", .line = 2, .kind = DF}));
    std::string const output = testing::internal::GetCapturedStdout();
    std::string const expected = show ? "Missing 'DC' for ::m\x1Aint\x1B\n" : "";
    // The child exits with 0 only if the captured output matched, so the parent needs only the
    // exit code.
    return output == expected ? 0 : 1;
}

TEST(SymbolTableDeathTest, MissingDeclarationIsReportedOnlyWithTheKeyword)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each setting runs in its own child process, because the switch is read once per process.
    EXPECT_EXIT(std::exit(missingDeclarationOutput(true)), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(missingDeclarationOutput(false)), testing::ExitedWithCode(0), "");
}

TEST(SymbolTableDeathTest, NullNameEndsTheRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SymbolTable table;
    // A null name fails an assertion that aborts, and the message must name the check.
    EXPECT_EXIT(P_getUniqueStrSymbol(nullptr, table), testing::KilledBySignal(SIGABRT),
                "SymbolTable.*id != 0 && \"Dont dereference 0.\"");
}

}  // namespace
