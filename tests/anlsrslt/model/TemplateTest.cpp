#include "ModelTestSupport.h"
#include "P_MetIdentifier.h"
#include "P_Template.h"
#include "P_TemplateFlags.h"
#include "TemplateTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes a name in the model's identifier form: "<" and ">" become the template argument
// markers, "(" and ")" the parameter-list markers.
std::string enc(std::string text)
{
    // Each character is rewritten in place through the reference, and every other character passes
    // through unchanged, so "::A<int>" keeps its length and only its two brackets change.
    for (char& c : text) {
        c = c == '<'   ? P_MetIdentifier::templateOpen
            : c == '>' ? P_MetIdentifier::templateClose
            : c == '(' ? P_MetIdentifier::paramOpen
            : c == ')' ? P_MetIdentifier::paramClose
                       : c;
    }
    return text;
}

// Short alias so the case table and the def calls can mark a define as dependent.
unsigned const dependent = P_Define::flgDependent;

U_BPtr<P_Define> def(std::string const& name, unsigned char kind, int line, unsigned flags = 0,
                     P_Define::Space space = P_Define::spcTag, std::string const& file = "/t/a.h")
{
    modeltest::DefineSpec spec;
    spec.name = enc(name);
    spec.kind = kind;
    spec.line = line;
    spec.flags = flags;
    spec.space = space;
    spec.file = file;
    return modeltest::makeDefine(spec);
}

// Interns the encoded text, so two calls with the same text return one pointer. EXPECT_EQ against
// m_qualName, m_name or a map key therefore compares pointers, not text.
char const* name(std::string const& text)
{
    return P_createUniqueStr(enc(text).c_str());
}

// ---- classification ----

TEST(TemplateFlagsTest, ClassifiesByLastComponentDependenceAndScope)
{
    // The rows trace the rule. With template arguments in the last component, a define is a
    // template if dependent and a specialisation if not. With arguments only in an earlier
    // component, it is a member of one. With no arguments at all, including the unclosed "::A<x",
    // only the dependent flag matters and makes it a template member. The extra low bits on "f"
    // leave the result unchanged.
    struct Case {
        char const* name;
        unsigned flags;
        unsigned expected;
    } const cases[] = {
        {"::A<T>", dependent, TemplateFlagTemplate},
        {"::A<int>", 0, TemplateFlagSpecialisation},
        {"::A<T>::f", dependent, TemplateFlagTemplateMember},
        {"::A<int>::f", 0, TemplateFlagSpecialisationMember},
        {"::N::f", 0, TemplateFlagNone},
        {"::A<int>::B::g", 0, TemplateFlagSpecialisationMember},
        {"::A<int>::B<T>", dependent, TemplateFlagTemplate},
        {"::N::f", dependent, TemplateFlagTemplateMember},
        {"", 0, TemplateFlagNone},
        {"", dependent, TemplateFlagTemplateMember},
        {"f", 0, TemplateFlagNone},
        {"f", dependent | 0x3, TemplateFlagTemplateMember},
        {"::A<x", 0, TemplateFlagNone},
        {"::A<x", dependent, TemplateFlagTemplateMember},
    };
    for (Case const& c : cases) {
        // Labels a row " dependent" whenever any flag is set; in this table that is every row
        // whose flags include dependent.
        SCOPED_TRACE(c.name + std::string(c.flags ? " dependent" : ""));
        std::string const n = enc(c.name);
        EXPECT_EQ(P_Define::getTemplateFlags(n.c_str(), "i", c.flags), c.expected);
        // Asking again with a second type text expects the same answer, which checks that the type
        // argument does not change the classification of any row.
        EXPECT_EQ(P_Define::getTemplateFlags(n.c_str(), "{c 1}", c.flags), c.expected);
    }
}

TEST(TemplateFlagsTest, PredicateClassifiesOnceAndCopiesAreClassifiedAnew)
{
    U_BPtr<P_Define> const member = def("::A<int>::f", 1, 1, 0, P_Define::spcFunction);
    // A freshly built define holds TemplateFlagUnset until a predicate call classifies it.
    EXPECT_EQ(member->m_templateKind, TemplateFlagUnset);
    EXPECT_TRUE(P_isTemplateOrSpecialisation(member.pointer()));
    // With false as the second argument, a specialisation member is not counted, though the
    // default call above counted it. The kind cached by the first call stays SpecialisationMember.
    EXPECT_FALSE(P_isTemplateOrSpecialisation(member.pointer(), false));
    EXPECT_EQ(member->m_templateKind, TemplateFlagSpecialisationMember);
    U_BPtr<P_Define> const copy = new P_Define(*member);
    copy->m_qualName = name("::A<int>");
    member->m_qualName = name("::A<int>");
    // The cache answers for the original; the copy reads its new name.
    EXPECT_FALSE(P_isTemplateOrSpecialisation(member.pointer(), false));
    EXPECT_TRUE(P_isTemplateOrSpecialisation(copy.pointer(), false));
    EXPECT_EQ(copy->m_templateKind, TemplateFlagSpecialisation);
    // A non-dependent name without template arguments is neither a template nor a specialisation
    // under the default second argument.
    EXPECT_FALSE(P_isTemplateOrSpecialisation(def("::N::f", 1, 1).pointer()));
}

