/*
 * Checks how a scope string is mapped to the symbol that encloses it. getEnclSymbol looks a scope
 * up directly in a SymbolTable. processScope stores found symbols in a ScopeMap, which
 * P_getScopeEnclSymbol reads by string pointer. The program-wide map is filled only once
 * P_configureNeedScopeEnclSymbol has registered a new-symbol client. Tags are declared through
 * SymbolTable::addEntry and the returned symbol pointers are compared.
 */
#include "ModelTestSupport.h"
#include "P_SymbolClients.h"
#include "ScopeEnclSymbol.h"
#include "SymbolTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using modeltest::DefineSpec;
using modeltest::makeDefine;

// Interns the text so it is the same pointer the map is keyed by; a copy with equal text at
// another address finds nothing.
char const* stored(std::string const& text)
{
    return P_createUniqueStr(text.c_str());
}

class ScopeEnclSymbolTest : public ::testing::Test {
protected:
    P_Symbol* declare(std::string const& name, int line = 1)
    {
        // Files a class-type tag under the name and returns the symbol that addEntry reports,
        // whether new or joined.
        return table
            .addEntry(makeDefine(DefineSpec{
                .name = name, .line = line, .space = P_Define::spcTag, .type = "{c::K}"}))
            .first.pointer();
    }

    SymbolTable table;
};

TEST_F(ScopeEnclSymbolTest, FindsTheSymbolTheScopeNames)
{
    P_Symbol* const k = declare("::ns::K");
    // Parts starting with @ after a declared name still resolve to it. An @-part directly under
    // the namespace, an undeclared name, an empty scope, a bare @-part and the name with trailing
    // bytes after K all give nullptr.
    struct Case {
        char const* scope;
        P_Symbol* symbol;
    } const cases[] = {
        {"::ns::K", k},
        {"::ns::K::@X", k},
        {"::ns::K::@X::@Y", k},
        {"::ns::@UN1", nullptr},
        {"::ns::@UN1::@X", nullptr},
        {"::ns::L", nullptr},
        {"", nullptr},
        {"@X", nullptr},
        {"::ns::K\x1C"
         "int\x1D::@x",
         nullptr},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.scope);
        EXPECT_EQ(ScopeEnclSymbol::getEnclSymbol(c.scope, table), c.symbol);
    }
}

TEST_F(ScopeEnclSymbolTest, FillsTheMapOnlyWithFoundSymbols)
{
    ScopeEnclSymbol::ScopeMap scopes;
    char const* const scope = stored("::ns::M");
    // Before ::ns::M is declared, processing leaves the map empty, so a scope that is not found is
    // not stored as null.
    ScopeEnclSymbol::processScope(scope, table, scopes);
    EXPECT_TRUE(scopes.empty());
    EXPECT_EQ(P_getScopeEnclSymbol(scope, scopes), nullptr);

    P_Symbol* const m = declare("::ns::M");
    ScopeEnclSymbol::processScope(scope, table, scopes);
    EXPECT_EQ(P_getScopeEnclSymbol(scope, scopes), m);
    // An entry is never replaced.
    table.clearInternSyms();
    declare("::ns::M", 2);
    ScopeEnclSymbol::processScope(scope, table, scopes);
    EXPECT_EQ(P_getScopeEnclSymbol(scope, scopes), m);

    // A scope with no enclosing symbol adds no entry, so only ::ns::M remains.
    ScopeEnclSymbol::processScope(stored("::ns::@UN1"), table, scopes);
    EXPECT_EQ(scopes.size(), 1u);
    std::string const copy = "::ns::M";
    EXPECT_EQ(P_getScopeEnclSymbol(copy.c_str(), scopes), nullptr);
    EXPECT_EQ(P_getScopeEnclSymbol(stored(""), scopes), nullptr);
}

TEST(ScopeEnclSymbolProgramTest, NewSymbolsBringTheirScopesOnceConfigured)
{
    // The symbol table and the scope map live for the process and keep their entries, so each
    // run of the test (--gtest_repeat) declares names of its own; the clients are forgotten, so
    // that configuring is seen to add the one.
    static int runs = 0;
    // Gives each repeat a fresh namespace such as ::encl1, then ::encl2, so names from an earlier
    // run are not already in the process-wide table.
    std::string const space = "::encl" + std::to_string(++runs);
    P_resetSymbolClients();
    SymbolTable& table = *P_getSymbolTable();
    // Mirrors the filing done by the program: only when addEntry reports a new symbol is every
    // registered new-symbol client called with that symbol and its define.
    auto fileDefine = [&](std::string const& name, int line) {
        U_BPtr<P_Define> const define = makeDefine(DefineSpec{
            .name = name, .file = "/model-test/encl.c", .line = line, .space = P_Define::spcTag});
        auto const [symbol, code] = table.addEntry(define);
        if (code == SymbolTable::codeNewSymbol) {
            for (P_SymbolClient::Function function : P_getNewSymbolClients()) {
                P_SymbolClient::notifyClient(symbol.pointer(), define.pointer())(function);
            }
        }
        return symbol.pointer();
    };
    table.clearInternSyms();
    fileDefine(space + "::Early::m", 1);
    // No client is configured yet, so filing a member records nothing for its scope.
    EXPECT_EQ(P_getScopeEnclSymbol(stored(space + "::Early")), nullptr);

    // The second call must not register a second client, as the size check shows.
    P_configureNeedScopeEnclSymbol();
    P_configureNeedScopeEnclSymbol();
    EXPECT_EQ(P_getNewSymbolClients().size(), 1u);
    fileDefine(space + "::Late::m", 2);
    // ::Late::m is filed before ::Late exists, so nothing can be recorded for its scope. Once
    // ::Late is declared, filing ::Late::n records it.
    EXPECT_EQ(P_getScopeEnclSymbol(stored(space + "::Late")), nullptr);
    P_Symbol* const late = fileDefine(space + "::Late", 3);
    fileDefine(space + "::Late::n", 4);
    EXPECT_EQ(P_getScopeEnclSymbol(stored(space + "::Late")), late);
}

TEST(ScopeEnclSymbolDeathTest, NullScopeEndsTheRun)
{
    // The threadsafe style re-executes the test binary for the child, so the child starts from a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A null scope fails an assertion that aborts, and the message must name that check.
    EXPECT_EXIT(P_getScopeEnclSymbol(nullptr), testing::KilledBySignal(SIGABRT),
                "ScopeEnclSymbol.*0 != scope && \"Scope is unset\"");
}

}  // namespace
