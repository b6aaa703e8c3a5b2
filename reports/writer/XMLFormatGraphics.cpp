/*
 * Draws two pictures into the section stream, each once as SVG and once as VML: a relation
 * hierarchy and a function structure diagram. In the hierarchy, the first record's box is joined
 * by a line to each other record's box. Each record becomes a Box in centimetres. connection uses
 * Clip and Code to trim the centre-to-centre line to both box borders. The SVG and VML writers
 * differ only in padding, box height, margins and the centimetre-to-pixel scaling VML needs. The
 * function structure writers shift each segment's y by yMin and scale it by sx and sy.
 */
#include "reports/writer/XMLFormat.h"
#include "reports/writer/XmlText.h"

#include <iostream>

// The relation hierarchy graphic, its line clipping and the function structure diagram.

namespace {

// VML values are written in pixels, so centimetres are multiplied by this factor: 96 pixels per
// inch divided by 2.54 cm per inch.
constexpr double pixelsPerCm = 37.79527559055118;
// Passed to truncateText. A name of up to 26 bytes stays whole. A longer one is cut to at most 24
// bytes, backed off to the start of a UTF-8 character, and followed by "...". So a 30-byte ASCII
// name becomes a 27-byte label.
constexpr unsigned labelLimit = 24;

// One record's box in one of the two drawings, in centimetres, the picture's y pointing down.
struct Box {
    // Cut from the record's name, which is the section's text already: written escaped, never
    // converted again.
    U_String label;
    // Top-left corner. boxOf copies x from the record unchanged but flips y.
    double x;
    double y;
    double width;
    double height;

    // Lines between boxes start at these centres before Clip trims them to the borders.
    double centreX() const { return x + width / 2.0; }
    double centreY() const { return y + height / 2.0; }
};

// Turns the record's y into the picture's downward y by subtracting it from highest, so the record
// whose y equals highest gets y 0. The width allows 0.25 cm per byte of the cut label plus
// padding: a 4-byte label with padding 0.25 is 1.25 cm wide.
Box boxOf(Relation_Layout::ResultRecord const& record, double highest, double padding,
          double height)
{
    Box box;
    box.label = truncateText(record.name, labelLimit);
    box.x = record.x;
    box.y = highest - record.y;
    box.width = 0.25 * static_cast<double>(box.label.size()) + padding;
    box.height = height;
    return box;
}

// Each record's box, the subject's first: a box is drawn and connected from the same one.
std::vector<Box> boxesOf(std::vector<Relation_Layout::ResultRecord> const& records, double highest,
                         double padding, double height)
{
    std::vector<Box> boxes;
    boxes.reserve(records.size());
    // Order is kept, so boxes[i] belongs to records[i] and the front box is the subject's.
    for (Relation_Layout::ResultRecord const& record : records)
        boxes.push_back(boxOf(record, highest, padding, height));
    return boxes;
}

struct Point {
    double x;
    double y;
};

}  // namespace

// Returns the set of edges the point lies beyond, holding at most one of left/right and one of
// top/bottom. A point on an edge counts as inside, so an empty set means inside. With x and y each
// from 0 to 10, the point (-1, 12) gives {left, bottom}.
std::set<XMLFormat::edge> XMLFormat::Code(double x, double y, double xmin, double xmax, double ymin,
                                          double ymax) const
{
    std::set<edge> code;
    if (x < xmin)
        code.insert(left);
    else if (x > xmax)
        code.insert(right);
    if (y < ymin)
        code.insert(top);
    else if (y > ymax)
        code.insert(bottom);
    return code;
}

