/*
 * Checks the SVG and VML drawings XMLFormat writes for hierarchy graphics and function-structure
 * diagrams, and its Clip and Code helpers for cutting a segment at a rectangle. Hierarchy records
 * carry a name, a position and a justification; each becomes a box sized by its label, and related
 * boxes are joined by a line between centres that is clipped at the box edges. Diagram segments
 * carry end points and a solid or dashed style. Every drawing is written twice, in SVG centimetres
 * and in VML units of 37.7953 per centimetre, so expected values are traced through both.
 */
#include "WriterFixture.h"

#include <sstream>

namespace {

using writertest::WriterTest;
using Lines = std::vector<std::string>;

// Shared endings of expected SVG elements; each begins with the unit that closes the last
// attribute, so an expected string stops right after its number.
std::string const svgLineStyle = "cm' style='stroke: black; stroke-width: 1;' />";
std::string const svgRectStyle =
    "cm' style='stroke-linejoin: miter; stroke-width: 1; stroke: black; fill: white' />";
std::string const svgTextStyle =
    "cm' style='font-family:courier, arial, sans-serif; font-size: 14; fill: black; stroke: none'>";

// Builds a layout record; justification defaults to 'c', and the justification test shows it moves
// neither boxes nor lines.
Relation_Layout::ResultRecord record(std::string name, double x, double y, char justification = 'c')
{
    return {std::move(name), x, y, justification};
}

struct Segment {
    double x1, y1, x2, y2;
};

// Runs the const Clip member on a copy of the segment; Clip rewrites the four coordinates through
// references and the copy is returned.
Segment clip(Segment s, double xmin, double xmax, double ymin, double ymax)
{
    XMLFormat const format("");
    format.Clip(s.x1, s.y1, s.x2, s.y2, xmin, xmax, ymin, ymax);
    return s;
}

}  // namespace

