/*
 * Declares XMLFormat, the OutputFormat subclass whose overrides turn report callbacks into tamf
 * XML written through the stream and output directory it inherits. Most graphics come as an SVG_
 * and a VML_ method taking the same data, so one chart yields both drawings. The edge enum with
 * Code and Clip gives Cohen-Sutherland clipping of line segments to a rectangle. writeLinesOfText,
 * writeStandardNote and the SVG_/VML_ code-review graphics are not overrides, so they are reached
 * through an XMLFormat rather than through OutputFormat.
 */
#pragma once

#include "reports/writer/OutputFormat.h"

#include <set>
#include <vector>

// Writes every section of quorvex as a tamf document, with its graphics drawn twice, in SVG and
// in VML.
class XMLFormat : public OutputFormat {
public:
    // Sides of the clip rectangle; Code returns the set of sides a point lies beyond, empty when
    // it is inside, and two sides for a point beyond a corner.
    enum edge { left, right, top, bottom };

    // The directory is where sectionStart places each section file; explicit blocks implicit
    // conversion from a U_String.
    explicit XMLFormat(U_String const& outputDirectory);
    ~XMLFormat() override;

    // Opens the file that later content calls write into, so it must come before them.
    void sectionStart(U_String const& title) override;
    // Writes the closing section tag and closes the file, or writes nothing when no file is open.
    void sectionEnd() override;
    // Each divider gets the next number from a counter kept for the writer's whole life.
    void dividerMarker(U_String const& text) override;
    // Shows Cross Module Analysis only when the pointer equals the one from crossModuleFilename; a
    // null pointer gives an empty banner.
    void fileNameEntry(char const* file) override;
    // One table column per code; a code with no value for the entity shows a dash.
    void codeRevMetricEntries(char const* entity, std::vector<U_String> const& codes) override;
    // lines sets the density row: each level count is divided by lines minus 1, and lines of 1 or
    // less gives 0.
    void fileLevelsEntries(U_String const& file, int lines) override;
    void codeRevHierarchyGraphic(U_String const& kind,
                                 std::vector<Relation_Layout::ResultRecord> const& records,
                                 double width, double lowest, double highest) override;
    void classNameEntry(char const* name) override;
    // The file is taken by value and shown in brackets after the function's display name.
    void funcNameEntry(char const* name, U_String file) override;
    void codeRevFunctionStructureGraphic(std::vector<Function_Struc_Diag::ResultRecord> records,
                                         double width, double yMax, double yMin, double sx,
                                         double sy) override;
    // The first element of each vector goes in the left-aligned label column; the rest are
    // right-aligned values.
    void functionLevelsEntries(std::vector<U_String> const& totals,
                               std::vector<U_String> const& densities) override;
    void ComplyMatrixStart(unsigned numCols, U_String title, U_String rowTitle,
                           std::vector<U_String> const& columnTitles, bool rotate) override;
    void ComplyMatrixEnd() override;
    void ComplyMatrixNewDir(U_String const& directory) override;
    void ComplyMatrixLine(int firstHeading, std::vector<U_String> cells, int otherHeading) override;
    void ComplyPrintCleanFiles(U_String const& heading,
                               std::vector<char const*> const& files) override;
    void ComplyPrintCleanLevels(std::vector<unsigned> const& clean,
                                std::vector<unsigned> const& suppressed) override;
    // When every slice value is zero, or there are no slices, only the empty svg element is
    // written.
    void SVG_complyPieChart(std::vector<PieChartData::ItemData> const& slices) override;
    // Same rule as the SVG pie: no slices are drawn when all values are zero.
    void VML_complyPieChart(std::vector<PieChartData::ItemData> const& slices) override;
    void ComplyPrintCleanGroups(U_String const& heading, std::set<U_String> const& groups) override;
    void new_line() override;
    void nbsp() override;
    void main_heading_h2(U_String const& text) override;
    void sub_heading_h3(U_String const& text) override;
    void sub_heading_h4(U_String const& text) override;
    void sub_heading_h5(U_String const& text) override;
    void printPlainText(U_String const& text) override;
    void printPlainBoldText(U_String const& text) override;
    void printPlainTextRaw(U_String const& text) override;
    void ComplyPrintSummary(unsigned files, unsigned lines, unsigned messages,
                            unsigned violatedGroups, unsigned compliantGroups, unsigned fileIndex,
                            unsigned fileIndexHundredths, unsigned projectIndex,
                            unsigned projectIndexHundredths) override;
    // lines[0] is taken as the axis and sizes the canvas; an empty lines vector throws before
    // anything is written.
    void SVG_qualityBarChart(std::vector<BarChartData::ItemData> const& items,
                             std::vector<BarChartData::Line> const& lines) override;
    // Draws the same chart as SVG_qualityBarChart in whole pixels, with the same axis rule.
    void VML_qualityBarChart(std::vector<BarChartData::ItemData> const& items,
                             std::vector<BarChartData::Line> const& lines) override;
    void startSuppTable(U_String const& title) override;
    void tableEnd() override;
    void writeSuppTableRow(U_String const& message, U_String const& line, U_String const& column,
                           std::vector<U_String> const& annotations) override;
    void startUnSuppTable(U_String const& title) override;
    void writeUnSuppTableRow(U_String const& line, U_String const& annotation) override;
    void startByFileTable() override;
    void byFileFilename(U_String const& file) override;
    void byFileRow(U_String const& lines, U_String const& messages,
                   U_String const& groups) override;
    void customMatrixNewDir(U_String const& directory, unsigned span) override;
    void matrixLine(std::vector<U_String> cells, bool total) override;
    void customMatrixStart(U_String const& title, U_String const& rowTitle,
                           std::vector<U_String> const& columnTitles, double width,
                           bool rotate) override;
    void matrixLineTotal(U_String label, std::vector<unsigned> const& totals) override;
    void verbatimStart() override;
    void verbatimEnd() override;
    // Writes the text then ends the line; call only between verbatimStart and verbatimEnd.
    void verbatimLine(U_String const& text) override;
    void QualityPrintSummary(unsigned files, unsigned lines, unsigned fileMetrics,
                             unsigned sourceFiles, bool classes, unsigned classMetrics,
                             unsigned classCount, unsigned functionMetrics,
                             unsigned functions) override;
    void SuppRepPrintSummary(unsigned files, unsigned lines, unsigned suppressed,
                             unsigned uniqueSuppressed, unsigned percentage,
                             unsigned percentageHundredths) override;
    void violHeader(int level, U_String const& group, int total, bool suppressed) override;
    void violMsgSubHeader() override;
    void violMsgEntry(int number, U_String const& text, int count) override;
    void violFileSubHeader() override;
    void violFileEntry(U_String const& file, int count) override;
    void messSetHeader() override;
    void messSetFirstEntry(U_String const&, int, U_String const&, int) override;
    void messSetNextEntry(int, U_String const&) override;
    void messSumSetHeader() override;
    void messSumSetFirstEntry(int, U_String const&, U_String const&, int) override;
    void messSumSetNextEntry(U_String const&, U_String const&) override;
    void suppHeader() override;
    void suppSubHeader() override;
    void suppMessEntry(int number, U_String const& text, int count) override;
    void suppFileEntry(U_String const& location, int count) override;
    void writeSummary(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, U_String const&,
                      U_String const&, U_String const&, U_String const&, U_String const&, unsigned,
                      unsigned, unsigned, unsigned, U_String const&, bool) override;
    void startAppendix(std::vector<U_String>&) override;
    void writeFileList(std::vector<U_String> const& files) override;
    void writeAnalysisOptions() override;
    void writeMessGroupOn() override;
    void writeMessGroupOff() override;
    void writeMessSummary() override;
    void writePersonOptions(std::vector<U_String>&) override;
    void writeStart() override;
    void writeEnd() override;

