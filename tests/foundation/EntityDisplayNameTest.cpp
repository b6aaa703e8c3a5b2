/*
 * Checks that a display name made from a text by U_getObjectDisplayName returns that text from all
 * five name getters, the empty text included, and starts with one reference.
 */
#include "foundation/U_EntityDisplayName.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityDisplayNameTest, ObjectDisplayNameGivesItsTextInEveryForm)
{
    for (char const* text : {"ns::f<int>", ""}) {
        SCOPED_TRACE(text);
        U_BPtr<U_EntityDisplayName> const name = U_getObjectDisplayName(text);
        EXPECT_EQ(name->getName(), text);
        EXPECT_EQ(name->getQualName(), text);
        EXPECT_EQ(name->getAliasName(), text);
        EXPECT_EQ(name->getQualAliasName(), text);
        EXPECT_EQ(name->getOtherName(), text);
        EXPECT_EQ(name->getRefCount(), 1);
    }
}

}  // namespace
