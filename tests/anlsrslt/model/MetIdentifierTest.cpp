#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Writes the marker bytes readably, so that a failing row shows where a marker went.
std::string shown(std::string const& text)
{
    std::string result;
    for (char c : text) {
        unsigned char const u = static_cast<unsigned char>(c);
        bool const marker = u == 0x8A || u == 0x8B || u == 0x8C || u == 0x8D || u == 0x90;
        result += marker ? "<" + std::to_string(u) + ">" : std::string(1, c);
    }
    return result;
}

TEST(MetIdentifierTest, DecodesTheOuterStructureOnly)
{
    struct Case {
        char const* word;
        char const* decoded;
        char const* display;  // null: the word itself
    } const cases[] = {
        {"A::f(int,char)",
         "A::f\x8Aint\x90"
         "char\x8B",
         nullptr},
        {"ns::X<int,char>::g(A<B,D>)",
         "ns::X\x8Cint,char\x8D::g\x8A"
         "A<B\x90"
         "D>\x8B",
         nullptr},
        {"f(int(*)(char,long))", "f\x8Aint(*)(char,long)\x8B", nullptr},
        {"T<A<B>>::m",
         "T\x8C"
         "A<B>\x8D::m",
         nullptr},
        {"f(x)(y)", "f\x8Ax\x8B\x8Ay\x8B", nullptr},
        {"X::@constructor(X&)", "X::@constructor\x8AX&\x8B", nullptr},
        {"A::@UN3::f()", "A::@UN3::f\x8A\x8B", nullptr},
        {"X::@a<b@(int)", "X::@a<b\x8Aint\x8B", "X::@a<b(int)"},
        {"A::@@x(y)", "A::@x\x8Ay\x8B", "A::@x(y)"},
        {"X::@ab{s}@c(d)",
         "X::@ab{c}c\x8A"
         "d\x8B",
         "X::@ab{c}c(d)"},
        {"{struct s}::x", "{ctruct c}::x", "{ctruct c}::x"},
        {"a{s<t>}b", "a{c<t>}b", "a{c<t>}b"},
        {"A::operator[]()", "A::operator[]\x8A\x8B", nullptr},
        {"A::~A()", "A::~A()", nullptr},
        {"A:::b(c)", "A:::b(c)", nullptr},
        {"A::{s}x(y)", "A::{s}x(y)", nullptr},
        {"{s}::x(y)", "{c}::x\x8Ay\x8B", "{c}::x(y)"},
        {"a<b",
         "a\x8C"
         "b",
         nullptr},
        {"a(b,c",
         "a\x8A"
         "b\x90"
         "c",
         nullptr},
        {"a)b>c", "a)b>c", nullptr},
        {"@@x", "@@x", nullptr},
        {"", "", nullptr},
        // Special names are compared by their first two letters, case-sensitively.
        {"N::@colour(x)", "N::@colour\x8Ax\x8B", nullptr},
        {"N::@un1::f(x)", "N::@un1::f\x8Ax\x8B", nullptr},
        {"N::@Un1(x)@(y)", "N::@Un1(x)\x8Ay\x8B", "N::@Un1(x)(y)"},
        {"{s::s}", "{c::s}", "{c::s}"},
        // A section that is never closed leaves the rest unmarked; an "@" at the end has no code.
        {"a::@x(y", "a::@x(y", nullptr},
        {"a::@", "a::@", nullptr},
        {"a::@c", "a::@c", nullptr},
        // Marker bytes already in the word stay and display as their characters.
        {"a\x8C"
         "b",
         "a\x8C"
         "b",
         "a<b"},
        // A "::" inside a parameter list starts a component there; its end is read in the list.
        {"f(a::b,c)",
         "f\x8A"
         "a::b\x90"
         "c\x8B",
         nullptr},
        {"f(std::vector<int,char>,c)",
         "f\x8Astd::vector<int\x90"
         "char>\x90"
         "c\x8B",
         nullptr},
        {"a::b[]::c", "a::b[]::c", nullptr},
        {"a::[](x)", "a::[]\x8Ax\x8B", nullptr},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.word);
        P_MetIdentifier identifier;
        identifier.setString(c.word);
        EXPECT_EQ(shown(identifier.str()), shown(c.decoded));
        EXPECT_EQ(P_MetIdentifier::getOutputString(identifier.str()),
                  c.display ? c.display : c.word);
    }
}

TEST(MetIdentifierTest, DeepNestingAndManySectionsDecodeInOnePass)
{
    std::string word = "f(";
    for (int i = 0; i < 100000; ++i) {
        word += "A<";
    }
    word += ")";
    P_MetIdentifier identifier;
    identifier.setString(word);
    EXPECT_EQ(identifier.str().substr(0, 2), "f\x8A");
    EXPECT_EQ(identifier.str().back(), '\x8B');

    std::string sections = "n";
    for (int i = 0; i < 100000; ++i) {
        sections += "::@x@";
    }
    identifier.setString(sections);
    std::string expected = "n";
    for (int i = 0; i < 100000; ++i) {
        expected += "::@x";
    }
    EXPECT_EQ(identifier.str(), expected);
}

TEST(MetIdentifierTest, DecodingItsOwnTextKeepsIt)
{
    P_MetIdentifier identifier;
    identifier.setString("ns::X<int>::f(a,b)");
    U_String const decoded = identifier.str();
    identifier.setString(identifier.str());
    EXPECT_EQ(identifier.str(), decoded);
    identifier.setString("short");
    EXPECT_EQ(identifier.str(), "short");
}

TEST(MetIdentifierTest, StreamReadsOneWordAndEmptiesAtTheEnd)
{
    std::istringstream in("  A::f(int) next");
    P_MetIdentifier identifier;
    in >> identifier;
    EXPECT_EQ(identifier.str(), "A::f\x8Aint\x8B");
    in >> identifier;
    EXPECT_EQ(identifier.str(), "next");
    in >> identifier;
    EXPECT_EQ(identifier.str(), "");
    EXPECT_TRUE(in.fail());
}

TEST(MetIdentifierTest, DisplayFormsAreStoredOnceAndCached)
{
    std::string const first = "ns::f\x8Aint\x8B";
    std::string const second = first;
    char const* shownOnce = P_MetIdentifier::getOutputStrHan(first.c_str());
    EXPECT_STREQ(shownOnce, "ns::f(int)");
    EXPECT_EQ(P_MetIdentifier::getOutputStrHan(second.c_str()), shownOnce);
    EXPECT_EQ(P_MetIdentifier::getOutputStrHan("ns::f(int)"), shownOnce);
    EXPECT_EQ(shownOnce, P_createUniqueStr("ns::f(int)"));
    EXPECT_STREQ(P_MetIdentifier::getOutputStrHan(""), "");
}

}  // namespace
