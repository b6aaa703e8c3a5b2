/*
 * Tests U_Location, a handle on a shared, reference-counted record whose dynamic type follows the
 * history it carries: include location, macro chain, #line filename and line, instantiation with
 * depth and arguments, and called-from location. Constructors and factories given unset parts make
 * the plain record. addHashLine, instantiateLocation and addCalledFromLocation return new
 * locations and leave their source alone. The tests read history flags through historyOf and
 * sharing through isSameMemory and getRefCount. They also check which getters throw for absent
 * history, and that very long chains are released without deep recursion.
 */
#include "foundation/U_Exception.h"
#include "foundation/U_Location.h"
#include "foundation/U_LocationOrder.h"

#include "support/TestFilenames.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <typeinfo>

namespace {

// One flag per kind of history, compared as a whole so a case states all five at once.
struct History {
    bool incl;
    bool macro;
    bool hashLine;
    bool inst;
    bool fnCall;
    bool operator==(History const&) const = default;
};

History historyOf(U_Location const& location)
{
    return {location.hasInclLocation(), location.isFromMacro(), location.isFromHashLine(),
            location.isFromInstantiation(), location.isFromFnCall()};
}

class LocationTest : public testing::Test {
protected:
    U_Filename const mainC = xantest::makeFilename("/loc/main.c", "main.c");
    U_Filename const headerH = xantest::makeFilename("/loc/h.h", "h.h");
    U_Filename const aH = xantest::makeFilename("/loc/a.h");
    U_Filename const bH = xantest::makeFilename("/loc/b.h");
    U_Location const site{mainC, 7, 3};

