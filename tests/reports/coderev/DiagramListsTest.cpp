/*
 * Unit tests check the lightweight linked list and its cursor, the int list built on it, and the
 * small diagram records: points, rectangles, and the typed lists of point pairs, int pairs and
 * steps. Each test builds a list with Add, moves the cursor with Reset, Next and Prev, and checks
 * both the contents and where the cursor stops, because later calls work from that position. The
 * bool passed to a list's constructor decides whether equal values or items already in the list
 * are accepted again. The helpers read every value back in order and fill a list from a vector.
 */
#include "DiagramTestSupport.h"
#include "reports/coderev/DiagramRecords.h"
#include "reports/coderev/FunctionNode.h"
#include "reports/coderev/LWList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Walks from the head until Next returns null, so afterwards the cursor sits on the last item; any
// test that checks the cursor must do so before calling this.
std::vector<int> valuesOf(IntList& list)
{
    return diagramtest::itemValues<int>(list, [](IntListItem& item) { return item.GetValue(); });
}

// Adds the values in order with Add(int); on a list that refuses duplicates a repeated value is
// skipped and its false result ignored. The list is returned so that calls can be chained.
IntList& fill(IntList& list, std::vector<int> const& values)
{
    for (int value : values)
        list.Add(value);
    return list;
}

}  // namespace

// On an empty list every cursor call and search gives null or false rather than failing, and
// DeleteAll on it is harmless.
TEST(LightweightList, EmptyListHasNoCursorAndFindsNothing)
{
    IntList list(false);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    list.Reset();
    EXPECT_EQ(list.Current(), nullptr);
    list.DeleteAll(true);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find(3), nullptr);
    EXPECT_FALSE(list.Delete(3));
    // No array is returned for an empty list.
    EXPECT_EQ(list.MakeArrayCopy(-1), nullptr);
    // A null array deletes nothing and reports true.
    EXPECT_TRUE(list.Delete(static_cast<int*>(nullptr), 0));
}

// Add leaves the cursor on the new item. At the tail Next returns null without moving, and at the
// head Prev does the same.
TEST(LightweightList, AddMakesTheNewItemCurrentAndNextStopsOnTheLast)
{
    IntList list(true);
    fill(list, {1, 2, 3});
    EXPECT_EQ(list.Current()->GetValue(), 3);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Current()->GetValue(), 3);
    ASSERT_NE(list.Prev(), nullptr);
    EXPECT_EQ(list.Current()->GetValue(), 2);
    list.Reset();
    EXPECT_EQ(list.Current()->GetValue(), 1);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.Current()->GetValue(), 1);
}

// Deleting the current item moves the cursor to the item before it. Deleting a current item that
// has nothing before it leaves no cursor, until Reset puts one on the new head.
TEST(LightweightList, DeletingTheCurrentItemMovesTheCursorBack)
{
    LWList list(true);
    LWListItem a, b, c;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Reset();
    list.Next();
    ASSERT_EQ(list.Current(), &b);
    EXPECT_TRUE(list.Delete(&b));
    EXPECT_EQ(list.Current(), &a);
    EXPECT_EQ(list.Count(), 2);
    // A second delete of b reports false because b is no longer linked.
    EXPECT_FALSE(list.Delete(&b));
    EXPECT_FALSE(list.Delete(nullptr));
    // The current first item leaves no cursor behind.
    EXPECT_TRUE(list.Delete(&a));
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    list.Reset();
    EXPECT_EQ(list.Current(), &c);
    // An item can unlink itself once; the second call reports false.
    EXPECT_TRUE(c.RemoveSelf());
    EXPECT_FALSE(c.RemoveSelf());
    EXPECT_EQ(list.Count(), 0);
}

// When duplicates are refused, Add of an equal value returns false and leaves the count alone;
// when they are allowed, the repeat goes to the tail.
TEST(LightweightList, ListThatRefusesDuplicatesKeepsItsCount)
{
    IntList refusing(false);
    fill(refusing, {4, 7});
    EXPECT_FALSE(refusing.Add(4));
    EXPECT_EQ(refusing.Count(), 2);
    IntList allowing(true);
    fill(allowing, {4, 7});
    EXPECT_TRUE(allowing.Add(4));
    EXPECT_EQ(valuesOf(allowing), (std::vector<int>{4, 7, 4}));

    // A plain list compares items by address: the same item cannot be added twice, and a null item
    // is refused.
    LWList plain(false);
    LWListItem a, b;
    EXPECT_TRUE(plain.Add(&a));
    EXPECT_FALSE(plain.Add(&a));
    EXPECT_TRUE(plain.Add(&b));
    EXPECT_FALSE(plain.Add(nullptr));
    EXPECT_TRUE(plain.InList(&b));
    // The items are on the stack, so they are unlinked here with DeleteAll(false) rather than
    // destroyed.
    plain.DeleteAll(false);
}

