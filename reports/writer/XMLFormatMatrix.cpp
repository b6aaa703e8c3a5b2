/*
 * Writes matrix tables, and the lists that follow compliance matrices, into the section stream as
 * tamf markup. customMatrixStart or ComplyMatrixStart opens a matrix and writes its column widths,
 * an optional title row and the column heading row. The directory and value rows then come through
 * the shared helpers, and ComplyMatrixEnd writes the closing table tag. The clean-files,
 * clean-levels and clean-groups writers each produce bold text followed by a list, a sentence or a
 * two-column table.
 */
#include "reports/comply/ComplyFormat.h"
#include "reports/writer/XMLFormat.h"
#include "reports/writer/Xutil.h"

// Matrix tables and the lists that follow the compliance matrices.

namespace {

void widthLine(TamfSection& out, long long percent)
{
    out.raw("<tamf:col_width width='").number(percent).raw("%'/>").endLine();
}

// The heading row that spans the value columns; a matrix without value columns has nothing to
// span, so it goes without that row rather than with a span of 0.
void titleRow(TamfSection& out, long long span, U_String const& title)
{
    if (span <= 0)
        return;
    out.line("<tamf:row>");
    // The blank heading cell sits over the row-title column.
    out.line("<tamf:cell heading='1'><tamf:nbsp/></tamf:cell>");
    out.raw("<tamf:cell heading='1' align='center' colspan='").number(span).raw("'>");
    out.text(title).raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
}

void directoryRow(TamfSection& out, long long span, U_String const& directory)
{
    out.line("<tamf:row>");
    out.raw("<tamf:cell heading='1' align='left' colspan='").number(span).raw("'>");
    out.text(directory).raw("</tamf:cell>").endLine();
    out.line("</tamf:row>");
}

// The first cell is left aligned with heading firstHeading; each later cell is right aligned with
// otherHeading. An empty list gives an empty row.
void row(TamfSection& out, std::vector<U_String> const& cells, long long firstHeading,
         long long otherHeading)
{
    out.line("<tamf:row>");
    bool first = true;
    for (U_String const& cell : cells) {
        out.raw("<tamf:cell heading='").number(first ? firstHeading : otherHeading);
        out.raw(first ? "' align='left'>" : "' align='right'>").text(cell).raw("</tamf:cell>");
        out.endLine();
        first = false;
    }
    out.line("</tamf:row>");
}

}  // namespace

// The unnamed double is not used.
void XMLFormat::customMatrixStart(U_String const& title, U_String const& rowTitle,
                                  std::vector<U_String> const& columnTitles, double, bool rotate)
{
    TamfSection& out = m_stream;
    auto const n = static_cast<long long>(columnTitles.size());
    out.line("<tamf:table>");
    out.line("<tamf:col_width width='15%'/>");
    // Guards the division below. With no columns, only the 15% width is written and titleRow skips
    // the title.
    if (n > 0) {
        // 85 / n is integer division before Round, so with 3 columns each gets 28% and the table
        // adds up to 99%. More than 85 columns would give 0, which is raised to 1.
        long long width = Xutil::Round(static_cast<double>(85 / n));
        if (width == 0)
            width = 1;
        for (long long i = 0; i < n; ++i)
            widthLine(out, width);
    }
    titleRow(out, n, title);
    out.line("<tamf:row>");
    out.raw("<tamf:cell heading='1' align='left'>").text(rowTitle).raw("</tamf:cell>").endLine();
    for (U_String const& column : columnTitles) {
        // Rotated headings are left aligned and turned 90 degrees; unrotated ones are right
        // aligned like the values below them.
        out.raw(rotate ? "<tamf:cell heading='1' align='left' angle='90deg'>"
                       : "<tamf:cell heading='1' align='right'>");
        out.text(column).raw("</tamf:cell>").endLine();
    }
    out.line("</tamf:row>");
}

void XMLFormat::customMatrixNewDir(U_String const& directory, unsigned span)
{
    directoryRow(m_stream, span, directory);
}

void XMLFormat::matrixLine(std::vector<U_String> cells, bool total)
{
    // A total row makes every cell heading 2; an ordinary row makes only its first cell heading 1.
    row(m_stream, cells, total ? 2 : 1, total ? 2 : 0);
}

void XMLFormat::matrixLineTotal(U_String label, std::vector<unsigned> const& totals)
{
    std::vector<U_String> cells;
    cells.reserve(totals.size() + 1);
    cells.push_back(std::move(label));
    // Each total is written as its decimal digits, after the label.
    for (unsigned total : totals)
        cells.push_back(std::to_string(total));
    matrixLine(std::move(cells), true);
}

