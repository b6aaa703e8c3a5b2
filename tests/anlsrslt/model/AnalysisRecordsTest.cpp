/*
 * Tests the parser's record types: how P_Literal is ordered in a set, the reference counts that
 * P_ControlGraphEdge and P_Source keep when copied or assigned, how a control graph is built, the
 * assertions that guard P_ControlGraph and P_Relation, and the accessor functions that read
 * literal, relation and alloc bits. Names come from P_createUniqueStr. Each death test checks the
 * message that a broken precondition prints.
 */
#include "P_AnalysisRecords.h"
#include "P_RecordAccessors.h"
#include "P_UniqueStr.h"
#include "frame/KX_Filename.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Turns the path, read as EUC text, into a file name and wraps that in a proxy.
U_BPtr<FilenameProxy> proxyOf(std::string const& path)
{
    return FilenameProxy::create(KX_Filename::create(KX_String::create(path, eceEUC)));
}

// Builds a literal with "-" as its suffix text and no sign; between tests only the file, place,
// text and type change.
U_BPtr<P_Literal> literal(U_BPtr<FilenameProxy> const& file, int line, int column,
                          char const* text = "1", unsigned int type = P_Literal::litDecimal)
{
    return new P_Literal(P_createUniqueStr(text), P_createUniqueStr("-"), P_Literal::sfxNone,
                         P_Literal::sgnNone, file, line, column, P_Literal::locNotHeader, type,
                         P_createUniqueStr("int"), Scope::scpFile, P_Literal::ctxOther);
}

P_Symbol* const someSymbol = reinterpret_cast<P_Symbol*>(0x10);

TEST(AnalysisRecordsTest, LiteralSetKeepsTheFirstLiteralOfAPlaceInPlaceOrder)
{
    U_BPtr<FilenameProxy> const second = proxyOf("/records/zz_second.c");
    U_BPtr<FilenameProxy> const first = proxyOf("/records/aa_first.c");
    // The set orders literals by file, then line, then column. Two literals at one place count as
    // equal whatever their text or type, so the second insert is refused and the first literal,
    // "'a'", stays.
    std::set<U_BPtr<P_Literal>, CompareLiteralHanLess> set;
    U_BPtr<P_Literal> const kept = literal(second, 4, 2, "'a'", P_Literal::litCharacter);
    EXPECT_TRUE(set.insert(kept).second);
    EXPECT_FALSE(set.insert(literal(second, 4, 2, "7")).second);
    set.insert(literal(second, 4, 1));
    set.insert(literal(second, 0, 9));
    set.insert(literal(second, -1, 9));
    set.insert(literal(first, 100, 0));
    std::string order;
    for (auto const& lit : set) {
        // Appended piece by piece: g++ 12 warns of two temporary strings added together.
        order.append(lit->m_file == first ? "F" : "S")
            .append(std::to_string(lit->m_line))
            .append(":")
            .append(std::to_string(lit->m_column))
            .append(" ");
    }
    // Files in the order first seen, not alphabetical.
    EXPECT_EQ(order, "S-1:9 S0:9 S4:1 S4:2 F100:0 ");
    // Looking up a new literal at 4:2 finds the object that was kept, not a copy.
    EXPECT_EQ(set.find(literal(second, 4, 2))->pointer(), kept.pointer());
    EXPECT_STREQ(kept->m_text, "'a'");
}

TEST(AnalysisRecordsTest, LiteralKeepsLowSixteenBitsOfItsType)
{
    // 0x12345 is stored as 0x2345: only the low sixteen bits are kept.
    U_BPtr<P_Literal> const lit = literal(proxyOf("/records/a.c"), 1, 1, "1", 0x12345u);
    EXPECT_EQ(lit->m_literalType, 0x2345u);
    // The file proxy has more than one reference, the literal's among them, after the temporary
    // from proxyOf is gone.
    EXPECT_GT(lit->m_file->getRefCount(), 1);
}

TEST(AnalysisRecordsTest, CopiedAndAssignedEdgesAndSourcesKeepTheirOwnCounts)
{
    U_BPtr<P_ControlGraphEdge> const edge = new P_ControlGraphEdge(1, 2);
    // The copy takes the fields but not the count; no U_BPtr holds it, so its count is 0.
    P_ControlGraphEdge copy(*edge);
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_EQ(copy.m_start, 1);
    EXPECT_EQ(copy.m_end, 2);
    P_ControlGraphEdge other(5, 6);
    // Assignment copies the endpoints and leaves each side's count alone: other stays at 0 and
    // edge at 1.
    other = *edge;
    EXPECT_EQ(other.m_start, 1);
    EXPECT_EQ(other.getRefCount(), 0);
    EXPECT_EQ(edge->getRefCount(), 1);

    U_BPtr<FilenameProxy> const file = proxyOf("/records/s.c");
    U_BPtr<P_Source> const source = new P_Source(1, 3, file);
    P_Source sourceCopy(*source);
    EXPECT_EQ(sourceCopy.getRefCount(), 0);
    P_Source last(3, 3, proxyOf("/records/t.c"));
    // Assignment takes the file counter, the total and the filename from source, again without
    // touching either count.
    last = *source;
    EXPECT_EQ(last.getFileCnt(), 1);
    EXPECT_EQ(last.getFileTotal(), 3);
    EXPECT_EQ(last.getFilename(), file);
    EXPECT_EQ(source->getRefCount(), 1);
}

