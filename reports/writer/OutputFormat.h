/*
 * Declares the abstract interface through which report code writes every report element, each a
 * pure virtual that a concrete writer implements in its own mark-up. The base itself holds only
 * what all writers share: the output directory, the TamfSection stream of the open section
 * document and a divider-marker counter. Its write puts text straight onto the stream's current
 * line. Sections are bracketed by sectionStart and sectionEnd, and the counter is reset before a
 * section with initialiseDividerMarkerCounter. Chart methods come in SVG_ and VML_ pairs that take
 * the same laid-out data.
 */
#pragma once

#include "foundation/U_String.h"
#include "reports/coderev/Function_Struc_Diag.h"
#include "reports/coderev/Relation_Layout.h"
#include "reports/writer/BarChartData.h"
#include "reports/writer/PieChartData.h"
#include "reports/writer/TamfSection.h"

#include <set>
#include <vector>

// The report writer of quorvex as the report code sees it: one operation per kind of report
// element. Each section is written between sectionStart and sectionEnd into its own document in
// the output directory.
class OutputFormat {
public:
    // Stores the directory only; the stream has no file open yet, so anything written before a
    // section is opened is dropped.
    explicit OutputFormat(U_String const& outputDirectory);
    // Not copyable: the stream owns the open section's file.
    OutputFormat(OutputFormat const&) = delete;
    OutputFormat& operator=(OutputFormat const&) = delete;
    // Virtual so that a writer deleted through this base runs its own teardown; the stream's
    // destructor then commits an open section without reporting a failure.
    virtual ~OutputFormat();

