/*
 * Checks U_XPtr as a shared owner. Copies share one holder, and the object is deleted once, when
 * the last copy goes. Assignment leaves the old holder, deleting its object if it was the last
 * owner, and joins the new holder. Self-assignment, or assigning from an owner that lives inside
 * the object being released, keeps the new object alive. An owner built from nullptr still gets a
 * holder, while a default-built one has none, and this decides equality.
 */
#include "foundation/U_Ref.h"
#include "foundation/U_XPtr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Tracked {
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    virtual ~Tracked() { ++*destroyed; }
    int* destroyed;
};

// An owned object may carry a count of its own; the owner never moves it.
struct CountedEdge : U_Ref {
    explicit CountedEdge(int* destroyed) : destroyed(destroyed) {}
    ~CountedEdge() override { ++*destroyed; }
    int* destroyed;
};

TEST(XPtrTest, CopiesShareOneOwnerAndTheLastDeletesTheObjectOnce)
{
    int destroyed = 0;
    auto first = std::make_unique<U_XPtr<Tracked>>(new Tracked(&destroyed));
    auto second = std::make_unique<U_XPtr<Tracked>>(*first);
    EXPECT_TRUE(*first == *second);
    EXPECT_EQ(first->pointer(), second->pointer());
    first.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(second->isSet());
    second.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(XPtrTest, NullObjectHasAHolderButIsNotSet)
{
    U_XPtr<Tracked> const a(nullptr);
    U_XPtr<Tracked> const b(nullptr);
    EXPECT_FALSE(a.isSet());
    EXPECT_NE(a.getHandle(), nullptr);
    // Two owners each built from nullptr are unequal, since each has a holder of its own. Two
    // default-built owners, both without a holder, compare equal.
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(U_XPtr<Tracked>() == U_XPtr<Tracked>());
    EXPECT_FALSE(U_XPtr<Tracked>().isSet());
    EXPECT_EQ(U_XPtr<Tracked>().getHandle(), nullptr);
    EXPECT_EQ(U_XPtr<Tracked>().pointer(), nullptr);
    EXPECT_EQ(a.pointer(), nullptr);
}

TEST(XPtrTest, AssignmentLeavesTheOldOwnerAndSharesTheNewOne)
{
    int destroyedA = 0;
    int destroyedB = 0;
    U_XPtr<Tracked> a(new Tracked(&destroyedA));
    U_XPtr<Tracked> b(new Tracked(&destroyedB));
    U_XPtr<Tracked> const copyOfB(b);

    a = b;
    // a was the only owner of the first Tracked, so leaving it deletes that object.
    EXPECT_EQ(destroyedA, 1);
    EXPECT_TRUE(a == copyOfB);

    a = b;
    // copyOfB still shares the second object, so clearing both a and b afterwards must not delete
    // it.
    a = a;
    b = U_XPtr<Tracked>();
    EXPECT_EQ(destroyedB, 0);
    a = U_XPtr<Tracked>();
    EXPECT_EQ(destroyedB, 0);
    EXPECT_TRUE(copyOfB.isSet());
}

TEST(XPtrTest, DeletesAnOwnedCountedObjectThroughItsVirtualDestructorLeavingItsCountAlone)
{
    int destroyed = 0;
    {
        U_XPtr<U_Ref> const owner(new CountedEdge(&destroyed));
        U_XPtr<U_Ref> const copy(owner);
        // The owner leaves the object's own U_Ref count untouched: it stays 0 with two owners, and
        // deletion still runs the derived destructor exactly once.
        EXPECT_EQ(copy->getRefCount(), 0);
    }
    EXPECT_EQ(destroyed, 1);
}

struct Node {
    explicit Node(int* destroyed) : destroyed(destroyed) {}
    ~Node() { ++*destroyed; }
    int* destroyed;
    U_XPtr<Node> next;
};

TEST(XPtrTest, AssigningAnOwnerHeldOnlyInsideTheOldObjectKeepsIt)
{
    int destroyedOuter = 0;
    int destroyedInner = 0;
    U_XPtr<Node> head(new Node(&destroyedOuter));
    head->next = U_XPtr<Node>(new Node(&destroyedInner));
    Node* const inner = head->next.pointer();

    // head->next is the only owner of the inner node and lives inside the outer node. The
    // assignment must take its share before the outer node is deleted, or the inner node would be
    // deleted with it.
    head = head->next;
    EXPECT_EQ(destroyedOuter, 1);
    EXPECT_EQ(destroyedInner, 0);
    EXPECT_EQ(head.pointer(), inner);
}

}  // namespace
