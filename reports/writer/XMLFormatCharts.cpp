/*
 * Draws the quality bar chart and the compliance pie chart into the open section, SVG measured in
 * centimetres and VML in whole pixels. Both bar versions size the canvas from the first axis line,
 * copy the given lines, then walk the items at a fixed row pitch, drawing a tick, a rectangle or
 * diamond chosen by the bar-style option, and a label. Both pie versions draw, per slice, a wedge
 * on a 160-unit circle centred at 200,200 plus a legend box and label on the right.
 */
#include "reports/options/ReportOptions.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/writer/XMLFormat.h"
#include "reports/writer/Xutil.h"

#include <cmath>

// The quality bar chart and the pie charts, each drawn in SVG and in VML.

namespace {

// Pixels per centimetre at 96 pixels per inch (96 / 2.54); px(1.0) is 37.8 before rounding and
// px(0.4) about 15.1.
constexpr double pixelsPerCm = 37.79527559055118;
// The diamond path of the SVG drawing rounds with this coarser factor.
constexpr double svgDiamondScale = 37.8;
// Vertical space per bar item in cm; a chart of 5 items is 5 × 0.8 + 2 = 6 cm tall.
constexpr double rowPitch = 0.8;

int px(double cm)
{
    return Xutil::Round(cm * pixelsPerCm);
}

// Read again for every item, so the option decides between diamonds and rectangles at drawing
// time.
bool diamonds()
{
    return ReportOptions::quality_getOptions().getBarStyle();
}

void svgLine(TamfSection& out, U_DoubleText const& x1, U_DoubleText const& y1,
             U_DoubleText const& x2, U_DoubleText const& y2)
{
    // Coordinates carry a cm suffix, so the SVG is laid out in centimetres.
    out.raw("<svg:line x1='").real(x1).raw("cm' y1='").real(y1).raw("cm' x2='").real(x2);
    out.raw("cm' y2='").real(y2).raw("cm' style='stroke: black; stroke-width: 1;' />").endLine();
}

void vmlLine(TamfSection& out, double x1, double y1, double x2, double y2)
{
    // VML needs whole pixels, so each end point goes through px.
    out.raw("<v:line from='").number(px(x1)).raw(" ").number(px(y1)).raw("' to='");
    out.number(px(x2)).raw(" ").number(px(y2)).raw("' />").endLine();
}

// Chart frame in cm: overall size, and x0, y0 as the start point of the axis line.
struct Canvas {
    double width;
    double height;
    double x0;
    double y0;
};

// Reads the first line before anything is written: a chart without its axis is a fault of the
// caller and throws std::out_of_range.
Canvas canvasOf(std::vector<BarChartData::ItemData> const& items,
                std::vector<BarChartData::Line> const& lines)
{
    BarChartData::Line const& axis = lines.at(0);
    // Width adds 32 cm past the axis end for labels; height is 0.8 cm per item plus 2 cm.
    return {axis.x2 + 32.0, static_cast<double>(items.size()) * rowPitch + 1.0 + 1.0, axis.x1,
            axis.y1};
}

void barLabel(TamfSection& out, BarChartData::ItemData const& item)
{
    out.raw("[").unsignedNumber(item.percentage).raw("%] ").text(item.name);
}

}  // namespace

void XMLFormat::SVG_qualityBarChart(std::vector<BarChartData::ItemData> const& items,
                                    std::vector<BarChartData::Line> const& lines)
{
    TamfSection& out = m_stream;
    Canvas const c = canvasOf(items, lines);
    out.raw("<svg:svg width='").real(c.width).raw("cm' height='").real(c.height).raw("cm'>");
    out.endLine();
    for (BarChartData::Line const& line : lines) {
        svgLine(out, U_DoubleText(line.x1), U_DoubleText(line.y1), U_DoubleText(line.x2),
                U_DoubleText(line.y2));
    }
    U_DoubleText const x0(c.x0);
    // The first tick runs from the axis start to one pitch below it; the loop then adds one tick
    // per item, each starting where the last ended.
    U_DoubleText top(c.y0 + rowPitch);
    svgLine(out, x0, U_DoubleText(c.y0), x0, top);
    double acc = 0.0;
    for (BarChartData::ItemData const& item : items) {
        // Raised before use, so item i, counted from 0, sits at y0 + (i + 1) × 0.8.
        acc += rowPitch;
        double const y = c.y0 + acc;
        // Each item's tick ends where the next one's begins: both sums add the same two numbers.
        U_DoubleText const bottom(acc + rowPitch + c.y0);
        svgLine(out, x0, top, x0, bottom);
        if (diamonds()) {
            // From the bar's end point P the path steps by (q, q), (-q, q) and (-q, -q), then
            // closes, giving a diamond 2q tall hanging from P; q comes from 0.25 × 37.8 = 9.45.
            out.raw("<svg:path d='M").number(Xutil::Round((c.x0 + item.length) * svgDiamondScale));
            out.raw(" ").number(Xutil::Round(y * svgDiamondScale)).raw(" l ");
            int const q = Xutil::Round(0.25 * svgDiamondScale);
            out.number(q).raw(" ").number(q).raw(" ").number(-q).raw(" ").number(q).raw(" ");
            out.number(-q).raw(" ").number(-q).raw(" z' style='fill:").attribute(item.colour);
            out.raw("; fill-opacity: 1; stroke:black; stroke-width: 1'/>").endLine();
        } else {
            // The bar starts at the axis and at this item's tick start, 0.4 cm tall.
            out.raw("<svg:rect x='").real(x0).raw("cm' y='").real(top).raw("cm' width='");
            out.real(item.length).raw("cm' height='").real(0.4);
            out.raw("cm' style='stroke-linejoin: miter; stroke-width: 1; stroke: black; fill: ");
            out.attribute(item.colour).raw("' />").endLine();
        }
        // The label sits 0.5 cm past the bar end with its baseline 0.4 cm below the row.
        out.raw("<svg:text x='").real(c.x0 + item.length + 0.5).raw("cm' y='").real(y + 0.4);
        out.raw(
            "cm' style='font-family:courier, arial, sans-serif; font-size: 14; fill: black; "
            "stroke: none'>");
        barLabel(out, item);
        out.raw("</svg:text>").endLine();
        // Carries this tick's end into the next item's start.
        top = bottom;
    }
    out.line("</svg:svg>");
}