// Cohen–Sutherland clipping. Each outside end of the segment is moved onto the rectangle's border,
// one edge at a time, until both codes are empty. An end that is already inside stays where it is.
void XMLFormat::Clip(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
                     double ymin, double ymax) const
{
    std::set<edge> c1 = Code(x1, y1, xmin, xmax, ymin, ymax);
    std::set<edge> c2 = Code(x2, y2, xmin, xmax, ymin, ymax);
    while (!c1.empty() || !c2.empty()) {
        // If both ends lie beyond the same edge, the segment cannot cross the rectangle. A message
        // then goes to standard error, and the ends are left where the loop has put them so far.
        for (edge e : c1) {
            if (c2.count(e) != 0) {
                std::cerr << "Program error in XMLFormat::Clip()" << std::endl;
                return;
            }
        }
        // The first end is handled first. Of its edges, the one with the lowest value in the set
        // is cut.
        std::set<edge> const& resolved = !c1.empty() ? c1 : c2;
        edge const cut = *resolved.begin();
        double x = 0.0;
        double y = 0.0;
        switch (cut) {
            case left:
                x = xmin;
                // One end is beyond xmin and the other is not, or the shared-edge check would have
                // returned, so x2 - x1 is never zero here. The same holds in the other three
                // cases.
                y = y1 + ((y2 - y1) * (xmin - x1)) / (x2 - x1);
                break;
            case right:
                x = xmax;
                // Example: clipping from the centre (1, 0.45) of a box spanning x 0 to 2 toward
                // (5, 0.45). The second end has {right}, so it moves to x 2 with y 0.45 + 0 =
                // 0.45.
                y = y1 + ((y2 - y1) * (xmax - x1)) / (x2 - x1);
                break;
            case top:
                y = ymin;
                x = x1 + ((x2 - x1) * (ymin - y1)) / (y2 - y1);
                break;
            case bottom:
                y = ymax;
                x = x1 + ((x2 - x1) * (ymax - y1)) / (y2 - y1);
                break;
        }
        // This compares contents. It is true exactly when c1 was not empty: resolved is then c1,
        // and otherwise an empty c1 cannot equal the non-empty c2.
        if (resolved == c1) {
            x1 = x;
            y1 = y;
            c1 = Code(x1, y1, xmin, xmax, ymin, ymax);
        } else {
            x2 = x;
            y2 = y;
            c2 = Code(x2, y2, xmin, xmax, ymin, ymax);
        }
    }
}

void XMLFormat::codeRevHierarchyGraphic(U_String const& kind,
                                        std::vector<Relation_Layout::ResultRecord> const& records,
                                        double width, double lowest, double highest)
{
    TamfSection& out = m_stream;
    // Without the subject there is nothing to draw lines from.
    if (records.empty())
        return;
    // The element holds both renderings of the same picture, SVG then VML.
    out.raw("<tamf:hierarchy_graphic kind='").attribute(kind).raw("'>").endLine();
    SVG_codeRevHierarchyGraphic(records, width, lowest, highest);
    VML_codeRevHierarchyGraphic(records, width, lowest, highest);
    out.line("</tamf:hierarchy_graphic>");
}

