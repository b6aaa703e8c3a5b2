#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetricTestSupport.h"
#include "foundation/U_Exception.h"
#include "frame/KX_Filename.h"
#include "support/MetricEntities.h"

namespace {

namespace me = metricentities;

class MetricRecordsTest : public ::testing::Test {
protected:
    // Puts f and g in the same file so that tests can switch entity without switching file.
    MetricRecordsTest()
    {
        f.location = U_Location(a, 10, 1);
        f.name = "f";
        g.location = U_Location(a, 20, 1);
        g.name = "g";
    }

    metrictest::MetricFile file;
    U_Filename const a = xantest::makeFilename("/src/a.c");
    me::Function f;
    me::Function g;
};

TEST_F(MetricRecordsTest, WritesTheEntityHeaderBeforeTheFirstValue)
{
    // The header is a bare <S> line, then STFIL with the file and STNAM with the name; the value
    // line follows.
    EXPECT_EQ(file.write([&](M_MetricBrix& w) { w.functionMetric("STCYC", f, 3); }),
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM f\n<S>STCYC 3\n");
}

TEST_F(MetricRecordsTest, WritesAHeaderWhenTheEntityOrItsFileChanges)
{
    me::Function fElsewhere = f;
    fElsewhere.location = U_Location(xantest::makeFilename("/src/b.c"), 1, 1);
    me::Function upperF = f;
    upperF.name = "F";
    // STLIN for f again shares f's header, and g gets its own. Returning to f writes f's header
    // anew, since only the last entity counts. f in /src/b.c and F in /src/a.c each differ from
    // the last entity, so names are compared with case.
    EXPECT_EQ(file.write([&](M_MetricBrix& w) {
        w.functionMetric("STCYC", f, 3);
        w.functionMetric("STLIN", f, -4);
        w.functionMetric("STCYC", g, 1);
        w.functionMetric("STCYC", f, 5);
        w.functionMetric("STCYC", fElsewhere, 6);
        w.functionMetric("STCYC", upperF, 7);
    }),
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM f\n<S>STCYC 3\n<S>STLIN -4\n"
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM g\n<S>STCYC 1\n"
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM f\n<S>STCYC 5\n"
              "<S>\n<S>STFIL /src/b.c\n<S>STNAM f\n<S>STCYC 6\n"
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM F\n<S>STCYC 7\n");
}

TEST_F(MetricRecordsTest, EveryNewOutputStartsWithAHeader)
{
    std::string const expected = "<S>\n<S>STFIL /src/a.c\n<S>STNAM f\n<S>STCYC 3\n";
    // Each write opens a new output, so header state does not carry over and the same call gives
    // the same text twice.
    EXPECT_EQ(file.write([&](M_MetricBrix& w) { w.functionMetric("STCYC", f, 3); }), expected);
    EXPECT_EQ(file.write([&](M_MetricBrix& w) { w.functionMetric("STCYC", f, 3); }), expected);
}

TEST_F(MetricRecordsTest, NamesAFileEntityByItsFileNameField)
{
    U_Filename const spaced = xantest::makeFilename("/my dir/a.c");
    // A file entity's STNAM is its file name, quoted like STFIL because of the blank.
    std::string const header = "<S>\n<S>STFIL \"/my dir/a.c\"\n<S>STNAM \"/my dir/a.c\"\n";
    EXPECT_EQ(file.write([&](M_MetricBrix& w) {
        w.fileMetric("STLIN", spaced, 120);
        w.fileMetric("STDEN", spaced, 0.5f);
    }),
              header + "<S>STLIN 120\n<S>STDEN 0.5\n");
    // projectMetric on the same file gives the same header as fileMetric.
    EXPECT_EQ(
        file.write([&](M_MetricBrix& w) { w.projectMetric("STLIN", KX_Filename(spaced), 7); }),
        header + "<S>STLIN 7\n");
}

TEST_F(MetricRecordsTest, WritesFloatingValuesWithSixSignificantDigits)
{
    struct Case {
        float value;
        char const* text;
    };
    // Six significant digits, switching to an exponent as printf's %g does: 1234567 rounds to
    // 1.23457e+06 and 0.000012 (exponent -5) becomes 1.2e-05, while 100000 and 0.0001 stay plain.
    Case const cases[] = {{2.5f, "2.5"},
                          {0.1f, "0.1"},
                          {0.000012f, "1.2e-05"},
                          {1234567.f, "1.23457e+06"},
                          {100000.f, "100000"},
                          {-3.f, "-3"},
                          {0.f, "0"},
                          {0.0001f, "0.0001"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> const lines = xantest::splitLines(
            file.write([&](M_MetricBrix& w) { w.classMetric("STM", a, "C", c.value); }));
        // Three header lines and the value; the class name C becomes STNAM.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[2], "<S>STNAM C");
        EXPECT_EQ(lines[3], std::string("<S>STM ") + c.text);
    }
}

// One relation call and the two lines a fresh output is expected to hold for it.
struct RelationCase {
    M_Metric::M_Relationship kind;
    char const* subject;
    char const* object;
    unsigned int flags;
    char const* definition;
    char const* record;
};

TEST_F(MetricRecordsTest, WritesRelationsAfterTheirDefinitionLine)
{
    RelationCase const cases[] = {
        {M_Metric::calls, "f", "g", 0, "<RDEF> C Calls", "<R>C f g 12 -"},
        {M_Metric::uses, "f", "v", 0x03, "<RDEF> U Uses", "<R>U f v 12 RW"},
        {M_Metric::refersTo, "f", "v", 0x07, "<RDEF> X Refers-to", "<R>X f v 12 RWV"},
        {M_Metric::hasByValue, "C", "D", 0x09, "<RDEF> V Has-by-value", "<R>V C D 12 RS"},
        {M_Metric::hasByPointer, "C", "D", 0x10, "<RDEF> P Has-by-pointer", "<R>P C D 12 I"},
        {M_Metric::hasByReference, "C", "D", 0x80, "<RDEF> R Has-by-reference", "<R>R C D 12 "},
        {M_Metric::isBaseOf, "B", "D", 0x80, "<RDEF> B Is-base-of", "<R>B B D 12 1"},
        {M_Metric::isBaseOf, "B", "D", 0x94, "<RDEF> B Is-base-of", "<R>B B D 12 V5"},
        {M_Metric::isBaseOf, "B", "D", 0x50, "<RDEF> B Is-base-of", "<R>B B D 12 "},
        {M_Metric::isBaseOf, "B", "D", 0x30, "<RDEF> B Is-base-of", "<R>B B D 12 7"},
        {M_Metric::includes, "/usr/include/stdio.h", "my dir/a.h", 0x08, "<RDEF> I Includes",
         "<R>I /usr/include/stdio.h \"my dir/a.h\" 12 S"},
        {M_Metric::includes, "a\tb.h", "c.h", 0, "<RDEF> I Includes", "<R>I \"a\tb.h\" c.h 12 -"},
        {M_Metric::unknownRelation, "x", "y", 0, "<RDEF> ? ???", "<R>? x y 12 -"},
        {M_Metric::M_Relationship(9), "x", "y", 0, "<RDEF> ? ???", "<R>? x y 12 -"},
    };
    // Each case is its own output, so every record comes right after its RDEF line.
    for (RelationCase const& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(file.write([&](M_MetricBrix& w) {
            w.relation(U_Location(a, 12, 3), c.kind, c.subject, c.object, c.flags);
        }),
                  std::string(c.definition) + "\n" + c.record + "\n");
    }
}

TEST_F(MetricRecordsTest, DefinesEachRelationshipOncePerOutput)
{
    // The third relation reuses the C definition, while U is defined just before its first record.
    auto const calls = [&](M_MetricBrix& w) {
        w.relation(U_Location(a, 1, 0), M_Metric::calls, "f", "g", 0);
        w.relation(U_Location(a, 2, 0), M_Metric::uses, "f", "v", 0);
        w.relation(U_Location(a, 3, 0), M_Metric::calls, "g", "f", 0);
    };
    std::string const expected =
        "<RDEF> C Calls\n<R>C f g 1 -\n<RDEF> U Uses\n<R>U f v 2 -\n<R>C g f 3 -\n";
    EXPECT_EQ(file.write(calls), expected);
    // A second output defines both again, so the set of defined relationships lasts one output.
    EXPECT_EQ(file.write(calls), expected);
}

// The integer fields are cast to the literal's enums so that values outside them can be tried;
// included picks a location reached through an include.
struct LiteralCase {
    int type;
    char const* text;
    char const* suffix;
    int sign;
    int scope;
    int context;
    bool included;
    char const* record;
};

TEST_F(MetricRecordsTest, WritesLiteralsWithTheirCodes)
{
    LiteralCase const cases[] = {
        {1, "42", "", 2, 0, 4, false, "<LIT> 42 - - /src/a.c 5 9 N DN int F O"},
        {2, "0x1F", "UL", 0, 1, 1, false, "<LIT> 0x1F UL P /src/a.c 5 9 N HN int B D"},
        {3, "017", "u", 1, 2, 2, true, "<LIT> 017 u N /src/a.c 5 9 I ON int C E"},
        {4, "1.5", "f", 2, 3, 3, false, "<LIT> 1.5 f - /src/a.c 5 9 N FN int P B"},
        {6, "'a'", "", 2, 4, 0, false, "<LIT> 'a' - - /src/a.c 5 9 N CN int T T"},
        {7, "\"a b\"", "", 2, 5, 5, false, "<LIT> \"a b\" - - /src/a.c 5 9 N SN int R A"},
        {8, "'\\n'", "", 2, 6, 6, false, "<LIT> '\\n' - - /src/a.c 5 9 N CE int S S"},
        {9, "0x1", "", 2, 0, 7, false, "<LIT> 0x1 - - /src/a.c 5 9 N HE int F C"},
        {10, "01", "", 2, 0, 8, false, "<LIT> 01 - - /src/a.c 5 9 N OE int F U"},
        {11, "L'a'", "", 2, 0, 9, false, "<LIT> L'a' - - /src/a.c 5 9 N CW int F F"},
        {12, "L\"s\"", "", 2, 0, 10, false, "<LIT> L\"s\" - - /src/a.c 5 9 N SW int F X"},
        {13, "true", "", 2, 0, 11, false, "<LIT> true - - /src/a.c 5 9 N LN int F M"},
        {1, "1", "", 3, 7, 12, false, "<LIT> 1 - ? /src/a.c 5 9 N DN int - P"},
        {1, "1", "", -1, -1, 13, false, "<LIT> 1 - ? /src/a.c 5 9 N DN int - ?"},
        {1, "1", "", 2, 0, -1, false, "<LIT> 1 - - /src/a.c 5 9 N DN int F ?"},
        {5, "1", "", 2, 0, 4, false, "<LIT> 1 - - /src/a.c 5 9 N ?? int F O"},
        {0, "1", "", 2, 0, 4, false, "<LIT> 1 - - /src/a.c 5 9 N ?? int F O"},
        {14, "1", "", 2, 0, 4, false, "<LIT> 1 - - /src/a.c 5 9 N ?? int F O"},
    };
    U_Location const main(a, 1, 0);
    for (LiteralCase const& c : cases) {
        SCOPED_TRACE(c.record);
        U_Location const at = c.included ? U_Location(main, a, 5, 9) : U_Location(a, 5, 9);
        me::Literal literal(at, MI_MetricInfo::LiteralType(c.type), c.text,
                            MI_MetricInfo::ScopeType(c.scope),
                            MI_MetricInfo::ContextType(c.context));
        literal.suffix = c.suffix;
        literal.sign = c.sign;
        EXPECT_EQ(file.write([&](M_MetricBrix& w) { w.literalMetric(literal, me::Type("int")); }),
                  std::string(c.record) + "\n");
    }
}

TEST_F(MetricRecordsTest, WritesSuppressionAndPragmaRecords)
{
    U_Filename const spaced = xantest::makeFilename("/my dir/b.h");
    EXPECT_EQ(file.write([&](M_MetricBrix& w) {
        // An empty tag and an empty list leave their fields empty, so the line is '<MSG>' followed
        // by two blanks.
        w.supMessages("", "");
        w.supMessages("tag1", "1234,2000-2010");
        // supLocation writes file, line and column; supLocationFilename writes the file alone;
        // supLocationLineRange writes the file and the range as given.
        w.supLocation("tag1", U_Location(a, 7, 3));
        w.supLocationFilename("tag1", a);
        w.supLocationLineRange("tag1", a, "10-20");
        w.supLocation("tag2", U_Location(spaced, 8, 0));
        w.pragma(U_Location(a, 9, 4), "PRQA S 1234 a b");
        w.pragma(U_Location(spaced, -1, 4), "");
    }),
              "<MSG>  \n"
              "<MSG> tag1 1234,2000-2010\n"
              "<LOC> tag1 /src/a.c 7 3\n"
              "<LOC> tag1 /src/a.c\n"
              "<LOC> tag1 /src/a.c 10-20\n"
              "<LOC> tag2 \"/my dir/b.h\" 8 0\n"
              "<PRAGMA> /src/a.c 9 PRQA S 1234 a b\n"
              "<PRAGMA> \"/my dir/b.h\" -1 \n");
}

TEST_F(MetricRecordsTest, WritesControlGraphsExceptionsReferencesAndAllocations)
{
    // An invalid function prints '-' where it is the one a record is about, but its name where it
    // is the callee of a throws record.
    me::Function invalid;
    invalid.valid = false;
    invalid.name = "nobody";
    me::TypeList none;
    me::TypeList two;
    two.types = {"E1", "E2"};
    me::Object object;
    object.name = "p";
    U_Location const at(a, 30, 6);
    // The two-int form of functionStructure prints both numbers, and the vector form prints one
    // CTLGN line, with no trailing blank when the vector is empty. Type lists are joined with ';',
    // and an empty list prints '-'.
    EXPECT_EQ(file.write([&](M_MetricBrix& w) {
        w.functionStructure(f);
        w.functionStructure(1, 2);
        w.functionStructure(-1, 0);
        w.functionStructure(std::vector<int>{10, 11, 14});
        w.functionStructure(invalid);
        w.functionStructure(std::vector<int>{});
        w.functionThrows(f, me::Type("E1"));
        w.functionThrows(invalid, me::Type("E1"));
        w.functionThrows(f, invalid, two);
        w.functionThrows(f, g, none);
        w.functionExceptionSpec(f, none);
        w.functionExceptionSpec(f, two);
        w.extReference(at, M_Metric::extVariable, "f", "v");
        // extVariable prints the referenced name and the line. The other kinds print the
        // location's file and line instead, and kind 0 prints EXT?.
        w.extReference(at, M_Metric::extKindD, "f", "v");
        w.extReference(at, M_Metric::extKindN, "f", "");
        w.extReference(at, M_Metric::M_ExtReference(0), "f", "v");
        // object has no location of its own here: the record takes file, line and column from at,
        // and kind 3 prints '?'.
        w.allocation(object, M_Metric::plainAllocation, at);
        w.allocation(object, M_Metric::arrayAllocation, at);
        w.allocation(object, M_Metric::oldAllocation, at);
        w.allocation(object, M_Metric::DynamicMemoryType(3), at);
    }),
              "<CTLG> f 1\n"
              "<CTLG> 1 2\n"
              "<CTLG> -1 0\n"
              "<CTLGN> 10 11 14\n"
              "<CTLG> - 1\n"
              "<CTLGN>\n"
              "<THROWS> f T E1\n"
              "<THROWS> - T E1\n"
              "<THROWS> f C nobody E1;E2\n"
              "<THROWS> f C g -\n"
              "<THROWS> f E -\n"
              "<THROWS> f E E1;E2\n"
              "<EXTV> f v 30\n"
              "<EXTD> f /src/a.c 30\n"
              "<EXTN> f /src/a.c 30\n"
              "<EXT?> f /src/a.c 30\n"
              "<ALLOC> p plain /src/a.c 30 6\n"
              "<ALLOC> p array /src/a.c 30 6\n"
              "<ALLOC> p old /src/a.c 30 6\n"
              "<ALLOC> p ? /src/a.c 30 6\n");
}

TEST_F(MetricRecordsTest, RefusesAFileNameThatHoldsALineBreak)
{
    U_Filename const broken = xantest::makeFilename("/src/a\nb.c");
    // Opens the output directly rather than through write, so the exception can be caught while
    // the output is still open.
    file.append();
    try {
        file.writer.supLocationFilename("tag", broken);
        FAIL() << "no exception";
    } catch (U_UserException const& e) {
        // The line feed appears as a backslash and n in the message, which stays on one line.
        EXPECT_STREQ(e.what(),
                     "Cannot write the file name '/src/a\\nb.c' to a metric file: it holds a line "
                     "break.");
    }
    // A carriage return is refused too, here in the subject of an include relation.
    EXPECT_THROW(file.writer.relation(U_Location(a, 1, 1), M_Metric::includes, "x\ry.h", "z.h", 0),
                 U_UserException);
    file.writer.close();
    // Nothing of either refused record reached the file, not even the RDEF line that would come
    // before the relation.
    EXPECT_EQ(xantest::readFile(file.path()), "");
}

}  // namespace