void XMLFormat::VML_qualityBarChart(std::vector<BarChartData::ItemData> const& items,
                                    std::vector<BarChartData::Line> const& lines)
{
    TamfSection& out = m_stream;
    Canvas const c = canvasOf(items, lines);
    // coordsize matches the pixel size, so one VML unit is one pixel.
    out.raw("<v:group style='position:relative; left:0; top:0; width:").number(px(c.width));
    out.raw("; height:").number(px(c.height)).raw("' coordorigin='0 0' coordsize='");
    out.number(px(c.width)).raw(" ").number(px(c.height)).raw("' >").endLine();
    for (BarChartData::Line const& line : lines)
        vmlLine(out, line.x1, line.y1, line.x2, line.y2);
    vmlLine(out, c.x0, c.y0, c.x0, c.y0 + rowPitch);
    // Diamond step sizes are computed once, outside the loop.
    int const unit = px(1.0);
    int const half = px(0.5);
    double acc = 0.0;
    for (BarChartData::ItemData const& item : items) {
        acc += rowPitch;
        double const y = c.y0 + acc;
        // Ticks run from each row's y to one pitch lower, chaining as in the SVG version.
        vmlLine(out, c.x0, y, c.x0, acc + rowPitch + c.y0);
        if (diamonds()) {
            out.raw("<v:shape style='position:relative; left:").number(px(c.x0 + item.length));
            out.raw("; top:").number(px(y)).raw("; width:").number(unit).raw("; height:");
            out.number(unit).raw(";' coordsize='100,100' >").endLine();
            out.raw("<v:fill color='").attribute(item.colour).raw("' />").endLine();
            // Relative moves of half = px(0.5) trace the same diamond outline as the SVG path,
            // inside a shape px(1.0) square.
            out.raw("<v:path v='M 0 0 R ").number(half).raw(" ").number(half).raw(" ");
            out.number(-half).raw(" ").number(half).raw(" ").number(-half).raw(" ");
            out.number(-half).raw(" ").number(half).raw(" ").number(-half).raw(" E' />");
            out.endLine();
            out.line("</v:shape>");
        } else {
            out.raw("<v:rect style='left:").number(px(c.x0)).raw("; top:").number(px(y));
            out.raw("; width:").number(px(item.length)).raw("; height:").number(px(0.4));
            out.raw("' >").endLine();
            out.raw("<v:fill color='").attribute(item.colour).raw("' />").endLine();
            out.line("</v:rect>");
        }
        // The label box starts 0.9 cm past the bar end and 0.2 cm above the row, 32 cm wide to
        // match the canvas width slack; the white stroke hides its border.
        out.raw("<v:rect style='left:").number(px(c.x0 + item.length + 0.9)).raw("; top:");
        out.number(px(y - 0.2)).raw("; width:").number(px(32.0)).raw("; height:");
        out.number(px(rowPitch)).raw("' strokecolor='white'>").endLine();
        out.raw("<v:textbox style='font: 10 courier' >");
        barLabel(out, item);
        out.raw("</v:textbox>").endLine();
        out.line("</v:rect>");
    }
    out.line("</v:group>");
}