    virtual void sectionStart(U_String const& title) = 0;
    virtual void sectionEnd() = 0;
    virtual void dividerMarker(U_String const& text) = 0;
    virtual void fileNameEntry(char const* file) = 0;
    // The entity and each code have the shapes of ModelQueries::metricStringValue's arguments,
    // which yields null for a metric the entity does not have, and always null until the set-up
    // installs the reading layer.
    virtual void codeRevMetricEntries(char const* entity, std::vector<U_String> const& codes) = 0;
    virtual void fileLevelsEntries(U_String const& file, int lines) = 0;
    virtual void codeRevHierarchyGraphic(U_String const& kind,
                                         std::vector<Relation_Layout::ResultRecord> const& records,
                                         double width, double lowest, double highest) = 0;
    virtual void classNameEntry(char const* name) = 0;
    virtual void funcNameEntry(char const* name, U_String file) = 0;
    // The records are taken by value, unlike the hierarchy graphic's const reference, so an
    // implementation may alter its own copy.
    virtual void codeRevFunctionStructureGraphic(
        std::vector<Function_Struc_Diag::ResultRecord> records, double width, double yMax,
        double yMin, double sx, double sy) = 0;
    virtual void functionLevelsEntries(std::vector<U_String> const& totals,
                                       std::vector<U_String> const& densities) = 0;
    virtual void ComplyMatrixStart(unsigned numCols, U_String title, U_String rowTitle,
                                   std::vector<U_String> const& columnTitles, bool rotate) = 0;
    virtual void ComplyMatrixEnd() = 0;
    virtual void ComplyMatrixNewDir(U_String const& directory) = 0;
    virtual void ComplyMatrixLine(int firstHeading, std::vector<U_String> cells,
                                  int otherHeading) = 0;
    virtual void ComplyPrintCleanFiles(U_String const& heading,
                                       std::vector<char const*> const& files) = 0;
    virtual void ComplyPrintCleanLevels(std::vector<unsigned> const& clean,
                                        std::vector<unsigned> const& suppressed) = 0;
    // Slices as PieChart::createPie hands them over: at most ten, with angles in degrees from the
    // layout and colours assigned in turn.
    virtual void SVG_complyPieChart(std::vector<PieChartData::ItemData> const& slices) = 0;
    virtual void VML_complyPieChart(std::vector<PieChartData::ItemData> const& slices) = 0;
    virtual void ComplyPrintCleanGroups(U_String const& heading,
                                        std::set<U_String> const& groups) = 0;
    virtual void new_line() = 0;
    virtual void nbsp() = 0;
    virtual void main_heading_h2(U_String const& text) = 0;
    virtual void sub_heading_h3(U_String const& text) = 0;
    virtual void sub_heading_h4(U_String const& text) = 0;
    virtual void sub_heading_h5(U_String const& text) = 0;
    virtual void printPlainText(U_String const& text) = 0;
    virtual void printPlainBoldText(U_String const& text) = 0;
    virtual void printPlainTextRaw(U_String const& text) = 0;
    // Each index comes as two unsigned values, a whole part and a separate hundredths count, as
    // does the percentage in SuppRepPrintSummary.
    virtual void ComplyPrintSummary(unsigned files, unsigned lines, unsigned messages,
                                    unsigned violatedGroups, unsigned compliantGroups,
                                    unsigned fileIndex, unsigned fileIndexHundredths,
                                    unsigned projectIndex, unsigned projectIndexHundredths) = 0;
    // Items and lines as BarChart::createChart produces them: bars longest first with length,
    // whole per-cent and colour set, and lines in chart units with y growing downwards.
    virtual void SVG_qualityBarChart(std::vector<BarChartData::ItemData> const& items,
                                     std::vector<BarChartData::Line> const& lines) = 0;
    virtual void VML_qualityBarChart(std::vector<BarChartData::ItemData> const& items,
                                     std::vector<BarChartData::Line> const& lines) = 0;
    virtual void startSuppTable(U_String const& title) = 0;
    virtual void tableEnd() = 0;
    virtual void writeSuppTableRow(U_String const& message, U_String const& line,
                                   U_String const& column,
                                   std::vector<U_String> const& annotations) = 0;
    virtual void startUnSuppTable(U_String const& title) = 0;
    virtual void writeUnSuppTableRow(U_String const& line, U_String const& annotation) = 0;
    virtual void startByFileTable() = 0;
    virtual void byFileFilename(U_String const& file) = 0;
    virtual void byFileRow(U_String const& lines, U_String const& messages,
                           U_String const& groups) = 0;
    virtual void customMatrixNewDir(U_String const& directory, unsigned span) = 0;
    // The cells come by value, so a caller can move its vector in.
    virtual void matrixLine(std::vector<U_String> cells, bool total) = 0;
    virtual void customMatrixStart(U_String const& title, U_String const& rowTitle,
                                   std::vector<U_String> const& columnTitles, double width,
                                   bool rotate) = 0;
    virtual void matrixLineTotal(U_String label, std::vector<unsigned> const& totals) = 0;
    virtual void verbatimStart() = 0;
    virtual void verbatimEnd() = 0;
    // A line of settings as the run was given them, in the local encoding.
    virtual void verbatimLine(U_String const& text) = 0;
    // classes is a bool among unsigned counts; an unsigned passed in its place converts silently.
    virtual void QualityPrintSummary(unsigned files, unsigned lines, unsigned fileMetrics,
                                     unsigned sourceFiles, bool classes, unsigned classMetrics,
                                     unsigned classCount, unsigned functionMetrics,
                                     unsigned functions) = 0;
    virtual void SuppRepPrintSummary(unsigned files, unsigned lines, unsigned suppressed,
                                     unsigned uniqueSuppressed, unsigned percentage,
                                     unsigned percentageHundredths) = 0;
    virtual void violHeader(int level, U_String const& group, int total, bool suppressed) = 0;
    virtual void violMsgSubHeader() = 0;
    virtual void violMsgEntry(int number, U_String const& text, int count) = 0;
    virtual void violFileSubHeader() = 0;
    virtual void violFileEntry(U_String const& file, int count) = 0;
    virtual void messSetHeader() = 0;
    virtual void messSetFirstEntry(U_String const&, int, U_String const&, int) = 0;
    virtual void messSetNextEntry(int, U_String const&) = 0;
    virtual void messSumSetHeader() = 0;
    virtual void messSumSetFirstEntry(int, U_String const&, U_String const&, int) = 0;
    virtual void messSumSetNextEntry(U_String const&, U_String const&) = 0;
    virtual void suppHeader() = 0;
    virtual void suppSubHeader() = 0;
    virtual void suppMessEntry(int number, U_String const& text, int count) = 0;
    virtual void suppFileEntry(U_String const& location, int count) = 0;
    // Seventeen positional arguments in runs of the same type, so callers must keep the order
    // exactly: two swapped unsigneds or strings still compile.
    virtual void writeSummary(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                              U_String const&, U_String const&, U_String const&, U_String const&,
                              U_String const&, unsigned, unsigned, unsigned, unsigned,
                              U_String const&, bool) = 0;
    // The list is taken by non-const reference, as in writePersonOptions, so an implementation may
    // change the caller's vector.
    virtual void startAppendix(std::vector<U_String>&) = 0;
    virtual void writeFileList(std::vector<U_String> const& files) = 0;
    virtual void writeAnalysisOptions() = 0;
    virtual void writeMessGroupOn() = 0;
    virtual void writeMessGroupOff() = 0;
    virtual void writeMessSummary() = 0;
    virtual void writePersonOptions(std::vector<U_String>&) = 0;
    virtual void writeStart() = 0;
    virtual void writeEnd() = 0;

    // Numbers the divider markers of the section that follows from 1.
    void initialiseDividerMarkerCounter();
    // The text as it is, without a line end.
    void write(U_String const& text);

protected:
    U_String m_outputDirectory;
    // The open section document; text appended to its current line reaches the file only when that
    // line is ended.
    TamfSection m_stream;
    // Zero at construction and after initialiseDividerMarkerCounter, from which the next section's
    // markers are numbered from 1.
    int m_dividerMarkerCounter;
};
