/*
 * Tests how a statement is cut out of a source. Util::get_statement takes a name, the 1-based line
 * it stands on, a source file and a prefix, and gives the statement's lines each as "N: text", or
 * nothing when it finds none. Util::add_line_numbers_to_statements numbers lines that are already
 * chosen. Each text goes through source() into the fixture's scratch directory before the call,
 * and SetUp calls tutest::installProduct before every test.
 */
#include "TemplateTestSupport.h"
#include "frame/KX_String.h"
#include "support/GlobalState.h"
#include "support/MultibyteLocales.h"
#include "support/Numbered.h"
#include "support/TestFiles.h"
#include "support/TestText.h"
#include "template_usage/Util.h"

#include <gtest/gtest.h>

using tessamor::Util;

namespace {

class FragmentsTest : public testing::Test {
protected:
    void SetUp() override { tutest::installProduct(); }

    // A source of its own per case: the scanner caches files by name for the whole run.
    std::string source(std::string const& text)
    {
        // The counter goes up before use, so each text in a test gets a path of its own. gtest
        // makes a new fixture for every test, and so a new directory.
        std::string const path = m_dir.file(xantest::numbered("f", ++m_count) + ".h");
        xantest::writeFile(path, text);
        return path;
    }

    xantest::TempDir m_dir;
    int m_count = 0;
};

TEST_F(FragmentsTest, CutsTheStatementAroundTheName)
{
    struct Case {
        char const* name;
        char const* text;
        int line;
        char const* expected;
    };
    Case const cases[] = {
        {"List", "int a;\nint b;\nint c;\ntemplate <class T>\nclass List\n{\n};\n", 5,
         "4: template <class T>\n5: class List\n"},
        {"List", "int a;\nint b;\nint c;\ntemplate <class T>\nclass List {\n};\n", 5,
         "4: template <class T>\n5: class List {\n"},
        {"List", "x\nint x;\n\ntemplate <class T>\nclass List {\n", 5,
         "4: template <class T>\n5: class List {\n"},
        {"List", "class A {\npublic:\ntemplate <class T>\nclass List;\n", 4,
         "3: template <class T>\n4: class List;\n"},
        {"List", "#include <list>\ntemplate <class T>\nclass List;\n", 3,
         "2: template <class T>\n3: class List;\n"},
        {"List", "class List;\n", 1, "1: class List;\n"},
        {"f", "int\nf(int a,\n  int b)\n", 2, "1: int\n2: f(int a,\n3:   int b)\n"},
        {"f", "void f(int x = g(1; 2))\n{\n}\n", 1, "1: void f(int x = g(1; 2))\n"},
        {"f", "x(a; b) void f();\n", 1, "1: x(a; b) void f();\n"},
        {"f", "void f<a;b>\n;\n", 1, "1: void f<a;b>\n2: ;\n"},
        {"a", "int a[b{1}]\n{\n", 1, "1: int a[b{1}]\n"},
        {"f", "A<x;y:z{}>\nint f;\n", 2, "1: A<x;y:z{}>\n2: int f;\n"},
        {"operator==", "bool operator==(A a);\n", 1, "1: bool operator==(A a);\n"},
        {"operator()", "int operator()(int) const;\n", 1, "1: int operator()(int) const;\n"},
        {"List", "template <class T>\nclass List /* a\n   comment */\n{\n", 2,
         "1: template <class T>\n2: class List /* a\n3:    comment */\n"},
        {"List", "int a;\n// note\ntemplate <class T> class List;\n", 3,
         "3: template <class T> class List;\n"},
        {"Line", "int a;\n#define X \\\n  1\nclass Line\n#if 1\n;\n", 4,
         "3:   1\n4: class Line\n5: #if 1\n6: ;\n"},
        // The name keeps the characters that the lexer keeps in its token.
        {"a$", "int a$;\n", 1, "1: int a$;\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Util::get_statement(c.name, c.line, source(c.text), ""), c.expected);
    }
}

// The model holds names in the internal encoding and the scanner reads sources in the local one:
// a name outside ASCII is sought in its local form and found whole, however it ends.
TEST_F(FragmentsTest, CutsTheStatementAroundANameOutsideAsciiInEachLocalEncoding)
{
    // The name is passed in its internal form, made by KX_String and get(eceEUC), while the file
    // and the expected text hold its local bytes.
    xantest::forEachLocalName([&](std::string const& local) {
        std::string const internal = KX_String::create(local).get(eceEUC);
        std::string const file = source("int a;\ntemplate <class T>\nclass " + local + "\n{\n");
        EXPECT_EQ(Util::get_statement(internal, 3, file, ""),
                  "2: template <class T>\n3: class " + local + "\n");
    });
}

TEST_F(FragmentsTest, GivesNothingWhereNoStatementCanBeFound)
{
    std::string const file = source("template <class T>\nclass\nList;\n");
    EXPECT_EQ(Util::get_statement("List", 2, file, ""), "");
    EXPECT_EQ(Util::get_statement("List", 4, file, ""), "");
    EXPECT_EQ(Util::get_statement("List", 0, file, ""), "");
    EXPECT_EQ(Util::get_statement("List", -3, file, ""), "");
    EXPECT_EQ(Util::get_statement("==", 1, file, ""), "");
    EXPECT_EQ(Util::get_statement("List", 1, source(""), ""), "");
}

TEST_F(FragmentsTest, RunsToTheLastLineWithoutAnEnd)
{
    std::string const file = source("class List\n  : Base\n  ,Other");
    EXPECT_EQ(Util::get_statement("List", 1, file, ""),
              "1: class List\n2:   : Base\n3:   ,Other\n");
}

TEST_F(FragmentsTest, NumbersInTheWidthOfTheLastLineAfterThePrefix)
{
    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += i == 7 ? "template <class T>\n" : i == 8 ? "class\tList;\n" : "int x;\n";
    EXPECT_EQ(Util::get_statement("List", 8, source(text), "  "),
              "    7: template <class T>\n    8: class\tList;\n");
}

TEST_F(FragmentsTest, LeavesOutLeadingBlankAndCommentLinesOnly)
{
    std::list<int> const lines{0, 1, 2, 3};
    std::vector<U_String> const raw{"  ", "/* x */", "int a;", ""};
    std::vector<U_String> const clean{"  ", "/*   */", "int a;", ""};
    EXPECT_EQ(Util::add_line_numbers_to_statements(lines, clean, raw, ">"), ">3: int a;\n>4: \n");
    EXPECT_EQ(Util::add_line_numbers_to_statements({0, 1}, clean, raw, ""), "");
}

}  // namespace