TEST(AnalysisRecordsTest, ControlGraphKeepsLinesAndEdgesInOrder)
{
    // The 2 here is the exit count, read back as m_exits.
    P_ControlGraph graph(P_createUniqueStr("::f\x1a\x1b"), 2, someSymbol);
    graph.addLine(10);
    graph.addLine(12);
    // addLink takes a start and an end index. Edges are appended in call order, and so are lines.
    graph.addLink(0, 1);
    graph.addLink(1, 0);
    EXPECT_EQ(graph.m_lines, (std::vector<int>{10, 12}));
    ASSERT_EQ(graph.m_edges.size(), 2u);
    EXPECT_EQ(graph.m_edges[1].m_start, 1);
    EXPECT_EQ(graph.m_edges[1].m_end, 0);
    EXPECT_EQ(graph.m_exits, 2);
}

TEST(AnalysisRecordsDeathTest, GraphsAndRelationsNeedNamesAndSymbols)
{
    char const* const name = P_createUniqueStr("::x");
    // Each broken precondition aborts with its own message: a null name and a null symbol are both
    // refused, on the object side and on the subject side of a relation.
    EXPECT_DEATH(P_ControlGraph(nullptr, 0, someSymbol), "Null string for object");
    EXPECT_DEATH(P_ControlGraph(name, 0, nullptr), "No define record for object");
    EXPECT_DEATH(P_Relation(name, nullptr, 1, someSymbol, someSymbol, 0),
                 "Null string for subject");
    EXPECT_DEATH(P_Relation(name, name, 1, someSymbol, nullptr, 0), "No define record for subject");
    P_Relation const relation(name, name, 1, someSymbol, someSymbol, 0x9);
    // 0x9 comes back as exactly the relRead and relExplicitPublic bits.
    EXPECT_EQ(relation.m_flags & (P_Relation::relRead | P_Relation::relExplicitPublic), 0x9u);
}

// Like literal, but the suffix flags, sign, context and location are parameters, with "UL" as the
// suffix text and namespace scope.
U_BPtr<P_Literal> coded(unsigned char suffixFlags, P_Literal::Sign sign, unsigned int type,
                        P_Literal::Context context = P_Literal::ctxOther,
                        P_Literal::Location location = P_Literal::locNotHeader)
{
    return new P_Literal(P_createUniqueStr("1"), P_createUniqueStr("UL"), suffixFlags, sign,
                         proxyOf("/records/codes.c"), 1, 1, location, type,
                         P_createUniqueStr("int"), Scope::scpNamespace, context);
}

