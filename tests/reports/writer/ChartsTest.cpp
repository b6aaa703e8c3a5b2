/*
 * Tests how bar and pie charts lay out their items and how XMLFormat draws them as SVG and VML.
 * barChart and pie feed values through a chart's addItem and then createChart or createPie, and
 * the results go to the writer inside a WriterTest section, whose written lines are compared. Bar
 * lengths run from 0 to 11 for a chart 11cm wide. Pie angles are in degrees, and VML angles come
 * out as degrees times 65536. In the written charts, VML coordinates equal centimetres times 37.8,
 * rounded: 11cm gives 416 and 8.25cm gives 312.
 */
#include "WriterFixture.h"
#include "support/Numbered.h"

#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/writer/BarChart.h"
#include "reports/writer/PieChart.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

using writertest::WriterTest;
using Lines = std::vector<std::string>;

// Holds both outputs of createChart, the bars and the axis lines.
struct Chart {
    std::vector<BarChartData::ItemData> items;
    std::vector<BarChartData::Line> lines;
};

// Invert is set after the items are added and before the layout, which is when it takes effect.
Chart barChart(std::vector<std::pair<std::string, double>> const& values, bool invert,
               BarChart::ColScheme scheme = BarChart::Plain)
{
    BarChart chart(scheme);
    for (auto const& [name, value] : values)
        chart.addItem(name, value);
    chart.setInvert(invert);
    Chart result;
    chart.createChart(result.items, result.lines);
    return result;
}

// Sets the Quality report's bar style for one test.
class BarStyleScope {
public:
    // The style is global to the Quality report options, so it must be put back when the test
    // ends.
    explicit BarStyleScope(BarStyles style)
    {
        ReportOptions::quality_getOptions().setBarStyle(style);
    }
    // Diamond is restored because DrawsDiamondsByDefault expects it as the style when no scope is
    // active.
    ~BarStyleScope() { ReportOptions::quality_getOptions().setBarStyle(BarStyles::Diamond); }
};

std::vector<PieChartData::ItemData> pie(std::vector<std::pair<std::string, unsigned>> const& values)
{
    PieChart chart;
    for (auto const& [name, value] : values)
        chart.addItem(name, value);
    // The vector starts with three entries; results of two and of ten slices show that createPie
    // sizes it to what it lays out.
    std::vector<PieChartData::ItemData> slices(3);
    chart.createPie(slices);
    return slices;
}

}  // namespace

// The longest bar is 11 and the shortest 0, with values between scaled linearly, e.g. in {2,4,6}
// the 4 gets 11*(4-2)/(6-2)=5.5. The per-cent is length/11*100, truncated. One item, or items
// equal to within 1e-9, gets 8.25, which is 75%. Inverting orders by ascending value and gives the
// smallest value the longest bar. For {0,999,1000}, 999 gets 11*999/1000=10.989, which is 99%.
TEST(BarChartTest, ScalesValuesIntoTheChartWidthLongestFirst)
{
    struct Case {
        std::vector<double> values;
        bool invert;
        std::vector<double> laidOut;
        std::vector<double> lengths;
        std::vector<unsigned> percentages;
    };
    Case const cases[] = {
        {{2, 4, 6}, false, {6, 4, 2}, {11, 5.5, 0}, {100, 50, 0}},
        {{2, 4, 6}, true, {2, 4, 6}, {11, 5.5, 0}, {100, 50, 0}},
        {{-3, -2, -1}, false, {-1, -2, -3}, {11, 5.5, 0}, {100, 50, 0}},
        {{5}, false, {5}, {8.25}, {75}},
        {{5}, true, {5}, {8.25}, {75}},
        {{1, 1 + 1e-9}, true, {1, 1 + 1e-9}, {8.25, 8.25}, {75, 75}},
        {{0, 999, 1000}, false, {1000, 999, 0}, {11, 10.989, 0}, {100, 99, 0}},
    };
    for (Case const& c : cases) {
        std::vector<std::pair<std::string, double>> values;
        for (double v : c.values)
            values.push_back({std::to_string(v), v});
        Chart const chart = barChart(values, c.invert);
        ASSERT_EQ(chart.items.size(), c.values.size());
        for (std::size_t i = 0; i < chart.items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(chart.items[i].value, c.laidOut[i]);
            EXPECT_NEAR(chart.items[i].length, c.lengths[i], 1e-9);
            EXPECT_EQ(chart.items[i].percentage, c.percentages[i]);
        }
    }
}

