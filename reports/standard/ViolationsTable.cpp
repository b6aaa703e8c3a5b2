/*
 * Writes the Coding Standard Compliance section. It gives one table per level and group of the
 * coding standard, listing the group's messages with their totals and, under each message that
 * occurred, the files and their counts. Totals and file counts come from MessageCount, and the
 * suppressed flag from SuppCount's group set. A missing entry reads as 0 or as empty text.
 */
#include "reports/standard/ViolationsTable.h"

#include "reports/standard/CodingStandard.h"
#include "reports/standard/Gen.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/SuppCount.h"
#include "reports/writer/OutputFormat.h"

namespace {

// Returns a copy of the value stored under key, or fallback when the map has no such key. The
// lookup never inserts, so the const report maps stay untouched.
template <typename Map, typename Key>
auto valueOr(Map const& map, Key const& key, typename Map::mapped_type fallback)
{
    auto const found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

void ViolationsTable::generateViolationsTable(OutputFormat* out)
{
    U_String const title = "Coding Standard Compliance";
    out->sectionStart(title);
    out->main_heading_h2(title);
    auto const& groupTotals = MessageCount::getGroupTotal();
    auto const& messTotals = MessageCount::getMessTot();
    auto const& violations = MessageCount::getMessViol();
    auto const& suppressedGroups = SuppCount::getSuppGrp();
    for (auto const& [level, groups] : CodingStandard::getCodeStd()) {
        auto const levelTotals = groupTotals.find(level);
        for (auto const& [group, lists] : groups) {
            // A group whose first list is empty gets nothing at all: no header and no table.
            if (lists.first.empty())
                continue;
            // A group is flagged when any suppressed diagnostic's group description equals this
            // group name exactly, as countSuppressed recorded it.
            bool const suppressed = suppressedGroups.count(group) != 0;
            int const total =
                levelTotals == groupTotals.end() ? 0 : valueOr(levelTotals->second, group, 0);
            out->violHeader(level, group, total, suppressed);
            out->violMsgSubHeader();
            for (int number : lists.first) {
                int const count = valueOr(messTotals, number, 0);
                U_String const text =
                    valueOr(MessageCount::textOfMess, static_cast<unsigned>(number), U_String());
                out->violMsgEntry(number, text, count);
                // A message with no occurrences keeps its row but gets no file subheader. One
                // counted but absent from getMessViol gets the subheader with no file rows under
                // it.
                if (count == 0)
                    continue;
                out->violFileSubHeader();
                auto const byFile = violations.find(number);
                if (byFile == violations.end())
                    continue;
                for (auto const& [file, fileCount] : byFile->second)
                    out->violFileEntry(Gen::getWriterFilename(file), static_cast<int>(fileCount));
            }
            out->tableEnd();
        }
    }
    out->sectionEnd();
}
