/*
 * Writes the by-file and the continuous suppression sections from the two stores SuppRep_SuppCount
 * fills. Both go through writeSection, which opens the section and writes one table per tag file.
 * Each row is a line or line range with the record's message and group texts. When the store is
 * empty, the given sentence is printed instead.
 */
#include "reports/supprep/SuppRep_SuppByFile.h"

#include "foundation/U_FileStat.h"
#include "reports/standard/Gen.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/Xutil.h"

namespace {

using Store = SuppRep_SuppCount::FileSupps;

bool writeByFileTables(OutputFormat* out, Store::const_iterator begin, Store::const_iterator end)
{
    // The counter is reset before the empty check, so each section numbers its dividers from the
    // start even when it writes none.
    out->initialiseDividerMarkerCounter();
    if (begin == end)
        return false;
    for (auto file = begin; file != end; ++file) {
        out->dividerMarker(U_FileStat::getFilename(file->first));
        out->startByFileTable();
        out->byFileFilename(Gen::getWriterFilename(file->first));
        for (auto const& [range, texts] : file->second) {
            U_String label = Xutil::U_StringOfInt(range.first);
            if (range.second != range.first)
                label.append("-").append(Xutil::U_StringOfInt(range.second));
            // texts.first holds the messages and texts.second the groups, in the order
            // countSuppressions built them.
            out->byFileRow(label, texts.first, texts.second);
        }
        out->tableEnd();
    }
    return true;
}

void writeSection(OutputFormat* out, U_String const& title, U_String const& heading,
                  Store const& store, U_String const& none)
{
    out->sectionStart(title);
    out->main_heading_h2(heading);
    if (!writeByFileTables(out, store.begin(), store.end())) {
        out->printPlainText(none);
        out->new_line();
    }
    out->sectionEnd();
}

}  // namespace

void SuppRep_SuppByFile::doSuppByFile(OutputFormat* out)
{
    writeSection(out, "Suppress by File", "Suppression by File", SuppRep_SuppCount::getFileSupps(),
                 "There are no by file suppressions.");
}

void SuppRep_SuppByFile::doContSupp(OutputFormat* out)
{
    writeSection(out, "Continuous Suppressions by File", "Continuous Suppressions by File",
                 SuppRep_SuppCount::getContSupps(), "There are no continuous suppressions.");
}