TEST(RecordAccessorsTest, LiteralSuffixSignAndTypeTestsReadTheirOwnBits)
{
    // By the expectations below, suffix flags 0x8|0x2 read as unsigned and long, and type
    // 0x4|0x200 reads as decimal and wide.
    U_BPtr<P_Literal> const ul = coded(0x8 | 0x2, P_Literal::sgnNone, 0x4 | 0x200);
    EXPECT_TRUE(P_hasLiteralSuffix(ul.pointer()));
    EXPECT_TRUE(P_hasLiteralUnsignedSuffix(ul.pointer()));
    EXPECT_TRUE(P_hasLiteralLongSuffix(ul.pointer()));
    EXPECT_FALSE(P_hasLiteralLongLongSuffix(ul.pointer()));
    EXPECT_STREQ(P_getLiteralSuffix(ul.pointer()), "UL");
    EXPECT_TRUE(P_isLiteralDecimal(ul.pointer()));
    EXPECT_TRUE(P_isLiteralWide(ul.pointer()));
    EXPECT_FALSE(P_isLiteralEscaped(ul.pointer()));
    EXPECT_FALSE(P_isLiteralHex(ul.pointer()));
    EXPECT_TRUE(P_hasLiteralNamespaceScope(ul.pointer()));
    EXPECT_FALSE(P_hasLiteralFileScope(ul.pointer()));

    // Here the has-suffix test is false although the long-long and floating bits are set, so each
    // test reads its own bit; asking for the suffix text then fails its assertion.
    U_BPtr<P_Literal> const none = coded(0x1 | 0x4 | 0x10, P_Literal::sgnNegative, 0);
    EXPECT_FALSE(P_hasLiteralSuffix(none.pointer()));
    EXPECT_TRUE(P_hasLiteralLongLongSuffix(none.pointer()));
    EXPECT_TRUE(P_hasLiteralFloatingSuffix(none.pointer()));
    EXPECT_DEATH(P_getLiteralSuffix(none.pointer()), "Only try to get a suffix if there was one");

    // sgnNone means no sign at all, and each of the other two values makes exactly one of positive
    // and negative true.
    struct SignCase {
        P_Literal::Sign sign;
        bool has, positive, negative;
    } const signs[] = {{P_Literal::sgnNone, false, false, false},
                       {P_Literal::sgnPositive, true, true, false},
                       {P_Literal::sgnNegative, true, false, true}};
    for (SignCase const& c : signs) {
        SCOPED_TRACE(int(c.sign));
        U_BPtr<P_Literal> const lit = coded(0x1, c.sign, 0);
        EXPECT_EQ(P_hasLiteralSign(lit.pointer()), c.has);
        EXPECT_EQ(P_isLiteralPositive(lit.pointer()), c.positive);
        EXPECT_EQ(P_isLiteralNegative(lit.pointer()), c.negative);
    }
    // The result is an int, not a bool; the test expects 2 for locHeader and 0 for locNotHeader.
    EXPECT_EQ(
        P_isLiteralInHeader(
            coded(1, P_Literal::sgnNone, 0, P_Literal::ctxOther, P_Literal::locHeader).pointer()),
        2);
    EXPECT_EQ(P_isLiteralInHeader(ul.pointer()), 0);
}

TEST(RecordAccessorsTest, LiteralContextsAreOneCodeEach)
{
    // The predicates are listed in the order of context codes 0 to 12, so tests[i] must be true
    // only for code i.
    bool (*const tests[])(P_Literal*) = {
        P_isLiteralContextMacro,
        P_isLiteralContextDefaultArg,
        P_isLiteralContextTemplateArg,
        P_isLiteralContextArrayDimension,
        P_isLiteralContextBitfield,
        P_isLiteralContextEnumerator,
        P_isLiteralContextScalarInitialiser,
        P_isLiteralContextArrayInitialiser,
        P_isLiteralContextStructInitialiser,
        P_isLiteralContextUnionInitialiser,
        P_isLiteralContextPreProcExpr,
        P_isLiteralContextCaseLabel,
        P_isLiteralContextOther,
    };
    // Each of the 13 codes is cast to a Context, and its literal is checked against every
    // predicate.
    for (int code = 0; code <= 12; ++code) {
        U_BPtr<P_Literal> const lit =
            coded(1, P_Literal::sgnNone, 0, static_cast<P_Literal::Context>(code));
        for (int test = 0; test <= 12; ++test) {
            EXPECT_EQ(tests[test](lit.pointer()), test == code) << code << " " << test;
        }
    }
}

TEST(RecordAccessorsTest, RelationFlagsAndAllocKinds)
{
    char const* const name = P_createUniqueStr("::rel");
    // 0x9 sets read and explicit public but not write; with flags 0 every relation predicate below
    // is false.
    P_Relation flagged(name, name, 1, someSymbol, someSymbol, 0x9);
    EXPECT_TRUE(P_isRelationRead(&flagged));
    EXPECT_TRUE(P_isRelationExplicitPublic(&flagged));
    EXPECT_FALSE(P_isRelationWrite(&flagged));
    P_Relation plain(name, name, 1, someSymbol, someSymbol, 0);
    for (auto test :
         {P_isRelationRead, P_isRelationWrite, P_isRelationVirtual, P_isRelationExplicitPublic,
          P_isRelationImplicitPublic, P_isRelationExplicitProtected, P_isRelationExplicitPrivate,
          P_isRelationImplicitPrivate}) {
        EXPECT_FALSE(test(&plain));
    }
    // The alloc's file name accessor returns the same path pointer as the proxy's absolute path.
    P_Alloc old(name, P_Alloc::allocOld, proxyOf("/records/alloc.c"), 3, 4, someSymbol);
    EXPECT_TRUE(P_isAllocKindOld(&old));
    EXPECT_FALSE(P_isAllocKindPlain(&old));
    EXPECT_STREQ(P_getAllocFilename(&old), old.m_file->getAbsPath());
    // A null alloc fails the assertion instead of being dereferenced.
    EXPECT_DEATH(P_getAllocLine(nullptr), "Dont dereference 0");
}

}  // namespace
