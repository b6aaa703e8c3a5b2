/*
 * Writes the violation, suppression, per-file and summary tables into the section stream as tamf
 * markup. A start or header method opens a table and writes its column widths. Sub-header and
 * entry methods then add rows, and tableEnd writes a closing table tag. The three summary writers
 * open and close their own table. All cells come from the helpers below: fixed markup through
 * cell, caller text through the stream's text call, and numbers through its number call.
 */
#include "frame/C_ProductConfigs.h"
#include "reports/writer/XMLFormat.h"

// The violations and suppressions tables, the per-file suppression tables and the summaries.

namespace {

void cell(TamfSection& out, char const* startTag, std::string_view fixed)
{
    // The fixed text is written raw, so it may hold markup such as nbspCell. Caller text goes
    // through textCell instead.
    out.raw(startTag).raw(fixed).raw("</tamf:cell>");
    out.endLine();
}

void textCell(TamfSection& out, char const* startTag, U_String const& text)
{
    out.raw(startTag).text(text).raw("</tamf:cell>");
    out.endLine();
}

void numberCell(TamfSection& out, char const* startTag, long long value)
{
    out.raw(startTag).number(value).raw("</tamf:cell>");
    out.endLine();
}

void columnWidths(TamfSection& out, std::initializer_list<char const*> widths)
{
    for (char const* width : widths)
        out.raw("<tamf:col_width width='").raw(width).raw("'/>").endLine();
}

// Markup for a non-breaking space. It is passed to cell, which writes it raw, to fill cells that
// have nothing to show.
char const nbspCell[] = "<tamf:nbsp/>";

// Writes whole.hundredths%. Hundredths below 10 get a leading zero, so (3, 5) gives 3.05% and (3,
// 50) gives 3.50%.
void percentage(TamfSection& out, unsigned whole, unsigned hundredths)
{
    out.unsignedNumber(whole).raw(".");
    if (hundredths < 10)
        out.raw("0");
    out.unsignedNumber(hundredths).raw("%");
}

// Opens a two-column centred table and leaves it open; each summary writer writes the closing tag
// itself.
void summaryStart(TamfSection& out, char const* labelWidth, char const* valueWidth)
{
    out.line("<tamf:table class='center'>");
    columnWidths(out, {labelWidth, valueWidth});
}

void summaryRow(TamfSection& out, char const* label, unsigned value)
{
    out.line("<tamf:row>");
    cell(out, "<tamf:cell align='left'>", label);
    out.raw("<tamf:cell align='right'>").unsignedNumber(value).raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
}

void summaryPercentageRow(TamfSection& out, char const* label, unsigned whole, unsigned hundredths)
{
    out.line("<tamf:row>");
    cell(out, "<tamf:cell align='left'>", label);
    out.raw("<tamf:cell align='right'>");
    percentage(out, whole, hundredths);
    out.raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
}

}  // namespace

void XMLFormat::violHeader(int level, U_String const& group, int total, bool suppressed)
{
    TamfSection& out = m_stream;
    // Of the methods here, only this header checks that the stream is open. When it is not, no
    // table is started.
    if (!out.isOpen())
        return;
    out.line("<tamf:table>");
    columnWidths(out, {"12%", "62%", "14%", "12%"});
    out.line("<tamf:row>");
    out.raw("<tamf:cell heading='1' align='right'>BRIX");
    // The raw heading word gains "++" whenever C_ProductConfigs::getKeyName() returns a different
    // name from that word.
    if (C_ProductConfigs::getKeyName() != "BRIX")
        out.raw("++");
    out.raw(" Level:<tamf:nbsp/>").number(level).raw("</tamf:cell>").endLine();
    out.raw("<tamf:cell heading='1' align='left'>Rule:<tamf:nbsp/>").text(group);
    out.raw("</tamf:cell>").endLine();
    out.raw("<tamf:cell align='left' ");
    // A total of 0 shows PASSED on a green background; any other total shows VIOLATED on a red
    // one. A suppressed group adds an asterisk after either word.
    out.raw(total == 0 ? " bgcolor='#CCFFCC'> PASSED" : " bgcolor='#FFCCCC'> VIOLATED");
    if (suppressed)
        out.raw("*");
    out.raw("</tamf:cell>").endLine();
    out.raw("<tamf:cell heading='1' align='right'>Total: ").number(total).raw("</tamf:cell>");
    out.endLine();
    out.line("</tamf:row>");
}

void XMLFormat::violMsgSubHeader()
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    // Four cells, matching the four column widths violHeader wrote.
    cell(out, "<tamf:cell heading='1' align='right'>", "Msg Number");
    cell(out, "<tamf:cell heading='1' align='left'>", "Msg Text");
    cell(out, "<tamf:cell heading='1'>", nbspCell);
    cell(out, "<tamf:cell heading='1' align='right'>", "#Violations");
    out.line("</tamf:row>");
}

