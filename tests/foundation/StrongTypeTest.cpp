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

TEST(StrongTypeTest, InstancesWithDifferentTagsAreDistinctTypes)
{
    EXPECT_FALSE((std::is_convertible_v<U_StrongType<bool, OtherTag>, Qualified>));
    EXPECT_FALSE((std::is_convertible_v<bool, Qualified>));
    EXPECT_TRUE((std::is_convertible_v<Qualified, bool>));
}

}  // namespace