// The twenty items of value 2 come before the twenty of value 1, each group in input order, so
// sorting by length keeps ties stable.
TEST(BarChartTest, BarsOfEqualLengthKeepTheirOrder)
{
    std::vector<std::pair<std::string, double>> values;
    for (int i = 0; i < 40; ++i)
        values.push_back({xantest::numbered("n", i), i % 2 == 0 ? 1.0 : 2.0});
    Chart const chart = barChart(values, false);
    std::vector<std::string> names;
    for (auto const& item : chart.items)
        names.push_back(item.name);
    std::vector<std::string> expected;
    for (int i = 1; i < 40; i += 2)
        expected.push_back(xantest::numbered("n", i));
    for (int i = 0; i < 40; i += 2)
        expected.push_back(xantest::numbered("n", i));
    EXPECT_EQ(names, expected);
}

// The plain scheme cycles through ten colour names and the eleventh bar starts again at red. The
// Colour scheme writes fill styles, and an unknown scheme value such as 7 gets the light grey
// hatch. A custom list overrides the scheme and cycles the same way, while an empty list leaves
// the scheme's own colours.
TEST(BarChartTest, ColoursRunThroughTheSchemeAndStartAgain)
{
    std::vector<std::pair<std::string, double>> values;
    for (int i = 0; i < 12; ++i)
        values.push_back({"n", 12.0 - i});
    Chart const plain = barChart(values, false);
    std::vector<std::string> colours;
    for (auto const& item : plain.items)
        colours.push_back(item.colour);
    EXPECT_EQ(colours,
              (std::vector<std::string>{"red", "lime", "navy", "fuchsia", "olive", "aqua", "maroon",
                                        "yellow", "blue", "purple", "red", "lime"}));
    EXPECT_EQ(barChart({{"a", 1}}, false, BarChart::Colour).items[0].colour,
              "fillstyle=solid,fillcolor=red");
    EXPECT_EQ(barChart({{"a", 1}}, false, static_cast<BarChart::ColScheme>(7)).items[0].colour,
              "fillstyle=solid,fillcolor=lightgray,hatchcolor=lightgray");
    BarChart custom(BarChart::Grey, {"red", "navy"});
    for (int i = 0; i < 3; ++i)
        custom.addItem("c", 3.0 - i);
    Chart c;
    custom.createChart(c.items, c.lines);
    EXPECT_EQ(c.items[0].colour, "fillstyle=solid,fillcolor=red");
    EXPECT_EQ(c.items[1].colour, "fillstyle=solid,fillcolor=navy");
    EXPECT_EQ(c.items[2].colour, "fillstyle=solid,fillcolor=red");
    BarChart noCustom(BarChart::Plain, {});
    noCustom.addItem("p", 1.0);
    Chart p;
    noCustom.createChart(p.items, p.lines);
    EXPECT_EQ(p.items[0].colour, "red");
}

// A chart with no items still gets the axis from (0,1) to (11,1) and ten ticks down to y 0.8. Each
// tick's x comes from adding 1.1 to the previous one, so the comparisons expect the accumulated
// doubles, 3.3000000000000003 and 10.999999999999998, not 3.3 and 11.
TEST(BarChartTest, AddsTheAxisAndTenAccumulatedTicks)
{
    BarChart chart;
    Chart c;
    chart.setBarsPerPage(0);
    chart.setBarsPerPage(51);
    chart.setStyle(BarStyles::Bar);
    chart.createChart(c.items, c.lines);
    EXPECT_TRUE(c.items.empty());
    ASSERT_EQ(c.lines.size(), 11u);
    EXPECT_EQ(c.lines[0].x1, 0.0);
    EXPECT_EQ(c.lines[0].y1, 1.0);
    EXPECT_EQ(c.lines[0].x2, 11.0);
    EXPECT_EQ(c.lines[0].y2, 1.0);
    double x = 0.0;
    for (std::size_t i = 1; i <= 10; ++i) {
        x += 1.1;
        EXPECT_EQ(c.lines[i].x1, x);
        EXPECT_EQ(c.lines[i].x2, x);
        EXPECT_EQ(c.lines[i].y1, 1.0);
        EXPECT_EQ(c.lines[i].y2, 0.8);
    }
    EXPECT_EQ(c.lines[3].x1, 3.3000000000000003);
    EXPECT_EQ(c.lines[10].x1, 10.999999999999998);
    // Asking for a per-cent with no bars gives 0.
    EXPECT_EQ(chart.getBarPerCent(0), 0u);
}