namespace {

// Degrees in one radian: dividing a degree value by it gives radians.
constexpr double radiansPerDegree = 57.29577957855229;

// A pie of nothing gets no slices: its angles would not be numbers.
bool hasSlices(std::vector<PieChartData::ItemData> const& slices)
{
    for (PieChartData::ItemData const& slice : slices) {
        if (slice.value != 0)
            return true;
    }
    return false;
}

void rimPoint(TamfSection& out, double angle)
{
    // Negating the angle (360 - angle) turns it counterclockwise on screen, where y grows
    // downward; with centre 200,200 and radius 160, an angle of 90 gives the point (200, 40) at
    // the top.
    double const r = (360.0 - angle) / radiansPerDegree;
    out.real(200.0 + 160.0 * std::cos(r)).raw(" ").real(200.0 + 160.0 * std::sin(r));
}

void pieLabel(TamfSection& out, PieChartData::ItemData const& slice)
{
    out.text(slice.name).raw(" (").unsignedNumber(slice.value).raw(")");
}

long long sixtyFourThousandths(double degrees)
{
    // Converts degrees to 65536ths of a degree, truncating toward zero, so 90 becomes 5898240;
    // NaN, infinite or too large values give 0 so the cast cannot overflow.
    double const units = std::trunc(degrees * 65536.0);
    return std::isfinite(units) && std::fabs(units) < 9e18 ? static_cast<long long>(units) : 0;
}

}  // namespace

void XMLFormat::SVG_complyPieChart(std::vector<PieChartData::ItemData> const& slices)
{
    TamfSection& out = m_stream;
    out.line("<svg:svg width='1000' height='400'>");
    // An empty or all-zero list still gets the svg element, only without content.
    if (hasSlices(slices)) {
        long long row = 0;
        for (PieChartData::ItemData const& slice : slices) {
            double const a = slice.startAngle;
            double const b = slice.endAngle;
            // An arc cannot start and end on the same point: a full circle stops short.
            double const end = std::fabs(std::trunc(b - a)) == 360.0 ? b - 0.1 : b;
            out.raw("<svg:path d='M200 200 L");
            rimPoint(out, end);
            // The path runs from the end point back to the start point; the large-arc flag is 1
            // when the span exceeds 180 degrees, and the sweep flag is fixed at 1.
            out.raw(" A160 160 0").raw(b - a > 180.0 ? " 1" : " 0").raw(" 1 ");
            rimPoint(out, a);
            out.raw(" z' style='fill:").attribute(slice.colour);
            out.raw("; fill-opacity: 1; stroke:black; stroke-width: 1'/>").endLine();
            // Legend rows are 30 units apart from y = 30, with the label baseline 15 below its
            // box's top.
            out.raw("<svg:rect x='535' y='").number(30 + 30 * row);
            out.raw(
                "' width='30' height='20' style='stroke-linejoin: miter; stroke-width: 1; "
                "stroke: black; fill: ");
            out.attribute(slice.colour).raw("'/>").endLine();
            out.raw("<svg:text x='570' y='").number(45 + 30 * row);
            out.raw(
                "' style='font-family:arial, sans-serif; font-size: 14; fill: black; stroke: "
                "none'>");
            pieLabel(out, slice);
            out.raw("</svg:text>").endLine();
            ++row;
        }
    }
    out.line("</svg:svg>");
}

void XMLFormat::VML_complyPieChart(std::vector<PieChartData::ItemData> const& slices)
{
    TamfSection& out = m_stream;
    out.line(
        "<v:group style='position:relative; left:0; top:0; width:1000; height:400' "
        "coordorigin='0 0' coordsize='1000 400'>");
    if (hasSlices(slices)) {
        long long row = 0;
        for (PieChartData::ItemData const& slice : slices) {
            double const a = slice.startAngle;
            double const b = slice.endAngle;
            out.line(
                "<v:shape style='position: relative; left:0; top:0; width:1000; "
                "height:400' coordorigin='0 0' coordsize='1000 400'>");
            out.raw("<v:fill color='").attribute(slice.colour).raw("' />").endLine();
            // AE takes centre 200,200, radii 160,160, then start angle and sweep, both in 65536ths
            // of a degree; X closes and E ends the path.
            out.raw("<v:path v='M 200 200 AE 200 200 160 160 ").number(sixtyFourThousandths(a));
            out.raw(" ").number(sixtyFourThousandths(b - a)).raw(" X E' />").endLine();
            out.line("</v:shape>");
            // Legend box at left 535 and label box at 570, both at the row's top; the label box's
            // white stroke hides its border.
            out.raw("<v:rect style='top:").number(30 + 30 * row);
            out.raw("; left:535; width:30; height:25' fillcolor='").attribute(slice.colour);
            out.raw("' />").endLine();
            out.raw("<v:rect style='top:").number(30 + 30 * row);
            out.raw("; left:570; width:570; height:25' strokecolor='white'>").endLine();
            out.raw("<v:textbox style='font: 14'>");
            pieLabel(out, slice);
            out.raw("</v:textbox>").endLine();
            out.line("</v:rect>");
            ++row;
        }
    }
    out.line("</v:group>");
}
