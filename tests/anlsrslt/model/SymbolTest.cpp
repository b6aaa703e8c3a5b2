/*
 * Tests P_Symbol, which collects the defines of one name. add merges a definition placed where the
 * latest define is, ORing in its flags and the definition bit, and returns false. Any other define
 * becomes the latest and add returns true. The current define is the newest definition, or the
 * first define while there is none. addRedecl files each redeclaration under whichever define is
 * latest at that moment. The flat P_getSymbol accessors and P_SymbolClient::notifyClient reach the
 * same data, and unset defines and null handles fail through assertions.
 */
#include "ModelTestSupport.h"
#include "P_Symbol.h"
#include "foundation/U_Exception.h"

#include <gtest/gtest.h>

namespace {

using modeltest::DefineSpec;
using modeltest::makeDefine;

// Every define names the same function, so only line, kind and flags set them apart.
U_BPtr<P_Define> def(int line, unsigned char kind, unsigned int flags = 0)
{
    return makeDefine(
        DefineSpec{.name = "::s::f\x1A\x1B", .line = line, .kind = kind, .flags = flags});
}

constexpr unsigned char DC = P_Define::defDeclaration;
constexpr unsigned char DF = P_Define::defDefinition;
constexpr unsigned char DR = P_Define::defRedeclaration;

TEST(SymbolTest, DefinitionAtTheLatestPlaceMergesIntoIt)
{
    U_BPtr<P_Define> const d = def(10, DF, 0x1);
    U_BPtr<P_Symbol> const symbol = new P_Symbol(d);
    EXPECT_EQ(symbol->getDefinition(), d.pointer());
    EXPECT_EQ(symbol->getLatest(), d.pointer());

    // A definition at d's line merges into d: add returns false, the list stays at one entry, and
    // the flags OR to 0x1 | 0x4 = 0x5.
    EXPECT_FALSE(symbol->add(def(10, DF, 0x4)));
    EXPECT_EQ(symbol->getDefineList().size(), 1u);
    EXPECT_EQ(d->m_flags, 0x5u);
    EXPECT_EQ(symbol->getCurrentDefine(), d.pointer());

    U_BPtr<P_Define> const e = def(20, DC);
    EXPECT_TRUE(symbol->add(e));
    EXPECT_EQ(symbol->getLatest(), e.pointer());
    EXPECT_EQ(symbol->getCurrentDefine(), d.pointer());

    // A definition at e's line turns e into DC | DF with flags 0x8, and e becomes both the
    // definition and the current define.
    EXPECT_FALSE(symbol->add(def(20, DF, 0x8)));
    EXPECT_EQ(e->m_kind, DC | DF);
    EXPECT_EQ(e->m_flags, 0x8u);
    EXPECT_EQ(symbol->getDefinition(), e.pointer());
    EXPECT_EQ(symbol->getCurrentDefine(), e.pointer());
    EXPECT_EQ(symbol->getDefineList().size(), 2u);
}

TEST(SymbolTest, DefinitionElsewhereBecomesLatestAndDefinition)
{
    U_BPtr<P_Define> const d = def(1, DC);
    U_BPtr<P_Symbol> const symbol = new P_Symbol(d);
    EXPECT_EQ(symbol->getDefinition(), nullptr);
    EXPECT_EQ(symbol->getCurrentDefine(), d.pointer());
    U_BPtr<P_Define> const f = def(2, DF);
    EXPECT_TRUE(symbol->add(f));
    EXPECT_EQ(symbol->getCurrentDefine(), f.pointer());
    // A definition at another line is added as its own define, and d keeps its kind.
    EXPECT_EQ(d->m_kind, DC);
    U_BPtr<P_Define> const g = def(3, DF);
    EXPECT_TRUE(symbol->add(g));
    EXPECT_EQ(symbol->getCurrentDefine(), g.pointer());
    EXPECT_EQ(P_getSymbolDefineList(symbol.pointer()).size(), 3u);
    EXPECT_EQ(P_getSymbolCurrentDefine(symbol.pointer()), g.pointer());
}

TEST(SymbolTest, EquivalentDefineBecomesLatestWithoutGrowingTheSet)
{
    U_BPtr<P_Define> const d = def(1, DC);
    U_BPtr<P_Symbol> const symbol = new P_Symbol(d);
    U_BPtr<P_Define> const twin = def(1, DC);
    // A define equal to d is not added to the set, yet add returns true and the twin becomes the
    // latest.
    EXPECT_TRUE(symbol->add(twin));
    EXPECT_EQ(symbol->getLatest(), twin.pointer());
    ASSERT_EQ(symbol->getDefineList().size(), 1u);
    EXPECT_EQ(*symbol->getDefineList().begin(), d);
}

TEST(SymbolTest, RedeclarationsGoUnderTheLatestDefine)
{
    U_BPtr<P_Define> const d = def(1, DC);
    U_BPtr<P_Symbol> const symbol = new P_Symbol(d);
    U_BPtr<P_Define> const e = def(2, DC);
    symbol->add(e);
    U_BPtr<P_Define> const r1 = def(3, DR);
    U_BPtr<P_Define> const r2 = def(4, DR);
    symbol->addRedecl(r1);
    symbol->addRedecl(r2);
    // Both redeclarations go under e, the latest define, while d and the redeclarations themselves
    // have no list.
    EXPECT_EQ(symbol->getLatest(), e.pointer());
    EXPECT_EQ(symbol->getDefineList().size(), 2u);
    EXPECT_TRUE(symbol->hasDefineRedeclList(e));
    EXPECT_FALSE(symbol->hasDefineRedeclList(d));
    EXPECT_FALSE(symbol->hasDefineRedeclList(r1));
    EXPECT_EQ(symbol->getDefineRedeclList(e), (P_DefineSet{r1, r2}));

    U_BPtr<P_Define> const g = def(5, DC);
    symbol->add(g);
    U_BPtr<P_Define> const r3 = def(6, DR);
    symbol->addRedecl(r3);
    // Once g is the latest, new redeclarations go under g, and e keeps its two.
    EXPECT_EQ(P_getSymbolDefineRedeclList(symbol.pointer(), g), (P_DefineSet{r3}));
    EXPECT_EQ(symbol->getDefineRedeclList(e).size(), 2u);
    EXPECT_TRUE(P_hasSymbolDefineRedeclList(symbol.pointer(), g));
}

TEST(SymbolTest, SymbolFromUnsetDefineThrows)
{
    // Construction from an unset define throws rather than aborting, unlike the checks in the
    // death test below.
    EXPECT_THROW(P_Symbol(U_BPtr<P_Define>()), U_AssertException);
}

TEST(SymbolDeathTest, ChecksOfTheFlatAccessorsEndTheRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    U_BPtr<P_Symbol> const symbol = new P_Symbol(def(1, DC));
    // The flat accessors abort on a null handle or an unset define, getDefineRedeclList aborts for
    // a define that has no list, and add aborts on an unset pointer.
    EXPECT_EXIT(P_getSymbolCurrentDefine(nullptr), testing::KilledBySignal(SIGABRT),
                "0 != han && \"Dont dereference 0.\"");
    EXPECT_EXIT(P_hasSymbolDefineRedeclList(symbol.pointer(), U_BPtr<P_Define>()),
                testing::KilledBySignal(SIGABRT), "def.isSet \\(\\)");
    EXPECT_EXIT(symbol->getDefineRedeclList(def(1, DC)), testing::KilledBySignal(SIGABRT),
                "We have no redeclarations for this symbol/define");
    EXPECT_EXIT(symbol->add(U_BPtr<P_Define>()), testing::KilledBySignal(SIGABRT),
                "Trying to add unset pointer to symbol.");
}

TEST(SymbolTest, ClientFunctorPassesSymbolThenDefine)
{
    // Static, so the lambda needs no capture.
    static P_Symbol* seenSymbol = nullptr;
    static P_Define* seenDefine = nullptr;
    U_BPtr<P_Define> const d = def(1, DC);
    U_BPtr<P_Symbol> const symbol = new P_Symbol(d);
    // notifyClient binds the symbol and the define, and the returned callable passes them, symbol
    // first, to the function it is given.
    P_SymbolClient::notifyClient(symbol.pointer(), d.pointer())([](P_Symbol* s, P_Define* x) {
        seenSymbol = s;
        seenDefine = x;
    });
    EXPECT_EQ(seenSymbol, symbol.pointer());
    EXPECT_EQ(seenDefine, d.pointer());
}

}  // namespace