// getBarPerCent reads in laid-out order: the 6 comes first at 100%, then 4 at 50% and 2 at 0%. An
// index past the last bar gives 0.
TEST(BarChartTest, ReadsPercentagesBackInLaidOutOrder)
{
    BarChart chart(BarChart::Plain);
    for (double v : {2.0, 6.0, 4.0})
        chart.addItem("v", v);
    Chart c;
    chart.createChart(c.items, c.lines);
    EXPECT_EQ(chart.getBarPerCent(0), 100u);
    EXPECT_EQ(chart.getBarPerCent(1), 50u);
    EXPECT_EQ(chart.getBarPerCent(2), 0u);
    EXPECT_EQ(chart.getBarPerCent(3), 0u);
}

// A chart of every function of a project is large: its bars, labels and all, move out to the
// caller rather than being copied, and the per-cents stay readable.
TEST(BarChartTest, HandsItsBarsOverWithoutCopyingTheirLabels)
{
    // createChart appends to whatever the vector already holds, so the bars start after the
    // existing entry when it is not empty.
    for (bool intoEmpty : {true, false}) {
        SCOPED_TRACE(intoEmpty);
        BarChart chart(BarChart::Plain);
        chart.reserve(2);
        U_String longer(100, 'a');
        U_String shorter(50, 'b');
        char const* const longerText = longer.data();
        char const* const shorterText = shorter.data();
        chart.addItem(std::move(shorter), 1.0);
        chart.addItem(std::move(longer), 3.0);
        Chart c;
        if (!intoEmpty)
            c.items.resize(1);
        chart.createChart(c.items, c.lines);
        std::size_t const first = intoEmpty ? 0 : 1;
        ASSERT_EQ(c.items.size(), first + 2);
        // Equal data pointers show the label buffers were moved into the chart and out again, not
        // copied. The longer label leads because its value, 3, is larger.
        EXPECT_EQ(c.items[first].name.data(), longerText);
        EXPECT_EQ(c.items[first + 1].name.data(), shorterText);
        EXPECT_EQ(chart.getBarPerCent(0), 100u);
        EXPECT_EQ(chart.getBarPerCent(1), 0u);
        EXPECT_EQ(chart.getBarPerCent(2), 0u);
    }
}

