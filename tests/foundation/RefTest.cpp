#include "foundation/U_BPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

// Counts its destructions, so that tests see exactly when the pointers delete it.
struct Counted : U_Ref {
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
    U_BPtr<Counted> inner;
};

TEST(RefTest, NewAndCopiedObjectsStartUnsharedWithTheMarker)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    U_BPtr<Counted> const held(object);
    U_BPtr<Counted> const again(held);
    Counted copy(*object);
    EXPECT_EQ(object->getRefCount(), 2);
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_EQ(copy.getMarker(), 4711);

    Counted other(&destroyed);
    other = *object;
    EXPECT_EQ(other.getRefCount(), 0);
    EXPECT_EQ(object->getRefCount(), 2);
    EXPECT_EQ(object->getMarker(), 4711);
}

TEST(RefTest, ObjectNeverGivenToAPointerIsNotDeletedByPointers)
{
    int destroyed = 0;
    {
        Counted local(&destroyed);
        U_BPtr<Counted> unset;
        U_BPtr<Counted> copy(unset);
        unset = copy;
        EXPECT_EQ(local.getRefCount(), 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, TwoPointersFromOneRawObjectShareItsCount)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    auto first = std::make_unique<U_BPtr<Counted>>(object);
    auto second = std::make_unique<U_BPtr<Counted>>(object);
    EXPECT_EQ(object->getRefCount(), 2);
    first.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getRefCount(), 1);
    second.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, SelfAssignmentKeepsTheCountAndDeletesNothing)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    U_BPtr<Counted> held(object);
    U_BPtr<Counted> const& alias = held;
    held = alias;
    held = object;
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(destroyed, 0);
}

TEST(RefTest, AssigningNullDeletesTheOnlyHeldObject)
{
    int destroyed = 0;
    U_BPtr<Counted> held(new Counted(&destroyed));
    held = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(held.isSet());
    EXPECT_FALSE(held);
    EXPECT_EQ(held.getHandle(), nullptr);
}

TEST(RefTest, AssigningAPointerHeldOnlyInsideTheOldObjectKeepsItAlive)
{
    int destroyedOuter = 0;
    int destroyedInner = 0;
    U_BPtr<Counted> held(new Counted(&destroyedOuter));
    held->inner = new Counted(&destroyedInner);
    Counted* const inner = held->inner.pointer();

    held = held->inner;
    EXPECT_EQ(destroyedOuter, 1);
    EXPECT_EQ(destroyedInner, 0);
    EXPECT_EQ(held.pointer(), inner);
    EXPECT_EQ(inner->getRefCount(), 1);
}

TEST(RefTest, SwapExchangesObjectsWithoutCounting)
{
    int destroyed = 0;
    auto* a = new Counted(&destroyed);
    auto* b = new Counted(&destroyed);
    U_BPtr<Counted> first(a);
    U_BPtr<Counted> second(b);
    U_BPtr<Counted>::swap(first, second);
    EXPECT_EQ(first.pointer(), b);
    EXPECT_EQ(second.pointer(), a);
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(b->getRefCount(), 1);
}

TEST(RefTest, OrdersByAddressAsUnsignedNumbers)
{
    int destroyed = 0;
    U_BPtr<Counted> const a(new Counted(&destroyed));
    U_BPtr<Counted> const b(new Counted(&destroyed));
    U_BPtr<Counted> const unset;
    auto const address = [](U_BPtr<Counted> const& p) {
        return reinterpret_cast<std::uintptr_t>(p.pointer());
    };
    EXPECT_EQ(a.compare_less(b), address(a) < address(b));
    EXPECT_EQ(b.compare_less(a), address(b) < address(a));
    EXPECT_TRUE(unset.compare_less(a));
    EXPECT_FALSE(a.compare_less(a));
    EXPECT_TRUE(a.compare_not_equal(b));
    EXPECT_FALSE(a.compare_not_equal(U_BPtr<Counted>(a)));
    EXPECT_TRUE(unset == nullptr);
    EXPECT_TRUE(a != nullptr);
    EXPECT_TRUE(a == a.pointer());
    EXPECT_TRUE(a != b);

    std::set<U_BPtr<Counted>> const keys{a, b, U_BPtr<Counted>(a.pointer())};
    EXPECT_EQ(keys.size(), 2U);
}

TEST(RefTest, DerivedPointerConvertsToBasePointerSharingTheCount)
{
    int destroyed = 0;
    struct Derived : Counted {
        using Counted::Counted;
    };
    U_BPtr<Derived> derived(new Derived(&destroyed));
    U_BPtr<Counted> base(derived);
    EXPECT_EQ(derived->getRefCount(), 2);
    derived = nullptr;
    EXPECT_EQ(destroyed, 0);
    base = nullptr;
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