    // Makes a macro entry at site named name and linked to next; the returned pointer is its first
    // holder.
    U_BPtr<U_MacroHistory> macro(char const* name, U_BPtr<U_MacroHistory> const& next = {}) const
    {
        return U_BPtr<U_MacroHistory>(new U_MacroHistory(site, U_getIdentifier(name), next));
    }
};

// Unset include locations and unset macro pointers count as absent, so only set parts turn on
// their flags. Filename, line and column stay the same in every form.
TEST_F(LocationTest, ConstructorsGiveOnlyTheHistoryThatIsSet)
{
    U_BPtr<U_MacroHistory> const unsetMacro;
    U_Location const unsetIncl;
    struct Case {
        char const* name;
        U_Location location;
        History history;
    } const cases[] = {
        {"plain", U_Location(headerH, 1, 2), {}},
        {"unset include", U_Location(unsetIncl, headerH, 1, 2), {}},
        {"unset macro", U_Location(headerH, 1, 2, unsetMacro), {}},
        {"both unset", U_Location(unsetIncl, headerH, 1, 2, unsetMacro), {}},
        {"include", U_Location(site, headerH, 1, 2), {true, false, false, false, false}},
        {"macro", U_Location(headerH, 1, 2, macro("M")), {false, true, false, false, false}},
        {"include, unset macro",
         U_Location(site, headerH, 1, 2, unsetMacro),
         {true, false, false, false, false}},
        {"unset include, macro",
         U_Location(unsetIncl, headerH, 1, 2, macro("M")),
         {false, true, false, false, false}},
        {"both", U_Location(site, headerH, 1, 2, macro("M")), {true, true, false, false, false}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(historyOf(c.location) == c.history);
        EXPECT_TRUE(c.location.getFilename() == headerH);
        EXPECT_EQ(c.location.getLine(), 1);
        EXPECT_EQ(c.location.getColumn(), 2);
    }
}

// Each factory given unset handles must return a record of the plain record's dynamic type, with
// one reference, the given position and getMarker returning 4711.
TEST_F(LocationTest, FactoriesGivenUnsetHandlesMakeTheRecordWithoutHistory)
{
    U_BPtr<U_LocationData> const plain = U_getLocationData(headerH, 1, 2);
    U_BPtr<U_LocationData> const records[] = {
        U_getLocationDataWithInclLoc({}, headerH, 1, 2),
        U_getLocationDataWithMacroHistory({}, headerH, 1, 2),
        U_getLocationDataWithInclLocAndMacroHistory({}, {}, headerH, 1, 2),
    };
    for (auto const& record : records) {
        EXPECT_TRUE(typeid(*record) == typeid(*plain));
        EXPECT_TRUE(record->getFilename() == headerH);
        EXPECT_EQ(record->getLine(), 1);
        EXPECT_EQ(record->getColumn(), 2);
        EXPECT_EQ(record->getRefCount(), 1);
        EXPECT_EQ(record->getMarker(), 4711);
    }
}

// An absent include location comes back as an unset location. Every other absent part makes its
// getter throw std::bad_cast, as does the free function asking a plain record for its include
// location.
TEST_F(LocationTest, AbsentPartsThrowBadCastButAbsentIncludeIsUnset)
{
    U_Location const plain(headerH, 1, 2);
    EXPECT_FALSE(plain.getInclLocation().isSet());
    std::array<std::function<void()>, 7> const getters{
        [&] { plain.getMacroHistory(); },   [&] { plain.getHashLineFilename(); },
        [&] { plain.getHashLineLine(); },   [&] { plain.getInstLocation(); },
        [&] { plain.getInstArgs(); },       [&] { plain.getInstDepth(); },
        [&] { plain.getFnCallLocation(); },
    };
    for (auto const& getter : getters) {
        EXPECT_THROW(getter(), std::bad_cast);
    }
    EXPECT_THROW(U_getLocationDataInclLocation(plain.getLocationData()), std::bad_cast);
}

// Each query fails the assertion that the record is set. Its text goes to the captured standard
// error and a U_AssertException is thrown.
TEST_F(LocationTest, UnsetLocationRefusesQueriesThatNeedARecord)
{
    U_Location const unset;
    testing::internal::CaptureStderr();
    EXPECT_THROW(unset.getLine(), U_AssertException);
    EXPECT_THROW(site.instantiateLocation(unset, {}), U_AssertException);
    EXPECT_THROW(site.addCalledFromLocation(unset), U_AssertException);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Assertion 'm_record.isSet()' failed."),
              std::string::npos);
    EXPECT_THROW(U_getLocationDataMacroHistory(unset.getLocationData()), std::bad_cast);
}

TEST_F(LocationTest, IncludeLocationSharesTheIncludingRecord)
{
    // The included location holds site's record rather than a copy, so site's count rises from 1
    // to 2.
    U_Location const included(site, headerH, 4, 1);
    EXPECT_TRUE(included.getInclLocation().isSameMemory(site));
    EXPECT_EQ(site.getLocationData()->getRefCount(), 2);
}

TEST_F(LocationTest, MacroChainsAreSharedAndFreedWithTheirLastHolder)
{
    // chain starts with one holder. Each location sharing it adds one, making 3 inside the block,
    // and gives it back when destroyed.
    U_BPtr<U_MacroHistory> chain = macro("INNER");
    U_Identifier const inner = U_getIdentifier("INNER");
    {
        U_Location const first(headerH, 1, 1, chain);
        U_Location const second(headerH, 2, 1, chain);
        EXPECT_EQ(chain->getRefCount(), 3);
        EXPECT_EQ(first.getMacroHistory().pointer(), second.getMacroHistory().pointer());
    }
    EXPECT_EQ(chain->getRefCount(), 1);
    EXPECT_EQ(chain->m_name, inner);
    EXPECT_FALSE(chain->m_next.isSet());
    EXPECT_TRUE(chain->m_location.isSameMemory(site));

    U_BPtr<U_MacroHistory> const outer = macro("OUTER", chain);
    // Dropping chain leaves outer as INNER's only holder, so its count is back to 1.
    chain = nullptr;
    EXPECT_EQ(outer->m_next->m_name, inner);
    EXPECT_EQ(outer->m_next->getRefCount(), 1);
}

TEST_F(LocationTest, HashLineReplacesAnEarlierPairAndLeavesTheOriginalAlone)
{
    // A second addHashLine replaces the #line pair instead of stacking, and the position stays
    // main.c's. Both results share one record type.
    U_Location const first = site.addHashLine(aH, 10);
    U_Location const second = first.addHashLine(bH, 20);
    EXPECT_TRUE(second.getHashLineFilename() == bH);
    EXPECT_EQ(second.getHashLineLine(), 20);
    EXPECT_TRUE(second.getFilename() == mainC);
    EXPECT_EQ(second.getLine(), 7);
    EXPECT_EQ(second.getColumn(), 3);
    EXPECT_TRUE(first.getHashLineFilename() == aH);
    EXPECT_EQ(first.getHashLineLine(), 10);
    EXPECT_FALSE(site.isFromHashLine());
    EXPECT_TRUE(typeid(*first.getLocationData()) == typeid(*second.getLocationData()));
}

// Depth is one more than that of the location instantiated from, or 1 if it has none. deep reaches
// 5 after three steps from depth 2. Instantiating from site resets it to 1, and from depth2 gives
// 3 whatever deep's own depth.
TEST_F(LocationTest, InstantiationDepthComesFromTheInstantiationLocation)
{
    U_BPtr<U_EntityDisplayName> const name = U_getObjectDisplayName("T<int>");
    U_Location const depth1 = U_Location(aH, 1, 1).instantiateLocation(site, name);
    U_Location const depth2 = U_Location(aH, 2, 1).instantiateLocation(depth1, name);
    EXPECT_EQ(depth1.getInstDepth(), 1);
    EXPECT_EQ(depth2.getInstDepth(), 2);
    EXPECT_EQ(U_Location(bH, 1, 1).instantiateLocation(depth2, name).getInstDepth(), 3);

    U_Location deep = depth2;
    for (int i = 0; i < 3; ++i) {
        deep = U_Location(bH, i, 0).instantiateLocation(deep, name);
    }
    EXPECT_EQ(deep.getInstDepth(), 5);
    U_Location const reset = deep.instantiateLocation(site, name);
    EXPECT_EQ(reset.getInstDepth(), 1);
    EXPECT_EQ(deep.instantiateLocation(depth2, name).getInstDepth(), 3);

    EXPECT_TRUE(depth2.getInstLocation().isSameMemory(depth1));
    EXPECT_EQ(depth2.getInstArgs().pointer(), name.pointer());
    // Unset arguments stay unset.
    EXPECT_FALSE(site.instantiateLocation(site, {}).getInstArgs().isSet());
}

TEST_F(LocationTest, CalledFromLocationsAreAppendedAtTheFarEndOfTheChain)
{
    U_Location const x(aH, 100, 1);
    U_Location const j = U_Location(bH, 30, 1);
    U_Location const k = U_Location(bH, 20, 1).addCalledFromLocation(j);
    U_Location const l =
        U_Location(bH, 10, 1).addCalledFromLocation(U_Location(bH, 20, 1)).addCalledFromLocation(j);
    U_Location const result = l.addCalledFromLocation(x);

    U_Location const k2 = result.getFnCallLocation();
    U_Location const j2 = k2.getFnCallLocation();
    EXPECT_EQ(k2.getLine(), 20);
    EXPECT_EQ(j2.getLine(), 30);
    EXPECT_TRUE(j2.getFnCallLocation().isSameMemory(x));
    EXPECT_FALSE(j2.getFnCallLocation().isFromFnCall());
    EXPECT_FALSE(k2.isSameMemory(l.getFnCallLocation()));

    EXPECT_TRUE(l.getFnCallLocation().getFnCallLocation().isSameMemory(j));
    EXPECT_FALSE(l.getFnCallLocation().getFnCallLocation().isFromFnCall());
    EXPECT_TRUE(k.getFnCallLocation().isSameMemory(j));
    EXPECT_FALSE(j.isFromFnCall());
}

TEST_F(LocationTest, LocationMayBeItsOwnCalledFromLocation)
{
    U_Location self(aH, 5, 5);
    // self gains no called-from history. Its count is 2: self itself and called's link to it.
    U_Location const called = self.addCalledFromLocation(self);
    EXPECT_TRUE(called.getFnCallLocation().isSameMemory(self));
    EXPECT_FALSE(self.isFromFnCall());
    EXPECT_EQ(self.getLocationData()->getRefCount(), 2);
}

// The three builders run in all six orders, from a plain start and from one with include and macro
// history. Every order must give the same record type and all three new kinds of history, and must
// keep the start's include location and macro chain shared. The depth is 1 because site has no
// instantiation.
TEST_F(LocationTest, BuildersReachTheSameTypeInAnyOrderAndKeepIncludeAndMacro)
{
    U_BPtr<U_EntityDisplayName> const name = U_getObjectDisplayName("f");
    U_Location const caller(aH, 9, 9);
    std::function<U_Location(U_Location const&)> const steps[] = {
        [&](U_Location const& l) { return l.addHashLine(bH, 3); },
        [&](U_Location const& l) { return l.instantiateLocation(site, name); },
        [&](U_Location const& l) { return l.addCalledFromLocation(caller); },
    };
    int const orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (bool const withHistory : {false, true}) {
        U_Location const start =
            withHistory ? U_Location(site, headerH, 1, 1, macro("M")) : U_Location(headerH, 1, 1);
        std::type_info const* firstType = nullptr;
        for (auto const& order : orders) {
            SCOPED_TRACE(testing::Message()
                         << withHistory << ": " << order[0] << order[1] << order[2]);
            U_Location built = start;
            for (int step : order) {
                built = steps[step](built);
            }
            EXPECT_TRUE(historyOf(built) == (History{withHistory, withHistory, true, true, true}));
            std::type_info const& type = typeid(*built.getLocationData());
            // The first order's type is the reference for the other orders from the same start.
            firstType = firstType ? firstType : &type;
            EXPECT_TRUE(type == *firstType);
            EXPECT_TRUE(built.getHashLineFilename() == bH);
            EXPECT_EQ(built.getHashLineLine(), 3);
            EXPECT_EQ(built.getInstDepth(), 1);
            EXPECT_TRUE(built.getFnCallLocation().isSameMemory(caller));
            if (withHistory) {
                EXPECT_TRUE(built.getInclLocation().isSameMemory(start.getInclLocation()));
                EXPECT_EQ(built.getMacroHistory().pointer(), start.getMacroHistory().pointer());
            }
        }
    }
}

TEST_F(LocationTest, IdentityAndFilenameComparisons)
{
    // isSameFilename compares real paths, so b matches a despite another given name, while c, with
    // a's given name, does not. isSameMemory compares records, which only copies share. Two unset
    // locations match under both, and no set location matches an unset one.
    U_Location const a(xantest::makeFilename("/loc/same.c", "same.c"), 1, 1);
    U_Location const b(xantest::makeFilename("/loc/same.c", "./same.c"), 1, 1);
    U_Location const c(xantest::makeFilename("/loc/other.c", "same.c"), 1, 1);
    U_Location const copy(a);
    U_Location const unset;

    EXPECT_TRUE(a.isSameFilename(b));
    EXPECT_FALSE(a.isSameFilename(c));
    EXPECT_FALSE(a.isSameMemory(b));
    EXPECT_TRUE(a.isSameMemory(copy));
    EXPECT_TRUE(unset.isSameFilename(U_Location()));
    EXPECT_TRUE(unset.isSameMemory(U_Location()));
    EXPECT_FALSE(unset.isSameFilename(a));
    EXPECT_FALSE(a.isSameFilename(unset));
    EXPECT_FALSE(unset.isSameMemory(a));
}

TEST_F(LocationTest, AssignmentSharesTheRecordAndReleasesTheOldOne)
{
    U_Location a(headerH, 1, 1);
    U_Location const b(headerH, 2, 2);
    U_BPtr<U_LocationData> const oldRecord = a.getLocationData();
    // a itself and oldRecord hold it.
    EXPECT_EQ(oldRecord->getRefCount(), 2);
    a = b;
    EXPECT_TRUE(a.isSameMemory(b));
    EXPECT_EQ(oldRecord->getRefCount(), 1);
    U_Location const& alias = a;
    // Self-assignment through an alias must leave b's record at 2 (b and a), neither dropping nor
    // adding a reference.
    a = alias;
    EXPECT_EQ(b.getLocationData()->getRefCount(), 2);
}

// Counts destructions of the history a record holds, so that a release can be seen to free it.
struct CountedName : U_EntityDisplayName {
    explicit CountedName(int* destroyed) : destroyed(destroyed) {}
    // Increments the caller's counter, which must outlive the object.
    ~CountedName() override { ++*destroyed; }
    U_String getName() const override { return "n"; }
    U_String getQualName() const override { return "n"; }
    U_String getAliasName() const override { return "n"; }
    U_String getQualAliasName() const override { return "n"; }
    U_String getOtherName() const override { return "n"; }
    int* destroyed;
};

TEST_F(LocationTest, ReleasingTheLastLocationFreesHistoryHeldNowhereElse)
{
    // One CountedName is the argument of the expansion held only inside the macro entry, the other
    // is built's own instantiation argument. Leaving the block must destroy both. The include
    // record is also held by inclRecord, so it survives with count 1.
    int destroyed = 0;
    U_BPtr<U_LocationData> inclRecord;
    {
        // The macro entry's location is held only by the entry; its name shows when it goes.
        U_Location const expansion =
            U_Location(aH, 5, 5).instantiateLocation(site, new CountedName(&destroyed));
        U_BPtr<U_MacroHistory> const entry(new U_MacroHistory(expansion, U_getIdentifier("M"), {}));
        U_Location const built =
            U_Location(U_Location(aH, 1, 1), headerH, 2, 2, entry)
                .instantiateLocation(U_Location(bH, 3, 3), new CountedName(&destroyed))
                .addCalledFromLocation(U_Location(aH, 4, 4));
        inclRecord = built.getInclLocation().getLocationData();
        EXPECT_EQ(inclRecord->getRefCount(), 2);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(inclRecord->getRefCount(), 1);
}

// A diagnostic file can chain each location to the one before: a chain is let go one record
// after the other, not each from inside the deletion of the one that held it.
TEST_F(LocationTest, ChainsAsLongAsAFileAreLetGoWithoutRecursion)
{
    // With a million links in each chain, release by nested destruction would run a million calls
    // deep.
    int const depth = 1000000;
    int destroyed = 0;
    {
        U_Location location =
            U_Location(mainC, 1, 1).instantiateLocation(site, new CountedName(&destroyed));
        // Each location includes the one before, so the include chain ends at the instantiated
        // record that holds the CountedName.
        for (int line = 1; line <= depth; ++line)
            location = U_Location(location, headerH, line, 1);
        EXPECT_EQ(U_getMainSourceLocation(location).getLine(), 1);
        U_BPtr<U_MacroHistory> history;
        // Every macro entry holds location and the entry before, a second chain of a million that
        // shares the include chain.
        for (int line = 1; line <= depth; ++line)
            history = new U_MacroHistory(location, U_getIdentifier("M"), history);
        // After this, the macro chain is the only holder of the include chain.
        location = U_Location(mainC, 2, 2, history);
        EXPECT_EQ(destroyed, 0);
    }
    // Leaving the block releases both chains, and the single CountedName at the far end is
    // destroyed exactly once.
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
