#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>

namespace {

// Writes the marker bytes readably, so that a failing row shows where a marker went.
std::string shown(std::string const& text)
{
    std::string result;
    for (char c : text) {
        unsigned char const u = static_cast<unsigned char>(c);
        bool const marker = u >= 0x1A && u <= 0x1F;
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
         "A::f\x1Aint\x1E"
         "char\x1B",
         nullptr},
        {"ns::X<int,char>::g(A<B,D>)",
         "ns::X\x1Cint,char\x1D::g\x1A"
         "A<B\x1E"
         "D>\x1B",
         nullptr},
        {"f(int(*)(char,long))", "f\x1Aint(*)(char,long)\x1B", nullptr},
        {"T<A<B>>::m",
         "T\x1C"
         "A<B>\x1D::m",
         nullptr},
        {"f(x)(y)", "f\x1Ax\x1B\x1Ay\x1B", nullptr},
        {"X::@constructor(X&)", "X::@constructor\x1AX&\x1B", nullptr},
        {"A::@UN3::f()", "A::@UN3::f\x1A\x1B", nullptr},
        {"X::@a<b@(int)", "X::@a<b\x1Aint\x1B", "X::@a<b(int)"},
        {"A::@@x(y)", "A::@x\x1Ay\x1B", "A::@x(y)"},
        {"X::@ab{s}@c(d)",
         "X::@ab{c}c\x1A"
         "d\x1B",
         "X::@ab{c}c(d)"},
        {"{struct s}::x", "{ctruct c}::x", "{ctruct c}::x"},
        {"a{s<t>}b", "a{c<t>}b", "a{c<t>}b"},
        {"A::operator[]()", "A::operator[]\x1A\x1B", nullptr},
        {"A::~A()", "A::~A()", nullptr},
        {"A:::b(c)", "A:::b(c)", nullptr},
        {"A::{s}x(y)", "A::{s}x(y)", nullptr},
        {"{s}::x(y)", "{c}::x\x1Ay\x1B", "{c}::x(y)"},
        {"a<b",
         "a\x1C"
         "b",
         nullptr},
        {"a(b,c",
         "a\x1A"
         "b\x1E"
         "c",
         nullptr},
        {"a)b>c", "a)b>c", nullptr},
        {"@@x", "@@x", nullptr},
        {"", "", nullptr},
        // Special names are compared by their first two letters, case-sensitively.
        {"N::@colour(x)", "N::@colour\x1Ax\x1B", nullptr},
        {"N::@un1::f(x)", "N::@un1::f\x1Ax\x1B", nullptr},
        {"N::@Un1(x)@(y)", "N::@Un1(x)\x1Ay\x1B", "N::@Un1(x)(y)"},
        {"{s::s}", "{c::s}", "{c::s}"},
        // A section that is never closed leaves the rest unmarked; an "@" at the end has no code.
        {"a::@x(y", "a::@x(y", nullptr},
        {"a::@", "a::@", nullptr},
        {"a::@c", "a::@c", nullptr},
        // A marker byte of the word's own is no marker.
        {"a\x1C"
         "b",
         "a\x1F"
         "b",
         "a\x1F"
         "b"},
        // A "::" inside a parameter list starts a component there; its end is read in the list.
        {"f(a::b,c)",
         "f\x1A"
         "a::b\x1E"
         "c\x1B",
         nullptr},
        {"f(std::vector<int,char>,c)",
         "f\x1Astd::vector<int\x1E"
         "char>\x1E"
         "c\x1B",
         nullptr},
        {"a::b[]::c", "a::b[]::c", nullptr},
        {"a::[](x)", "a::[]\x1Ax\x1B", nullptr},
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
    EXPECT_EQ(identifier.str().substr(0, 2), "f\x1A");
    EXPECT_EQ(identifier.str().back(), '\x1B');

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

// A metric file may hold any byte in a word; the marker bytes among them must never structure it,
// not even when the word is decoded text given again.
TEST(MetIdentifierTest, AWordsOwnMarkerBytesAreNeverMarkers)
{
    P_MetIdentifier identifier;
    identifier.setString("ns::X<int>::f(a,b)");
    std::string const decoded = identifier.str();
    identifier.setString(decoded);
    EXPECT_EQ(shown(identifier.str()), shown("ns::X\x1F"
                                             "int\x1F::f\x1F"
                                             "a\x1F"
                                             "b\x1F"));
    identifier.setString("f\x1A\x1B\x1C\x1D\x1E\x1F\x19(x)");
    EXPECT_EQ(shown(identifier.str()), shown("f\x1F\x1F\x1F\x1F\x1F\x1F\x19\x1Ax\x1B"));
    identifier.setString("::n\x1C::g(\x1E)");
    EXPECT_EQ(shown(identifier.str()), shown("::n\x1F::g\x1A\x1F\x1B"));
}

// A component is decoded the same whatever its first character: one that began outside ASCII
// once ran to the next "@" and lost its lists.
TEST(MetIdentifierTest, DecodesComponentsThatBeginOutsideAsciiAsAnyOther)
{
    struct Case {
        char const* word;
        char const* decoded;
    } const cases[] = {
        {"::\u65E5\u672C::f(int,char)",
         "::\u65E5\u672C::f\x1Aint\x1E"
         "char\x1B"},
        {"::ns::\u0108ox4<T>::m(x)", "::ns::\u0108ox4\x1CT\x1D::m\x1Ax\x1B"},
        {"::\u6700\u5927"
         "5<T>(T,T)",
         "::\u6700\u5927"
         "5\x1CT\x1D\x1AT\x1ET\x1B"},
        {"::\xFF\xFE::g(x)", "::\xFF\xFE::g\x1Ax\x1B"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.word);
        P_MetIdentifier identifier;
        identifier.setString(c.word);
        EXPECT_EQ(shown(identifier.str()), shown(c.decoded));
        EXPECT_EQ(P_MetIdentifier::getOutputString(identifier.str()), c.word);
    }
}

// Reports list names in the order they had when the markers were the bytes 0x8C to 0x90: a list
// after every ASCII character that may follow a name and after 0x80 to 0x8B, template brackets
// before parameter brackets, and every byte from 0x8C up after them all.
TEST(MetIdentifierTest, OrdersMarkersAsTheBytesTheyOnceWere)
{
    std::string const names[] = {
        "f",          "f_x",       "f~",    "f\x7F", "f\x80", "f\x8B", "f\x1CT\x1D", "f\x1D",
        "f\x1Ax\x1B", "f\x1A\x1B", "f\x1B", "f\x1E", "f\x8C", "f\x90", "f\xC3\xA9",  "f\xFF",
    };
    for (std::size_t i = 0; i < std::size(names); ++i) {
        for (std::size_t j = 0; j < std::size(names); ++j) {
            SCOPED_TRACE(shown(names[i]) + " " + shown(names[j]));
            EXPECT_EQ(P_MetIdentifier::less(names[i], names[j]), i < j);
        }
    }
}

// Every byte against every marker: up to 0x8B before, from 0x8C up after.
TEST(MetIdentifierTest, PlacesEveryByteOnItsSideOfTheMarkers)
{
    char const markers[] = {P_MetIdentifier::templateOpen, P_MetIdentifier::templateClose,
                            P_MetIdentifier::paramOpen, P_MetIdentifier::paramClose,
                            P_MetIdentifier::paramSeparator};
    for (unsigned u = 0; u < 256; ++u) {
        std::string const name = {'f', static_cast<char>(u)};
        if (std::find(std::begin(markers), std::end(markers), name[1]) != std::end(markers))
            continue;
        for (char const marker : markers) {
            SCOPED_TRACE(shown(name) + " " + shown(std::string{'f', marker}));
            EXPECT_EQ(P_MetIdentifier::less(name, std::string{'f', marker}), u < 0x8C);
            EXPECT_EQ(P_MetIdentifier::less(std::string{'f', marker}, name), u >= 0x8C);
        }
    }
}

TEST(MetIdentifierTest, StreamReadsOneWordAndEmptiesAtTheEnd)
{
    std::istringstream in("  A::f(int) next");
    P_MetIdentifier identifier;
    in >> identifier;
    EXPECT_EQ(identifier.str(), "A::f\x1Aint\x1B");
    in >> identifier;
    EXPECT_EQ(identifier.str(), "next");
    in >> identifier;
    EXPECT_EQ(identifier.str(), "");
    EXPECT_TRUE(in.fail());
}

TEST(MetIdentifierTest, DisplayFormsAreStoredOnceAndCached)
{
    std::string const first = "ns::f\x1Aint\x1B";
    std::string const second = first;
    char const* shownOnce = P_MetIdentifier::getOutputStrHan(first.c_str());
    EXPECT_STREQ(shownOnce, "ns::f(int)");
    EXPECT_EQ(P_MetIdentifier::getOutputStrHan(second.c_str()), shownOnce);
    EXPECT_EQ(P_MetIdentifier::getOutputStrHan("ns::f(int)"), shownOnce);
    EXPECT_EQ(shownOnce, P_createUniqueStr("ns::f(int)"));
    EXPECT_STREQ(P_MetIdentifier::getOutputStrHan(""), "");
}

}  // namespace