TEST(LightweightList, TerminatedArraysAddAndDeleteTheirRuns)
{
    IntList list(false);
    int values[] = {4, 4, 7, 0, 9};
    // The array is read up to the terminator 0, so 9 is never seen. The result is false because
    // this list refused the second 4.
    EXPECT_FALSE(list.Add(values, 0));
    EXPECT_EQ(valuesOf(list), (std::vector<int>{4, 7}));
    int empty[] = {0};
    // An array that holds only its terminator, or a null array, adds nothing and reports true.
    EXPECT_TRUE(list.Add(empty, 0));
    EXPECT_TRUE(list.Add(static_cast<int*>(nullptr), 0));

    int removed[] = {7, 8, -1};
    // 8 is absent, so the call reports false, yet 7 is still removed and {4} remains.
    EXPECT_FALSE(list.Delete(removed, -1));
    EXPECT_EQ(valuesOf(list), (std::vector<int>{4}));

    IntList copy(true);
    fill(copy, {3, 1, 2});
    // The given terminator is written after the values, so three items give four elements. The
    // unique_ptr<int[]> owns the returned array.
    std::unique_ptr<int[]> array(copy.MakeArrayCopy(-1));
    EXPECT_EQ(std::vector<int>(array.get(), array.get() + 4), (std::vector<int>{3, 1, 2, -1}));
    // After the copy the cursor is still on 2, the last value added.
    EXPECT_EQ(copy.Current()->GetValue(), 2);
}

// Add(list) appends each value of the other list that is not already present. Adding {2, 3} to {1,
// 2} appends only 3 and reports false because 2 was refused. The source list keeps both of its
// items.
TEST(LightweightList, ListsAddAndDeleteTheValuesOfOtherLists)
{
    IntList list(false);
    fill(list, {1, 2});
    IntList other(true);
    fill(other, {2, 3});
    list.Reset();
    EXPECT_FALSE(list.Add(&other));
    // The cursor goes to the last value added, as with Add(int), and stays for a refused one.
    EXPECT_EQ(list.Current()->GetValue(), 3);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(other.Count(), 2);
    IntList repeats(true);
    fill(repeats, {3, 1});
    list.Reset();
    // 3 and 1 are both present already, so nothing is appended and the result is false.
    EXPECT_FALSE(list.Add(&repeats));
    EXPECT_EQ(list.Current()->GetValue(), 1);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));
    IntList none(true);
    // An empty list adds and deletes nothing, and both calls report true.
    EXPECT_TRUE(list.Add(&none));
    EXPECT_TRUE(list.Delete(&none));
    IntList gone(true);
    fill(gone, {1, 5});
    // 1 is removed, but 5 is absent, so the result is false.
    EXPECT_FALSE(list.Delete(&gone));
    EXPECT_EQ(valuesOf(list), (std::vector<int>{2, 3}));
}

// Delete(5) on {5, 2, 5} removes the first 5, at the head, and the cursor lands on 2, the item
// after it.
TEST(LightweightList, DeleteByValueRemovesTheFirstAndLeavesTheCursorAfterIt)
{
    IntList list(true);
    fill(list, {5, 2, 5});
    EXPECT_TRUE(list.Delete(5));
    EXPECT_EQ(list.Current()->GetValue(), 2);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{2, 5}));
    // The last one removed: the cursor goes to the new last item.
    EXPECT_TRUE(list.Delete(5));
    EXPECT_EQ(list.Current()->GetValue(), 2);
    // Removing the only remaining item leaves no cursor.
    EXPECT_TRUE(list.Delete(2));
    EXPECT_EQ(list.Current(), nullptr);

    IntList items(true);
    fill(items, {1});
    IntListItem* item = items.Current();
    EXPECT_TRUE(items.Delete(item));
    // A null item pointer is refused.
    EXPECT_FALSE(items.Delete(static_cast<IntListItem*>(nullptr)));
    // A free item is destroyed all the same, and reported as not this list's.
    EXPECT_FALSE(items.Delete(new IntListItem(3)));
}

// Find returns the match but moves the cursor past it: finding 8 leaves the cursor on 9. A match
// at the tail keeps the cursor there, and a miss leaves it on the last item.
TEST(LightweightList, FindLeavesTheCursorOnTheItemAfterTheMatch)
{
    IntList list(true);
    fill(list, {8, 9, 10});
    IntListItem* found = list.Find(8);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetValue(), 8);
    EXPECT_EQ(list.Current()->GetValue(), 9);
    IntListItem* last = list.Find(10);
    EXPECT_EQ(last, list.Current());
    EXPECT_EQ(list.Find(11), nullptr);
    EXPECT_EQ(list.Current()->GetValue(), 10);
}

