/*
 * Runs every text-taking writer operation, from headings and tables to hierarchy graphics and
 * charts, on each of the fixture's hostile texts. It checks that the section file stays
 * well-formed XML in UTF-8 without forbidden control bytes. Further tests check how EUC Japanese
 * input is converted and how hierarchy labels are cut by their UTF-8 length.
 */
#include "WriterFixture.h"

#include "reports/coderev/Relation_Layout.h"
#include "reports/comply/ComplyFormat.h"
#include "reports/writer/BarChart.h"
#include "reports/writer/PieChart.h"

namespace {

using writertest::WriterTest;

// Strict UTF-8 without the control characters that XML forbids.
std::string encodingProblem(std::string const& document)
{
    std::size_t i = 0;
    while (i < document.size()) {
        auto const b = static_cast<unsigned char>(document[i]);
        // Bytes below 0x80 are one-byte characters. Of the controls, only tab, newline and
        // carriage return pass, and DEL is refused as well.
        if (b < 0x80) {
            if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
                return "control byte at " + std::to_string(i);
            if (b == 0x7F)
                return "DEL at " + std::to_string(i);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length: 0xC2–0xDF two bytes, 0xE0–0xEF three, 0xF0 and
        // above four, while 0x80–0xC1 give 0 and are refused. For example 0xE6 gives 3, so bytes
        // i+1 and i+2 must follow as trail bytes.
        std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        // Leads above 0xF4 are refused, and so is a sequence running past the end, which also
        // keeps the trail loop inside the string.
        if (length == 0 || b > 0xF4 || i + length > document.size())
            return "bad lead byte at " + std::to_string(i);
        // Every trail byte must have the form 10xxxxxx, that is 0x80–0xBF.
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(document[i + k]) & 0xC0) != 0x80)
                return "bad trail byte at " + std::to_string(i + k);
        }
        i += length;
    }
    return "";
}

// The records of a relation diagram as the reports make them: through the layout, which takes
// the names in the internal encoding.
std::vector<Relation_Layout::ResultRecord> laidOut(std::string const& subject,
                                                   std::string const& related)
{
    Relation_Layout::relLayout layout;
    layout.addRel(related);
    std::vector<Relation_Layout::ResultRecord> records;
    layout.calcLayout(subject, records);
    return records;
}

void everyTextOperation(XMLFormat& w, std::string const& t)
{
    // Some operations take a C string; c points into t and stays valid while t lives.
    char const* const c = t.c_str();
    w.dividerMarker(t);
    w.main_heading_h2(t);
    w.sub_heading_h3(t);
    w.sub_heading_h4(t);
    w.sub_heading_h5(t);
    w.printPlainText(t);
    w.printPlainBoldText(t);
    w.verbatimStart();
    w.verbatimLine(t);
    w.verbatimEnd();
    w.writeFileList({t, t});
    w.violHeader(1, t, 1, true);
    w.violMsgSubHeader();
    w.violMsgEntry(1, t, 1);
    w.violFileSubHeader();
    w.violFileEntry(t, 1);
    w.tableEnd();
    w.suppHeader();
    w.suppMessEntry(1, t, 1);
    w.suppSubHeader();
    w.suppFileEntry(t, 1);
    w.tableEnd();
    w.startSuppTable(t);
    w.writeSuppTableRow(t, t, t, {t, t});
    w.tableEnd();
    w.startUnSuppTable(t);
    w.writeUnSuppTableRow(t, t);
    w.tableEnd();
    w.startByFileTable();
    w.byFileFilename(t);
    w.byFileRow(t, t, t);
    w.tableEnd();
    w.customMatrixStart(t, t, {t, t}, 14.0, true);
    w.customMatrixNewDir(t, 3);
    w.matrixLine({t, t, t}, false);
    w.matrixLineTotal(t, {1, 2});
    w.tableEnd();
    // The static column count is set to 3, the cell count of the compliance line below, and it
    // stays set after this function returns.
    ComplyFormat::numCustomCols = 3;
    w.ComplyMatrixStart(3, t, t, {t, t}, true);
    w.ComplyMatrixNewDir(t);
    w.ComplyMatrixLine(1, {t, t, t}, 0);
    w.ComplyMatrixEnd();
    w.ComplyPrintCleanFiles(t, {c, c});
    w.ComplyPrintCleanGroups(t, {t, t + "x", t + "y"});
    w.fileNameEntry(c);
    w.classNameEntry(c);
    w.funcNameEntry(c, t);
    w.codeRevMetricEntries(c, {t});
    w.fileLevelsEntries(t, 10);
    w.functionLevelsEntries({t, t}, {t, t});
    w.codeRevHierarchyGraphic(t, laidOut(t, t + t), 15.8, -2, 2.5);
    BarChart bars(BarChart::Plain, {t});
    bars.addItem(t, 1.0);
    bars.addItem(t, 2.0);
    std::vector<BarChartData::ItemData> items;
    std::vector<BarChartData::Line> lines;
    bars.createChart(items, lines);
    w.SVG_qualityBarChart(items, lines);
    w.VML_qualityBarChart(items, lines);
    PieChart pie;
    pie.addItem(t, 1);
    pie.addItem(t, 2);
    std::vector<PieChartData::ItemData> slices;
    pie.createPie(slices);
    // The colour is overwritten with the hostile text so that the text also reaches an attribute
    // value. Indexing slice 0 relies on the pie of two items having at least one slice.
    slices[0].colour = t;
    w.SVG_complyPieChart(slices);
    w.VML_complyPieChart(slices);
    // Raw text carries the caller's own mark-up; only its encoding is the writer's business.
    if (t.find_first_of("<&") == std::string::npos)
        w.printPlainTextRaw(t);
}

}  // namespace

