/*
 * Checks the shared part of literal metric items through a minimal subclass. Construction must
 * keep the location, scope and context, and the literal type starts at zero until it is set. A
 * location with an including location reads as "I", one without as "N". A suffix reads "-" when
 * absent or empty.
 */
#include <gtest/gtest.h>

#include "MI_LiteralBase.h"
#include "MetricTestSupport.h"

namespace {

// Fixed answers for the abstract members, so only the base class behaviour is under test.
class Literal final : public MI_LiteralBase {
public:
    using MI_LiteralBase::MI_LiteralBase;
    U_String getLiteral() const override { return "42"; }
    MI_Suffix getSuffix() const override { return MI_Suffix(); }
    int getSign() const override { return 2; }
};

TEST(LiteralItemsTest, KeepsLocationScopeAndContextAndStartsWithoutType)
{
    U_Filename const file = xantest::makeFilename("/src/a.c");
    Literal literal(U_Location(file, 12, 7), MI_MetricInfo::classScope,
                    MI_MetricInfo::caseLabelContext);
    EXPECT_EQ(literal.getLiteralType(), 0);
    EXPECT_EQ(literal.getScope(), MI_MetricInfo::classScope);
    EXPECT_EQ(literal.getContext(), MI_MetricInfo::caseLabelContext);
    EXPECT_TRUE(literal.getFilename() == file);
    EXPECT_EQ(literal.getLine(), 12);
    EXPECT_EQ(literal.getColumn(), 7);
    // The expectation below pins wideStringLiteral to the stored value 12.
    literal.setLiteralType(MI_MetricInfo::wideStringLiteral);
    EXPECT_EQ(literal.getLiteralType(), 12);
}

TEST(LiteralItemsTest, TellsWhetherTheLiteralLiesInAnIncludedFile)
{
    U_Location const main(xantest::makeFilename("/src/a.c"), 3, 1);
    U_Location const included(main, xantest::makeFilename("/src/a.h"), 8, 2);
    Literal const inMain(main, MI_MetricInfo::fileScope, MI_MetricInfo::otherContext);
    Literal const inHeader(included, MI_MetricInfo::fileScope, MI_MetricInfo::otherContext);
    EXPECT_EQ(inMain.getIncludedFile(), "N");
    EXPECT_EQ(inHeader.getIncludedFile(), "I");
}

TEST(LiteralItemsTest, ASuffixIsNeverEmpty)
{
    EXPECT_EQ(MI_Suffix().get(), "-");
    EXPECT_EQ(MI_Suffix("").get(), "-");
    EXPECT_EQ(MI_Suffix("UL").get(), "UL");
}

}  // namespace
