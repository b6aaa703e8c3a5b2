/*
 * Writes the Redundant Suppressions section in two parts. First come duplicated suppressions,
 * where one diagnostic was hidden by two or more pairings with comments, listed per file with
 * message number, line, column and the comments' descriptions. Then come the comment suppressions
 * that hid nothing, per file with their line and description. SuppRep_SuppCount builds both lists
 * on demand from the stores its callbacks filled.
 */
#include "reports/supprep/SuppRep_RedSupp.h"

#include "foundation/U_FileStat.h"
#include "postanalysis.h"
#include "reports/standard/Gen.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/Xutil.h"

namespace {

void writeUnusedSuppressions(OutputFormat* out)
{
    SuppRep_SuppCount::UnusedSupps unused;
    SuppRep_SuppCount::getUnusedSuppressions(unused);
    // Numbered apart from the duplicated part above it.
    out->initialiseDividerMarkerCounter();
    // An empty list gets only the plain sentence, with no subheading and no table.
    if (unused.empty()) {
        out->printPlainText("There are no unused suppressions.");
        out->new_line();
        return;
    }
    out->sub_heading_h3("Unused Suppressions");
    for (auto const& [file, rows] : unused) {
        // The divider takes the bare file name, while the table heading takes
        // Gen::getWriterFilename's form of the path.
        out->dividerMarker(U_FileStat::getFilename(file));
        out->startUnSuppTable(Gen::getWriterFilename(file));
        for (auto const& [line, description] : rows)
            out->writeUnSuppTableRow(line, description);
        out->tableEnd();
    }
}

}  // namespace

void SuppRep_RedSupp::doRedundant(OutputFormat* out)
{
    out->sectionStart("Suppression Report Redundant Suppressions");
    out->main_heading_h2("Redundant Suppressions");
    out->sub_heading_h3("Duplicated Suppressions");
    {
        SuppRep_SuppCount::DuplicateSupps duplicates;
        SuppRep_SuppCount::getDuplicateSuppressions(duplicates);
        out->initialiseDividerMarkerCounter();
        // Unlike the unused part, this does not return on an empty list: the loop below just
        // writes nothing, and the unused part still follows.
        if (duplicates.empty()) {
            out->printPlainText("There are no duplicated suppressions.");
            out->new_line();
        }
        for (auto const& [file, diagnostics] : duplicates) {
            out->dividerMarker(U_FileStat::getFilename(file));
            out->startSuppTable(Gen::getWriterFilename(file));
            for (auto const& [diagnostic, texts] : diagnostics) {
                // Line and column are read back from the rendered diagnostic through
                // leadingNumber, so a field rendered without leading digits shows 0.
                out->writeSuppTableRow(
                    Xutil::U_StringOfInt(PI_getDiagnosticID(diagnostic)),
                    Xutil::U_StringOfInt(SuppRep_SuppCount::getDiagnosticLine(diagnostic)),
                    Xutil::U_StringOfInt(SuppRep_SuppCount::getDiagnosticCol(diagnostic)), texts);
            }
            out->tableEnd();
        }
    }
    writeUnusedSuppressions(out);
    out->sectionEnd();
}
