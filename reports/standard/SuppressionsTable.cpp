/*
 * Writes the Suppressions section from what SuppCount gathered. There is one table per suppressed
 * message, in ascending message number, headed by the message text, its group and its total. Each
 * table then has one row per file and line with the number of diagnostics suppressed there.
 */
#include "reports/standard/SuppressionsTable.h"

#include "reports/standard/CodingStandard.h"
#include "reports/standard/Gen.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/SuppCount.h"
#include "reports/writer/OutputFormat.h"

#include <string>

void SuppressionsTable::writeSuppressionsTable(OutputFormat* out)
{
    U_String const title = "Suppressions";
    out->sectionStart(title);
    out->main_heading_h2(title);
    auto const& perMessage = SuppCount::getSuppPerMess();
    auto const& groups = CodingStandard::getMessGroup();
    for (auto const& [number, files] : SuppCount::getSuppMess()) {
        out->suppHeader();
        auto const text = MessageCount::textOfMess.find(number);
        auto const group = groups.find(static_cast<int>(number));
        // A message missing from the text table gives an empty text, and one missing from the
        // group table gives empty parentheses. With neither, the row is just " ()".
        U_String row = text == MessageCount::textOfMess.end() ? U_String() : text->second;
        row += " (";
        if (group != groups.end())
            row += group->second;
        row += ")";
        auto const count = perMessage.find(number);
        out->suppMessEntry(static_cast<int>(number), row,
                           static_cast<int>(count == perMessage.end() ? 0 : count->second));
        out->suppSubHeader();
        for (auto const& [file, lines] : files) {
            U_String const name = Gen::getWriterFilename(file);
            for (auto const& [line, lineCount] : lines)
                out->suppFileEntry(name + " (line:" + std::to_string(line) + ")",
                                   static_cast<int>(lineCount));
        }
        out->tableEnd();
    }
    out->sectionEnd();
}
