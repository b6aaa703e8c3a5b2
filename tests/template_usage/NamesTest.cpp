/*
 * Checks name handling case by case: Util's rendering, trimming, stripping and splitting of
 * qualified names, and Template_Usage_Generate's replacement of placeholders by '%', its wildcard
 * matching and its labels for member kinds. The last test builds a TemplateNameIndex from a
 * DefineMap. For each query it must find exactly what a linear walk of the map with the same
 * matching finds, in the same order.
 */
#include "anlsrslt/model/ModelTestSupport.h"
#include "template_usage/TemplateNameIndex.h"
#include "template_usage/Template_Usage_Generate.h"
#include "template_usage/Util.h"

#include <gtest/gtest.h>

using tessamor::Template_Usage_Generate;
using tessamor::Util;

namespace {

// An input and its one expected result, shared by the tests whose functions map a string to a
// string.
struct TextCase {
    char const* input;
    char const* expected;
};

TEST(RenderedNamesTest, RendersQualifiedNamesAndTheirObjectNames)
{
    struct Case {
        char const* input;
        char const* rendered;
        char const* object;
    };
    // Template argument lists and parameter lists are dropped, and '@constructor' and
    // '@destructor' render as their class. '@UN' becomes "unnamed namespace" only when a term
    // follows it. An operator ending in '@' gains "operator" only after '::', so "ns::Box<T>::+=@"
    // gives "ns::Box::operator+=" while "+@" gives "+".
    Case const cases[] = {
        {"ns::Box<T>::@constructor(int)", "ns::Box", "Box"},
        {"ns::Box::@destructor()", "ns::Box", "Box"},
        {"ns::Box<int, D<char> >", "ns::Box", "Box"},
        {"ns::Box<T>::f<U>(int)", "ns::Box::f", "f"},
        {"ns::Box<T>::+=@", "ns::Box::operator+=", "operator+="},
        {"ns::@UN::Box<T>::g(A<int>)", "ns::unnamed namespace::Box::g", "g"},
        {"a<b>::c<d>::e", "a::c::e", "e"},
        {"ns::Box<T>::x=", "ns::Box::x", "x"},
        {"", "", ""},
        {"+@", "+", "+"},
        {"x>", "x>", "x>"},
        {"ns::@UN", "ns::@UN", "@UN"},
        {"ns::@UN::@UN::h", "ns::unnamed namespace::unnamed namespace::h", "h"},
        {"::g", "::g", "g"},
        {"<T>", "", ""},
        {"ns::f@=", "ns::f@=", "f@="},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Util::rendered_name_of(c.input), c.rendered);
        EXPECT_EQ(Util::object_name_of(c.input), c.object);
    }
}

TEST(RenderedNamesTest, FiltersParenthesisedPartsAndTemplateArgumentLists)
{
    TextCase const trims[] = {{"f(int (*)(char))", "f"}, {"a(b", "a"}, {"a)b(c)d", "abcd"}};
    for (TextCase const& c : trims)
        EXPECT_EQ(Util::trim_function_arg_list(c.input), c.expected) << c.input;
    // strip empties each outermost argument list but keeps its brackets, so "a<b<c>d>e" gives
    // "a<>e". After a stray '>' the rest is left as it is. Stripping twice must give the same
    // text.
    TextCase const strips[] = {{"ns::A<int, B<char> >::f", "ns::A<>::f"},
                               {"a<b<c>d>e", "a<>e"},
                               {"A<x>>B<y>", "A<>>B<y>"}};
    for (TextCase const& c : strips) {
        EXPECT_EQ(Util::strip(c.input), c.expected) << c.input;
        EXPECT_EQ(Util::strip(Util::strip(c.input)), c.expected) << c.input;
    }
}