// ---- templates ----

class TemplateTest : public ::testing::Test {
protected:
    U_BPtr<P_Define> const primary = def("::A<T>", P_Define::defDeclaration, 10, dependent);
    U_BPtr<P_Template> const tmpl = new P_Template(primary);
};

TEST_F(TemplateTest, InstantiationAtADeclarationLocationIsAlwaysNew)
{
    EXPECT_TRUE(tmpl->add(def("::A<T>", 8, 10), P_Template::TmplImplSpec));
    EXPECT_TRUE(tmpl->add(def("::A<int>", 8, 10), P_Template::TmplImplSpec));
    ASSERT_EQ(tmpl->m_implicitSpecs.size(), 2u);
    EXPECT_EQ(tmpl->m_lastImplicit->first, name("::A<int>"));
    // Elsewhere and without an explicit or partial specialisation to take it: refused.
    EXPECT_FALSE(tmpl->add(def("::A<char>", 8, 99), P_Template::TmplImplSpec));
    // A TemplateType cast from the raw value 7 is refused as well, and neither refused call adds
    // an entry.
    EXPECT_FALSE(tmpl->add(def("::A<char>", 8, 99), static_cast<P_Template::TemplateType>(7)));
    EXPECT_EQ(tmpl->m_implicitSpecs.size(), 2u);
}

TEST_F(TemplateTest, RepeatedInstantiationNameKeepsTheFirstMapEntryAndTakingBackDropsBoth)
{
    tmpl->add(def("::A<int>", 8, 10), P_Template::TmplImplSpec);
    P_Symbol* const first = tmpl->m_implicitSpecs[0].pointer();
    tmpl->add(def("::A<int>", 8, 10, 0, P_Define::spcTag, "/t/b.h"), P_Template::TmplImplSpec);
    // Three adds of ::A<int>, one of them from /t/b.h, leave two entries in m_implicitSpecs. The
    // map and m_lastImplicit still hold the first symbol, because a repeated name keeps its first
    // map entry.
    EXPECT_TRUE(tmpl->add(def("::A<int>", 8, 10), P_Template::TmplImplSpec));
    ASSERT_EQ(tmpl->m_implicitSpecs.size(), 2u);
    EXPECT_EQ(tmpl->m_implicitByName.at(name("::A<int>")).pointer(), first);
    EXPECT_EQ(tmpl->m_lastImplicit->second.pointer(), first);
    // A partial specialisation takes back the last instantiation.
    EXPECT_TRUE(tmpl->add(def("::A<T*>", 64, 20, dependent), P_Template::TmplPartSpec));
    // Only the last vector entry and its name's map entry are removed. The first symbol stays in
    // the list, while the map, which held just that one name, empties and m_lastImplicit is reset
    // to end().
    ASSERT_EQ(tmpl->m_implicitSpecs.size(), 1u);
    EXPECT_EQ(tmpl->m_implicitSpecs[0].pointer(), first);
    EXPECT_TRUE(tmpl->m_implicitByName.empty());
    EXPECT_EQ(tmpl->m_lastImplicit, tmpl->m_implicitByName.end());
}

TEST_F(TemplateTest, OwnDefinitionGoesToThePrimarySymbolAndAddsItsLocation)
{
    U_BPtr<P_Define> const definition = def("::A<T>", P_Define::defDefinition, 30, dependent);
    // A TmplDef with the template's own name lands on m_primary as its definition and adds
    // (/t/a.h, 30) to m_declLocations.
    EXPECT_TRUE(tmpl->add(definition, P_Template::TmplDef));
    EXPECT_EQ(tmpl->m_primary->getDefinition(), definition.pointer());
    EXPECT_EQ(tmpl->m_declLocations.count(P_Template::getFileLinePair(definition)), 1u);
    EXPECT_TRUE(tmpl->add(def("::A<T>", 4, 40, dependent), P_Template::TmplRedecl));
    EXPECT_EQ(tmpl->m_declLocations.size(), 3u);
}

