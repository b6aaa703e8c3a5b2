#include "foundation/U_StrongType.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

struct QualifiedTag {};
struct OtherTag {};
using Qualified = U_StrongType<bool, QualifiedTag>;
using Flags = U_StrongType<unsigned int, OtherTag>;

TEST(StrongTypeTest, HoldsItsValueAndDefaultsToZero)
{
    EXPECT_FALSE(Qualified());
    EXPECT_TRUE(Qualified(true));
    Flags flags(5U);
    flags.getValueType() |= 2U;
    EXPECT_EQ(static_cast<unsigned int>(flags), 7U);
    EXPECT_EQ(Flags().getValueType(), 0U);
}

// Instances with different tags are distinct types, and only the way out to the value is open.
static_assert(!std::is_convertible_v<U_StrongType<bool, OtherTag>, Qualified>);
static_assert(!std::is_convertible_v<bool, Qualified>);
static_assert(std::is_convertible_v<Qualified, bool>);

}  // namespace
