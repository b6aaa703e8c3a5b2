/*
 * Tests the interned handles for suppression records and message ranges.
 * P_createSuppressionRecordHan returns one handle per distinct record, so equal records share a
 * pointer. The flat P_getSuppression accessors read the kind, tag, locations and ranges from that
 * handle. P_createMessageRangeHan interns a pair of range texts read as leading numbers. A
 * comparator orders the handles, and a bad index or a null handle ends the run through an
 * assertion.
 */
#include "P_Location.h"
#include "P_SuppressionRecord.h"
#include "P_UniqueStr.h"

#include <gtest/gtest.h>

#include "support/TestFilenames.h"

#include <string>

namespace {

class SuppressionRecordTest : public ::testing::Test {
protected:
    using Texts = M_SuppressionRecord::MessageTexts;

    U_BPtr<M_SuppressionRecord> record(Texts const& messages, U_Location const& start,
                                       U_Location const& end = U_Location(),
                                       char const* tag = "tag", unsigned kind = 1)
    {
        return new M_SuppressionRecord(kind, U_Location(file, 5, 1), tag, messages, start, end);
    }

    // Handles live for the process, one per distinct record: a file of each test's own keeps
    // the record of an earlier test (or repeat) from being the one an equal record finds.
    static inline int instances = 0;
    U_Filename const file =
        xantest::makeFilename("/supp/record" + std::to_string(++instances) + ".c");
    U_Filename const other = xantest::makeFilename("/supp/other.c");
};

TEST_F(SuppressionRecordTest, EqualRecordsShareOneHandle)
{
    U_BPtr<M_SuppressionRecord> const a = record({{"12", "15"}, {"7", ""}}, U_Location(file, 9, 0));
    // b lists the ranges in the other order and has another entity, yet it maps to the same
    // handle, so neither of these takes part in equality.
    U_BPtr<M_SuppressionRecord> const b = record({{"7", ""}, {"12", "15"}}, U_Location(file, 9, 0));
    b->setEntity("another entity");
    // c differs from a only in the extra location wrapped into its start, and it still shares a's
    // handle.
    U_BPtr<M_SuppressionRecord> const c =
        record({{"12", "15"}, {"7", ""}}, U_Location(U_Location(other, 2, 0), file, 9, 0));
    P_SuppressionRecord* const handle = P_createSuppressionRecordHan(a);
    EXPECT_EQ(P_createSuppressionRecordHan(a), handle);
    EXPECT_EQ(P_createSuppressionRecordHan(b), handle);
    EXPECT_EQ(P_createSuppressionRecordHan(c), handle);
    // The handle keeps the ranges in the order of the record seen first.
    ASSERT_EQ(P_getSuppressionMessageRangeCount(handle), 2);
    EXPECT_EQ(P_getSuppressionMessageRangeStart(handle, 0), 12);
    EXPECT_EQ(P_getSuppressionMessageRangeEnd(handle, 0), 15);
    EXPECT_EQ(P_getSuppressionMessageRangeStart(handle, 1), 7);
    // An empty end text reads as the start, so "7","" gives 7..7.
    EXPECT_EQ(P_getSuppressionMessageRangeEnd(handle, 1), 7);
    EXPECT_EQ(handle->m_record, a);
    EXPECT_EQ(P_getSuppressionRecordKind(handle), 1);
    EXPECT_EQ(P_getSuppressionRecordTag(handle), P_createUniqueStr("tag"));
    EXPECT_EQ(P_getSuppressionRecordTagLocation(handle),
              P_createLocationHan(U_Location(file, 5, 1)));
    EXPECT_EQ(P_getSuppressionRecordFromLocation(handle)->getLine(), 9);
    // No end location was given, so the to-location is null.
    EXPECT_EQ(P_getSuppressionRecordToLocation(handle), nullptr);
}

TEST_F(SuppressionRecordTest, RecordsDifferingInAnyKeyGetTheirOwnHandles)
{
    U_Location const start(file, 30, 0);
    // Each variant changes one key of base (end, start column, tag case, kind, range end, range
    // count, or no ranges at all) and must get a handle of its own.
    P_SuppressionRecord* const base = P_createSuppressionRecordHan(record({{"1", ""}}, start));
    U_BPtr<M_SuppressionRecord> const variants[] = {
        record({{"1", ""}}, start, U_Location(file, 40, 0)),
        record({{"1", ""}}, U_Location(file, 30, 1)),
        record({{"1", ""}}, start, U_Location(), "Tag"),
        record({{"1", ""}}, start, U_Location(), "tag", 2),
        record({{"1", "1"}}, start),
        record({{"1", ""}, {"2", ""}}, start),
        record({}, start),
    };
    std::set<P_SuppressionRecord*> seen{base};
    for (auto const& variant : variants) {
        // insert returns false in second if an earlier variant or base already had this handle.
        EXPECT_TRUE(seen.insert(P_createSuppressionRecordHan(variant)).second);
    }
    P_SuppressionRecordPtrComparator const less;
    // A record without end orders before the same record with one.
    EXPECT_TRUE(less(base, P_createSuppressionRecordHan(variants[0])));
    EXPECT_FALSE(less(P_createSuppressionRecordHan(variants[0]), base));
    // Range texts compare as texts: "10" before "9".
    EXPECT_TRUE(less(P_createSuppressionRecordHan(record({{"10", ""}}, start)),
                     P_createSuppressionRecordHan(record({{"9", ""}}, start))));
}

TEST(MessageRangeTest, RangeTextsAreReadAsLeadingNumbers)
{
    struct Case {
        char const* first;
        char const* second;
        int from;
        int to;
    } const cases[] = {
        {"5", "", 5, 5},      {"5", "0", 5, 5},
        {"12", "15", 12, 15}, {"0", "7", 0, 7},
        {"x", "y", 0, 0},     {"12abc", "", 12, 12},
        {" -3", "+4", -3, 4}, {"99999999999", "", INT_MAX, INT_MAX},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "," + c.second);
        P_MessageRange* const range = P_createMessageRangeHan({c.first, c.second});
        EXPECT_EQ(P_getMessageRangeFirst(range), c.from);
        EXPECT_EQ(P_getMessageRangeSecond(range), c.to);
    }
    // Ranges are interned by their numbers, so "5","" and "5","5" give one handle, while "5","6"
    // gives another.
    EXPECT_EQ(P_createMessageRangeHan({"5", ""}), P_createMessageRangeHan({"5", "5"}));
    EXPECT_NE(P_createMessageRangeHan({"5", ""}), P_createMessageRangeHan({"5", "6"}));
}

TEST_F(SuppressionRecordTest, RangeIndexIsChecked)
{
    P_SuppressionRecord* const handle = P_createSuppressionRecordHan(
        record({{"1", "2"}, {"3", "4"}, {"5", "6"}}, U_Location(file, 50, 0)));
    EXPECT_EQ(P_getSuppressionMessageRangeCount(handle), 3);
    EXPECT_EQ(P_getSuppressionMessageRangeStart(handle, 2), 5);
    EXPECT_EQ(P_getSuppressionMessageRangeEnd(handle, 2), 6);
    // The record's ranges are the same interned handles that P_createMessageRangeHan returns for
    // equal texts.
    EXPECT_EQ(handle->m_messageRanges[0], P_createMessageRangeHan({"1", "2"}));
    // Index 3 of a record with three ranges fails the range check; the null handles below fail
    // their own assertions.
    EXPECT_DEATH(P_getSuppressionMessageRangeStart(handle, 3), "Index out of range");
    EXPECT_DEATH(P_getSuppressionRecordTag(nullptr), "Suppression record handle is nil");
    EXPECT_DEATH(P_getMessageRangeFirst(nullptr), "Dont dereference 0");
}

}  // namespace