// One bar of value 3 gets length 8.25 and 75%, and its label sits 0.5cm past the bar's end, at
// 8.75cm. The SVG height is 2.8cm for one bar. VML draws the same layout at 37.8 units per cm: the
// tick at 1.1cm becomes 42, and the 2.8cm height becomes 106. The "<" and ">" in the name are
// escaped in both outputs.
TEST_F(WriterTest, DrawsOneBarOfTheQualityChart)
{
    BarStyleScope const bars(BarStyles::Bar);
    Chart const chart = barChart({{"f<1>", 3.0}}, false);
    auto const lines = section([&](XMLFormat& w) {
        w.SVG_qualityBarChart(chart.items, chart.lines);
        w.VML_qualityBarChart(chart.items, chart.lines);
    });
    std::string const svgStyle = "cm' style='stroke: black; stroke-width: 1;' />";
    Lines expected = {"<svg:svg width='43cm' height='2.8cm'>",
                      "<svg:line x1='0cm' y1='1cm' x2='11cm' y2='1" + svgStyle};
    for (std::string x : {"1.1", "2.2", "3.3", "4.4", "5.5", "6.6", "7.7", "8.8", "9.9", "11"})
        expected.push_back("<svg:line x1='" + x + "cm' y1='1cm' x2='" + x + "cm' y2='0.8" +
                           svgStyle);
    Lines const svgTail = {
        "<svg:line x1='0cm' y1='1cm' x2='0cm' y2='1.8" + svgStyle,
        "<svg:line x1='0cm' y1='1.8cm' x2='0cm' y2='2.6" + svgStyle,
        "<svg:rect x='0cm' y='1.8cm' width='8.25cm' height='0.4cm' style='stroke-linejoin: "
        "miter; stroke-width: 1; stroke: black; fill: red' />",
        "<svg:text x='8.75cm' y='2.2cm' style='font-family:courier, arial, sans-serif; "
        "font-size: 14; fill: black; stroke: none'>[75%] f&lt;1&gt;</svg:text>",
        "</svg:svg>",
        "<v:group style='position:relative; left:0; top:0; width:1625; height:106' "
        "coordorigin='0 0' coordsize='1625 106' >",
        "<v:line from='0 38' to='416 38' />",
    };
    expected.insert(expected.end(), svgTail.begin(), svgTail.end());
    for (std::string x : {"42", "83", "125", "166", "208", "249", "291", "333", "374", "416"})
        expected.push_back("<v:line from='" + x + " 38' to='" + x + " 30' />");
    Lines const vmlTail = {
        "<v:line from='0 38' to='0 68' />",
        "<v:line from='0 68' to='0 98' />",
        "<v:rect style='left:0; top:68; width:312; height:15' >",
        "<v:fill color='red' />",
        "</v:rect>",
        "<v:rect style='left:346; top:60; width:1209; height:30' strokecolor='white'>",
        "<v:textbox style='font: 10 courier' >[75%] f&lt;1&gt;</v:textbox>",
        "</v:rect>",
        "</v:group>",
    };
    expected.insert(expected.end(), vmlTail.begin(), vmlTail.end());
    EXPECT_EQ(lines, expected);
}

// With two bars the drawing is 3.6cm high, 0.8cm more than with one. b, the larger value, gets its
// diamond at the axis end (416) and 100%, and a gets its diamond at 0.
TEST_F(WriterTest, DrawsDiamondsByDefault)
{
    Chart const chart = barChart({{"a", 1.0}, {"b", 2.0}}, false);
    auto const lines = section([&](XMLFormat& w) {
        w.SVG_qualityBarChart(chart.items, chart.lines);
        w.VML_qualityBarChart(chart.items, chart.lines);
    });
    auto const has = [&](std::string const& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("<svg:svg width='43cm' height='3.6cm'>"));
    EXPECT_TRUE(
        has("<svg:path d='M416 68 l 9 9 -9 9 -9 -9 z' style='fill:red; fill-opacity: 1; "
            "stroke:black; stroke-width: 1'/>"));
    EXPECT_TRUE(
        has("<svg:path d='M0 98 l 9 9 -9 9 -9 -9 z' style='fill:lime; fill-opacity: 1; "
            "stroke:black; stroke-width: 1'/>"));
    EXPECT_TRUE(
        has("<svg:text x='11.5cm' y='2.2cm' style='font-family:courier, arial, "
            "sans-serif; font-size: 14; fill: black; stroke: none'>[100%] b</svg:text>"));
    EXPECT_TRUE(
        has("<v:shape style='position:relative; left:416; top:68; width:38; height:38;' "
            "coordsize='100,100' >"));
    EXPECT_TRUE(has("<v:path v='M 0 0 R 19 19 -19 19 -19 -19 19 -19 E' />"));
    EXPECT_TRUE(has("<v:textbox style='font: 10 courier' >[0%] a</v:textbox>"));
}

// Without axis lines both writers throw std::out_of_range, and the empty section shows nothing was
// written first.
TEST_F(WriterTest, ABarChartWithoutLinesThrowsBeforeWritingAnything)
{
    auto const lines = section([](XMLFormat& w) {
        EXPECT_THROW(w.SVG_qualityBarChart({}, {}), std::out_of_range);
        EXPECT_THROW(w.VML_qualityBarChart({}, {}), std::out_of_range);
    });
    EXPECT_TRUE(lines.empty());
}

