/*
 * Tests the P_Define accessor functions. The kind predicates read bits of the kind byte, the enum
 * test looks at both the name space and the type text, and the field accessors return scope, line,
 * file, linkage and flags. Defines come from makeDefine and a DefineSpec, whose unset fields take
 * the helper's defaults. A null define aborts on the accessor's assertion.
 */
#include "ModelTestSupport.h"
#include "P_DefineAccessors.h"

#include <gtest/gtest.h>

namespace {

using modeltest::DefineSpec;
using modeltest::makeDefine;

TEST(DefineAccessorsTest, KindPredicatesReadTheCurrentBits)
{
    // The kind bits, as these cases show them: 1 is declaration, 2 definition, 4 redeclaration and
    // 8 specialisation. 17 adds implicit to a declaration, and 32 and 64 are explicit and partial
    // specialisations, which also count as specialisations.
    struct Case {
        unsigned char kind;
        bool declaration, definition, redeclaration, implicit, specialisation, explicitSpec,
            partialSpec;
    } const cases[] = {
        {1, true, false, false, false, false, false, false},
        {2, false, true, false, false, false, false, false},
        {3, true, true, false, false, false, false, false},
        {4, false, false, true, false, false, false, false},
        {8, false, false, false, false, true, false, false},
        {17, true, false, false, true, false, false, false},
        {32, false, false, false, false, true, true, false},
        {64, false, false, false, false, true, false, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        U_BPtr<P_Define> const d = makeDefine(DefineSpec{.name = "::k", .kind = c.kind});
        P_Define* const p = d.pointer();
        EXPECT_EQ(P_isDefineDeclaration(p), c.declaration);
        EXPECT_EQ(P_isDefineDefinition(p), c.definition);
        EXPECT_EQ(P_isDefineRedeclaration(p), c.redeclaration);
        EXPECT_EQ(P_isDefineImplicit(p), c.implicit);
        EXPECT_EQ(P_isDefineSpecialisation(p), c.specialisation);
        EXPECT_EQ(P_isDefineExplicitSpecialisation(p), c.explicitSpec);
        EXPECT_EQ(P_isDefinePartialSpecialisation(p), c.partialSpec);
    }
}

TEST(DefineAccessorsTest, EnumNeedsATagOfTheTagForm)
{
    // Of these cases, only a tag whose type starts with "{e" and has at least four characters
    // counts as an enum. "{ea" is too short, "{s" and "xe" are other forms, and a typedef is no
    // enum even with an enum type.
    struct Case {
        P_Define::Space space;
        char const* type;
        bool isEnum;
    } const cases[] = {
        {P_Define::spcTag, "{e::E}", true},      {P_Define::spcTag, "{eab", true},
        {P_Define::spcTag, "{s::S}", false},     {P_Define::spcTag, "{ea", false},
        {P_Define::spcTag, "xe::E", false},      {P_Define::spcTag, "", false},
        {P_Define::spcTypedef, "{e::E}", false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        U_BPtr<P_Define> const d =
            makeDefine(DefineSpec{.name = "::E", .space = c.space, .type = c.type});
        EXPECT_EQ(P_isDefineEnum(d.pointer()), c.isEnum);
        EXPECT_EQ(P_isDefineTag(d.pointer()), c.space == P_Define::spcTag);
    }
}

TEST(DefineAccessorsTest, FieldsScopeAndLocation)
{
    U_BPtr<P_Define> const d = makeDefine(DefineSpec{.name = "::N::K::f\x1A\x1B",
                                                     .file = "/model-test/acc.c",
                                                     .line = 12,
                                                     .space = P_Define::spcMacro,
                                                     .linkage = P_Define::lnkExternal,
                                                     .flags = 0x10000});
    P_Define* const p = d.pointer();
    // Unique strings are shared, so EXPECT_EQ compares pointers, and equal text gives the same
    // pointer.
    EXPECT_EQ(P_getDefineQualName(p), P_createUniqueStr("::N::K::f\x1A\x1B"));
    EXPECT_EQ(P_getDefineLine(p), 12);
    EXPECT_EQ(P_getDefineFilename(p), p->m_file->getAbsPath());
    // The scope is the qualified name without its last part, ::N::K here. It comes back as a
    // unique string, so repeated calls give the same pointer.
    EXPECT_EQ(P_getDefineScope(p), P_createUniqueStr("::N::K"));
    EXPECT_EQ(P_getDefineScope(p), P_getDefineScope(p));
    EXPECT_TRUE(P_isDefineMacro(p));
    EXPECT_FALSE(P_isDefineFunction(p));
    EXPECT_TRUE(P_hasDefineExternalLinkage(p));
    EXPECT_FALSE(P_hasDefineInternalLinkage(p));
    // Flag 0x10000 marks the define as dependent.
    EXPECT_TRUE(P_isDefineDependent(p));

    U_BPtr<P_Define> const global = makeDefine(DefineSpec{.name = "::g", .line = 12});
    // A name directly under :: has the empty scope.
    EXPECT_EQ(P_getDefineScope(global.pointer()), P_createUniqueStr(""));
    U_BPtr<P_Define> const sameFile =
        makeDefine(DefineSpec{.name = "::x", .file = "/model-test/acc.c", .line = 12});
    U_BPtr<P_Define> const otherLine =
        makeDefine(DefineSpec{.name = "::N::K::f\x1A\x1B", .file = "/model-test/acc.c"});
    // Same location means the same file and line, whatever the name, as sameFile shows. otherLine
    // differs because it keeps the default line, and global because it keeps the default file.
    EXPECT_TRUE(P_hasDefineSameLocation(p, sameFile.pointer()));
    EXPECT_FALSE(P_hasDefineSameLocation(p, otherLine.pointer()));
    EXPECT_FALSE(P_hasDefineSameLocation(p, global.pointer()));
}

TEST(DefineAccessorsDeathTest, NullDefineEndsTheRun)
{
    // The threadsafe style runs the death test in a freshly started copy of the test binary, where
    // the abort is expected.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(P_isDefineDeclaration(nullptr), testing::KilledBySignal(SIGABRT),
                "DefineRecord.*0 != def && \"Dont dereference 0.\"");
}

}  // namespace