TEST_F(TemplateTest, TurningTheLastInstantiationIntoAnExplicitSpecialisation)
{
    U_BPtr<P_Define> const inst = def("::A<int>", 8, 10);
    tmpl->add(inst, P_Template::TmplImplSpec);
    // Unknown name: refused, nothing changes.
    EXPECT_FALSE(tmpl->add(def("::A<long>", 32, 10), P_Template::TmplExplSpec));
    EXPECT_EQ(tmpl->m_implicitSpecs.size(), 1u);
    U_BPtr<P_Define> const spec = def("::A<int>", 32, 10, 0, P_Define::spcTag, "/t/s.c");
    // The explicit specialisation takes over the instantiation of the same name, emptying
    // m_implicitSpecs.
    EXPECT_TRUE(tmpl->add(spec, P_Template::TmplExplSpec));
    EXPECT_TRUE(tmpl->m_implicitSpecs.empty());
    ASSERT_EQ(tmpl->m_explicitSpecs.size(), 1u);
    // Same line (files are not compared): the instantiation joins the explicit symbol.
    EXPECT_EQ(tmpl->m_explicitSpecs[0]->getDefineList().size(), 2u);

    // A definition that the explicit specialisation takes is no location of the template's.
    U_BPtr<P_Define> const definition = def("::A<int>", 2, 50, 0, P_Define::spcTag, "/t/s.c");
    // add reports false because the definition went to the explicit symbol, yet that symbol now
    // names it as its definition.
    EXPECT_FALSE(tmpl->add(definition, P_Template::TmplDef));
    EXPECT_EQ(tmpl->m_explicitSpecs[0]->getDefinition(), definition.pointer());

    tmpl->add(def("::A<char>", 8, 10), P_Template::TmplImplSpec);
    EXPECT_TRUE(tmpl->add(def("::A<char>", 32, 77), P_Template::TmplExplSpec));
    ASSERT_EQ(tmpl->m_explicitSpecs.size(), 2u);
    EXPECT_EQ(tmpl->m_explicitSpecs[1]->getDefineList().size(), 1u);
}

TEST_F(TemplateTest, FunctionDefinesFollowTheLastInstantiation)
{
    tmpl->add(def("::f<int>(int)", 8, 10, 0, P_Define::spcFunction), P_Template::TmplImplSpec);
    // A function definition with the last instantiation's name joins that instantiation's symbol,
    // which then holds two defines.
    EXPECT_TRUE(
        tmpl->add(def("::f<int>(int)", 2, 90, 0, P_Define::spcFunction), P_Template::TmplDef));
    EXPECT_EQ(tmpl->m_implicitSpecs[0]->getDefineList().size(), 2u);
    // Filed in the tag space instead, the same name is refused.
    EXPECT_FALSE(tmpl->add(def("::f<int>(int)", 2, 91, 0, P_Define::spcTag), P_Template::TmplDef));
}

TEST_F(TemplateTest, PartialSpecialisations)
{
    EXPECT_FALSE(tmpl->add(def("::A<int>", 2, 70), P_Template::TmplDef));  // none to ask
    EXPECT_TRUE(tmpl->add(def("::A<T*>", 64, 20, dependent), P_Template::TmplPartSpec));
    EXPECT_TRUE(tmpl->add(def("::A<T&>", 64, 20, dependent, P_Define::spcTag, "/t/b.h"),
                          P_Template::TmplPartSpec));
    ASSERT_EQ(tmpl->m_partialSpecs.size(), 2u);
    // A second declaration of a known partial specialisation goes to its symbol, not to its
    // locations.
    U_BPtr<P_Define> const second = def("::A<T*>", 64, 25, dependent, P_Define::spcTag, "/t/c.h");
    EXPECT_FALSE(tmpl->add(second, P_Template::TmplPartSpec));
    EXPECT_EQ(tmpl->m_partialSpecs[0]->m_declLocations.size(), 1u);
    EXPECT_EQ(tmpl->m_partialSpecs[0]->m_primary->getDefineList().size(), 2u);

    // When both would take an instantiation, the later partial specialisation gets it.
    tmpl->m_partialSpecs[0]->m_declLocations.insert(
        *tmpl->m_partialSpecs[1]->m_declLocations.begin());
    EXPECT_TRUE(tmpl->add(def("::A<int&>", 8, 20, 0, P_Define::spcTag, "/t/b.h"),
                          P_Template::TmplImplSpec));
    EXPECT_EQ(tmpl->m_partialSpecs[1]->m_implicitSpecs.size(), 1u);
    EXPECT_TRUE(tmpl->m_partialSpecs[0]->m_implicitSpecs.empty());

    // Updating an existing partial specialisation takes back only an instantiation of its name.
    tmpl->add(def("::A<long>", 8, 10), P_Template::TmplImplSpec);
    // ::A<long> was the last instantiation and its name differs from ::A<T*>, so this update
    // leaves the count at one.
    tmpl->add(def("::A<T*>", 64, 26, dependent), P_Template::TmplPartSpec);
    EXPECT_EQ(tmpl->m_implicitSpecs.size(), 1u);
    tmpl->add(def("::A<T*>", 8, 10), P_Template::TmplImplSpec);
    // Now the last instantiation is ::A<T*>, so this update takes it back, and the two entries
    // drop to one again.
    tmpl->add(def("::A<T*>", 64, 27, dependent), P_Template::TmplPartSpec);
    EXPECT_EQ(tmpl->m_implicitSpecs.size(), 1u);
}