// OrderList relinks the items in the order of the array, sets the sorted flag and leaves the
// cursor on the last of them. Add clears the flag.
TEST(LightweightList, OrderListRelinksAndMarksSortedUntilTheNextChange)
{
    IntList list(true);
    fill(list, {1, 2, 3});
    list.Reset();
    LWListItem* a = list.Current();
    LWListItem* b = list.Next();
    LWListItem* c = list.Next();
    LWListItem* order[] = {c, b, a};
    list.OrderList(order);
    EXPECT_TRUE(list.IsListSorted());
    EXPECT_EQ(list.Current(), a);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{3, 2, 1}));
    // After reordering, c is the head, so Prev from it returns null.
    list.Reset();
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_TRUE(list.IsListSorted());
    list.Add(4);
    EXPECT_FALSE(list.IsListSorted());
    list.Delete(4);
    list.OrderList(order);
    EXPECT_TRUE(list.IsListSorted());
    // Naming the class picks the base overload that takes an item pointer. The call fails on null
    // but still clears the sorted flag.
    EXPECT_FALSE(list.LWList::Delete(nullptr));
    EXPECT_FALSE(list.IsListSorted());

    IntList empty(true);
    // Ordering an empty list with a null array leaves it unsorted, empty and without a cursor.
    empty.OrderList(nullptr);
    EXPECT_FALSE(empty.IsListSorted());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Current(), nullptr);
}

// DeleteAll(false) empties the list and clears its cursor, but the items stay usable: a and b can
// join a second list that refuses duplicates.
TEST(LightweightList, DeleteAllWithoutDestroyingFreesTheItems)
{
    LWList first(true);
    LWListItem a, b;
    first.Add(&a);
    first.Add(&b);
    first.DeleteAll(false);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(first.Current(), nullptr);
    LWList second(false);
    EXPECT_TRUE(second.Add(&a));
    EXPECT_TRUE(second.Add(&b));
    second.Reset();
    EXPECT_EQ(second.Next(), &b);
    second.DeleteAll(false);
}

// operator+ adds into its left operand and returns the result. (3, 4) + (1, -2) leaves both sum
// and left at (4, 2).
TEST(DiagramRecords, PointAdditionChangesTheLeftOperand)
{
    Point left(3, 4);
    Point const sum = left + Point(1, -2);
    EXPECT_EQ(sum.x, 4);
    EXPECT_EQ(sum.y, 2);
    EXPECT_EQ(left.x, 4);
    EXPECT_EQ(left.y, 2);
}

// The four arguments are left, top, width and height, and the edges are derived from them. (10,
// 20, 30, 40) gives right 40 and bottom 60, and (-5, -5, 10, 10) spans -5 to 5 on both axes.
TEST(DiagramRecords, RectangleStoresEdges)
{
    EXPECT_EQ(Rectangle().Width(), 0);
    EXPECT_EQ(Rectangle().Height(), 0);
    Rectangle const r(10, 20, 30, 40);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    Rectangle const centred(-5, -5, 10, 10);
    EXPECT_EQ(centred.top, -5);
    EXPECT_EQ(centred.left, -5);
    EXPECT_EQ(centred.bottom, 5);
    EXPECT_EQ(centred.right, 5);
}

// The list keeps its own copies of the points: changing from after Add leaves the stored x at 1.
TEST(DiagramRecords, TypedListsKeepCopiesAndEqualElements)
{
    PointPairList lines(false);
    Point from(1, 2);
    Point to(3, 4);
    EXPECT_TRUE(lines.Add(from, to, ltDashed));
    from.x = 99;
    EXPECT_EQ(lines.Current()->GetPoint1().x, 1);
    EXPECT_EQ(lines.Current()->GetPoint2().y, 4);
    EXPECT_EQ(lines.Current()->GetLineStyle(), ltDashed);

    // Although this list is made with false, it accepts the equal pair (1, 2) twice.
    IntPairList pairs(false);
    EXPECT_TRUE(pairs.Add(1, 2));
    EXPECT_TRUE(pairs.Add(1, 2));
    EXPECT_EQ(pairs.Count(), 2);
    IntPair* last = pairs.Current();
    // Delete unlinks the pair; the test then frees it itself.
    EXPECT_TRUE(pairs.Delete(last));
    delete last;

    NodeData from5(5);
    NodeData to7(7);
    to7.SetLevel(2);
    // A step reports the levels and values of its two nodes and keeps a pointer to the start node.
    // from5 was given no level and reports -1; to7 was given level 2.
    StepDataList steps(true);
    steps.Add(&from5, &to7);
    StepData* step = steps.Current();
    EXPECT_EQ(step->GetFromLevel(), -1);
    EXPECT_EQ(step->GetToLevel(), 2);
    EXPECT_EQ(step->GetFromValue(), 5);
    EXPECT_EQ(step->GetToValue(), 7);
    EXPECT_EQ(step->GetFromNode(), &from5);
}