TEST(NameMatchingTest, CutsTheLastTermOutsideAllBrackets)
{
    struct Case {
        char const* name;
        char const* last;
        char const* scope;
    };
    // The split is at the last '::' outside <>, (), [] and {}. The last term keeps the '::' and
    // scope gets what comes before it, so "A::B<K::L>" gives "::B<K::L>" and "A". Without such a
    // '::', the whole name is the last term and scope is empty.
    Case const cases[] = {
        {"", "", ""},
        {"f", "f", ""},
        {"ns::A<int>::f", "::f", "ns::A<int>"},
        {"A::B<K::L>", "::B<K::L>", "A"},
        {"A<B::K>", "A<B::K>", ""},
        {"f(x::y)", "f(x::y)", ""},
        {"::g", "::g", ""},
        {"A::", "::", "A"},
        {"A<B::K>::D", "::D", "A<B::K>"},
        {"f(std::x)", "f(std::x)", ""},
        {"s[a::b]::c", "::c", "s[a::b]"},
        {"s{a::b}", "s{a::b}", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start as "old", so each case shows that get_last_term overwrites them, with
        // empty text included.
        U_String last = "old";
        U_String scope = "old";
        Util::get_last_term(c.name, last, scope);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(scope, c.scope);
    }
}

TEST(NameMatchingTest, NormalisesPlaceholdersTermByTerm)
{
    // Inside angle brackets, a term beginning '@Class' or '@Func', with or without a parameter
    // name after it, becomes '%', and "@ClassA@ClassB" collapses into one '%'. Outside brackets,
    // or after an unclosed '<', it stays.
    TextCase const terms[] = {
        {"A<@ClassT,int>", "A<%,int>"},
        {"::f<@FuncU>", "::f<%>"},
        {"<@Class>", "<%>"},
        {"A<@Funcx(@Classy)>", "A<%(%)>"},
        {"<@Func", "<@Func"},
        {"::@UN", "::@UN"},
        {"<@Functor>", "<%>"},
        {"@Class", "@Class"},
        {"<@Funcs>", "<%>"},
        {"<@ClassA@ClassB>", "<%>"},
    };
    for (TextCase const& c : terms)
        EXPECT_EQ(Template_Usage_Generate::normalise_term(c.input), c.expected) << c.input;
    // norm does this for every term of a qualified name, nested lists included.
    TextCase const names[] = {
        {"", ""},
        {"ns::A<int>::f", "ns::A<int>::f"},
        {"ns::A<@ClassT>::f", "ns::A<%>::f"},
        {"A<@ClassT>::@Class", "A<%>::@Class"},
        {"A<B::C<@ClassT>>::g<@FuncU>", "A<B::C<%>>::g<%>"},
    };
    for (TextCase const& c : names)
        EXPECT_EQ(Template_Usage_Generate::norm(c.input), c.expected) << c.input;
}

TEST(NameMatchingTest, MatchesOneSimpleArgumentPerWildcard)
{
    struct Case {
        char const* a;
        char const* b;
        bool match;
    };
    // '%' stands for one argument with no '<', ',' or '::' in it, on either side. It also matches
    // an empty list, but two empty names do not match.
    Case const cases[] = {
        {"A<%>", "A<int>", true},
        {"A<int>", "A<%>", true},
        {"A<%,%>", "A<int,char>", true},
        {"A<%>", "A<>", true},
        {"%", "xyz", true},
        {"A<%>", "A<B<int>>", false},
        {"A<%>", "A<int,char>", false},
        {"A<%>", "A<ns::T>", false},
        {"A<int>", "A<int>", true},
        {"A<int>", "A<long>", false},
        {"", "", false},
        {"%", "<x>", false},
        {"A<%>", "A<%>", true},
        {"A", "", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Template_Usage_Generate::match_template_parameters(c.a, c.b), c.match)
            << c.a << " / " << c.b;
}

TEST(MemberKindsTest, NamesEachKindSingularAndPlural)
{
    using T = Template_Usage_Generate;
    EXPECT_EQ(T::template_name_singular(T::Explicit_Specialization),
              "Explicit Class Template Specialization");
    EXPECT_EQ(T::template_name_singular(T::Partial_Specialization),
              "Partial Class Template Specialization");
    EXPECT_EQ(T::template_name_plural(T::Primary_Instantiation), "Primary Class Instantiations");
    EXPECT_EQ(T::template_name_computed(T::Partial_Specialization, 1),
              "Partial Class Template Specialization");
    // Only a count of 1 gives the singular; 0, 2 and -1 all give the plural.
    for (int count : {0, 2, -1})
        EXPECT_EQ(T::template_name_computed(T::Explicit_Specialization, count),
                  "Explicit Class Template Specializations");
}

}  // namespace

namespace {

TEST(NameIndexTest, FindsWhatAWalkOfTheWholeContainerFinds)
{
    // Names that share the part outside brackets, differ in it, or hold a wildcard there.
    char const* const names[] = {
        "A<@ClassT>",     "ns::B<@ClassT>",   "@ClassT::C",  "A<int>",
        "B<@ClassT,int>", "A<@ClassT>::f",    "A",           "operator<",
        "ns::B<int>",     "ns::@ClassU<int>", "A<@ClassT*>", "A<int,@ClassU>",
        "B<int,long>",    "f(x::y)",          "A<B<int>>",
    };
    std::vector<U_BPtr<P_Define>> defines;
    Template_Usage_Generate::DefineMap map;
    // Each define stands on line i+1 of one file and is both key and value in the map. The vector
    // keeps the U_BPtr objects for the whole test, while the map holds their raw pointers.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        defines.push_back(modeltest::makeDefine(modeltest::DefineSpec{
            .name = names[i], .file = "/idx/a.h", .line = static_cast<int>(i) + 1}));
        map.emplace(defines.back().pointer(), defines.back().pointer());
    }
    tessamor::TemplateNameIndex const index = tessamor::TemplateNameIndex::byKey(map);
    char const* const queries[] = {"A<int>",     "A<long>", "ns::B<int>", "x::C",      "B<int,int>",
                                   "A",          "A<>",     "%",          "A<%>",      "ns::%<int>",
                                   "A<int,int>", "",        "A<%>::f",    "operator<", "A<B<int>>"};
    for (char const* query : queries) {
        SCOPED_TRACE(query);
        std::vector<P_Define*> walked;
        // The reference answer: each key is normalised and matched against the query, in the map's
        // own order.
        for (auto const& [key, value] : map)
            if (Template_Usage_Generate::match_template_parameters(
                    Template_Usage_Generate::normalised_name(key), query))
                walked.push_back(value);
        EXPECT_EQ(index.all(query), walked);
        EXPECT_EQ(index.first(query), walked.empty() ? nullptr : walked.front());
    }
}

}  // namespace
