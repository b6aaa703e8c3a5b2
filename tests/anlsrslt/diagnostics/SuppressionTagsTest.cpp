/*
 * Tests the tag tables of M_Suppression. insert ties a suppression tag to a message tag and a
 * location tag. insertMessage, insertLocation, insertFilename and insertRange bind numbers,
 * places, files and location ranges to those tags. suppressionTags returns the suppression tags
 * whose message tag matches the diagnostic's number and whose location tag matches its place.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "M_Suppression.h"
#include "frame/KX_Filename.h"

using namespace diagtest;

namespace {

using Tags = std::vector<U_String>;

class SuppressionTags : public ::testing::Test {
protected:
    GlobalCommandLine global;
    U_Filename const source = makeFilename("/src/main.c");
    U_Location const loc = at(source, 10, 4);
    M_Suppression reg;
};

}  // namespace

TEST_F(SuppressionTags, LocationAndFileMatchesAreJoinedInOrder)
{
    reg.insert("T", "A", "X");
    reg.insertMessage("A", 7);
    reg.insertLocation("X", loc);
    EXPECT_EQ(reg.suppressionTags(diagnostic(7, loc)), Tags{"T"});
    // A location entry matches only the exact column, so 10:5 misses, and a different number
    // misses too.
    EXPECT_EQ(reg.suppressionTags(diagnostic(7, at(source, 10, 5))), Tags{});
    EXPECT_EQ(reg.suppressionTags(diagnostic(8, loc)), Tags{});
    reg.insertFilename("X", KX_Filename(source));
    // X now matches both by location and by file, and both matches are kept, so T comes twice. A
    // diagnostic without a location, or with m_hardError set, gets no tags.
    EXPECT_EQ(reg.suppressionTags(diagnostic(7, loc)), (Tags{"T", "T"}));
    EXPECT_EQ(reg.suppressionTags(diagnostic(7)), Tags{});
    U_BPtr<M_Diagnostic> const hard = diagnostic(7, loc);
    hard->m_hardError = true;
    EXPECT_EQ(reg.suppressionTags(hard), Tags{});
}

TEST_F(SuppressionTags, LocationKeysIgnoreContext)
{
    reg.insertLocation("X", loc);
    // This location differs from loc only by its include context, yet the table still holds one
    // key, and loc reaches Y's tag through it.
    reg.insertLocation("Y", U_Location(at(source, 1, 0), source, 10, 4));
    EXPECT_EQ(reg.locationTagCont().size(), 1u);
    reg.insert("T", "A", "Y");
    EXPECT_EQ(reg.locationSuppressionTags(loc), Tags{"T"});
}

TEST_F(SuppressionTags, MessageTagsGiveSortedSuppressionTags)
{
    reg.insert("T2", "A", "X");
    reg.insert("T1", "B", "X");
    reg.insertMessage("A", 7);
    reg.insertMessage("B", 7);
    // The result is sorted, T1 before T2. size counts the two suppression tags, while msgSupTags
    // counts the three tag pairs.
    EXPECT_EQ(reg.messageSuppressionTags(7), (Tags{"T1", "T2"}));
    EXPECT_EQ(reg.messageSuppressionTags(8), Tags{});
    reg.insert("T1", "C", "Z");
    EXPECT_EQ(reg.size(), 2u);
    EXPECT_EQ(reg.msgSupTags().size(), 3u);
}

TEST_F(SuppressionTags, DefinitionsCombineAcrossCalls)
{
    reg.insert("T", "A", "X");
    reg.insert("T", "B", "Y");
    reg.insertMessage("A", 7);
    reg.insertLocation("Y", loc);
    // T takes its message tag from the first call and its location tag from the second, and the
    // two still match together.
    EXPECT_EQ(reg.suppressionTags(diagnostic(7, loc)), Tags{"T"});
}

TEST_F(SuppressionTags, RangesCoverTheLocationsBetweenTheirEnds)
{
    U_Filename const otherFile = makeFilename("/src/other.c");
    reg.insert("T", "A", "R");
    reg.insert("U", "A", "S");
    reg.insertMessage("A", 7);
    reg.insertRange("R", {at(source, 5, 0), at(source, 20, 0)});
    reg.insertRange("S", {at(source, 1, 0), at(source, 9, 0)});
    reg.insertRange("S", {at(otherFile, 1, 0), at(otherFile, 90, 0)});
    // Ranges include both ends down to the column, so 20:0 matches and 20:1 does not. S's range in
    // other.c has no bearing on source.
    EXPECT_EQ(reg.locationRangeSuppressionTags(loc), Tags{"T"});
    EXPECT_EQ(reg.locationRangeSuppressionTags(at(source, 5, 0)), (Tags{"T", "U"}));
    EXPECT_EQ(reg.locationRangeSuppressionTags(at(source, 20, 0)), Tags{"T"});
    EXPECT_EQ(reg.locationRangeSuppressionTags(at(source, 20, 1)), Tags{});
    EXPECT_EQ(reg.locationRangeSuppressionTags(at(source, 3, 0)), Tags{"U"});
    EXPECT_EQ(reg.locationRangeSuppressionTags(U_Location()), Tags{});
    EXPECT_EQ(reg.suppressionTags(diagnostic(7, loc)), Tags{"T"});
}

TEST_F(SuppressionTags, CommonTagsKeepTheSmallerCount)
{
    // Each tag appears as often as in whichever list holds it fewer times.
    EXPECT_EQ(reg.commonTags({"a", "a", "b"}, {"a", "b", "b"}), (Tags{"a", "b"}));
    EXPECT_EQ(reg.commonTags({"a", "a"}, {"a", "a", "a"}), (Tags{"a", "a"}));
    EXPECT_EQ(reg.commonTags({"a"}, {}), Tags{});
}

TEST_F(SuppressionTags, InsertTellsWhetherTheTagIsNew)
{
    M_MessageTagCont container;
    auto const first = container.insert("A", 7);
    auto const second = container.insert("A", 7);
    EXPECT_TRUE(first.second);
    // As with std::set, the pair holds the iterator to the entry and whether it was new; an empty
    // tag and a negative number are accepted too.
    EXPECT_FALSE(second.second);
    EXPECT_TRUE(first.first == second.first);
    container.insert("", -3);
    EXPECT_EQ(container.size(), 2u);
}

TEST_F(SuppressionTags, ResetLeavesTags)
{
    reg.insert("T", "A", "X");
    reg.reset();
    // reset keeps the defined tag.
    EXPECT_EQ(reg.size(), 1u);
}