// ---- the table ----

class TemplateTableTest : public ::testing::Test {
protected:
    // Returns what addEntry hands back for the define, which the tests compare with an empty List
    // or with just the define itself.
    std::vector<U_BPtr<P_Define>> file(U_BPtr<P_Define> const& define)
    {
        return table.addEntry(define);
    }
    static std::vector<U_BPtr<P_Define>> just(U_BPtr<P_Define> const& define) { return {define}; }
    using List = std::vector<U_BPtr<P_Define>>;

    TemplateTable table;
};

TEST_F(TemplateTableTest, DefinesThatAreNotTemplateRelatedComeBackAlone)
{
    U_BPtr<P_Define> const plain = def("::N::f", 1, 1);
    // A non-dependent name without template arguments is returned as filed and creates no
    // template.
    EXPECT_EQ(file(plain), just(plain));
    EXPECT_TRUE(table.getTemplates().empty());
}

TEST_F(TemplateTableTest, DeclarationsOfOneNameMakeOneTemplate)
{
    EXPECT_EQ(file(def("::A<T>", 1, 10, dependent)), List());
    EXPECT_EQ(file(def("::A<T>", 1, 10, dependent, P_Define::spcTag, "/t/other.h")), List());
    ASSERT_EQ(table.getTemplates().size(), 1u);
    EXPECT_EQ(table.getTemplates()[0]->m_declLocations.size(), 2u);
    EXPECT_EQ(table.getTemplates()[0]->m_primary->getDefineList().size(), 2u);
    // An instantiation at the second location finds the template there.
    U_BPtr<P_Define> const inst = def("::A<int>", 8, 10, 0, P_Define::spcTag, "/t/other.h");
    // The instantiation is filed into the template and also returned alone.
    EXPECT_EQ(file(inst), just(inst));
    EXPECT_EQ(table.getTemplates()[0]->m_implicitSpecs.size(), 1u);
}

TEST_F(TemplateTableTest, DefinitionsAndRedeclarationsOfUnknownNames)
{
    // A dependent definition of kind 2 with an unknown name is neither returned nor turned into a
    // template.
    EXPECT_EQ(file(def("::B<T>", 2, 5, dependent)), List());
    EXPECT_TRUE(table.getTemplates().empty());
    U_BPtr<P_Define> const redecl = def("::C<int>", 4, 6);
    EXPECT_EQ(file(redecl), just(redecl));
    // Filing rewrites the define's kind to defDeclaration | defRedeclaration, and the new template
    // keeps the define in its primary's redeclaration list.
    EXPECT_EQ(redecl->m_kind, P_Define::defDeclaration | P_Define::defRedeclaration);
    ASSERT_EQ(table.getTemplates().size(), 1u);
    EXPECT_TRUE(table.getTemplates()[0]->m_primary->hasDefineRedeclList(redecl));
    // A dependent definition of a known template is filed but not handed back.
    U_BPtr<P_Define> const definition = def("::C<int>", 2, 60, dependent);
    EXPECT_EQ(file(definition), List());
    EXPECT_EQ(table.getTemplates()[0]->m_primary->getDefinition(), definition.pointer());
}

