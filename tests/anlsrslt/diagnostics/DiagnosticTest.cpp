/*
 * Checks the diagnostic record itself: its defaults, how parameters of each kind are stored,
 * shared and printed, how copies and assignments count references, how isSameAs judges equality,
 * how visitors dispatch over parameter kinds, and the debug text getRepresentation builds from the
 * location, context chains and hidden flags. Parameters and diagnostics are reference-counted
 * objects held through U_BPtr, so many checks read getRefCount to show which holders share an
 * object. Each test runs under a fresh global command line; the context-chain test installs its
 * own with debug keywords, since these decide which chains appear in the debug text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagnosticsTestSupport.h"
#include "M_Diagnostic.h"
#include "foundation/U_EntityDisplayName.h"
#include "frame/KX_Filename.h"

using namespace diagtest;

namespace {

// Display name whose plain, qualified and alias forms differ.
class FormsName final : public U_EntityDisplayName {
public:
    // Each form returns a distinct text, so the expected strings show which forms an entity
    // parameter prints: the plain or qualified name, then the matching alias. The other name never
    // appears.
    U_String getName() const override { return "n"; }
    U_String getQualName() const override { return "q::n"; }
    U_String getAliasName() const override { return "a"; }
    U_String getQualAliasName() const override { return "q::a"; }
    U_String getOtherName() const override { return "o"; }
};

class DiagnosticRecord : public ::testing::Test {
protected:
    GlobalCommandLine global;
    U_Filename const file = makeFilename("/src/main.c", "main.c");
};

}  // namespace

TEST_F(DiagnosticRecord, StartsWithoutLocationParametersOrFlags)
{
    M_Diagnostic const d(5);
    EXPECT_EQ(d.m_msgNumber, 5);
    EXPECT_FALSE(d.m_location.isSet());
    EXPECT_EQ(d.parameters(), 0);
    EXPECT_FALSE(d.m_hiddenByPragma || d.m_hiddenByUser || d.m_hidden || d.m_hardError);
    EXPECT_EQ(M_Diagnostic().m_msgNumber, 0);
    EXPECT_EQ(d.getRepresentation(), "nofile.cc:0: Msg=5 #params=0");
}

// Integer parameters are stored as string parameters holding their decimal text. An index out of
// range on either side gives a parameter with empty text rather than failing.
TEST_F(DiagnosticRecord, NumberParametersAreDecimalTexts)
{
    M_Diagnostic d(1);
    d.addParameter(-12);
    d.addParameter(0);
    ASSERT_EQ(d.parameters(), 2);
    EXPECT_EQ(d.parameter(0).getRepresentation(), "-12");
    EXPECT_EQ(d.parameter(1).getRepresentation(), "0");
    EXPECT_NE(dynamic_cast<M_ParamStringType const*>(&d.parameter(0)), nullptr);
    EXPECT_EQ(d.parameter(2).getRepresentation(), "");
    EXPECT_EQ(d.parameter(-1).getRepresentation(), "");
}

// Copying a diagnostic shares its parameter objects, so the parameter's count rises to 2, while
// the copy starts with its own count of 1 rather than taking the source's.
TEST_F(DiagnosticRecord, CopySharesParametersAndStartsItsOwnCount)
{
    U_BPtr<M_Diagnostic> const source = diagnostic(3, at(file, 4, 2));
    source->addParameter(U_String("x"));
    U_BPtr<M_Diagnostic> const copy = new M_Diagnostic(*source);
    EXPECT_EQ(&copy->parameter(0), &source->parameter(0));
    EXPECT_EQ(source->parameter(0).getRefCount(), 2);
    EXPECT_EQ(copy->getRefCount(), 1);

    // Assignment copies the content, so isSameAs holds, but it leaves the target's own count at 2,
    // from target and extra.
    U_BPtr<M_Diagnostic> const target = diagnostic(9);
    U_BPtr<M_Diagnostic> const extra = target;
    *target = *source;
    EXPECT_EQ(target->getRefCount(), 2);
    EXPECT_TRUE(target->isSameAs(*source));
}

// Lists of up to two parameters are held in the diagnostic, longer ones apart: copies and
// assignments across both forms keep every parameter, in order, and count each holder.
TEST_F(DiagnosticRecord, ParameterListsOfEveryLengthCopyAndAssignInOrder)
{
    // Builds a diagnostic whose parameters are the numbers 0 to count-1.
    auto make = [](int count) {
        M_Diagnostic made(1);
        for (int i = 0; i < count; ++i)
            made.addParameter(i);
        return made;
    };
    auto texts = [](M_Diagnostic const& d) {
        std::vector<U_String> all;
        for (U_BPtr<M_ParamType> const& parameter : d.m_parameters)
            all.push_back(parameter->getRepresentation());
        return all;
    };
    // Counts 0 to 5 for the source, crossed with 0 to 4 for the target, cover assignment in every
    // mix of short and long parameter lists.
    for (int count = 0; count <= 5; ++count) {
        SCOPED_TRACE(count);
        M_Diagnostic const source = make(count);
        std::vector<U_String> expected;
        for (int i = 0; i < count; ++i)
            expected.push_back(std::to_string(i));
        EXPECT_EQ(texts(source), expected);
        EXPECT_EQ(source.parameters(), count);
        EXPECT_EQ(source.m_parameters.empty(), count == 0);
        {
            M_Diagnostic const copy(source);
            EXPECT_EQ(texts(copy), expected);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(&copy.parameter(i), &source.parameter(i));
            if (count > 0) {
                // The copy and the source both hold the first parameter while the copy lives.
                EXPECT_EQ(source.parameter(0).getRefCount(), 2);
            }
        }
        for (int before = 0; before <= 4; ++before) {
            SCOPED_TRACE(before);
            M_Diagnostic target = make(before);
            // old keeps the target's first parameters alive, so their counts can still be read
            // after the assignment.
            M_Diagnostic const old(target);
            target = source;
            EXPECT_EQ(texts(target), expected);
            // The parameters the target let go are held by the old copy alone.
            for (int i = 0; i < before; ++i) {
                EXPECT_EQ(old.parameter(i).getRefCount(), 1);
            }
            // Self-assignment through a reference must leave the parameters intact and in order.
            M_Diagnostic const& itself = target;
            target = itself;
            EXPECT_EQ(texts(target), expected);
            // Appending to the target after the assignment must not reach the source, so the two
            // do not share the parameter list itself.
            target.addParameter(9);
            EXPECT_EQ(target.parameters(), count + 1);
            EXPECT_EQ(source.parameters(), count);
        }
        // Once every copy and target has gone, the source is again the only holder.
        if (count > 0) {
            EXPECT_EQ(source.parameter(0).getRefCount(), 1);
        }
    }
}

// An empty message list still counts as a parameter but gives no sub-messages. Adding a single
// diagnostic stores it as a message list of one, so hasSubMessages turns true and the new list is
// parameter 1.
TEST_F(DiagnosticRecord, SubMessagesCountOnlyWhenAListHoldsOne)
{
    M_Diagnostic d(1);
    EXPECT_FALSE(d.hasSubMessages());
    d.addParameter(M_DiagnosticMsgList());
    EXPECT_EQ(d.parameters(), 1);
    EXPECT_FALSE(d.hasSubMessages());
    d.addParameter(diagnostic(2));
    EXPECT_TRUE(d.hasSubMessages());
    auto const& list = dynamic_cast<M_ParamMsgListType const&>(d.parameter(1));
    ASSERT_EQ(list.getMessages().size(), 1u);
    EXPECT_EQ(list.getMessages()[0]->m_msgNumber, 2);
}

// M_getMsgList holds the diagnostic itself rather than a copy, so its count rises to 2.
TEST_F(DiagnosticRecord, MessageListOfOneSharesTheDiagnostic)
{
    U_BPtr<M_Diagnostic> const d = diagnostic(3);
    M_DiagnosticMsgList const list = M_getMsgList(d);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].pointer(), d.pointer());
    EXPECT_EQ(d->getRefCount(), 2);
}

// isSameAs compares the location without its include context, and compares parameter texts rather
// than their kinds, so the string "List={a}" matches a one-element list. The hidden flag, the
// parameter count and whether a location is set all make a difference.
TEST_F(DiagnosticRecord, SameAsComparesPlaceNumberFlagsAndParameterTexts)
{
    U_Filename const header = makeFilename("/src/h.h");
    U_Location const plain = at(file, 10, 3);
    U_Location const included(at(header, 2, 1), file, 10, 3);
    U_BPtr<M_Diagnostic> const a = diagnostic(7, plain);
    U_BPtr<M_Diagnostic> const b = diagnostic(7, included);
    a->addParameter(U_String("List={a}"));
    b->addParameter(std::vector<U_String>{"a"});
    EXPECT_TRUE(a->isSameAs(*b));

    b->m_hidden = true;
    EXPECT_FALSE(a->isSameAs(*b));
    b->m_hidden = false;
    b->addParameter(1);
    EXPECT_FALSE(a->isSameAs(*b));
    EXPECT_FALSE(a->isSameAs(M_Diagnostic(7)));
    EXPECT_TRUE(M_Diagnostic(7).isSameAs(M_Diagnostic(7)));
}

// Strings print as given. Lists print as List={...} joined by commas with no escaping, so
// {"a,b","c"} reads like three texts. Entities print as Entity={name,alias}, with the qualified
// forms when asked and empty texts without a display name. Message lists print each
// sub-diagnostic's debug text, joined by " ; ".
TEST_F(DiagnosticRecord, ParameterTextForms)
{
    U_BPtr<U_EntityDisplayName> const forms = new FormsName;
    U_BPtr<M_Diagnostic> const sub = diagnostic(4, at(file, 2, 0));
    U_BPtr<M_Diagnostic> const sub2 = diagnostic(5);
    struct Case {
        char const* name;
        M_ParamType* parameter;
        char const* text;
    } const cases[] = {
        {"empty string", new M_ParamStringType(""), ""},
        {"string", new M_ParamStringType("a, {b}; c"), "a, {b}; c"},
        {"empty list", new M_ParamListType({}), "List={}"},
        {"one text", new M_ParamListType({"a"}), "List={a}"},
        {"comma inside", new M_ParamListType({"a,b", "c"}), "List={a,b,c}"},
        {"plain entity", new M_ParamEntityType(forms, false), "Entity={n,a}"},
        {"qualified entity", new M_ParamEntityType(forms, true), "Entity={q::n,q::a}"},
        {"object name", new M_ParamEntityType(U_getObjectDisplayName("T"), true), "Entity={T,T}"},
        {"no display name", new M_ParamEntityType(U_BPtr<U_EntityDisplayName>(), false),
         "Entity={,}"},
        {"empty message list", new M_ParamMsgListType({}), "MsgList={}"},
        {"one sub-message", new M_ParamMsgListType({sub}),
         "MsgList={/src/main.c:2: Msg=4 #params=0}"},
        {"two sub-messages", new M_ParamMsgListType({sub, sub2}),
         "MsgList={/src/main.c:2: Msg=4 #params=0 ; nofile.cc:0: Msg=5 #params=0}"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each raw parameter from the table is held through a U_BPtr for one iteration.
        U_BPtr<M_ParamType> const held = c.parameter;
        EXPECT_EQ(held->getRepresentation(), c.text);
    }
}

// Constructing an entity parameter takes a reference on the display name (count 2), and copying it
// takes another (3). The copy itself, an object on the stack, has a count of 0.
TEST_F(DiagnosticRecord, EntityCopyTakesAReferenceOnTheDisplayName)
{
    U_BPtr<U_EntityDisplayName> const name = U_getObjectDisplayName("T");
    U_BPtr<M_ParamType> const entity = new M_ParamEntityType(name, false);
    EXPECT_EQ(name->getRefCount(), 2);
    M_ParamEntityType const copy(static_cast<M_ParamEntityType const&>(*entity));
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_EQ(name->getRefCount(), 3);
}

namespace {

// Overrides only the base overload, so every parameter kind whose own overload is left alone is
// counted here.
struct CountingVisitor : M_ParamTypeNav {
    // mutable because onNode is const and navigate receives the visitor as const.
    mutable int any = 0;
    void onNode(M_ParamType const&) const override { ++any; }
};

// Overrides only the list overload, so only list parameters are counted.
struct ListVisitor : M_ParamTypeNav {
    mutable int lists = 0;
    void onNode(M_ParamListType const&) const override { ++lists; }
};

}  // namespace

// Four parameters of four kinds: the counting visitor sees all four through its one base overload,
// and the list visitor sees only the list.
TEST_F(DiagnosticRecord, VisitorsFallBackToTheBaseOverload)
{
    M_Diagnostic d(1);
    d.addParameter(U_String("s"));
    d.addParameter(std::vector<U_String>{"l"});
    d.addParameter(U_getObjectDisplayName("e"), M_Diagnostic::Qualified(false));
    d.addParameter(M_DiagnosticMsgList());
    CountingVisitor counting;
    ListVisitor lists;
    for (int i = 0; i < d.parameters(); ++i) {
        d.parameter(i).navigate(counting);
        d.parameter(i).navigate(lists);
    }
    EXPECT_EQ(counting.any, 4);
    EXPECT_EQ(lists.lists, 1);
}

TEST_F(DiagnosticRecord, DebugTextShowsPlaceParametersAndHiddenFlags)
{
    U_Filename const hashFile = makeFilename("/gen/x.y");
    struct Case {
        char const* name;
        U_Location location;
        std::vector<U_String> parameters;
        bool pragma;
        bool user;
        char const* text;
    } const cases[] = {
        {"column shown", at(file, 12, 4), {}, false, false, "/src/main.c:12:4: Msg=9 #params=0"},
        {"column 0 left out", at(file, 12, 0), {}, false, false, "/src/main.c:12: Msg=9 #params=0"},
        {"#line file and line",
         at(file, 12, 4).addHashLine(hashFile, 99),
         {},
         false,
         false,
         "/gen/x.y:99:4: Msg=9 #params=0"},
        {"parameters",
         U_Location(),
         {"a", "b"},
         false,
         false,
         "nofile.cc:0: Msg=9 #params=2 {a, b}"},
        {"empty parameters",
         U_Location(),
         {"", ""},
         false,
         false,
         "nofile.cc:0: Msg=9 #params=2 {, }"},
        {"pragma", U_Location(), {}, true, false, "nofile.cc:0: Msg=9 #params=0 hidden by pragma"},
        {"user", U_Location(), {}, false, true, "nofile.cc:0: Msg=9 #params=0 hidden by user"},
        {"both",
         U_Location(),
         {},
         true,
         true,
         "nofile.cc:0: Msg=9 #params=0 hidden by pragma, user"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        M_Diagnostic d(9, c.location);
        for (U_String const& p : c.parameters)
            d.addParameter(p);
        d.m_hiddenByPragma = c.pragma;
        d.m_hiddenByUser = c.user;
        d.m_hidden = true;
        d.m_hardError = true;
        EXPECT_EQ(d.getRepresentation(), c.text);
    }
}

// Under a global locale that groups digits, the line, column and number still print with no
// separators.
TEST_F(DiagnosticRecord, DebugTextNumbersIgnoreTheGlobalLocale)
{
    GroupingGlobalLocale const grouping;
    EXPECT_EQ(M_Diagnostic(12345, at(file, 1234567, 1000)).getRepresentation(),
              "/src/main.c:1234567:1000: Msg=12345 #params=0");
}

// A file name parameter prints its display path, and a text made with an encoding prints its plain
// text.
TEST_F(DiagnosticRecord, FileParametersShowTheDisplayPath)
{
    M_Diagnostic d(1);
    d.addParameter(KX_Filename(file));
    d.addParameter(KX_String::create(U_String("text"), eceEUC));
    EXPECT_EQ(d.parameter(0).getRepresentation(), "/src/main.c");
    EXPECT_EQ(d.parameter(1).getRepresentation(), "text");
}

// With the three debug keywords, each context chain is appended in braces: incl for each includer,
// nested outward, inst for the instantiation point and call for the call site, each shown as a
// diagnostic with a number of its own.
TEST(DiagnosticDebugText, ContextChainsFollowTheirKeywords)
{
    GlobalCommandLine const global(
        {"-debug", "showInclLoc", "-debug", "showInstLoc", "-debug", "showCallLoc"});
    U_Filename const source = makeFilename("/src/main.c");
    U_Filename const outer = makeFilename("/src/outer.h");
    U_Filename const inner = makeFilename("/src/inner.h");
    U_Location const inOuter(at(source, 3, 1), outer, 7, 0);
    U_Location const inInner(inOuter, inner, 5, 2);
    U_Location const instantiated =
        inInner.instantiateLocation(at(source, 40, 0), U_getObjectDisplayName("T<int>"));
    U_Location const called = instantiated.addCalledFromLocation(at(source, 50, 6));
    M_Diagnostic const d(11, called);
    EXPECT_EQ(
        d.getRepresentation(),
        "/src/inner.h:5:2: Msg=11 #params=0"
        " incl {/src/outer.h:7:0: Msg=1599 #params=0 incl {/src/main.c:3:1: Msg=1599 #params=0}}"
        " inst {/src/main.c:40:0: Msg=1597 #params=0}"
        " call {/src/main.c:50:6: Msg=1570 #params=0}");
    // The included location has column 0, so its column is left out, while the includer shows its
    // #line file and line and keeps its column 1.
    U_Location const hashedIncluder = at(source, 3, 1).addHashLine(makeFilename("/gen/x.y"), 99);
    EXPECT_EQ(M_Diagnostic(12, U_Location(hashedIncluder, outer, 7, 0)).getRepresentation(),
              "/src/outer.h:7: Msg=12 #params=0 incl {/gen/x.y:99:1: Msg=1599 #params=0}");
    // Without any context, the text ends after the parameter count.
    EXPECT_EQ(M_Diagnostic(7).getRepresentation(), "nofile.cc:0: Msg=7 #params=0");
    EXPECT_EQ(M_Diagnostic(8, at(source, 1, 1)).getRepresentation(),
              "/src/main.c:1:1: Msg=8 #params=0");
}