TEST_F(WriterTest, DrawsTheWorkedHierarchyGraphic)
{
    auto const lines = section([](XMLFormat& w) {
        // Y is measured down from 2.5, so Account at y 0 is drawn at 2.5cm and Base at 1.5 at 1cm.
        // Boxes are 0.25cm per character plus 0.25 wide (Base 1.25, Account 2) and 0.9 high. The
        // line between centres (8.9, 2.95) and (8.525, 1.45), with dx/dy 0.25, is cut at Account's
        // top y 2.5 (x 8.7875) and Base's bottom y 1.9 (x 8.6375).
        w.codeRevHierarchyGraphic(
            "is-base-of", {record("Account", 7.9, 0), record("Base", 7.9, 1.5)}, 15.8, -2.0, 2.5);
    });
    // VML boxes are 0.25cm wider and 0.95 high, so the same cut at 2.5cm gives x 8.90625cm,
    // 336.614 units.
    Lines const expected = {
        "<tamf:hierarchy_graphic kind='is-base-of'>",
        "<svg:svg width='24.3cm' height='5cm'>",
        "<svg:line x1='8.7875cm' y1='2.5cm' x2='8.6375cm' y2='1.9" + svgLineStyle,
        "<svg:rect x='7.9cm' y='1cm' width='1.25cm' height='0.9" + svgRectStyle,
        "<svg:text x='8.025cm' y='1.4" + svgTextStyle + "Base</svg:text>",
        "<svg:rect x='7.9cm' y='2.5cm' width='2cm' height='0.9" + svgRectStyle,
        "<svg:text x='8.025cm' y='2.9" + svgTextStyle + "Account</svg:text>",
        "</svg:svg>",
        "<v:group style='position: relative;left: 0;top: 0;width: 937.323;height: 207.874' "
        "coordorigin='0 0' coordsize='937.323 207.874'>",
        "<v:line from='336.614 94.4882' to='331.417 73.7008'></v:line>",
        "<v:rect style='top:37.7953; left:298.583; width:56.6929; height:35.9055'><v:textbox "
        "style='font: 10 courier'>Base</v:textbox></v:rect>",
        "<v:rect style='top:94.4882; left:298.583; width:85.0394; height:35.9055'><v:textbox "
        "style='font: 10 courier'>Account</v:textbox></v:rect>",
        "</v:group>",
        "</tamf:hierarchy_graphic>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, HierarchyGraphicOfTheSubjectAloneHasNoLines)
{
    auto const lines = section([](XMLFormat& w) {
        // A lone record gets no line, its kind is escaped, and 'r' justification leaves the box at
        // x 0; the empty call writes nothing, so all nine lines come from the first call.
        w.codeRevHierarchyGraphic("a&b", {record("S", 0, 0, 'r')}, 15.8, 0, 0);
        w.codeRevHierarchyGraphic("none", {}, 15.8, 0, 0);
    });
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "<tamf:hierarchy_graphic kind='a&amp;b'>");
    // A zero span gives 0.5cm, as the worked graphic's 2.5 - (-2.0) + 0.5 gives 5cm.
    EXPECT_EQ(lines[1], "<svg:svg width='24.3cm' height='0.5cm'>");
    EXPECT_EQ(lines[2], "<svg:rect x='0cm' y='0cm' width='0.5cm' height='0.9" + svgRectStyle);
    EXPECT_EQ(lines[4], "</svg:svg>");
    EXPECT_EQ(lines[6].substr(0, 8), "<v:rect ");
    EXPECT_EQ(lines[7], "</v:group>");
    EXPECT_EQ(lines[8], "</tamf:hierarchy_graphic>");
}

TEST_F(WriterTest, HierarchyBoxesFitTheirTruncatedEscapedLabels)
{
    std::string const long30(30, 'n');
    auto const lines = section([&](XMLFormat& w) {
        // 26 characters keep full width, 26 × 0.25 + 0.25 = 6.75cm; the 30-character name is cut
        // to 24 plus "...", 27 characters, 7cm; a<b is measured before escaping, 3 characters,
        // 1cm.
        w.codeRevHierarchyGraphic(
            "calls",
            {record(std::string(26, 's'), 0, 0), record(long30, 0, 1), record("a<b", 5, 1)}, 15.8,
            0, 1);
    });
    auto const has = [&](std::string const& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("<svg:rect x='0cm' y='1cm' width='6.75cm' height='0.9" + svgRectStyle));
    EXPECT_TRUE(has("<svg:rect x='0cm' y='0cm' width='7cm' height='0.9" + svgRectStyle));
    EXPECT_TRUE(has("<svg:text x='0.125cm' y='0.4" + svgTextStyle + std::string(24, 'n') +
                    "...</svg:text>"));
    EXPECT_TRUE(has("<svg:rect x='5cm' y='0cm' width='1cm' height='0.9" + svgRectStyle));
    EXPECT_TRUE(has("<svg:text x='5.125cm' y='0.4" + svgTextStyle + "a&lt;b</svg:text>"));
}

TEST(ClipTest, CutsSegmentsAtTheRectangle)
{
    struct Case {
        Segment in;
        Segment out;
    };
    // Against the unit square, (0.5,0.5)-(3,2) meets x 1 a fifth of the way along at y 0.8;
    // (0.5,0.5)-(2,4) meets y 1 at x 0.5 + 1.5/7 = 0.714286. A point on an edge counts as inside,
    // and the last segment is cut at the corner (0,1).
    Case const cases[] = {
        {{0.2, 0.3, 0.6, 0.9}, {0.2, 0.3, 0.6, 0.9}}, {{0.5, 0.5, 3, 2}, {0.5, 0.5, 1, 0.8}},
        {{0.5, 0.5, 2, 4}, {0.5, 0.5, 0.714286, 1}},  {{-1, 0.5, 2, 0.5}, {0, 0.5, 1, 0.5}},
        {{1, 0.5, 0.5, 0.5}, {1, 0.5, 0.5, 0.5}},     {{0.5, 0.5, -1, 2}, {0.5, 0.5, 0, 1}},
    };
    for (Case const& c : cases) {
        Segment const s = clip(c.in, 0, 1, 0, 1);
        SCOPED_TRACE(std::to_string(c.in.x2) + "," + std::to_string(c.in.y2));
        EXPECT_NEAR(s.x1, c.out.x1, 1e-6);
        EXPECT_NEAR(s.y1, c.out.y1, 1e-6);
        EXPECT_NEAR(s.x2, c.out.x2, 1e-6);
        EXPECT_NEAR(s.y2, c.out.y2, 1e-6);
    }
}

TEST(ClipTest, ReportsASegmentWhollyBeyondOneEdgeAndLeavesIt)
{
    testing::internal::CaptureStderr();
    // Both ends lie left of xmin, so there is no crossing to cut at; the message goes to stderr
    // and the coordinates stay as given.
    Segment const s = clip({-1, 0.2, -0.5, 0.8}, 0, 1, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Program error in XMLFormat::Clip()\n");
    EXPECT_EQ(s.x1, -1);
    EXPECT_EQ(s.y1, 0.2);
    EXPECT_EQ(s.x2, -0.5);
    EXPECT_EQ(s.y2, 0.8);
}

TEST(ClipTest, CodesPointsByStrictComparisons)
{
    XMLFormat const f("");
    using E = XMLFormat;
    // Y beyond ymax codes as bottom and below ymin as top; a point exactly on an edge codes as
    // inside.
    EXPECT_EQ(f.Code(-1, 2, 0, 1, 0, 1), (std::set<XMLFormat::edge>{E::left, E::bottom}));
    EXPECT_EQ(f.Code(2, -1, 0, 1, 0, 1), (std::set<XMLFormat::edge>{E::right, E::top}));
    EXPECT_TRUE(f.Code(1, 0, 0, 1, 0, 1).empty());
    EXPECT_TRUE(f.Code(0.5, 0.5, 0, 1, 0, 1).empty());
}

TEST_F(WriterTest, DrawsTheWorkedFunctionStructureDiagram)
{
    auto const lines = section([](XMLFormat& w) {
        // Segments are start point, end point and style, 's' solid and 'd' dashed. SVG maps y 0
        // and 3 to 1cm and 2.5cm, half a centimetre per unit after a 1cm offset, while VML drops
        // the offset: 0 to 56.6929, 1.5cm.
        w.codeRevFunctionStructureGraphic({{0, 0, 0, 3, 's'}, {0, 3, 2, 3, 'd'}}, 3, 3, 0, 1, 0.5);
    });
    Lines const expected = {
        "<tamf:function_structure_diagram>",
        "<svg:svg width='3cm' height='3cm'>",
        "<svg:line x1='0cm' y1='1cm' x2='0cm' y2='2.5" + svgLineStyle,
        "<svg:line x1='0cm' y1='2.5cm' x2='2cm' y2='2.5cm' style='stroke: black; stroke-width: 1; "
        "stroke-dasharray: 3,3;' />",
        "</svg:svg>",
        "<v:group style='position: relative; left:0; top:0; width:113.386; height:76.5906' "
        "coordorigin='0 0' coordsize='113.386 75.5906'>",
        "<v:line from='0 0' to='0 56.6929'></v:line>",
        "<v:line from='0 56.6929' to='75.5906 56.6929'><v:stroke dashstyle='dash' /></v:line>",
        "</v:group>",
        "</tamf:function_structure_diagram>",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WriterTest, FunctionStructureDiagramScalesAndStartsAtTheSmallestY)
{
    auto const lines = section([](XMLFormat& w) {
        // The empty list still writes its six framing lines. The segment from y -2 to 1, with -2
        // given as the smallest y, lands at 1cm to 2.5cm like the worked 0 to 3, and its x of 4 is
        // 151.181 VML units.
        w.codeRevFunctionStructureGraphic({}, 50, 20, 0, 0.5, 0.3);
        w.codeRevFunctionStructureGraphic({{4, -2, 4, 1, 's'}}, 5, 1, -2, 1, 0.5);
    });
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "<svg:svg width='25cm' height='7.3cm'>");
    EXPECT_EQ(lines[2], "</svg:svg>");
    EXPECT_EQ(lines[4], "</v:group>");
    EXPECT_EQ(lines[8], "<svg:line x1='4cm' y1='1cm' x2='4cm' y2='2.5" + svgLineStyle);
    EXPECT_EQ(lines[11], "<v:line from='151.181 0' to='151.181 56.6929'></v:line>");
}

TEST_F(WriterTest, ABoxStraightAboveTheSubjectGetsAVerticalLineWhateverItsJustification)
{
    std::vector<Lines> drawings;
    // The same two boxes under each justification; all three drawings must come out identical.
    for (char justification : {'c', 'l', 'r'}) {
        drawings.push_back(section([&](XMLFormat& w) {
            w.codeRevHierarchyGraphic(
                "calls", {record("AB", 0, 0, justification), record("AB", 0, 2, justification)},
                15.8, 0, 2);
        }));
    }
    // SVG boxes 0.75 wide and 0.9 high, VML boxes 1 wide and 0.95 high; the subject's upper
    // edge at 2, the other box's at 0.
    ASSERT_EQ(drawings[0].size(), 14u);
    EXPECT_EQ(drawings[0][2],
              "<svg:line x1='0.375cm' y1='2cm' x2='0.375cm' y2='0.9" + svgLineStyle);
    EXPECT_EQ(drawings[0][9], "<v:line from='18.8976 75.5906' to='18.8976 35.9055'></v:line>");
    EXPECT_EQ(drawings[1], drawings[0]);
    EXPECT_EQ(drawings[2], drawings[0]);
}

TEST_F(WriterTest, ALineFromACentreInsideTheSubjectsBoxStartsThere)
{
    // The related box lies over the subject's box: both centres are inside the other box.
    auto const lines = section([](XMLFormat& w) {
        // Each centre lies inside the other box, so there is no edge to cut at and the line keeps
        // both centres as its ends.
        w.codeRevHierarchyGraphic("calls", {record("AAAA", 0, 0), record("AAAA", 0.1, 0.1)}, 15.8,
                                  0, 1);
    });
    // Subject: X 0, Y 1, w 1.25, centre (0.625, 1.45); other: X 0.1, Y 0.9, centre (0.725, 1.35).
    EXPECT_EQ(lines[2], "<svg:line x1='0.725cm' y1='1.35cm' x2='0.625cm' y2='1.45" + svgLineStyle);
}