TEST(SymbolTest, RedeclarationsOfManyLatestDefinesGoUnderEach)
{
    // One function declared and redeclared in every source: each new latest define once
    // searched the entries of all the earlier ones.
    int const sources = 300000;
    // Builds 300000 latest defines, each followed by one redeclaration; afterwards every list must
    // hold exactly its own redeclaration.
    U_BPtr<P_Symbol> const symbol = new P_Symbol(def(1, DC));
    std::vector<U_BPtr<P_Define>> latest;
    std::vector<U_BPtr<P_Define>> redeclared;
    for (int s = 1; s <= sources; ++s) {
        latest.push_back(def(3 * s, DC));
        symbol->add(latest.back());
        redeclared.push_back(def(3 * s + 1, DR));
        symbol->addRedecl(redeclared.back());
    }
    // A define that is latest again files under its entry of before.
    symbol->add(latest.front());
    U_BPtr<P_Define> const again = def(2, DR);
    symbol->addRedecl(again);
    EXPECT_EQ(symbol->getDefineRedeclList(latest.front()),
              (P_DefineSet{redeclared.front(), again}));
    int wrong = 0;
    for (std::size_t s = 1; s < latest.size(); ++s)
        wrong += symbol->getDefineRedeclList(latest[s]) != P_DefineSet{redeclared[s]};
    EXPECT_EQ(wrong, 0);
    // A redeclaration never gets a list of its own.
    EXPECT_FALSE(symbol->hasDefineRedeclList(redeclared.back()));
}