void XMLFormat::violMsgEntry(int number, U_String const& text, int count)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    numberCell(out, "<tamf:cell align='right'>", number);
    textCell(out, "<tamf:cell align='left'>", text);
    // Same rule as the header: a count of 0 reads PASSED.
    cell(out, "<tamf:cell align='left'>", count == 0 ? "PASSED" : "VIOLATED");
    numberCell(out, "<tamf:cell align='right'>", count);
    out.line("</tamf:row>");
}

void XMLFormat::violFileSubHeader()
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    // Blank first and third cells keep the file name and count under the message text and count
    // columns.
    cell(out, "<tamf:cell heading='1' align='right'>", nbspCell);
    cell(out, "<tamf:cell heading='1' align='left'>", "File Name");
    cell(out, "<tamf:cell heading='1' align='left'>", nbspCell);
    cell(out, "<tamf:cell heading='1' align='right'>", "#Violations in File");
    out.line("</tamf:row>");
}

void XMLFormat::violFileEntry(U_String const& file, int count)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    cell(out, "<tamf:cell>", nbspCell);
    textCell(out, "<tamf:cell align='left'>", file);
    cell(out, "<tamf:cell>", nbspCell);
    numberCell(out, "<tamf:cell align='right'>", count);
    out.line("</tamf:row>");
}

void XMLFormat::suppHeader()
{
    TamfSection& out = m_stream;
    out.line("<tamf:table>");
    columnWidths(out, {"12%", "62%", "12%"});
    out.line("<tamf:row>");
    cell(out, "<tamf:cell heading='1' align='right'>", "Message Number");
    cell(out, "<tamf:cell heading='1' align='left'>", "Message Text");
    cell(out, "<tamf:cell heading='1' align='right'>", "#Suppressions");
    out.line("</tamf:row>");
}

void XMLFormat::suppMessEntry(int number, U_String const& text, int count)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    // The count cell carries the label L003-count here and in suppFileEntry, so both row kinds
    // share it.
    numberCell(out, "<tamf:cell label='L001-msgNo' align='right'>", number);
    textCell(out, "<tamf:cell label='L002-msgTxt' align='left'>", text);
    numberCell(out, "<tamf:cell label='L003-count' align='right'>", count);
    out.line("</tamf:row>");
}

void XMLFormat::suppSubHeader()
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    cell(out, "<tamf:cell heading='1'>", nbspCell);
    cell(out, "<tamf:cell heading='1' align='left'>", "File Name");
    // The heading text holds nbsp markup, which cell writes raw.
    cell(out, "<tamf:cell heading='1' align='right'>", "#Suppressions On<tamf:nbsp/>Line");
    out.line("</tamf:row>");
}

void XMLFormat::suppFileEntry(U_String const& location, int count)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    cell(out, "<tamf:cell>", nbspCell);
    textCell(out, "<tamf:cell label='L004-fileLineLoc' align='left'>", location);
    numberCell(out, "<tamf:cell label='L003-count' align='right'>", count);
    out.line("</tamf:row>");
}

void XMLFormat::startSuppTable(U_String const& title)
{
    TamfSection& out = m_stream;
    out.line("<tamf:table>");
    // Four columns; the title row spans all four, and the heading row names them.
    columnWidths(out, {"10%", "8%", "8%", "74%"});
    out.line("<tamf:row>");
    textCell(out, "<tamf:cell heading='2' align='left' colspan='4'>", title);
    out.line("</tamf:row>");
    out.line("<tamf:row>");
    cell(out, "<tamf:cell heading='1' align='right'>", "Message");
    cell(out, "<tamf:cell heading='1' align='right'>", "Line");
    cell(out, "<tamf:cell heading='1' align='right'>", "Column");
    cell(out, "<tamf:cell heading='1' align='left'>", "Suppression Annotations");
    out.line("</tamf:row>");
}

void XMLFormat::writeSuppTableRow(U_String const& message, U_String const& line,
                                  U_String const& column, std::vector<U_String> const& annotations)
{
    TamfSection& out = m_stream;
    // One row per annotation. The first row carries the message, line and column; later rows leave
    // those three cells blank. An empty annotation list writes nothing, not even the message.
    bool first = true;
    for (U_String const& annotation : annotations) {
        out.line("<tamf:row>");
        if (first) {
            textCell(out, "<tamf:cell align='right'>", message);
            textCell(out, "<tamf:cell align='right'>", line);
            textCell(out, "<tamf:cell align='right'>", column);
        } else {
            for (int i = 0; i < 3; ++i)
                cell(out, "<tamf:cell align='right'>", nbspCell);
        }
        textCell(out, "<tamf:cell align='left'>", annotation);
        out.line("</tamf:row>");
        first = false;
    }
}

