/*
 * Tests P_Define itself: Scope::interpret, which turns a letter into a scope field; the
 * constructor and the copy constructor; mergeRecord; the CompareDefineHanLess order that
 * P_DefineSet uses; and the notifyClient functor. Files and type texts rank in the order they were
 * first created, which is why the order test creates them up front. Each define comes from
 * makeDefine, which holds it in a U_BPtr.
 */
#include "ModelTestSupport.h"
#include "P_Define.h"

#include <gtest/gtest.h>

namespace {

using modeltest::DefineSpec;
using modeltest::makeDefine;

TEST(DefineTest, ScopeLettersDecodeAndUnknownBytesAreFileScope)
{
    // Only the eight upper-case letters listed and '-' have fields of their own. Every other byte
    // tried here falls back to scpFile, including lower case, NUL and bytes above 0x7F.
    struct Case {
        char letter;
        Scope::Field field;
    } const cases[] = {
        {'N', Scope::scpNone},
        {'F', Scope::scpFile},
        {'B', Scope::scpBlock},
        {'P', Scope::scpPrototype},
        {'C', Scope::scpClass},
        {'T', Scope::scpTemplate},
        {'R', Scope::scpTemplateParameter},
        {'S', Scope::scpNamespace},
        {'-', Scope::scpUnknown},
        {'X', Scope::scpFile},
        {' ', Scope::scpFile},
        {'n', Scope::scpFile},
        {'\0', Scope::scpFile},
        {'\x8C', Scope::scpFile},
        {'\xFF', Scope::scpFile},
    };
    for (auto const& c : cases) {
        // The letter is printed through unsigned char, so high bytes show as 140 and 255 rather
        // than as negative numbers.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.letter)));
        EXPECT_EQ(Scope::interpret(c.letter), c.field);
    }
}

TEST(DefineTest, ConstructorKeepsEveryFieldAndStartsUnclassified)
{
    U_BPtr<P_Define> const d = makeDefine(DefineSpec{.name = "::f\x1A\x1B",
                                                     .line = 7,
                                                     .kind = P_Define::defDefinition,
                                                     .linkage = P_Define::lnkExternal,
                                                     .type = "v",
                                                     .flags = 0x24});
    EXPECT_EQ(d->m_qualName, P_createUniqueStr("::f\x1A\x1B"));
    EXPECT_EQ(d->m_type, P_createUniqueStr("v"));
    EXPECT_EQ(d->m_line, 7);
    EXPECT_EQ(d->m_kind, P_Define::defDefinition);
    EXPECT_EQ(d->m_linkage, P_Define::lnkExternal);
    EXPECT_EQ(d->m_flags, 0x24u);
    // The template kind does not come from the spec; a new define starts with it unset.
    EXPECT_EQ(d->m_templateKind, P_Define::templateKindUnset);
    // Only the one U_BPtr from makeDefine holds d, so the count is 1.
    EXPECT_EQ(d->getRefCount(), 1);
    EXPECT_EQ(d->getMarker(), 4711);
}

TEST(DefineTest, CopyIsUnclassifiedAndUncounted)
{
    U_BPtr<P_Define> const d = makeDefine(DefineSpec{.name = "::T", .flags = 0x10000});
    d->m_templateKind = 4;
    // The copy resets the template kind to unset and starts a count of its own, while the name,
    // file and flags carry over.
    U_BPtr<P_Define> const twin = new P_Define(*d);
    EXPECT_EQ(twin->m_templateKind, P_Define::templateKindUnset);
    EXPECT_EQ(twin->getRefCount(), 1);
    EXPECT_EQ(twin->m_qualName, d->m_qualName);
    EXPECT_EQ(twin->m_file, d->m_file);
    EXPECT_EQ(twin->m_flags, d->m_flags);
    // Neither define is less than the other, so the order treats the copy as equal to its
    // original.
    EXPECT_FALSE(CompareDefineHanLess()(d, twin));
    EXPECT_FALSE(CompareDefineHanLess()(twin, d));
}

TEST(DefineTest, MergeOrsFlagsAndIgnoresNull)
{
    U_BPtr<P_Define> const d = makeDefine(DefineSpec{.name = "::m", .flags = 0x5});
    U_BPtr<P_Define> const other = makeDefine(DefineSpec{.name = "::m", .line = 9, .flags = 0x2});
    // A null record leaves the flags as they were.
    d->mergeRecord(nullptr);
    EXPECT_EQ(d->m_flags, 0x5u);
    // The flags are or'ed together, 0x5|0x2 = 0x7, while the line stays this define's own 1 and
    // does not become other's 9.
    d->mergeRecord(other.pointer());
    EXPECT_EQ(d->m_flags, 0x7u);
    EXPECT_EQ(d->m_line, 1);
    // Merging a define that has no flags adds nothing.
    d->mergeRecord(makeDefine(DefineSpec{.name = "::m", .flags = 0}).pointer());
    EXPECT_EQ(d->m_flags, 0x7u);
}

TEST(DefineTest, OrderGoesByFileLineTypeCodesAndFlagsButNotName)
{
    // Files and types rank by first sight: b.c and "j" are seen before a.c and "i" here.
    modeltest::fileProxy("/model-test/order-b.c");
    modeltest::fileProxy("/model-test/order-a.c");
    P_createUniqueStr("order-type-j");
    P_createUniqueStr("order-type-i");
    // Each variant below changes one field of this reference define.
    DefineSpec const base{
        .name = "::x", .file = "/model-test/order-a.c", .line = 5, .type = "order-type-i"};
    auto with = [&](auto change) {
        DefineSpec spec = base;
        change(spec);
        return makeDefine(spec);
    };
    U_BPtr<P_Define> const reference = makeDefine(base);
    // A higher line, kind, space, scope, linkage or flags value puts a define after the reference.
    U_BPtr<P_Define> const later[] = {
        with([](DefineSpec& s) { s.line = 6; }),
        with([](DefineSpec& s) { s.kind = P_Define::defDefinition; }),
        with([](DefineSpec& s) { s.space = P_Define::spcVariable; }),
        with([](DefineSpec& s) { s.scope = Scope::scpClass; }),
        with([](DefineSpec& s) { s.linkage = P_Define::lnkExternal; }),
        with([](DefineSpec& s) { s.flags = 1; }),
    };
    // An earlier file or type, by first sight, or a lower line puts a define before the reference.
    U_BPtr<P_Define> const earlier[] = {
        with([](DefineSpec& s) { s.file = "/model-test/order-b.c"; }),
        with([](DefineSpec& s) { s.line = -3; }),
        with([](DefineSpec& s) { s.type = "order-type-j"; }),
    };
    CompareDefineHanLess const less;
    for (auto const& d : later) {
        EXPECT_TRUE(less(reference, d));
        EXPECT_FALSE(less(d, reference));
    }
    for (auto const& d : earlier) {
        EXPECT_TRUE(less(d, reference));
        EXPECT_FALSE(less(reference, d));
    }
    // The file decides before the line, the line before the type.
    EXPECT_TRUE(less(with([](DefineSpec& s) {
                         s.file = "/model-test/order-b.c";
                         s.line = 99;
                     }),
                     reference));
    // The name takes no part in the order, so renamed and reference are equal, and the set keeps
    // only the one inserted first, reference.
    U_BPtr<P_Define> const renamed = with([](DefineSpec& s) { s.name = "::y"; });
    EXPECT_FALSE(less(reference, renamed));
    EXPECT_FALSE(less(renamed, reference));
    P_DefineSet set{reference, renamed};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(*set.begin(), reference);
}

TEST(DefineTest, ClientFunctorCallsWithTheHeldDefine)
{
    // seen is static, so a lambda without captures can record the pointer.
    static P_Define* seen = nullptr;
    U_BPtr<P_Define> const d = makeDefine(DefineSpec{.name = "::c"});
    // notifyClient holds the define and, when called, passes it to the given function.
    P_DefineClient::notifyClient const notify(d.pointer());
    notify([](P_Define* define) { seen = define; });
    EXPECT_EQ(seen, d.pointer());
    // A default-built P_DefineIter starts at id 1.
    EXPECT_EQ(P_DefineIter().m_id, 1);
}

}  // namespace