namespace {

// The border points of the line between the subject's box and another box: where it leaves the
// subject's box, then where it leaves the other one.
std::pair<Point, Point> connection(XMLFormat const& format, Box const& subject, Box const& other)
{
    // The first clip runs from the subject's centre toward the other box's centre against the
    // subject's box, so the far end lands where the line leaves the subject. The second clip runs
    // the other way against the other box. Each clip starts from fresh centre values because Clip
    // changes its arguments.
    double ax = subject.centreX();
    double ay = subject.centreY();
    double bx = other.centreX();
    double by = other.centreY();
    format.Clip(ax, ay, bx, by, subject.x, subject.x + subject.width, subject.y,
                subject.y + subject.height);
    // a is the moved far end. The near end stayed at the centre, inside the box.
    Point const a{bx, by};
    double cx = other.centreX();
    double cy = other.centreY();
    double dx = subject.centreX();
    double dy = subject.centreY();
    format.Clip(cx, cy, dx, dy, other.x, other.x + other.width, other.y, other.y + other.height);
    return {a, Point{dx, dy}};
}

void svgBox(TamfSection& out, Box const& box)
{
    out.raw("<svg:rect x='").real(box.x).raw("cm' y='").real(box.y).raw("cm' width='");
    // The same 0.9 cm that boxesOf gives the SVG boxes, formatted once.
    static U_DoubleText const height(0.9);
    out.real(box.width).raw("cm' height='").real(height);
    out.raw("cm' style='stroke-linejoin: miter; stroke-width: 1; stroke: black; fill: white' />");
    out.endLine();
    // The label starts 0.125 cm in from the left edge, with its baseline 0.4 cm below the top.
    out.raw("<svg:text x='").real(box.x + 0.125).raw("cm' y='").real(box.y + 0.4);
    out.raw(
        "cm' style='font-family:courier, arial, sans-serif; font-size: 14; fill: black; "
        "stroke: none'>");
    // xmlEscape replaces &, < and > only, which is enough inside element text. The label is not
    // converted from any encoding here.
    out.raw(xmlEscape(box.label)).raw("</svg:text>").endLine();
}

void vmlBox(TamfSection& out, Box const& box)
{
    // VML style values are pixels, so every centimetre figure is scaled by pixelsPerCm.
    out.raw("<v:rect style='top:").real(box.y * pixelsPerCm).raw("; left:");
    out.real(box.x * pixelsPerCm).raw("; width:").real(box.width * pixelsPerCm);
    // The same 0.95 cm that boxesOf gives the VML boxes.
    static U_DoubleText const height(0.95 * pixelsPerCm);
    out.raw("; height:").real(height).raw("'>");
    out.raw("<v:textbox style='font: 10 courier'>").raw(xmlEscape(box.label)).raw("</v:textbox>");
    out.raw("</v:rect>").endLine();
}

}  // namespace

void XMLFormat::SVG_codeRevHierarchyGraphic(
    std::vector<Relation_Layout::ResultRecord> const& records, double width, double lowest,
    double highest)
{
    TamfSection& out = m_stream;
    // boxes.front() below needs at least one record, so this check is needed even though
    // codeRevHierarchyGraphic makes the same one.
    if (records.empty())
        return;
    std::vector<Box> const boxes = boxesOf(records, highest, 0.25, 0.9);
    Box const& subject = boxes.front();
    // 8 cm is added to the width beside a 0.5 cm margin, so a width of 10 gives an 18.5 cm canvas.
    // The height is the layout's y range plus 0.5 cm.
    out.raw("<svg:svg width='").real((width + 0.5) + 8.0).raw("cm' height='");
    out.real((highest - lowest) + 0.5).raw("cm'>").endLine();
    // Lines come first so that the boxes painted after them cover the line ends. The subject is
    // painted last, over any box it overlaps.
    for (std::size_t i = 1; i < records.size(); ++i) {
        auto const [a, b] = connection(*this, subject, boxes[i]);
        out.raw("<svg:line x1='").real(a.x).raw("cm' y1='").real(a.y).raw("cm' x2='").real(b.x);
        out.raw("cm' y2='").real(b.y).raw("cm' style='stroke: black; stroke-width: 1;' />");
        out.endLine();
    }
    for (std::size_t i = 1; i < records.size(); ++i)
        svgBox(out, boxes[i]);
    svgBox(out, subject);
    out.line("</svg:svg>");
}

void XMLFormat::VML_codeRevHierarchyGraphic(
    std::vector<Relation_Layout::ResultRecord> const& records, double width, double lowest,
    double highest)
{
    TamfSection& out = m_stream;
    if (records.empty())
        return;
    // VML boxes get more padding (0.5 cm) and height (0.95 cm) than SVG ones.
    std::vector<Box> const boxes = boxesOf(records, highest, 0.5, 0.95);
    Box const& subject = boxes.front();
    // coordsize equals the group's size, so one coordinate unit is one pixel. The margins here are
    // 1 cm rather than 0.5.
    U_DoubleText const w(((width + 1.0) + 8.0) * pixelsPerCm);
    U_DoubleText const h(((highest - lowest) + 1.0) * pixelsPerCm);
    out.raw("<v:group style='position: relative;left: 0;top: 0;width: ").real(w);
    out.raw(";height: ").real(h).raw("' coordorigin='0 0' coordsize='").real(w).raw(" ");
    out.real(h).raw("'>").endLine();
    for (std::size_t i = 1; i < records.size(); ++i) {
        auto const [a, b] = connection(*this, subject, boxes[i]);
        out.raw("<v:line from='").real(a.x * pixelsPerCm).raw(" ").real(a.y * pixelsPerCm);
        out.raw("' to='").real(b.x * pixelsPerCm).raw(" ").real(b.y * pixelsPerCm);
        out.raw("'></v:line>").endLine();
    }
    for (std::size_t i = 1; i < records.size(); ++i)
        vmlBox(out, boxes[i]);
    vmlBox(out, subject);
    out.line("</v:group>");
}