void XMLFormat::ComplyMatrixStart(unsigned numCols, U_String title, U_String rowTitle,
                                  std::vector<U_String> const& columnTitles, bool rotate)
{
    TamfSection& out = m_stream;
    out.line("<tamf:table>");
    out.line("<tamf:col_width width='20%'/>");
    if (numCols > 0) {
        // Unsigned division: 3 columns get 26% each beside the 20% first column.
        long long const width = 80 / numCols;
        for (unsigned i = 0; i < numCols; ++i)
            widthLine(out, width);
    }
    // Computed in long long so that a numCols of 0 gives -1 instead of wrapping round. With 0 or
    // 1, titleRow writes nothing; otherwise the title spans numCols - 1 columns.
    titleRow(out, static_cast<long long>(numCols) - 1, title);
    out.line("<tamf:row>");
    out.raw("<tamf:cell heading='1' align='left'>").text(rowTitle).raw("</tamf:cell>").endLine();
    for (U_String const& column : columnTitles) {
        out.raw("<tamf:cell heading='1' align='right'");
        if (rotate)
            out.raw(" angle='90deg'");
        out.raw(">").text(column).raw("</tamf:cell>").endLine();
    }
    out.line("</tamf:row>");
}

void XMLFormat::ComplyMatrixNewDir(U_String const& directory)
{
    // The span comes from ComplyFormat::numCustomCols, not from the caller.
    directoryRow(m_stream, ComplyFormat::numCustomCols, directory);
}

void XMLFormat::ComplyMatrixLine(int firstHeading, std::vector<U_String> cells, int otherHeading)
{
    row(m_stream, cells, firstHeading, otherHeading);
}

void XMLFormat::ComplyMatrixEnd()
{
    m_stream.line("</tamf:table>");
}

void XMLFormat::ComplyPrintCleanFiles(U_String const& heading,
                                      std::vector<char const*> const& files)
{
    TamfSection& out = m_stream;
    out.raw("<tamf:text bold='1'>").text(heading).raw("</tamf:text>").endLine();
    out.line("<tamf:file_list>");
    for (char const* file : files) {
        // A null entry is written as an empty filename.
        out.raw("<tamf:filename>").text(file != nullptr ? file : "").raw("</tamf:filename>");
        out.endLine();
    }
    out.line("</tamf:file_list>");
}

void XMLFormat::ComplyPrintCleanLevels(std::vector<unsigned> const& clean,
                                       std::vector<unsigned> const& suppressed)
{
    TamfSection& out = m_stream;
    auto const sentence = [&](std::vector<unsigned> const& levels, char const* one,
                              char const* several) {
        // An empty list writes nothing. A single level picks the singular sentence, so {2, 5}
        // gives "The following levels have no messages: 2, 5".
        if (levels.empty())
            return;
        out.raw("<tamf:text bold='1'>").raw(levels.size() == 1 ? one : several);
        bool first = true;
        for (unsigned level : levels) {
            if (!first)
                out.raw(", ");
            out.unsignedNumber(level);
            first = false;
        }
        out.raw("</tamf:text>").endLine();
    };
    sentence(clean,
             "The following level has no messages: ", "The following levels have no messages: ");
    sentence(suppressed, "The following level has been suppressed: ",
             "The following levels have been suppressed: ");
}

void XMLFormat::ComplyPrintCleanGroups(U_String const& heading, std::set<U_String> const& groups)
{
    TamfSection& out = m_stream;
    out.raw("<tamf:text bold='1'>").text(heading).raw("</tamf:text>").endLine();
    out.line("<tamf:table border='0'>");
    out.line("<tamf:col_width width='45%'/>");
    out.line("<tamf:col_width width='45%'/>");
    // Groups go two to a row in the set's sorted order. With three groups, the second row holds
    // the third group and a blank cell. An empty set leaves a table with widths and no rows.
    auto group = groups.begin();
    while (group != groups.end()) {
        out.line("<tamf:row>");
        out.raw("<tamf:cell align='left'>").text(*group).raw("</tamf:cell>").endLine();
        ++group;
        if (group != groups.end()) {
            out.raw("<tamf:cell align='left'>").text(*group).raw("</tamf:cell>").endLine();
            ++group;
        } else {
            out.line("<tamf:cell align='left'><tamf:nbsp/></tamf:cell>");
        }
        out.line("</tamf:row>");
    }
    out.line("</tamf:table>");
}
