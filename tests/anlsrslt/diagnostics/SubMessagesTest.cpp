/*
 * Tests how context sub-messages are built. M_getLocationSubMsgList appends entries for a
 * location's call site, template instantiation, include chain and macro expansions, chosen by flag
 * bits, and returns whether it appended any. The M_SubMsgs factories give each kind of sub-message
 * its number and parameters. shape renders a list as number@line, with nested message lists in
 * brackets and other parameters in parentheses, so a whole tree compares as one string.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "M_SubMsgs.h"
#include "foundation/U_EntityDisplayName.h"
#include "foundation/U_Identifier.h"

using namespace diagtest;

namespace {

class SubMessages : public ::testing::Test {
protected:
    // The tree of sub-messages as text: number@line, nested lists in brackets.
    static std::string shape(M_DiagnosticMsgList const& list)
    {
        std::string text;
        for (auto const& d : list) {
            if (!text.empty())
                text += " ";
            text += std::to_string(d->m_msgNumber) + "@" + std::to_string(d->m_location.getLine());
            for (int i = 0; i < d->parameters(); ++i) {
                // The cast is null for any parameter that is not a message list, so only message
                // lists recurse.
                auto const* nested = dynamic_cast<M_ParamMsgListType const*>(&d->parameter(i));
                text += nested ? '[' : '(';
                text += nested ? shape(nested->getMessages()) : d->parameter(i).getRepresentation();
                text += nested ? ']' : ')';
            }
        }
        return text;
    }

    static std::string tree(U_Location const& location, unsigned int flags,
                            bool expectAppended = true)
    {
        M_DiagnosticMsgList list;
        EXPECT_EQ(M_getLocationSubMsgList(location, M_SubMsgFlags(flags), list), expectAppended);
        return shape(list);
    }

    GlobalCommandLine global;
    U_Filename const source = makeFilename("/src/main.c");
    U_Filename const outer = makeFilename("/src/outer.h");
    U_Filename const inner = makeFilename("/src/inner.h");
};

// Builds one link of a macro history, with next as the rest of the chain; an empty pointer ends
// the chain.
U_BPtr<U_MacroHistory> macro(U_Location const& location, char const* name,
                             U_BPtr<U_MacroHistory> const& next)
{
    return new U_MacroHistory(location, U_getIdentifier(name), next);
}

}  // namespace

TEST_F(SubMessages, NoSelectedContextAppendsNothing)
{
    U_Location const called = at(source, 5, 1).addCalledFromLocation(at(source, 9, 2));
    // A plain location has no context to report whatever the flags, so nothing is appended and the
    // call returns false.
    for (unsigned int flags : {0u, 1u, 32u, 30u}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(tree(at(source, 5, 1), flags, false), "");
    }
    // 14 differs from 30 only in bit 16, which in ContextsComeInTheirOrderAndMacrosLastFirst
    // brings the called-from entry 1570. Without that bit, the call site of called is not
    // reported.
    EXPECT_EQ(tree(called, 14, false), "");
    EXPECT_EQ(tree(U_Location(), 30, false), "");
}

TEST_F(SubMessages, IncludeChainNestsOneLevelPerInclusion)
{
    U_Location const inOuter(at(source, 3, 1), outer, 7, 0);
    U_Location const inInner(inOuter, inner, 5, 2);
    EXPECT_EQ(tree(inInner, M_SUBMSG_INCLUDE), "1599@7[1599@3]");
}

TEST_F(SubMessages, ContextsComeInTheirOrderAndMacrosLastFirst)
{
    U_Location const m1 = at(source, 21, 0);
    U_Location const m2 = at(source, 22, 0);
    U_Location const m3 = at(source, 23, 0);
    U_BPtr<U_MacroHistory> const history =
        macro(m1, "M1", macro(m2, "M2", macro(m3, "M3", U_BPtr<U_MacroHistory>())));
    U_Location const base(at(source, 2, 0), outer, 7, 0, history);
    U_Location const full =
        base.instantiateLocation(at(source, 40, 0), U_getObjectDisplayName("T<int>"))
            .addCalledFromLocation(at(source, 50, 6));
    // With flags 30 the order is call site, instantiation, inclusion, then the macro chain from
    // its last link M3 back to M1, although history starts at M1.
    EXPECT_EQ(tree(full, 30), "1570@50 1597@40(T<int>) 1599@2 1598@23(M3) 1598@22(M2) 1598@21(M1)");
    EXPECT_EQ(
        tree(U_Location(at(source, 2, 0), outer, 7, 0, macro(m1, "M", U_BPtr<U_MacroHistory>())),
             30),
        "1599@2 1598@21(M)");
}

TEST_F(SubMessages, SubMessageShowsThePhysicalPlaceWithoutHistory)
{
    U_Location const includer =
        U_Location(at(source, 1, 0), outer, 3, 4).addHashLine(makeFilename("/x.y"), 99);
    U_Location const inInner(includer, inner, 5, 2);
    M_DiagnosticMsgList list;
    ASSERT_TRUE(M_getLocationSubMsgList(inInner, M_SubMsgFlags(M_SUBMSG_INCLUDE), list));
    U_Location const& shown = list[0]->m_location;
    EXPECT_EQ(shown.getFilename(), outer);
    EXPECT_EQ(shown.getLine(), 3);
    EXPECT_EQ(shown.getColumn(), 4);
    EXPECT_FALSE(shown.isFromHashLine() || shown.hasInclLocation());
    EXPECT_EQ(shape(list), "1599@3[1599@1]");
}

TEST_F(SubMessages, ExistingEntriesStayInFront)
{
    M_DiagnosticMsgList list{diagnostic(1)};
    // Flags 4 select the include chain, and the new entry goes after the one already in list.
    EXPECT_TRUE(
        M_getLocationSubMsgList(U_Location(at(source, 3, 1), outer, 7, 0), M_SubMsgFlags(4), list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_msgNumber, 1);
    EXPECT_EQ(list[1]->m_msgNumber, 1599);
}

TEST_F(SubMessages, FactoriesMakeTheirNumbersAndParameters)
{
    U_Location const here = at(source, 4, 2);
    U_BPtr<U_EntityDisplayName> const e = U_getObjectDisplayName("E");
    struct Case {
        U_BPtr<M_Diagnostic> made;
        int number;
        char const* parameters;
    } const cases[] = {
        {M_SubMsgs::getIssueFoundHere(here, 42u), 1569, "42"},
        {M_SubMsgs::getCalledFrom(here), 1570, ""},
        {M_SubMsgs::getLoopDefinite(here, "s"), 1571, "s"},
        {M_SubMsgs::getViablePath(here, M_DiagnosticMsgList{diagnostic(3)}), 1574,
         "MsgList={nofile.cc:0: Msg=3 #params=0}"},
        {M_SubMsgs::getVarPrevSeenHere(here, e, "s"), 1575, "Entity={E,E}|s"},
        {M_SubMsgs::getFilenameNotUnique(here, "f"), 1578, "f"},
        {M_SubMsgs::getFuncCallsFunc(here, e, e), 1580, "Entity={E,E}|Entity={E,E}"},
        {M_SubMsgs::getKindDeclHere(here, "k", "n"), 1581, "k|n"},
        {M_SubMsgs::getDeclaredInClass(here, e, "t", e), 1592, "Entity={E,E}|t|Entity={E,E}"},
        {M_SubMsgs::getPreviouslyDeclaredHere(here), 1596, ""},
        {M_SubMsgs::getInstantiatedFrom(here, "T<int>"), 1597, "T<int>"},
        {M_SubMsgs::getExpandedFrom(here, "MAC"), 1598, "MAC"},
        {M_SubMsgs::getIncludedFrom(here), 1599, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.number);
        // Each factory keeps the very location object passed in. Entity parameters print as
        // "Entity={E,E}", and a message list prints its own entries.
        EXPECT_EQ(c.made->m_msgNumber, c.number);
        EXPECT_TRUE(c.made->m_location.isSameMemory(here));
        std::string texts;
        for (int i = 0; i < c.made->parameters(); ++i) {
            if (i > 0)
                texts += '|';
            texts += c.made->parameter(i).getRepresentation();
        }
        EXPECT_EQ(texts, c.parameters);
    }
}

TEST_F(SubMessages, DerivedHereQualifiesOnlyTheBase)
{
    U_BPtr<M_Diagnostic> const d = M_SubMsgs::getDerivedHere(
        at(source, 1, 1), U_getObjectDisplayName("D"), U_getObjectDisplayName("B"));
    // The derived entity is shown unqualified and the base qualified.
    EXPECT_FALSE(dynamic_cast<M_ParamEntityType const&>(d->parameter(0)).isQualified());
    EXPECT_TRUE(dynamic_cast<M_ParamEntityType const&>(d->parameter(1)).isQualified());
}
