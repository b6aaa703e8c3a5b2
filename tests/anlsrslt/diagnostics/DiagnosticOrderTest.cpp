/*
 * Checks the three-way diagnostic orders (by location, by location text, by source line) and the
 * sorts and predicates built on them. Each order returns -1, 0 or 1, and the table-driven tests
 * run every order over the same cases in both argument orders, so each case also checks that
 * swapping the arguments negates the result. Each test installs a fresh global command line, since
 * whether sub-message lists are sorted depends on a debug keyword read from it; that keyword is
 * tested in a fresh process, where nothing kept for the run has been made yet.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "M_DiagnosticOrder.h"

using namespace diagtest;

namespace {

using Order = int (*)(U_BPtr<M_Diagnostic> const&, U_BPtr<M_Diagnostic> const&);

// Pairs an order with the text SCOPED_TRACE prints, so a failing case tells which of the three
// orders broke.
struct NamedOrder {
    char const* name;
    Order order;
};

// Every order listed here is held to the same tie-breaking and unset-location rules in the tests
// that loop over this table.
NamedOrder const allOrders[] = {
    {"by location", &M_orderDiagnosticByLoc},
    {"by location text", &M_compareDiagnosticByLoc},
    {"by source line", &M_compareDiagnosticBySourceLine},
};

// Appends each text as a string parameter, in order, so cases can differ only in their parameter
// lists.
U_BPtr<M_Diagnostic> withTexts(int number, U_Location const& location,
                               std::vector<U_String> const& texts)
{
    U_BPtr<M_Diagnostic> d = diagnostic(number, location);
    for (U_String const& text : texts)
        d->addParameter(text);
    return d;
}

// header sorts after header2 by path ("/src/b.h" after "/src/a.h") even though it is declared
// first; the source-line tests rely on that.
class DiagnosticOrder : public ::testing::Test {
protected:
    GlobalCommandLine global;
    U_Filename const source = makeFilename("/src/main.c");
    U_Filename const header = makeFilename("/src/b.h");
    U_Filename const header2 = makeFilename("/src/a.h");
};

}  // namespace

// At one place the orders fall back to the message number, then the parameter count, then the
// parameter texts compared byte by byte: one parameter "z" precedes two "a"s, "10" precedes "9", a
// prefix precedes its extension, and a high byte follows 'a', which shows the bytes compare as
// unsigned.
TEST_F(DiagnosticOrder, TailKeysDecideAtTheSamePlace)
{
    U_Location const here = at(source, 4, 2);
    U_Location const elsewhere(at(source, 1, 0), source, 4, 2);
    struct Case {
        char const* name;
        U_BPtr<M_Diagnostic> first;
        U_BPtr<M_Diagnostic> second;
        int expected;
    } const cases[] = {
        {"number", withTexts(3, here, {}), withTexts(12, here, {}), -1},
        {"parameter count", withTexts(3, here, {"z"}), withTexts(3, here, {"a", "a"}), -1},
        {"texts by bytes", withTexts(3, here, {"10"}), withTexts(3, here, {"9"}), -1},
        {"prefix first", withTexts(3, here, {"ab"}), withTexts(3, here, {"abc"}), -1},
        {"high bytes after", withTexts(3, here, {"\xe0"}), withTexts(3, here, {"a"}), 1},
        {"equal", withTexts(3, here, {"x"}), withTexts(3, here, {"x"}), 0},
    };
    for (NamedOrder const& order : allOrders) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(order.name) + ": " + c.name);
            EXPECT_EQ(order.order(c.first, c.second), c.expected);
            // Swapping the arguments must negate the result, so the equal case must give 0 both
            // ways.
            EXPECT_EQ(order.order(c.second, c.first), -c.expected);
        }
    }
    // Context plays no part in the two location orders.
    EXPECT_EQ(M_orderDiagnosticByLoc(withTexts(3, here, {}), withTexts(3, elsewhere, {})), 0);
    EXPECT_EQ(M_compareDiagnosticByLoc(withTexts(3, here, {}), withTexts(3, elsewhere, {})), 0);
}

// Setting m_hardError on one of two otherwise equal diagnostics changes neither source-line
// equality nor location order.
TEST_F(DiagnosticOrder, FlagsPlayNoPart)
{
    U_BPtr<M_Diagnostic> const a = diagnostic(3, at(source, 4, 2));
    U_BPtr<M_Diagnostic> const b = diagnostic(3, at(source, 4, 2));
    b->m_hardError = true;
    EXPECT_TRUE(M_isDiagnosticEqualBySourceLine(a, b));
    EXPECT_EQ(M_orderDiagnosticByLoc(a, b), 0);
}

TEST_F(DiagnosticOrder, LocationTextOrdersFilesByRealPath)
{
    U_Filename const shortPath = makeFilename("/src/a");
    U_Filename const longPath = makeFilename("/src/a.c");
    EXPECT_EQ(M_compareDiagnosticByLoc(diagnostic(1, at(longPath, 1, 0)),
                                       diagnostic(1, at(shortPath, 9, 0))),
              1);
    EXPECT_TRUE(M_isDiagnosticLessByLoc(diagnostic(1, at(shortPath, 9, 0)),
                                        diagnostic(1, at(longPath, 1, 0))));
    EXPECT_EQ(
        M_compareDiagnosticByLoc(diagnostic(1, at(source, 3, 9)), diagnostic(1, at(source, 9, 1))),
        -1);
}

TEST_F(DiagnosticOrder, SourceLineFollowsTheMainFile)
{
    U_Location const includeAt5 = at(source, 5, 0);
    auto inHeader = [&](U_Filename const& file, int line) {
        return diagnostic(1, U_Location(includeAt5, file, line, 0));
    };
    EXPECT_EQ(
        M_compareDiagnosticBySourceLine(diagnostic(1, at(source, 20, 0)), inHeader(header, 900)),
        1);
    EXPECT_EQ(M_compareDiagnosticBySourceLine(diagnostic(1, at(source, 5, 9)), inHeader(header, 1)),
              -1);
    EXPECT_EQ(M_compareDiagnosticBySourceLine(inHeader(header, 1), inHeader(header2, 9)), 1);
    EXPECT_EQ(M_compareDiagnosticBySourceLine(inHeader(header, 1), inHeader(header, 9)), -1);
    EXPECT_TRUE(M_isDiagnosticLessBySourceLine(inHeader(header, 1), inHeader(header, 9)));
    U_Location const hashed = at(source, 30, 0).addHashLine(source, 1);
    EXPECT_EQ(
        M_compareDiagnosticBySourceLine(diagnostic(1, hashed), diagnostic(1, at(source, 10, 0))),
        1);
}

// The expected vector is written in source-line order, starting with a diagnostic that has no
// location; among diagnostics at the same place, parameter texts and then numbers break the ties.
TEST_F(DiagnosticOrder, SortingBySourceLineGivesTheOrderOfItsComparison)
{
    U_Location const includeAt5 = at(source, 5, 0);
    U_Location const includeAt2 = at(source, 2, 0);
    std::vector<U_BPtr<M_Diagnostic>> const expected{
        diagnostic(7),
        diagnostic(1, at(source, 2, 0)),
        diagnostic(1, U_Location(includeAt2, header2, 40, 0)),
        diagnostic(1, at(source, 5, 3)),
        diagnostic(1, at(source, 5, 9)),
        diagnostic(1, U_Location(includeAt5, header2, 9, 0)),
        diagnostic(1, U_Location(includeAt5, header, 1, 0)),
        withTexts(1, U_Location(includeAt5, header, 9, 0), {"a"}),
        withTexts(1, U_Location(includeAt5, header, 9, 0), {"b"}),
        withTexts(2, U_Location(includeAt5, header, 9, 0), {}),
        diagnostic(1, at(source, 30, 0).addHashLine(source, 1)),
    };
    // Reversing the vector and swapping two entries means the sort can succeed neither by leaving
    // its input alone nor by merely reversing it.
    std::vector<U_BPtr<M_Diagnostic>> sorted(expected.rbegin(), expected.rend());
    std::swap(sorted[2], sorted[7]);
    M_sortDiagnosticsBySourceLine(sorted);
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Pointers are compared, so the test checks that the same objects come back in place, not
        // equal copies.
        EXPECT_EQ(sorted[i].pointer(), expected[i].pointer());
        if (i > 0) {
            // Each neighbouring pair must also be strictly less, so the expected order itself
            // agrees with the predicate.
            EXPECT_TRUE(M_isDiagnosticLessBySourceLine(expected[i - 1], expected[i]));
        }
    }
}

// A diagnostic with no location precedes any located one whatever its number; between two unset
// ones the number decides.
TEST_F(DiagnosticOrder, UnsetLocationsComeFirst)
{
    for (NamedOrder const& order : allOrders) {
        SCOPED_TRACE(order.name);
        EXPECT_EQ(order.order(diagnostic(9), diagnostic(1, at(source, 1, 0))), -1);
        EXPECT_EQ(order.order(diagnostic(1), diagnostic(2)), -1);
    }
}

TEST_F(DiagnosticOrder, SubMessageListsKeepTheirOrderUnlessAsked)
{
    M_DiagnosticMsgList list{diagnostic(1, at(source, 9, 0)), diagnostic(1, at(source, 3, 0))};
    M_Diagnostic d(2);
    d.addParameter(list);
    auto const& kept = dynamic_cast<M_ParamMsgListType const&>(d.parameter(0)).getMessages();
    EXPECT_EQ(kept[0]->m_location.getLine(), 9);

    // Sorting a copy of the list leaves the original vector in its order.
    M_DiagnosticMsgList sorted = list;
    M_sortDiagnosticsByLoc(sorted);
    EXPECT_EQ(sorted[0]->m_location.getLine(), 3);
    EXPECT_EQ(list[0]->m_location.getLine(), 9);
}

// With -debug sort-messages, the list held by the parameter is sorted by location while the
// caller's list keeps its order.
TEST(DiagnosticOrderSorting, SortMessagesKeywordSortsNewSubMessageLists)
{
    expectInFreshProcess([] {
        GlobalCommandLine const global({"-debug", "sort-messages"});
        U_Filename const source = makeFilename("/src/main.c");
        M_DiagnosticMsgList const list{diagnostic(1, at(source, 9, 0)),
                                       diagnostic(1, at(source, 3, 0))};
        M_Diagnostic d(2);
        d.addParameter(list);
        auto const& added = dynamic_cast<M_ParamMsgListType const&>(d.parameter(0)).getMessages();
        return added[0]->m_location.getLine() == 3 && list[0]->m_location.getLine() == 9;
    });
}
