/*
 * Checks IterCont, a store of running iterations named by integer ids. add starts an iteration
 * over an iterator range and returns an entry whose m_id names it, while isEnd, getData and next
 * read and step it. An iteration that steps onto its end frees its id for a later add. The typed
 * stores hand out the held pointer or mapped value, and the process-wide ones come from accessor
 * functions. The last test covers client functors that pass one call on to a callback.
 */
#include "ModelTestSupport.h"
#include "P_Clients.h"
#include "P_IterConts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<int>;
using LineStore = IterCont<Lines, P_ControlGraphLinesIter, int>;

TEST(IterContTest, IdsCountUpWhileIterationsRun)
{
    Lines const lines{10, 20};
    LineStore store;
    // With nothing freed, ids count up from 0 in the order of add, and getNextId tells the id the
    // next add will get.
    EXPECT_EQ(store.add(lines.begin(), lines.end()).m_id, 0);
    EXPECT_EQ(store.add(lines.begin(), lines.end()).m_id, 1);
    EXPECT_EQ(store.getNextId(), 2);
}

TEST(IterContTest, WalksItsRangeAndReleasesTheIdAtTheEnd)
{
    Lines const lines{10, 20, 30};
    LineStore store;
    int const id = store.add(lines.begin(), lines.end()).m_id;
    std::vector<int> seen;
    std::vector<bool> steps;
    while (!store.isEnd(id)) {
        seen.push_back(store.getData(id));
        EXPECT_EQ(store.getData(id), seen.back());  // reading twice reads the same
        // next reports true only on the step that reaches the end, so three lines give false,
        // false, true.
        steps.push_back(store.next(id));
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(steps, (std::vector<bool>{false, false, true}));
    // At the end getData reads 0 instead of a line.
    EXPECT_EQ(store.getData(id), 0);
    // Stepping at the end does nothing: it stays at the end and is not released twice.
    EXPECT_TRUE(store.next(id));
    EXPECT_TRUE(store.isEnd(id));
    Lines const other{7};
    // The freed id goes to the next add; the one after that gets 1, as 0 is taken again.
    EXPECT_EQ(store.add(other.begin(), other.end()).m_id, id);
    EXPECT_EQ(store.add(other.begin(), other.end()).m_id, 1);
    // The old handle now reads the new iteration.
    EXPECT_EQ(store.getData(id), 7);
}

TEST(IterContTest, ReleasedIdsAreReusedLastInFirstOut)
{
    Lines const one{1};
    LineStore store;
    int const a = store.add(one.begin(), one.end()).m_id;
    int const b = store.add(one.begin(), one.end()).m_id;
    int const c = store.add(one.begin(), one.end()).m_id;
    // Ending a then c stacks their ids, so adds take c first, then a, and only then a new id 3. b,
    // still running, is untouched.
    EXPECT_TRUE(store.next(a));
    EXPECT_TRUE(store.next(c));
    EXPECT_EQ(store.add(one.begin(), one.end()).m_id, c);
    EXPECT_EQ(store.add(one.begin(), one.end()).m_id, a);
    EXPECT_EQ(store.add(one.begin(), one.end()).m_id, 3);
    EXPECT_FALSE(store.isEnd(b));
}

// An empty range is at its end from the start, but its id is freed only by a step of next, so the
// next add gets id + 1. A symbol store at its end reads null.
TEST(IterContTest, EmptyRangeIsAtItsEndAndKeepsItsId)
{
    Lines const none;
    LineStore store;
    int const id = store.add(none.begin(), none.end()).m_id;
    EXPECT_TRUE(store.isEnd(id));
    EXPECT_EQ(store.getData(id), 0);
    EXPECT_EQ(store.add(none.begin(), none.end()).m_id, id + 1);

    std::vector<U_BPtr<P_Symbol>> const symbols;
    P_SymbolIterCont symbolStore;
    int const sid = symbolStore.add(symbols.begin(), symbols.end()).m_id;
    EXPECT_EQ(symbolStore.getData(sid), nullptr);
}

TEST(IterContTest, StoresHandOutTheHeldPointersAndMappedValues)
{
    P_OptionCont options{{P_createUniqueStr("grp"), P_createUniqueStr("a=1")},
                         {P_createUniqueStr("grp"), P_createUniqueStr("b=2")},
                         {P_createUniqueStr("zzz"), P_createUniqueStr("c")}};
    P_OptionIterCont optionStore;
    auto const range = options.equal_range(P_createUniqueStr("grp"));
    // The range holds the two "grp" entries, a=1 then b=2, so the second step ends the iteration
    // and the "zzz" entry is never reached.
    int const id = optionStore.add(range.first, range.second).m_id;
    EXPECT_STREQ(optionStore.getData(id), "a=1");
    optionStore.next(id);
    EXPECT_STREQ(optionStore.getData(id), "b=2");
    EXPECT_TRUE(optionStore.next(id));

    U_BPtr<P_Define> const define = modeltest::makeDefine({.name = "::iter::f"});
    P_SymbolCont const symbols{new P_Symbol(define)};
    P_SymbolIterCont symbolStore;
    int const sid = symbolStore.add(symbols.begin(), symbols.end()).m_id;
    // The symbol store gives the raw pointer its U_BPtr holds. The edge store gives a pointer to
    // the edge, whose m_end is the 4 passed to emplace_back.
    EXPECT_EQ(symbolStore.getData(sid), symbols[0].pointer());

    P_ControlGraphEdgesCont edges;
    edges.emplace_back(3, 4);
    P_ControlGraphEdgesIterCont edgeStore;
    int const eid = edgeStore.add(edges.begin(), edges.end()).m_id;
    EXPECT_EQ(edgeStore.getData(eid)->m_end, 4);
}

// Each accessor returns the one store on every call, and each store numbers its iterations by
// itself, as an empty add takes that store's own next id.
TEST(IterContTest, TheGlobalStoresNumberTheirIterationsIndependently)
{
    P_OptionCont const options;
    P_SymbolCont const symbols;
    P_TemplateCont const templates;
    int const o = P_getOptionIterCont().getNextId();
    int const s = P_getSymbolIterCont().getNextId();
    int const t = P_getTemplateIterCont().getNextId();
    EXPECT_EQ(P_getOptionIterCont().add(options.begin(), options.end()).m_id, o);
    EXPECT_EQ(P_getSymbolIterCont().add(symbols.begin(), symbols.end()).m_id, s);
    EXPECT_EQ(P_getTemplateIterCont().add(templates.begin(), templates.end()).m_id, t);
    EXPECT_EQ(&P_getSymbolIterCont(), &P_getSymbolIterCont());
}

// One add makes 0 the only valid id, so 1 and -1 die with the range message in isEnd, getData and
// next alike. A symbol store holding a null U_BPtr dies when its data is read.
TEST(IterContDeathTest, IdsOutsideTheStoreFailTheRangeCheck)
{
    Lines const lines{1};
    LineStore store;
    store.add(lines.begin(), lines.end());
    EXPECT_DEATH(store.isEnd(1), "Iterator Id is out of range");
    EXPECT_DEATH(store.getData(1), "Iterator Id is out of range");
    EXPECT_DEATH(store.next(1), "Iterator Id is out of range");
    EXPECT_DEATH(store.next(-1), "Iterator Id is out of range");
    P_SymbolCont const symbols{U_BPtr<P_Symbol>()};
    P_SymbolIterCont symbolStore;
    int const id = symbolStore.add(symbols.begin(), symbols.end()).m_id;
    EXPECT_DEATH(symbolStore.getData(id), "DefinePtr is Null pointer in container");
}

std::vector<std::string> calls;

void onAlloc(P_Alloc* a)
{
    calls.push_back("alloc " + std::to_string(a != nullptr));
}
bool onSource(P_Source*)
{
    calls.push_back("source");
    return true;
}
void onNoArg()
{
    calls.push_back("noarg");
}
void onRecord(P_SuppressionRecord* r, P_Diagnostic* d)
{
    calls.push_back("record " + std::to_string(r == nullptr) + std::to_string(d != nullptr));
}

TEST(ClientsTest, FunctorsCallTheirCallbackOnceWithTheirValues)
{
    calls.clear();
    // onRecord only compares this pointer with null.
    P_Diagnostic* const someDiagnostic = reinterpret_cast<P_Diagnostic*>(&calls);
    P_AllocClient::notifyClient(nullptr)(onAlloc);
    // The source functor returns what its callback returns.
    EXPECT_TRUE(P_SourceClient::notifyClient(nullptr)(onSource));
    P_NoArgClient::notifyClient()(onNoArg);
    P_SuppressionRecordClient::notifyClientRecord(nullptr, someDiagnostic)(onRecord);
    EXPECT_EQ(calls, (std::vector<std::string>{"alloc 0", "source", "noarg", "record 11"}));
    P_MetricClient const client("cyclomatic", nullptr);
    EXPECT_STREQ(client.m_name, "cyclomatic");
}

}  // namespace