TEST_F(WriterTest, HostileTextsGiveWellFormedUtf8DocumentsThroughEveryOperation)
{
    for (std::string const& text : writertest::hostileTexts()) {
        SCOPED_TRACE(writertest::splitLines(text).empty() ? "" : text);
        m_writer->sectionStart("Hostile");
        // Resetting the counter gives the dividers of each pass the same numbers.
        m_writer->initialiseDividerMarkerCounter();
        everyTextOperation(*m_writer, text);
        m_writer->sectionEnd();
        // Every pass uses the title Hostile, so each pass rewrites this one file and the checks
        // see only the current text's document.
        std::string const document = fileOf("hostile.tamf.xml");
        EXPECT_EQ(writertest::xmlProblem(document), "");
        EXPECT_EQ(encodingProblem(document), "");
    }
}

TEST_F(WriterTest, WritesEucJapaneseTextAsUtf8)
{
    auto const lines = section([](XMLFormat& w) {
        w.printPlainText("\xC6\xFC\xCB\xDC\xB8\xEC");
        // The first two bytes here are the same pair as at the start of the line above, and the
        // expected output shares its first three bytes with that line.
        w.printPlainText("cut\xC6\xFC\xCB");
    });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "<tamf:text>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</tamf:text>");
    // A lead cut off from its trail begins no character.
    EXPECT_EQ(lines[1], "<tamf:text>cut\xE6\x97\xA5\xEF\xBF\xBD</tamf:text>");
}

TEST_F(WriterTest, HierarchyLabelsOfEucJapaneseAreCutInTheirUtf8)
{
    std::string label;
    // Twenty copies of one two-byte pair make 40 input bytes, more than the label keeps.
    for (int i = 0; i < 20; ++i)
        label += "\xC6\xFC";
    std::string const shifted = "x" + label;
    auto const lines = section([&](XMLFormat& w) {
        w.codeRevHierarchyGraphic("calls", laidOut("s", shifted), 15.8, 0, 1);
    });
    // Cut in the section's UTF-8: seven three-byte characters after the "x" fill 22 bytes.
    std::string expected = "x";
    for (int i = 0; i < 7; ++i)
        expected += "\xE6\x97\xA5";
    expected += "...</svg:text>";
    bool found = false;
    // The label may be on any line. The text is sought right after a tag's closing >, so it must
    // begin the element's content.
    for (auto const& line : lines)
        found = found || line.find(">" + expected) != std::string::npos;
    EXPECT_TRUE(found);
}
