#include "reports/supprep/SuppRep_SuppSumSet.h"

#include "reports/standard/ClampedCount.h"
#include "reports/standard/FileList.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/writer/OutputFormat.h"
#include "reports/writer/Xutil.h"

#include <cstdint>

void SuppRep_SuppSumSet::doSummary(OutputFormat* out)
{
    unsigned listedFiles = 0;
    unsigned sourceLines = 0;
    unsigned whole = 0;
    unsigned hundredths = 0;
    unsigned const headerLines = FileList::getTotalHeaderLines();
    FileList::getFileStats(listedFiles, sourceLines);
    // The file statistics count the headers among the files; this summary counts the analysed
    // sources alone, while its lines are those of sources and headers together.
    unsigned const files = clampedCount(FileList::getSrcFilesRaw().size());
    // Summed in 64 bits: long sources and headers together would wrap in 32, and the summary
    // then shows the largest count it can hold rather than what is left after wrapping.
    unsigned const lines = clampedCount(std::uint64_t{headerLines} + sourceLines);
    std::int64_t const suppressed = SuppRep_SuppCount::getNumSuppressions();
    std::int64_t const total = SuppRep_SuppCount::totalMessages();
    // The quotient first, then the hundred: 29 of 100 is shown as 28.99, as it always was. With
    // nothing counted the share is none at all.
    double percentage = 0.0;
    if (total != 0)
        percentage = static_cast<double>(suppressed) / static_cast<double>(total) * 100.0;
    Xutil::splitDouble(percentage, whole, hundredths);
    out->sectionStart("Suppress Summary");
    out->printPlainBoldText("Suppression Summary");
    out->SuppRepPrintSummary(files, lines, clampedCount(static_cast<std::uint64_t>(suppressed)),
                             clampedCount(SuppRep_SuppCount::getSuppMess().size()), whole,
                             hundredths);
    out->sectionEnd();
}