// Counts 1, 1 and 2 of 4 give 90, 90 and 180 degrees, and colours follow the same sequence as the
// bars. With six items, the last slice starts at 5/7 of the circle and ends exactly at 360.
TEST(PieChartTest, LaysOutAnglesInProportionAndClosesTheCircle)
{
    auto const slices = pie({{"a", 1}, {"b", 1}, {"c", 2}});
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].startAngle, 0.0);
    EXPECT_EQ(slices[0].endAngle, 90.0);
    EXPECT_EQ(slices[1].startAngle, 90.0);
    EXPECT_EQ(slices[1].endAngle, 180.0);
    EXPECT_EQ(slices[2].startAngle, 180.0);
    EXPECT_EQ(slices[2].endAngle, 360.0);
    EXPECT_EQ(slices[0].colour, "red");
    EXPECT_EQ(slices[2].colour, "navy");
    auto const six = pie({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 2}});
    EXPECT_EQ(six.back().endAngle, 360.0);
    EXPECT_NEAR(six.back().startAngle, 360.0 * 5 / 7, 1e-9);
}

// Twelve items keep the first nine as slices. The tenth slice, "Others", sums items 10 to 12 (33)
// and takes the tenth colour, purple.
TEST(PieChartTest, FoldsEverythingAfterTheTenthItemIntoOthers)
{
    std::vector<std::pair<std::string, unsigned>> values;
    for (unsigned i = 1; i <= 12; ++i)
        values.push_back({xantest::numbered("s", i), i});
    auto const slices = pie(values);
    ASSERT_EQ(slices.size(), 10u);
    EXPECT_EQ(slices[8].name, "s9");
    EXPECT_EQ(slices[9].name, "Others");
    EXPECT_EQ(slices[9].value, 10u + 11u + 12u);
    EXPECT_EQ(slices[9].colour, "purple");
}

// Two counts at the unsigned maximum still split the circle at 180, so the total does not wrap.
// The Others count of 10 ones, the maximum and 5 stays at the maximum rather than wrapping.
// Against that total, the nine unit slices are all but zero wide.
TEST(PieChartTest, CountsBeyondTheRangeOfOneCountStillShareTheCircle)
{
    unsigned const most = std::numeric_limits<unsigned>::max();
    auto const two = pie({{"a", most}, {"b", most}});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].endAngle, 180.0);
    EXPECT_EQ(two[1].startAngle, 180.0);
    EXPECT_EQ(two[1].endAngle, 360.0);

    std::vector<std::pair<std::string, unsigned>> values(10, {"s", 1u});
    values.push_back({"big", most});
    values.push_back({"more", 5});
    auto const folded = pie(values);
    ASSERT_EQ(folded.size(), 10u);
    EXPECT_EQ(folded[9].name, "Others");
    EXPECT_EQ(folded[9].value, most);
    for (auto const& slice : folded) {
        EXPECT_LE(slice.startAngle, slice.endAngle);
        EXPECT_LE(slice.endAngle, 360.0);
    }
    EXPECT_LT(folded[8].endAngle, 1e-6);
}

// When every count is zero, every slice runs from 0 to 0.
TEST(PieChartTest, APieOfNothingHasEmptySlices)
{
    auto const slices = pie({{"a", 0}, {"b", 0}});
    ASSERT_EQ(slices.size(), 2u);
    for (auto const& slice : slices) {
        EXPECT_EQ(slice.startAngle, 0.0);
        EXPECT_EQ(slice.endAngle, 0.0);
    }
}

// The colour position belongs to the chart and carries across layouts: the second layout starts at
// lime. After eight more colours the ten-colour cycle is back at red.
TEST(PieChartTest, ColoursContinueOnASecondLayout)
{
    PieChart chart;
    chart.addItem("a", 1);
    std::vector<PieChartData::ItemData> slices;
    chart.createPie(slices);
    EXPECT_EQ(slices[0].colour, "red");
    chart.createPie(slices);
    EXPECT_EQ(slices[0].colour, "lime");
    for (int i = 0; i < 8; ++i)
        chart.getColour();
    EXPECT_EQ(chart.getColour(), "red");
}

