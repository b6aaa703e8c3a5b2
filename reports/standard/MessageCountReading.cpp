#include "reports/standard/ClampedCount.h"
#include "reports/standard/DefineRec.h"
#include "reports/standard/DiagnosticFields.h"
#include "reports/standard/MessageCount.h"

#include "postanalysis.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Reads a decimal integer after optional blanks; 0 when there is none.
int readNumber(std::string_view& text)
{
    std::size_t const start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        text = {};
        return 0;
    }
    text.remove_prefix(start);
    int value = 0;
    auto const result = std::from_chars(text.data(), text.data() + text.size(), value);
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return result.ec == std::errc() ? value : 0;
}

void countDiagnostic(P_Diagnostic* diagnostic, bool repeated)
{
    if (repeated)
        return;
    char const* const file = diagnosticFile(diagnostic);
    if (file == nullptr)
        return;
    U_String const rendered = diagnosticText(diagnostic, "%g %l");
    std::string_view text(rendered);
    int const level = readNumber(text);
    int const line = readNumber(text);
    MessageCount::countMessage(file, diagnosticNumber(diagnostic), level,
                               static_cast<unsigned>(line));
}

}  // namespace

void MessageCount::messageCountSetup()
{
    PI_configureOnDiagnostic(countDiagnostic);
}

void MessageCount::assignMessToFunc()
{
    std::vector<P_Define*> defines;
    DefineRec::getFuncDefines(defines);
    Locations& locations = getFunctionLocation();
    for (P_Define* define : defines) {
        char const* const name = PI_getDefineQualName(define);
        unsigned const first = static_cast<unsigned>(PI_getDefineLine(define));
        unsigned length = 1;
        if (PI_hasMetric(name, FUNC_LINE_METRIC)) {
            // The line count comes from a metric file: a negative one leaves the first line
            // only and one past 32 bits the longest range, rather than a wrapped length.
            long const lines = PI_getMetricIntegralValue(name, FUNC_LINE_METRIC);
            length = lines < 0 ? 0 : clampedCount(static_cast<std::uint64_t>(lines) + 1);
        }
        locations[define] = {first, length};
    }

    // Each file's functions by first line, each with its place in the location table. The
    // lines of a file ascend, so a sweep opens the ranges that begin at or before a line and
    // drops those that end before it for good; among the open ranges the line goes to the
    // first in table order, as a walk of the whole table would find.
    struct Range {
        std::uint64_t first;
        std::uint64_t last;
        std::size_t order;
        P_Define* define;
    };
    std::unordered_map<char const*, std::vector<Range>> byFile;
    std::size_t order = 0;
    for (auto const& [define, range] : locations) {
        // The end in 64 bits, so that a range reaching past the last line does not wrap round.
        if (define != nullptr)
            byFile[PI_getDefineFilename(define)].push_back(
                {range.first, std::uint64_t{range.first} + range.second, order, define});
        ++order;
    }
    for (auto& [file, ranges] : byFile)
        std::sort(ranges.begin(), ranges.end(),
                  [](Range const& a, Range const& b) { return a.first < b.first; });

    ByDefine& messages = getFunctionMessages();
    std::vector<Range const*> open;
    auto const later = [](Range const* a, Range const* b) { return a->order > b->order; };
    for (auto const& [file, lines] : getFileLineTotal()) {
        auto const functions = byFile.find(file);
        std::vector<Range> const* ranges = functions == byFile.end() ? nullptr : &functions->second;
        std::size_t next = 0;
        open.clear();
        for (auto const& [line, count] : lines) {
            if (ranges != nullptr)
                for (; next < ranges->size() && (*ranges)[next].first <= line; ++next) {
                    open.push_back(&(*ranges)[next]);
                    std::push_heap(open.begin(), open.end(), later);
                }
            while (!open.empty() && open.front()->last < line) {
                std::pop_heap(open.begin(), open.end(), later);
                open.pop_back();
            }
            P_Define* const owner = open.empty() ? nullptr : open.front()->define;
            unsigned& total = messages[owner];
            total = clampedCount(std::uint64_t{total} + count);
        }
    }
}

double MessageCount::getFileMessDensity(char const* file)
{
    double const count = static_cast<double>(getFileMess()[file]);
    if (!PI_hasMetric(file, LINE_METRIC))
        return count;
    double const lines = PI_getMetricFloatingValue(file, LINE_METRIC);
    // A file of no lines has no density rather than a division by zero.
    return lines > 0.0 ? count / lines : 0.0;
}