TEST_F(TemplateTableTest, InstantiationsAndSpecialisationsFindTheirTemplate)
{
    U_BPtr<P_Define> const lost = def("::D<int>", 8, 99);
    // With no template known yet, the instantiation comes back alone, and the explicit
    // specialisation of the same name comes back empty.
    EXPECT_EQ(file(lost), just(lost));
    U_BPtr<P_Define> const lostSpec = def("::D<int>", 32, 99);
    EXPECT_EQ(file(lostSpec), List());

    file(def("::D<T>", 1, 10, dependent));
    U_BPtr<P_Define> const inst = def("::D<int>", 8, 10);
    EXPECT_EQ(file(inst), just(inst));
    // The instantiation's name is now known: its explicit specialisation finds the template.
    U_BPtr<P_Define> const spec = def("::D<int>", 32, 40);
    EXPECT_EQ(file(spec), just(spec));
    // The explicit specialisation moved the instantiation out of m_implicitSpecs.
    ASSERT_EQ(table.getTemplates()[0]->m_explicitSpecs.size(), 1u);
    EXPECT_TRUE(table.getTemplates()[0]->m_implicitSpecs.empty());

    // A partial specialisation is never handed back; it finds its template by name, and its
    // location leads to that template.
    EXPECT_EQ(file(def("::D<T>", 64, 50, dependent)), List());
    U_BPtr<P_Define> const pinst = def("::D<int*>", 8, 50);
    EXPECT_EQ(file(pinst), just(pinst));
    ASSERT_EQ(table.getTemplates()[0]->m_partialSpecs.size(), 1u);
    EXPECT_EQ(table.getTemplates()[0]->m_partialSpecs[0]->m_implicitSpecs.size(), 1u);
}

TEST_F(TemplateTableTest, DependentExplicitSpecialisationBecomesADeclaration)
{
    U_BPtr<P_Define> const spec = def("::E<T>", 32, 3, dependent);
    // Filed as a dependent explicit specialisation, the define returns nothing and has its kind
    // rewritten to defDeclaration, creating a template under its own name.
    EXPECT_EQ(file(spec), List());
    EXPECT_EQ(spec->m_kind, P_Define::defDeclaration);
    ASSERT_EQ(table.getTemplates().size(), 1u);
    EXPECT_EQ(table.getTemplates()[0]->m_name, name("::E<T>"));
}

TEST_F(TemplateTableTest, MembersOfSpecialisationsMakeTheirScopeKnown)
{
    U_BPtr<P_Define> const member = def("::F<int>::f", 32, 7, 0, P_Define::spcFunction);
    // A non-dependent member of a specialisation is returned as filed.
    EXPECT_EQ(file(member), just(member));
    // The copy under F<int> found no template (no declaration, no instantiation): nothing.
    EXPECT_TRUE(table.getTemplates().empty());
    // A dependent member of an explicit specialisation files a copy named after its nearest
    // scope with template arguments, which declares that template.
    U_BPtr<P_Define> const dmember = def("::G<T*>::B::g", 32, 8, dependent);
    EXPECT_EQ(file(dmember), List());
    ASSERT_EQ(table.getTemplates().size(), 1u);
    // The template is named ::G<T*>, skipping B, while the filed define keeps its full name
    // ::G<T*>::B::g.
    EXPECT_EQ(table.getTemplates()[0]->m_name, name("::G<T*>"));
    EXPECT_EQ(dmember->m_qualName, name("::G<T*>::B::g"));
    // Other dependent members are dropped.
    EXPECT_EQ(file(def("::H<T>::h", 2, 9, dependent)), List());
    EXPECT_EQ(table.getTemplates().size(), 1u);
}

TEST_F(TemplateTableTest, DependentSpecialisationMemberWithoutTemplatedScopeEnds)
{
    // No enclosing scope carries template arguments: the copy would be a member again.
    for (unsigned char kind : {32, 64}) {
        for (char const* text : {"::N::f", "f", ""}) {
            SCOPED_TRACE(text);
            // Each dependent define of kind 32 or 64 whose name has no templated scope returns
            // nothing; the same names without the dependent flag are not template-related at all.
            EXPECT_EQ(file(def(text, kind, 11, dependent)), List());
            U_BPtr<P_Define> const plain = def(text, kind, 11, 0);
            EXPECT_EQ(P_isTemplateOrSpecialisation(plain.pointer()), false);
        }
    }
    EXPECT_TRUE(table.getTemplates().empty());
}

TEST(TemplateTablePassThroughTest, PrimaryAndFirstPartialGiveBackTheirArgument)
{
    U_BPtr<P_Define> const d = def("::A<T>", 1, 1, dependent);
    // Both look-ups return their argument unchanged, null included, and getTemplateTable returns
    // the same table on every call.
    EXPECT_EQ(P_getPrimaryTemplate(d.pointer()), d.pointer());
    EXPECT_EQ(P_getFirstPartial(d.pointer()), d.pointer());
    EXPECT_EQ(P_getPrimaryTemplate(nullptr), nullptr);
    EXPECT_EQ(P_getFirstPartial(nullptr), nullptr);
    EXPECT_EQ(&getTemplateTable(), &getTemplateTable());
}

}  // namespace