void XMLFormat::codeRevFunctionStructureGraphic(
    std::vector<Function_Struc_Diag::ResultRecord> records, double width, double yMax, double yMin,
    double sx, double sy)
{
    // Unlike the hierarchy, an empty record list still writes both drawings, with no lines in
    // them.
    m_stream.line("<tamf:function_structure_diagram>");
    SVG_codeRevFunctionStructureGraphic(records, width, yMax, yMin, sx, sy);
    VML_codeRevFunctionStructureGraphic(records, width, yMax, yMin, sx, sy);
    m_stream.line("</tamf:function_structure_diagram>");
}

void XMLFormat::SVG_codeRevFunctionStructureGraphic(
    std::vector<Function_Struc_Diag::ResultRecord> records, double width, double yMax, double yMin,
    double sx, double sy)
{
    TamfSection& out = m_stream;
    out.raw("<svg:svg width='").real(width * sx).raw("cm' height='");
    // y is shifted so that yMin maps to 0, scaled by sy and moved down 1 cm. With yMin 2, yMax 5
    // and sy 1.5, the canvas is (3 + 1) * 1.5 + 1 = 7 cm high, and y 2 lands at 1 cm.
    out.real(((yMax - yMin) + 1.0) * sy + 1.0).raw("cm'>").endLine();
    for (auto const& r : records) {
        out.raw("<svg:line x1='").real(sx * r.x1).raw("cm' y1='").real((r.y1 - yMin) * sy + 1.0);
        out.raw("cm' x2='").real(sx * r.x2).raw("cm' y2='").real((r.y2 - yMin) * sy + 1.0);
        // Only dashed segments are marked; any other style letter is drawn solid.
        out.raw(r.style == 'd'
                    ? "cm' style='stroke: black; stroke-width: 1; stroke-dasharray: 3,3;' />"
                    : "cm' style='stroke: black; stroke-width: 1;' />");
        out.endLine();
    }
    out.line("</svg:svg>");
}

void XMLFormat::VML_codeRevFunctionStructureGraphic(
    std::vector<Function_Struc_Diag::ResultRecord> records, double width, double yMax, double yMin,
    double sx, double sy)
{
    TamfSection& out = m_stream;
    U_DoubleText const w((width * pixelsPerCm) * sx);
    // The same scaling as the SVG version, but in pixels and without the 1 cm shift. h is kept as
    // a plain double so that the style height can be h + 1 while coordsize uses h.
    double const h = (((yMax - yMin) + 1.0) * pixelsPerCm) * sy;
    out.raw("<v:group style='position: relative; left:0; top:0; width:").real(w);
    out.raw("; height:").real(h + 1.0).raw("' coordorigin='0 0' coordsize='").real(w).raw(" ");
    out.real(h).raw("'>").endLine();
    for (auto const& r : records) {
        out.raw("<v:line from='").real((r.x1 * pixelsPerCm) * sx).raw(" ");
        out.real(((r.y1 - yMin) * sy) * pixelsPerCm).raw("' to='");
        out.real((r.x2 * pixelsPerCm) * sx).raw(" ").real(((r.y2 - yMin) * sy) * pixelsPerCm);
        out.raw("'>");
        // A dashed segment gets a v:stroke child; any other style letter draws a plain line.
        if (r.style == 'd')
            out.raw("<v:stroke dashstyle='dash' />");
        out.raw("</v:line>").endLine();
    }
    out.line("</v:group>");
}
