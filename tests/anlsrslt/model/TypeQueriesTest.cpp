/*
 * Checks the array queries on interned type strings of the form "[dimension,element]", type
 * equality by pointer identity, and the aborts that misuse of these queries ends in.
 */
#include "P_TypeQueries.h"
#include "P_UniqueStr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

char const* stored(char const* text)
{
    return P_createUniqueStr(text);
}

TEST(TypeQueriesTest, AnswersAboutArrayTypes)
{
    // The rows show the parse. "?" or 0 mark an undimensioned array, and a leading space still
    // reads 7. A non-numeric or overflowing dimension reads as 0 yet counts as dimensioned. A
    // missing "]" or a missing comma leaves an empty element type.
    struct Case {
        char const* type;
        bool array;
        bool undimensioned;
        char const* element;
        int dimension;
    } const cases[] = {
        {"[10,int]", true, false, "int", 10},
        {"[?,char]", true, true, "char", 0},
        {"[0,int]", true, true, "int", 0},
        {"[3,[4,int]]", true, false, "[4,int]", 3},
        {"[2,A<int,char>]", true, false, "A<int,char>", 2},
        {"[ 7,x]", true, false, "x", 7},
        {"[x1,int]", true, false, "int", 0},
        {"[99999999999,int]", true, false, "int", 0},
        {"[5,int", true, false, "", 5},
        {"[12345]", true, false, "", 12345},
        {"int", false, false, nullptr, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        char const* const type = stored(c.type);
        EXPECT_EQ(P_isTypeArray(type), c.array);
        if (!c.array) {
            continue;
        }
        EXPECT_EQ(P_isUndimArray(type), c.undimensioned);
        // Element types are compared by pointer, so the expected text is interned first; the
        // non-array row skips this check.
        EXPECT_EQ(P_getArrayElemType(type), stored(c.element));
        if (!c.undimensioned) {
            EXPECT_EQ(P_getArrayDimension(type), c.dimension);
        }
    }
    // The element of a nested array is an array itself, with its own dimension of 4.
    EXPECT_TRUE(P_isTypeArray(P_getArrayElemType(stored("[3,[4,int]]"))));
    EXPECT_EQ(P_getArrayDimension(P_getArrayElemType(stored("[3,[4,int]]"))), 4);
}

TEST(TypeQueriesTest, EqualityIsPointerIdentity)
{
    std::string const first = "int";
    std::string const second = "int";
    EXPECT_TRUE(P_areTypesEqual(stored(first.c_str()), stored(second.c_str())));
    // Equal text in two separate buffers is unequal, since only the pointers are compared.
    EXPECT_FALSE(P_areTypesEqual(first.c_str(), second.c_str()));
    EXPECT_TRUE(P_areTypesEqual(nullptr, nullptr));
    EXPECT_FALSE(P_areTypesEqual(stored("int"), nullptr));
}

TEST(TypeQueriesDeathTest, QuestionsThatDoNotApplyEndTheRun)
{
    // The threadsafe style re-runs the test binary for each death check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(P_isTypeArray(""), testing::KilledBySignal(SIGABRT),
                "TypeQueries.*Our type string should have a length greater than 0");
    EXPECT_EXIT(P_isTypeArray("[?,]"), testing::KilledBySignal(SIGABRT),
                "Our array type string should have a length greater than 4  \\[\\?,\\] ");
    EXPECT_EXIT(P_getArrayDimension("[?,char]"), testing::KilledBySignal(SIGABRT),
                "We should only ask dimensioned arrays for their dimensions");
    EXPECT_EXIT(P_getArrayDimension("[0,int]"), testing::KilledBySignal(SIGABRT),
                "We should only ask dimensioned arrays for their dimensions");
    EXPECT_EXIT(P_isUndimArray("int"), testing::KilledBySignal(SIGABRT),
                "We should only ask array types if they are undimensioned");
    EXPECT_EXIT(P_getArrayElemType("int"), testing::KilledBySignal(SIGABRT),
                "We should only ask array types for their element types");
}

}  // namespace