// A 90-degree slice runs clockwise from the top of the radius-160 circle around (200,200) to its
// right, and the 270-degree slice sets SVG's large-arc flag. Legend rows start at y 30 and step by
// 30. In VML, each path gives a start and a sweep in degrees times 65536: 90 becomes 5898240 and
// 270 becomes 17694720. The ampersand is escaped.
TEST_F(WriterTest, DrawsAQuarterSliceWithItsLegend)
{
    auto const slices = pie({{"Others", 1}, {"b&", 3}});
    auto const lines = section([&](XMLFormat& w) {
        w.SVG_complyPieChart(slices);
        w.VML_complyPieChart(slices);
    });
    Lines const expected = {
        "<svg:svg width='1000' height='400'>",
        "<svg:path d='M200 200 L200 40 A160 160 0 0 1 360 200 z' style='fill:red; fill-opacity: "
        "1; stroke:black; stroke-width: 1'/>",
        "<svg:rect x='535' y='30' width='30' height='20' style='stroke-linejoin: miter; "
        "stroke-width: 1; stroke: black; fill: red'/>",
        "<svg:text x='570' y='45' style='font-family:arial, sans-serif; font-size: 14; fill: "
        "black; stroke: none'>Others (1)</svg:text>",
        "<svg:path d='M200 200 L360 200 A160 160 0 1 1 200 40 z' style='fill:lime; "
        "fill-opacity: 1; stroke:black; stroke-width: 1'/>",
        "<svg:rect x='535' y='60' width='30' height='20' style='stroke-linejoin: miter; "
        "stroke-width: 1; stroke: black; fill: lime'/>",
        "<svg:text x='570' y='75' style='font-family:arial, sans-serif; font-size: 14; fill: "
        "black; stroke: none'>b&amp; (3)</svg:text>",
        "</svg:svg>",
        "<v:group style='position:relative; left:0; top:0; width:1000; height:400' "
        "coordorigin='0 0' coordsize='1000 400'>",
        "<v:shape style='position: relative; left:0; top:0; width:1000; height:400' "
        "coordorigin='0 0' coordsize='1000 400'>",
        "<v:fill color='red' />",
        "<v:path v='M 200 200 AE 200 200 160 160 0 5898240 X E' />",
        "</v:shape>",
        "<v:rect style='top:30; left:535; width:30; height:25' fillcolor='red' />",
        "<v:rect style='top:30; left:570; width:570; height:25' strokecolor='white'>",
        "<v:textbox style='font: 14'>Others (1)</v:textbox>",
        "</v:rect>",
        "<v:shape style='position: relative; left:0; top:0; width:1000; height:400' "
        "coordorigin='0 0' coordsize='1000 400'>",
        "<v:fill color='lime' />",
        "<v:path v='M 200 200 AE 200 200 160 160 5898240 17694720 X E' />",
        "</v:shape>",
        "<v:rect style='top:60; left:535; width:30; height:25' fillcolor='lime' />",
        "<v:rect style='top:60; left:570; width:570; height:25' strokecolor='white'>",
        "<v:textbox style='font: 14'>b&amp; (3)</v:textbox>",
        "</v:rect>",
        "</v:group>",
    };
    EXPECT_EQ(lines, expected);
}

// An SVG arc whose two ends coincide draws nothing, so a full circle starts slightly off its end
// point, at y 200.279. VML sweeps the full 360*65536=23592960.
TEST_F(WriterTest, AFullCircleStopsShortInSvgButNotInVml)
{
    auto const slices = pie({{"all", 4}});
    auto const lines = section([&](XMLFormat& w) {
        w.SVG_complyPieChart(slices);
        w.VML_complyPieChart(slices);
    });
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[1],
              "<svg:path d='M200 200 L360 200.279 A160 160 0 1 1 360 200 z' style='fill:red; "
              "fill-opacity: 1; stroke:black; stroke-width: 1'/>");
    EXPECT_EQ(lines[8], "<v:path v='M 200 200 AE 200 200 160 160 0 23592960 X E' />");
}