void XMLFormat::startUnSuppTable(U_String const& title)
{
    TamfSection& out = m_stream;
    out.line("<tamf:table>");
    columnWidths(out, {"8%", "92%"});
    out.line("<tamf:row>");
    textCell(out, "<tamf:cell heading='2' align='left' colspan='2'>", title);
    out.line("</tamf:row>");
    out.line("<tamf:row>");
    cell(out, "<tamf:cell heading='1' align='right'>", "Line");
    cell(out, "<tamf:cell heading='1' align='left'>", "Suppression Annotations");
    out.line("</tamf:row>");
}

void XMLFormat::writeUnSuppTableRow(U_String const& line, U_String const& annotation)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    textCell(out, "<tamf:cell align='right'>", line);
    textCell(out, "<tamf:cell align='left'>", annotation);
    out.line("</tamf:row>");
}

void XMLFormat::startByFileTable()
{
    TamfSection& out = m_stream;
    // Opens a three-column table with no heading row. byFileFilename writes a title row and a
    // heading row for each file inside it.
    out.line("<tamf:table>");
    columnWidths(out, {"12%", "12%", "76%"});
}

void XMLFormat::byFileFilename(U_String const& file)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row>");
    // The file name spans all three columns and is followed by the Lines, Messages and Groups
    // heading row.
    textCell(out, "<tamf:cell heading='2' align='left' colspan='3'>", file);
    out.line("</tamf:row>");
    out.line("<tamf:row>");
    cell(out, "<tamf:cell heading='1' align='left'>", "Lines");
    cell(out, "<tamf:cell heading='1' align='left'>", "Messages");
    cell(out, "<tamf:cell heading='1' align='left'>", "Groups");
    out.line("</tamf:row>");
}

void XMLFormat::byFileRow(U_String const& lines, U_String const& messages, U_String const& groups)
{
    TamfSection& out = m_stream;
    out.line("<tamf:row valign='1'>");
    textCell(out, "<tamf:cell align='left'>", lines);
    textCell(out, "<tamf:cell align='left'>", messages);
    textCell(out, "<tamf:cell align='left'>", groups);
    out.line("</tamf:row>");
}

void XMLFormat::tableEnd()
{
    m_stream.line("</tamf:table>");
}

// Each index arrives as a whole part and hundredths, written by percentage: fileIndex 87 with 6
// hundredths shows 87.06%.
void XMLFormat::ComplyPrintSummary(unsigned files, unsigned lines, unsigned messages,
                                   unsigned violatedGroups, unsigned compliantGroups,
                                   unsigned fileIndex, unsigned fileIndexHundredths,
                                   unsigned projectIndex, unsigned projectIndexHundredths)
{
    TamfSection& out = m_stream;
    summaryStart(out, "75%", "25%");
    summaryRow(out, "Number of Files", files);
    summaryRow(out, "Lines of Code", lines);
    summaryRow(out, "Total Number of Messages", messages);
    summaryRow(out, "Number of Violated Groups", violatedGroups);
    summaryRow(out, "Number of Compliant Groups", compliantGroups);
    summaryPercentageRow(out, "File Compliance Index", fileIndex, fileIndexHundredths);
    summaryPercentageRow(out, "Project Compliance Index", projectIndex, projectIndexHundredths);
    out.line("</tamf:table>");
}

void XMLFormat::QualityPrintSummary(unsigned files, unsigned lines, unsigned fileMetrics,
                                    unsigned sourceFiles, bool classes, unsigned classMetrics,
                                    unsigned classCount, unsigned functionMetrics,
                                    unsigned functions)
{
    TamfSection& out = m_stream;
    summaryStart(out, "75%", "25%");
    // Rows do not follow the parameter order: source files come before file metrics, and classes
    // before class metrics.
    summaryRow(out, "Total Number of Files", files);
    summaryRow(out, "Lines of Code", lines);
    summaryRow(out, "Number of Source Files", sourceFiles);
    summaryRow(out, "Number of File Metrics", fileMetrics);
    // The two class rows appear only when classes is true.
    if (classes) {
        summaryRow(out, "Number of Classes", classCount);
        summaryRow(out, "Number of Class Metrics", classMetrics);
    }
    summaryRow(out, "Number of Functions", functions);
    summaryRow(out, "Number of Function Metrics", functionMetrics);
    out.line("</tamf:table>");
}

void XMLFormat::SuppRepPrintSummary(unsigned files, unsigned lines, unsigned suppressed,
                                    unsigned uniqueSuppressed, unsigned percentage,
                                    unsigned percentageHundredths)
{
    TamfSection& out = m_stream;
    summaryStart(out, "80%", "20%");
    summaryRow(out, "Number of Files", files);
    summaryRow(out, "Lines of Code", lines);
    // Unique suppressions are listed before the total, though the parameters come the other way
    // round. The label column here is 80% wide.
    summaryRow(out, "Number of Unique Messages Suppressed", uniqueSuppressed);
    summaryRow(out, "Number of Messages Suppressed", suppressed);
    summaryPercentageRow(out, "Percentage of Messages Suppressed", percentage,
                         percentageHundredths);
    out.line("</tamf:table>");
}
