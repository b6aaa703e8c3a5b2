#include "reports/standard/DefineRec.h"
#include "reports/standard/MessageCount.h"

#include "postanalysis.h"

#include <charconv>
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
    char const* const file = PI_getDiagnosticFilename(diagnostic);
    char const* const rendered = PI_getDiagnosticAsString(diagnostic, "%g %l");
    std::string_view text(rendered != nullptr ? rendered : "");
    int const level = readNumber(text);
    int const line = readNumber(text);
    MessageCount::countMessage(file, PI_getDiagnosticID(diagnostic), level,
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
        if (PI_hasMetric(name, FUNC_LINE_METRIC))
            length = static_cast<unsigned>(PI_getMetricIntegralValue(name, FUNC_LINE_METRIC)) + 1;
        locations[define] = {first, length};
    }
    // The functions of each file in the order of the location table, so that a line finds the
    // same first matching function as a walk of the whole table would, without walking it for
    // every line.
    std::unordered_map<char const*,
                       std::vector<std::pair<P_Define*, std::pair<unsigned, unsigned>>>>
        byFile;
    for (auto const& [define, range] : locations)
        if (define != nullptr)
            byFile[PI_getDefineFilename(define)].emplace_back(define, range);
    ByDefine& messages = getFunctionMessages();
    for (auto const& [file, lines] : getFileLineTotal()) {
        auto const functions = byFile.find(file);
        for (auto const& [line, count] : lines) {
            P_Define* owner = nullptr;
            if (functions != byFile.end())
                for (auto const& [define, range] : functions->second)
                    if (range.first <= line && line <= range.first + range.second) {
                        owner = define;
                        break;
                    }
            messages[owner] += count;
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