// An exact half circle keeps the large-arc flag at 0, and 180.5 degrees sets it.
TEST_F(WriterTest, LargeArcFlagTurnsAbove180Degrees)
{
    std::vector<PieChartData::ItemData> slices(2);
    slices[0] = {"half", 1, 0.0, 180.0, "red"};
    slices[1] = {"more", 1, 0.0, 180.5, "lime"};
    auto const lines = section([&](XMLFormat& w) { w.SVG_complyPieChart(slices); });
    EXPECT_NE(lines[1].find(" A160 160 0 0 1 "), std::string::npos);
    EXPECT_NE(lines[4].find(" A160 160 0 1 1 "), std::string::npos);
}

// Slices of zero width, and an empty slice list, produce only the opening and closing elements.
TEST_F(WriterTest, APieOfNothingDrawsNoSlices)
{
    auto const slices = pie({{"a", 0}});
    auto const lines = section([&](XMLFormat& w) {
        w.SVG_complyPieChart(slices);
        w.VML_complyPieChart(slices);
        w.SVG_complyPieChart({});
    });
    Lines const expected = {
        "<svg:svg width='1000' height='400'>",
        "</svg:svg>",
        "<v:group style='position:relative; left:0; top:0; width:1000; height:400' "
        "coordorigin='0 0' coordsize='1000 400'>",
        "</v:group>",
        "<svg:svg width='1000' height='400'>",
        "</svg:svg>",
    };
    EXPECT_EQ(lines, expected);
}

// One opening line, three lines per slice and one closing line make 32. The tenth legend row is at
// y 30+9*30=300, still within the 400-high drawing.
TEST_F(WriterTest, TenSlicesPutTheLastLegendInsideTheDrawing)
{
    std::vector<std::pair<std::string, unsigned>> values;
    for (unsigned i = 1; i <= 10; ++i)
        values.push_back({"s", i});
    auto const slices = pie(values);
    auto const lines = section([&](XMLFormat& w) { w.SVG_complyPieChart(slices); });
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[29].substr(0, 29), "<svg:rect x='535' y='300' wid");
    EXPECT_EQ(lines[30].substr(0, 29), "<svg:text x='570' y='315' sty");
}

// An empty chart is 2cm high and ten bars make it 10cm, i.e. 2cm plus 0.8cm per bar. Each empty
// drawing has 14 lines: the opening element, the axis, ten ticks, one vertical segment and the
// closing element. The VML group heights follow from 37.8 units per cm: 76 and 378.
TEST_F(WriterTest, ABarChartWithoutItemsDrawsItsAxisOnly)
{
    Chart const empty = barChart({}, false);
    std::vector<std::pair<std::string, double>> values;
    for (int i = 0; i < 10; ++i)
        values.push_back({"v", i});
    Chart const ten = barChart(values, false);
    auto const lines = section([&](XMLFormat& w) {
        w.SVG_qualityBarChart(empty.items, empty.lines);
        w.VML_qualityBarChart(empty.items, empty.lines);
        w.SVG_qualityBarChart(ten.items, ten.lines);
        w.VML_qualityBarChart(ten.items, ten.lines);
    });
    ASSERT_EQ(lines.size(), 28u + 44u + 94u);
    EXPECT_EQ(lines[0], "<svg:svg width='43cm' height='2cm'>");
    EXPECT_EQ(lines[12],
              "<svg:line x1='0cm' y1='1cm' x2='0cm' y2='1.8cm' style='stroke: black; "
              "stroke-width: 1;' />");
    EXPECT_EQ(lines[13], "</svg:svg>");
    EXPECT_EQ(lines[14],
              "<v:group style='position:relative; left:0; top:0; width:1625; "
              "height:76' coordorigin='0 0' coordsize='1625 76' >");
    EXPECT_EQ(lines[27], "</v:group>");
    EXPECT_EQ(lines[28], "<svg:svg width='43cm' height='10cm'>");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "<v:group style='position:relative; left:0; top:0; width:1625; "
                        "height:378' coordorigin='0 0' coordsize='1625 378' >"),
              lines.end());
}