    // Not an override, so a caller holding only an OutputFormat cannot reach it.
    void writeLinesOfText(std::vector<U_String>& lines);
    void writeStandardNote();

    // Takes the same records and scale as codeRevHierarchyGraphic, without its kind argument.
    void SVG_codeRevHierarchyGraphic(std::vector<Relation_Layout::ResultRecord> const& records,
                                     double width, double lowest, double highest);
    void VML_codeRevHierarchyGraphic(std::vector<Relation_Layout::ResultRecord> const& records,
                                     double width, double lowest, double highest);
    // Takes the same arguments as codeRevFunctionStructureGraphic, with the records by value as
    // there.
    void SVG_codeRevFunctionStructureGraphic(std::vector<Function_Struc_Diag::ResultRecord> records,
                                             double width, double yMax, double yMin, double sx,
                                             double sy);
    void VML_codeRevFunctionStructureGraphic(std::vector<Function_Struc_Diag::ResultRecord> records,
                                             double width, double yMax, double yMin, double sx,
                                             double sy);

    // Region code of a point against a rectangle; a point on the border is inside.
    std::set<edge> Code(double x, double y, double xmin, double xmax, double ymin,
                        double ymax) const;
    // Cuts the segment to the rectangle (Cohen-Sutherland), moving its end points in place.
    void Clip(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin,
              double ymax) const;
};
